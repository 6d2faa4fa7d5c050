// The save-game reader against any bytes: nothing may crash it or trip a sanitizer; it must agree
// with a strict JSON parser about what is JSON; and whatever it reads must write out as JSON and
// read back without a repair and without a change.
//
// fuzz-sources: game/core/SaveTextParser.cpp game/core/SaveGameReader.cpp
// game/core/SaveGameWriter.cpp fuzz-sources: game/core/Player.cpp game/core/Hex.cpp
// game/core/ResourceUnit.cpp fuzz-sources: game/core/JsonDateTime.cpp
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/core/Player.h"
#include "game/core/SaveGameReader.h"
#include "game/core/SaveGameWriter.h"

namespace {

using Common::Player;
using Common::SaveGameReader;
using Common::SaveGameWriter;

[[noreturn]] void Fault(const char* what, std::string_view text) {
  std::fprintf(stderr, "SaveGameFuzz: %s\n%.*s\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Player player{Player::QuietTag{}};
  const SaveGameReader::Result result = SaveGameReader::Read(text, player);

  // The reference parser takes a NUL byte for the end of its input; JSON allows none outside
  // strings (and none unescaped inside), so compare on the text before the first one.
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos && result.status != SaveGameReader::Status::NotJson) {
    Fault("text with a NUL byte accepted", text);
  }
  const std::string_view before = text.substr(0, nul);
  const bool json = nlohmann::json::accept(before.begin(), before.end());
  const SaveGameReader::Status status =
      nul == std::string_view::npos ? result.status : SaveGameReader::Check(before).status;
  if (json != (status != SaveGameReader::Status::NotJson)) {
    Fault(json ? "valid JSON refused" : "invalid JSON accepted", before);
  }
  if (!result.Ok()) {
    return 0;
  }
  const std::string written = SaveGameWriter::Write(player);
  if (!nlohmann::json::accept(written)) {
    Fault("written save is not JSON", written);
  }
  Player again{Player::QuietTag{}};
  const SaveGameReader::Result second = SaveGameReader::Read(written, again);
  if (!second.Ok() || second.repairedValues != 0) {
    Fault("written save does not read back cleanly", written);
  }
  if (SaveGameWriter::Write(again) != written) {
    Fault("written save changes when read back", written);
  }
  return 0;
}
