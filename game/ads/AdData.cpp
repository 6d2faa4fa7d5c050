/*
 * Fills one ad unit from its file and reports a channel that contradicts the folder. The folder's
 * channel is stored in any case, so a mismatch never changes the unit.
 */
#include "game/ads/AdData.h"

#include "game/ads/AdEnumNames.h"
#include "game/core/AssetReader.h"

namespace OrvanType {

using Common::Need;
namespace Names = Common::EnumNames;

AdData AdData::Read(Common::AssetReader& file, Channel channel) {
  AdData unit;
  unit.channel = channel;
  Channel written = channel;
  // A unit may say its channel; it must then be its folder's.
  if (file.Enum("channel", written, Names::kChannel, Need::Optional) && written != channel) {
    file.FieldProblem("channel",
                      "is " + Common::AssetReader::Quote(Names::NameOf(Names::kChannel, written)) +
                          " but the file is in the folder of " +
                          Common::AssetReader::Quote(Names::NameOf(Names::kChannel, channel)));
  }
  file.Enum("adType", unit.adType, Names::kInitAdType, Need::Optional);
  file.Text("openId", unit.openId, Need::Optional);
  // The slot is the one field a file must give, since a close or reward report carries nothing
  // else to find the unit by.
  file.Int("param", unit.param, Need::Required);
  file.Int("limit", unit.limit, Need::Optional);
  file.Text("style", unit.style, Need::Optional);
  file.Text("adId", unit.adId, Need::Optional);
  return unit;
}

}  // namespace OrvanType
