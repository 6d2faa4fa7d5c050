#pragma once

#include <imgui.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/client/FontLocator.h"
#include "app/client/GlyphSet.h"

// The UI font: a font with Chinese glyphs found at run time, baked into Dear ImGui's atlas at the
// pixel size the UI needs now, with the characters of GlyphSet. Rebuilt between frames when the
// window's scale changes a lot or a text shows a character the atlas lacks. Without such a font
// (one clear log line names the package) ImGui's own font stands in and Chinese shows as '?'.
class FontAtlas {
 public:
  // Reads `font` (found by FontLocator; an empty path means none) and the characters of the
  // asset texts. Needs an ImGui context.
  void Init(const FontLocator::Font& font, const std::vector<std::string>& textFolders);
  // Between frames, before the ImGui frame starts: rebuilds the atlas if it is due. `pixelSize` is
  // the text size the UI mostly uses now, in framebuffer pixels. Returns true when it rebuilt.
  bool Update(float pixelSize, double nowSeconds);
  // Notes the characters of a text being drawn; new ones are added at the next rebuild.
  void Notice(std::string_view utf8);

  // A text's outline, as a share of its size.
  static constexpr float kOutlineShare = 0.06f;

  ImFont* Font() const { return font_; }
  // The UI font with every glyph thickened by its outline: drawn once under the text, in the
  // outline's colour, it is the outline. Null without a Chinese font (the text is then outlined
  // by drawing it shifted each way).
  ImFont* OutlineFont() const { return outline_; }
  ImFont* OverlayFont() const { return overlay_; }
  bool HasChineseFont() const { return !fontData_.empty(); }
  const std::string& FontPath() const { return fontPath_; }
  float BakedSize() const { return bakedSize_; }
  int Rebuilds() const { return rebuilds_; }

 private:
  void Build(float pixelSize);
  // Grows every glyph of `font` by `radius` pixels each way, in its quad and in the atlas (the
  // glyph's pixels spread to their neighbours within the radius). The atlas's padding must leave
  // room for it.
  void Thicken(ImFont& font, int radius, int oversampleH);

  std::string fontPath_;
  int fontIndex_ = 0;
  std::vector<char> fontData_;
  GlyphSet glyphs_;
  ImVector<ImWchar> ranges_;
  ImFont* font_ = nullptr;
  ImFont* overlay_ = nullptr;
  ImFont* outline_ = nullptr;
  std::vector<unsigned char> spread_;  // Thicken's scratch
  float bakedSize_ = 0;
  bool glyphsDirty_ = false;
  double lastBuild_ = -1e9;
  int rebuilds_ = 0;
};
