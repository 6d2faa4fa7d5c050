#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Common {

class AssetReader;

// The game's texts in one language, by key (TextKeys lists the keys). Made empty-handed it
// holds the built-in Chinese texts; Read takes a language's table, text/<code>.json:
//   {"hud.dayBanner": "Day {day}", "result.days.one": "{days} day", ...}
// A table must hold every key and no other, each a text that is not empty and has the
// placeholders of the Chinese text: "{name}" for a value the game fills in by name, "%d" for a
// number put in by position.
class TextTable {
 public:
  TextTable();

  // The text of `key`; an unknown key is a fault of the code: one error line, an empty text.
  const std::string& Get(std::string_view key) const;
  // The counted text of `key`: `key`.one for a count of 1, `key`.other for any other count,
  // with `count` put in for "{name}" ("1 day", "2 days").
  std::string Counted(std::string_view key, std::string_view name, long long count) const;

  // `text` with every "{name}" replaced by `value`.
  static std::string Fill(std::string text, std::string_view name, std::string_view value);
  // The placeholders of `text` in order ("{days}", "%d"); "%%" is a plain percent sign.
  static std::vector<std::string> Placeholders(std::string_view text);

  static TextTable Read(AssetReader& file);

 private:
  std::vector<std::string> texts_;  // in the order of TextKeys::All()
};

}  // namespace Common
