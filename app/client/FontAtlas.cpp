/*
 * Bakes the UI font into ImGui's atlas and decides when to do so again. Init loads the font's
 * bytes and the starting characters, Notice records missing characters while text is drawn, and
 * Update, called between frames, rebuilds if needed. The bytes stay in fontData_ because every
 * build reads them; when it is empty, ImGui's own font is used.
 */
#include "app/client/FontAtlas.h"

#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>

#include "engine/core/Log.h"

namespace {

constexpr float kMinBake = 14;
constexpr float kMaxBake = 72;

}  // namespace

void FontAtlas::Init(const FontLocator::Font& font, const std::vector<std::string>& textFolders) {
  fontPath_ = font.path;
  fontIndex_ = font.index;
  if (fontPath_.empty()) {
    engine::Log::Error(FontLocator::MissingMessage());
  } else {
    // Opened at the end so that tellg gives the file's size.
    std::ifstream in(fontPath_, std::ios::binary | std::ios::ate);
    const std::streamsize size = in ? static_cast<std::streamsize>(in.tellg()) : -1;
    if (size > 0 && in.seekg(0)) {
      fontData_.resize(static_cast<std::size_t>(size));
      if (!in.read(fontData_.data(), size)) {
        fontData_.clear();
      }
    }
    // Also catches the empty buffer left by a failed open or read.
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
    if (utf8[i] >= 0x20 && utf8[i] < 0x7f) {
      ++i;  // plain ASCII is always there
      continue;
    }
    const unsigned int c = GlyphSet::NextCodepoint(utf8, i);
    if (c >= 0x20 && c <= 0xFFFF && !glyphs_.Contains(c)) {
      // The whole text is added at once, so the scan can stop at its first new character. AddText
      // stands first in the || so that it runs even when the flag is already set.
      glyphsDirty_ = glyphs_.AddText(utf8) || glyphsDirty_;
      return;
    }
  }
}

bool FontAtlas::Update(float pixelSize, double nowSeconds) {
  const float wanted = std::clamp(std::round(pixelSize), kMinBake, kMaxBake);
  const bool first = bakedSize_ == 0;
  // A font baked at 20 px serves wanted sizes from 16 to 24; 25 calls for a rebuild.
  const bool sizeOff = std::abs(wanted - bakedSize_) > bakedSize_ * 0.2f;
  // While a window is being dragged bigger, or text keeps bringing new characters, rebuild at
  // most twice a second.
  if (!first && (!(sizeOff || glyphsDirty_) || nowSeconds - lastBuild_ < 0.5)) {
    return false;
  }
  lastBuild_ = nowSeconds;
  // A rebuild for new characters alone keeps the baked size.
  Build(first || sizeOff ? wanted : bakedSize_);
  return true;
}

void FontAtlas::Build(float pixelSize) {
  ImGuiIO& io = ImGui::GetIO();
  const bool hadTexture = font_ != nullptr;
  // This frees the old ImFont objects, so both font pointers are set anew below.
  io.Fonts->Clear();
  ImFontConfig overlayConfig;
  overlayConfig.SizePixels = 15;
  overlay_ = io.Fonts->AddFontDefault(&overlayConfig);
  font_ = overlay_;
  if (!fontData_.empty()) {
    ImFontGlyphRangesBuilder ranges;
    for (unsigned int c : glyphs_.Codepoints()) {
      ranges.AddChar(static_cast<ImWchar>(c));
    }
    // BuildRanges appends, so the old ranges go first. The atlas keeps just a pointer to them, so
    // they live in a member until it is built.
    ranges_.clear();
    ranges.BuildRanges(&ranges_);
    ImFontConfig config;
    config.FontNo = fontIndex_;
    // fontData_ owns the bytes; otherwise the atlas would free them itself.
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    font_ = io.Fonts->AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()),
                                           pixelSize, &config, ranges_.Data);
    if (font_ == nullptr) {
      engine::Log::Error("the font " + fontPath_ + " cannot be used; Chinese text shows as '?'");
      // With the bytes gone, later builds go straight to the fallback font.
      fontData_.clear();
      font_ = overlay_;
    }
  }
  io.Fonts->Build();
  if (hadTexture &&
      io.BackendRendererUserData != nullptr) {  // the GL backend holds the old texture
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  bakedSize_ = pixelSize;
  glyphsDirty_ = false;
  ++rebuilds_;
}
