/*
 * Bakes the UI font, a thickened copy for outlines and ImGui's default font into one atlas. Init
 * loads the font file and the starting characters, Notice collects characters still lacking, and
 * Update decides between frames whether Build runs. Build starts the atlas over, so font pointers
 * fetched before an Update that returned true must be fetched again.
 */
#include "app/client/FontAtlas.h"

#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>

#include "engine/core/Log.h"

namespace {

// Bounds of the baked size in pixels: a request for 100 is baked at 72.
constexpr float kMinBake = 14;
constexpr float kMaxBake = 72;

}  // namespace

void FontAtlas::Init(const FontLocator::Font& font, const std::vector<std::string>& textFolders) {
  fontPath_ = font.path;
  fontIndex_ = font.index;
  if (fontPath_.empty()) {
    engine::Log::Error(FontLocator::MissingMessage());
  } else {
    std::ifstream in(fontPath_, std::ios::binary | std::ios::ate);
    const std::streamsize size = in ? static_cast<std::streamsize>(in.tellg()) : -1;
    if (size > 0 && in.seekg(0)) {
      fontData_.resize(static_cast<std::size_t>(size));
      if (!in.read(fontData_.data(), size)) {
        fontData_.clear();
      }
    }
    // Also catches a file that failed to open or read, since the buffer is then empty; emptying it
    // marks the font as absent for the other methods.
    if (fontData_.size() < 1024) {
      engine::Log::Error("the font " + fontPath_ + " cannot be read; " +
                         FontLocator::MissingMessage());
      fontData_.clear();
    }
  }
  for (const std::string& folder : textFolders) {
    glyphs_.AddFolder(folder);
  }
}

void FontAtlas::Notice(std::string_view utf8) {
  if (font_ == nullptr || fontData_.empty()) {
    return;
  }
  for (size_t i = 0; i < utf8.size();) {
    // A byte of a multi-byte character fails this test whether char is signed (negative) or
    // unsigned (above 0x7f).
    if (utf8[i] >= 0x20 && utf8[i] < 0x7f) {
      ++i;  // plain ASCII is always there
      continue;
    }
    const unsigned int c = GlyphSet::NextCodepoint(utf8, i);
    if (c >= 0x20 && c <= 0xFFFF && !glyphs_.Contains(c)) {
      // AddText comes first so that it runs even when the flag is already set. It is given the
      // whole text, so one missing character is enough to stop scanning.
      glyphsDirty_ = glyphs_.AddText(utf8) || glyphsDirty_;
      return;
    }
  }
}

bool FontAtlas::Update(float pixelSize, double nowSeconds) {
  const float wanted = std::clamp(std::round(pixelSize), kMinBake, kMaxBake);
  const bool first = bakedSize_ == 0;
  // Baked at 20, the atlas serves sizes 16 to 24 and is rebuilt from 25 on.
  const bool sizeOff = std::abs(wanted - bakedSize_) > bakedSize_ * 0.2f;
  // While a window is being dragged bigger, or text keeps bringing new characters, rebuild at
  // most twice a second.
  if (!first && (!(sizeOff || glyphsDirty_) || nowSeconds - lastBuild_ < 0.5)) {
    return false;
  }
  lastBuild_ = nowSeconds;
  // A rebuild for new characters alone keeps the old size, so small size changes never alter the
  // bake.
  Build(first || sizeOff ? wanted : bakedSize_);
  return true;
}

void FontAtlas::Build(float pixelSize) {
  ImGuiIO& io = ImGui::GetIO();
  const bool hadTexture = font_ != nullptr;
  io.Fonts->Clear();
  io.Fonts->TexGlyphPadding = 1;
  outline_ = nullptr;
  int outlineRadius = 0;
  int outlineOversample = 1;
  ImFontConfig overlayConfig;
  overlayConfig.SizePixels = 15;
  overlay_ = io.Fonts->AddFontDefault(&overlayConfig);
  font_ = overlay_;
  if (!fontData_.empty()) {
    ImFontGlyphRangesBuilder ranges;
    for (unsigned int c : glyphs_.Codepoints()) {
      ranges.AddChar(static_cast<ImWchar>(c));
    }
    // BuildRanges appends and ends its list with a zero, so an old list left here would end the
    // new one early. The atlas keeps only a pointer to the ranges until it is built, hence a
    // member rather than a local.
    ranges_.clear();
    ranges.BuildRanges(&ranges_);
    ImFontConfig config;
    config.FontNo = fontIndex_;
    // The vector owns these bytes, and both fonts and later rebuilds use them; the atlas must not
    // free them on Clear.
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    font_ = io.Fonts->AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()),
                                           pixelSize, &config, ranges_.Data);
    if (font_ == nullptr) {
      engine::Log::Error("the font " + fontPath_ + " cannot be used; Chinese text shows as '?'");
      // Without the data, later builds go straight to the default font and Notice does nothing.
      fontData_.clear();
      font_ = overlay_;
    } else {
      // A size of 30 gives 1.8, rounded to a radius of 2; with two columns per pixel the padding
      // becomes 2 * 2 * 2 + 1 = 9.
      outlineRadius = std::max(1, static_cast<int>(std::lround(pixelSize * kOutlineShare)));
      outlineOversample = config.OversampleH;
      outline_ = io.Fonts->AddFontFromMemoryTTF(
          fontData_.data(), static_cast<int>(fontData_.size()), pixelSize, &config, ranges_.Data);
      // Room round every glyph for its own spread and its neighbour's.
      io.Fonts->TexGlyphPadding = 2 * outlineRadius * config.OversampleH + 1;
    }
  }
  io.Fonts->Build();
  // Must come after Build has drawn the pixels and before they are uploaded below.
  if (outline_ != nullptr) {
    Thicken(*outline_, outlineRadius, outlineOversample);
  }
  if (hadTexture &&
      io.BackendRendererUserData != nullptr) {  // the GL backend holds the old texture
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  bakedSize_ = pixelSize;
  glyphsDirty_ = false;
  ++rebuilds_;
}

// Takes the maximum over a box in two passes, across and then down, which costs far less than
// searching the whole box for each pixel. With radius 2 and oversampling 2, one lit pixel grows
// into a block 9 columns wide and 5 rows high.
void FontAtlas::Thicken(ImFont& font, int radius, int oversampleH) {
  ImFontAtlas& atlas = *font.ContainerAtlas;
  unsigned char* pixels = atlas.TexPixelsAlpha8;
  const int width = atlas.TexWidth;
  const int height = atlas.TexHeight;
  if (pixels == nullptr || width <= 0 || height <= 0) {
    return;
  }
  const int rx = radius * oversampleH;  // the atlas holds oversampled columns
  const int ry = radius;
  for (ImFontGlyph& glyph : font.Glyphs) {
    if (!glyph.Visible) {
      continue;
    }
    const int x0 = static_cast<int>(std::lround(glyph.U0 * static_cast<float>(width)));
    const int x1 = static_cast<int>(std::lround(glyph.U1 * static_cast<float>(width)));
    const int y0 = static_cast<int>(std::lround(glyph.V0 * static_cast<float>(height)));
    const int y1 = static_cast<int>(std::lround(glyph.V1 * static_cast<float>(height)));
    const int ex0 = x0 - rx;
    const int ex1 = x1 + rx;
    const int ey0 = y0 - ry;
    const int ey1 = y1 + ry;
    // An empty glyph, or one whose grown box would leave the atlas, keeps its pixels, quad and
    // texture coordinates unchanged.
    if (x1 <= x0 || y1 <= y0 || ex0 < 0 || ey0 < 0 || ex1 > width || ey1 > height) {
      continue;
    }
    const int ew = ex1 - ex0;
    // Across: each pixel of the grown box takes the most of the glyph's row within rx.
    spread_.assign(static_cast<size_t>(ew) * static_cast<size_t>(ey1 - ey0), 0);
    for (int y = y0; y < y1; ++y) {
      const unsigned char* row = pixels + static_cast<ptrdiff_t>(y) * width;
      unsigned char* out = spread_.data() + static_cast<ptrdiff_t>(y - ey0) * ew;
      for (int x = ex0; x < ex1; ++x) {
        unsigned char most = 0;
        // Clipped to the glyph's own columns, so nothing of a neighbour in the atlas is spread
        // into this one.
        for (int sx = std::max(x0, x - rx); sx < std::min(x1, x + rx + 1); ++sx) {
          most = std::max(most, row[sx]);
        }
        out[x - ex0] = most;
      }
    }
    // Down: the most of that within ry, written into the atlas.
    for (int y = ey0; y < ey1; ++y) {
      unsigned char* row = pixels + static_cast<ptrdiff_t>(y) * width;
      for (int x = ex0; x < ex1; ++x) {
        unsigned char most = 0;
        // Reads the scratch copy, because rows already written to the atlas would otherwise be
        // spread again.
        for (int sy = std::max(ey0, y - ry); sy < std::min(ey1, y + ry + 1); ++sy) {
          most = std::max(most, spread_[static_cast<size_t>((sy - ey0) * ew + (x - ex0))]);
        }
        row[x] = most;
      }
    }
    const auto r = static_cast<float>(radius);
    // The quad grows by the radius in screen pixels and the coordinates below by the same amount
    // in texels, so the glyph keeps its scale and position.
    glyph.X0 -= r;
    glyph.X1 += r;
    glyph.Y0 -= r;
    glyph.Y1 += r;
    glyph.U0 = static_cast<float>(ex0) / static_cast<float>(width);
    glyph.U1 = static_cast<float>(ex1) / static_cast<float>(width);
    glyph.V0 = static_cast<float>(ey0) / static_cast<float>(height);
    glyph.V1 = static_cast<float>(ey1) / static_cast<float>(height);
  }
}
