#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace Common {

// One text of the game: its key in the language tables (text/<code>.json) and its Chinese
// text, which the game shows where no table is loaded.
struct TextEntry {
  std::string_view key;
  std::string_view chinese;
};

// Every text key the game uses, in one list sorted by key. A language table holds exactly these
// keys; a text's placeholders ("{name}", "%d") are those of its Chinese text, in every language.
// Keys of the families "factory.<kind>" and "building.<kind>" name the factories and buildings
// of the catalogues by their kind.
class TextKeys {
 public:
  static std::span<const TextEntry> All();
  // The key's place in All(); none for a key the game does not use.
  static std::optional<std::size_t> IndexOf(std::string_view key);
};

}  // namespace Common
