// Feeds arbitrary text to the reader of one catalogue file: the first byte picks the catalogue
// (game, resources, factories, behaviour, enemies, sounds, tutorial, ad unit, ad request, panel),
// the rest is the file's text. Every input must end in a clean accept or a list of messages.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/AssetErrors.h"
#include "game/session/AssetLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) {
    return 0;
  }
  const auto which =
      static_cast<Common::AssetLoader::Catalogue>(data[0] % Common::AssetLoader::kCatalogueCount);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  Common::AssetErrors errors;
  const bool accepted = Common::AssetLoader::ReadCatalogueText(which, text, errors);
  // An accepted text has no message; a refused one has at least one.
  if (accepted != errors.Empty() || (!accepted && errors.Messages().empty())) {
    __builtin_trap();
  }
  return 0;
}
