#pragma once

#include <string>
#include <string_view>
#include <vector>

// The characters the font atlas is built with: Latin, the punctuation the game uses, every
// character of the asset texts, and whatever new characters the UI shows at run time (the atlas
// is rebuilt when one turns up). Kept as a sorted set of code points.
class GlyphSet {
 public:
  GlyphSet();

  // Adds every character of a UTF-8 text; true when one was new.
  bool AddText(std::string_view utf8);
  bool Contains(unsigned int codepoint) const;
  // Adds the characters of every .json and .txt file below `folder`.
  void AddFolder(const std::string& folder);
  // Every code point, ascending.
  const std::vector<unsigned int>& Codepoints() const { return codepoints_; }
  size_t Size() const { return codepoints_.size(); }

  // The next code point of a UTF-8 text from `i` on (moving `i` past it); U+FFFD for a bad byte.
  static unsigned int NextCodepoint(std::string_view utf8, size_t& i);

 private:
  bool Add(unsigned int codepoint);
  std::vector<unsigned int> codepoints_;
};
