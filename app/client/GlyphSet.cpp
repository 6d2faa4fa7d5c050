/*
 * Collects the distinct code points the font atlas needs, starting from fixed ranges and growing
 * from texts and asset folders. Text is decoded one code point at a time by NextCodepoint, and Add
 * puts each into a sorted vector without duplicates. That order is what lets Add and Contains use
 * binary search.
 */
#include "app/client/GlyphSet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

// Characters the client's own texts and the game's banners use beyond Latin.
constexpr const char* kBuiltIn =
    "第天入侵被获胜广告加载失败设置音乐声音震动关闭确定取消开始继续重新再玩一次等级升级金币木头石头"
    "煤铁水晶";

}  // namespace

GlyphSet::GlyphSet() {
  for (unsigned int c = 0x20; c <= 0xFF; ++c) {
    Add(c);
  }
  for (unsigned int c :
       {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x00B7u, 0xFFFDu}) {
    Add(c);
  }
  for (unsigned int c = 0x3000; c <= 0x3011; ++c) {  // CJK punctuation
    Add(c);
  }
  for (unsigned int c :
       {0xFF01u, 0xFF08u, 0xFF09u, 0xFF0Cu, 0xFF1Au, 0xFF1Bu, 0xFF1Fu}) {  // full-width marks
    Add(c);
  }
  AddText(kBuiltIn);
}

// Needs i < s.size(). Reads the sequence length from the lead byte's high bits and then takes six
// bits from each following byte. For example E7 AC AC gives 7, then 0x1EC, then 0x7B2C. Each path
// moves i forward by at least one, so the loop in AddText ends.
unsigned int GlyphSet::NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  unsigned int cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The last byte needed is at i + extra. A three-byte lead at index 5 of a 7-byte text needs
  // index 7, so the rest is consumed as one bad character.
  if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short
    i = s.size();
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<size_t>(k));
    if ((next & 0xC0) != 0x80) {
      // Stops on the byte that broke the sequence rather than after it, since it may begin a valid
      // character of its own.
      i += static_cast<size_t>(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Control characters such as newline are refused too, so whole files can be passed through
// AddText. False means that the set did not change.
bool GlyphSet::Add(unsigned int codepoint) {
  if (codepoint < 0x20 || codepoint > 0xFFFF) {
    return false;  // the atlas holds the basic plane only
  }
  const auto it = std::lower_bound(codepoints_.begin(), codepoints_.end(), codepoint);
  if (it != codepoints_.end() && *it == codepoint) {
    return false;
  }
  // lower_bound gave the first larger element, or the end, so inserting there keeps the vector
  // ascending.
  codepoints_.insert(it, codepoint);
  return true;
}

bool GlyphSet::AddText(std::string_view utf8) {
  bool added = false;
  for (size_t i = 0; i < utf8.size();) {
    // Add stands on the left of || so that it runs for every character, even after one was found
    // to be new.
    added = Add(NextCodepoint(utf8, i)) || added;
  }
  return added;
}

bool GlyphSet::Contains(unsigned int codepoint) const {
  return std::binary_search(codepoints_.begin(), codepoints_.end(), codepoint);
}

// Errors go into the error code instead of being thrown, so a missing folder simply adds nothing.
void GlyphSet::AddFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(
      folder, std::filesystem::directory_options::skip_permission_denied, error);
  for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::filesystem::path& path = it->path();
    const std::string extension = path.extension().string();
    // Files over 4 MiB are passed over. When the size can't be read, file_size returns the largest
    // value, so that file is passed over as well.
    if (!it->is_regular_file(error) || (extension != ".json" && extension != ".txt") ||
        it->file_size(error) > (4u << 20)) {
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    AddText(text.str());
  }
}
