/*
 * Declares an overlay that stores the frame times itself and gets all its other figures through
 * Info at each draw.
 */
#pragma once

#include <array>
#include <string>

struct ImFont;

// The F3 overlay: frame times, what was drawn and how, the GL renderer.
class DebugOverlay {
 public:
  struct Info {
    float stepMs = 0;
    float renderMs = 0;
    int sceneDraws = 0;
    size_t instances = 0;
    size_t blobs = 0;
    int uiDraws = 0;
    int uiElements = 0;
    int texts = 0;
    int width = 0, height = 0;
    int drawableWidth = 0, drawableHeight = 0;
    float uiScale = 1;
    bool vsync = false;
    bool limiter = false;
    int samples = 0;
    float fontPixels = 0;
    std::string renderer;
  };

  void AddFrame(float milliseconds);
  void Draw(const Info& info, ImFont* font) const;
  float MedianMs() const;

 private:
  // 120 frames are two seconds at 60 fps.
  static constexpr size_t kHistory = 120;
  std::array<float, kHistory> frames_{};
  // The slot the next frame time goes into.
  size_t next_ = 0;
  // Slots filled so far, at most kHistory; 0 makes the median 0.
  size_t count_ = 0;
};
