#include "app/client/TextLines.h"

#include <algorithm>

namespace {

// One code point from UTF-8 at `at`; `length` bytes long (a broken byte counts as itself).
uint32_t Decode(std::string_view text, size_t at, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t first = byte(at);
  const size_t need = first < 0x80           ? 1
                      : (first >> 5) == 0x6  ? 2
                      : (first >> 4) == 0xE  ? 3
                      : (first >> 3) == 0x1E ? 4
                                             : 1;
  if (need == 1 || at + need > text.size()) {
    length = 1;
    return first;
  }
  uint32_t c = first & (0xFFu >> (need + 1));
  for (size_t i = 1; i < need; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      length = 1;
      return first;
    }
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  length = need;
  return c;
}

// Characters set one by one, with a break allowed on either side (CJK ideographs, kana, Hangul
// and the full-width forms and punctuation).
bool SetOneByOne(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

}  // namespace

bool TextLines::NeverStartsALine(uint32_t c) {
  constexpr uint32_t kClosing[] = {0x3002, 0xFF0C, 0x3001, 0xFF1B, 0xFF1A, 0xFF1F, 0xFF01, 0xFF09,
                                   0x300D, 0x300F, 0x300B, 0x3009, 0x3011, 0x3015, 0x2019, 0x201D,
                                   0x2026, 0xFF0E, 0x30FC, 0xFF5E, '.',    ',',    ';',    ':',
                                   '!',    '?',    ')',    ']',    '}'};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

bool TextLines::NeverEndsALine(uint32_t c) {
  constexpr uint32_t kOpening[] = {0xFF08, 0x300C, 0x300E, 0x300A, 0x3008, 0x3010,
                                   0x3014, 0x2018, 0x201C, '(',    '[',    '{'};
  return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

void TextLines::Break(std::string_view text, float width, const Advance& advance,
                      std::vector<Line>& out) {
  out.clear();
  Line line;
  size_t lastBreak = 0;  // where the line may end (0: nowhere yet); the next line starts after
  size_t nextStart = 0;  // a space at the break is dropped
  float widthAtBreak = 0;
  uint32_t previous = 0;
  for (size_t at = 0; at < text.size();) {
    size_t length = 1;
    const uint32_t c = Decode(text, at, length);
    if (c == '\n') {
      line.end = at;
      out.push_back(line);
      line = {at + 1, at + 1, 0};
      lastBreak = 0;
      previous = 0;
      at += length;
      continue;
    }
    if (c == ' ') {
      lastBreak = at;
      nextStart = at + 1;
      widthAtBreak = line.width;
    } else if (at > line.begin && previous != ' ' && (SetOneByOne(c) || SetOneByOne(previous)) &&
               !NeverStartsALine(c) && !NeverEndsALine(previous)) {
      lastBreak = at;
      nextStart = at;
      widthAtBreak = line.width;
    }
    const float w = advance(c);
    if (line.width + w > width && at > line.begin && c != ' ') {
      if (lastBreak > line.begin) {
        out.push_back({line.begin, lastBreak, widthAtBreak});
        line = {nextStart, at, 0};
        for (size_t i = nextStart; i < at;) {  // what moved down with the break
          size_t n = 1;
          line.width += advance(Decode(text, i, n));
          i += n;
        }
      } else if (!NeverStartsALine(c)) {
        out.push_back({line.begin, at, line.width});  // one long word: cut it here
        line = {at, at, 0};
      }
      lastBreak = 0;
    }
    line.width += w;
    line.end = at + length;
    previous = c;
    at += length;
  }
  line.end = std::max(line.end, line.begin);
  out.push_back(line);
}
