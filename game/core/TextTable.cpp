/*
 * Keeps one text per key, in the order of TextKeys, and fills values into them. A table starts
 * with the built-in texts, and Read replaces those whose file text passes the placeholder check,
 * so a rejected entry still has something to show. Get turns a key into an index, and Counted
 * builds on Get and Fill.
 */
#include "game/core/TextTable.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/core/AssetReader.h"
#include "game/core/TextKeys.h"

namespace Common {

namespace {

bool NameCharacter(char c) {
  // isalnum is undefined for negative values, which the bytes of UTF-8 text can be where char is
  // signed.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Sorting lets a translation put its placeholders in another order. Repeats are kept, so using
// "{name}" twice differs from using it once.
std::string Listed(std::vector<std::string> placeholders) {
  if (placeholders.empty()) {
    return "none";
  }
  std::sort(placeholders.begin(), placeholders.end());
  std::string text;
  for (const std::string& placeholder : placeholders) {
    text += (text.empty() ? "" : " ") + placeholder;
  }
  return text;
}

}  // namespace

TextTable::TextTable() {
  for (const TextEntry& entry : TextKeys::All()) {
    texts_.emplace_back(entry.chinese);
  }
}

const std::string& TextTable::Get(std::string_view key) const {
  if (const auto index = TextKeys::IndexOf(key)) {
    return texts_[*index];
  }
  engine::Log::Error("no text has the key \"" + std::string(key) + "\"");
  // Static, because the caller receives a reference that must outlive this call.
  static const std::string kNone;
  return kNone;
}

// Counted("result.days", "days", 1) looks up "result.days.one"; a count of 0 or 2 takes
// "result.days.other".
std::string TextTable::Counted(std::string_view key, std::string_view name, long long count) const {
  const std::string form = std::string(key) + (count == 1 ? ".one" : ".other");
  return Fill(Get(form), name, std::to_string(count));
}

std::string TextTable::Fill(std::string text, std::string_view name, std::string_view value) {
  const std::string placeholder = "{" + std::string(name) + "}";
  // The search resumes after the inserted value, so a value that contains the placeholder itself
  // isn't filled again and can't loop forever.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

// "50%% {days} %d" gives "{days}" and "%d". A brace without a name or a closing brace is plain
// text, and the scan goes on with the next character, so "{a{b}" still gives "{b}".
std::vector<std::string> TextTable::Placeholders(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      // A percent sign at the end is a broken form of its own.
      if (i + 1 == text.size() || text[i + 1] != '%') {
        found.emplace_back(text.substr(i, 2));
      }
      ++i;
    } else if (text[i] == '{') {
      std::size_t end = i + 1;
      while (end < text.size() && NameCharacter(text[end])) {
        ++end;
      }
      if (end < text.size() && text[end] == '}' && end > i + 1) {
        found.emplace_back(text.substr(i, end - i + 1));
        i = end;
      }
    }
  }
  return found;
}

TextTable TextTable::Read(AssetReader& file) {
  TextTable table;
  const auto entries = TextKeys::All();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string text;
    if (!file.Text(entries[i].key, text, Need::Required, false)) {
      continue;
    }
    const std::string wanted = Listed(Placeholders(entries[i].chinese));
    if (const std::string has = Listed(Placeholders(text)); has != wanted) {
      file.FieldProblem(entries[i].key,
                        "has the placeholders " + has + "; the game fills in " + wanted);
      continue;
    }
    // Index i fits both lists because the constructor filled texts_ from the same TextKeys::All().
    table.texts_[i] = std::move(text);
  }
  return table;
}

}  // namespace Common
