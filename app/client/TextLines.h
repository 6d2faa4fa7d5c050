#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Breaks a text into the lines a box of a given width holds, the way Chinese and Western text
// are set: a line may end at a space (which is dropped), between two Chinese characters, or where
// the text has a line break; it never starts with a closing mark (。，、；：？！ and the closing
// brackets and quotes) nor ends with an opening one, so such a mark goes along with its
// neighbour. A word longer than the box is cut where it overflows.
class TextLines {
 public:
  struct Line {
    size_t begin = 0;  // byte offsets into the text
    size_t end = 0;
    float width = 0;
  };
  // The advance of one character (a Unicode code point) in pixels.
  using Advance = std::function<float(uint32_t)>;

  // Fills `out` (cleared first; its storage is reused) with the lines of `text` for `width`.
  static void Break(std::string_view text, float width, const Advance& advance,
                    std::vector<Line>& out);

  static bool NeverStartsALine(uint32_t c);
  static bool NeverEndsALine(uint32_t c);
};
