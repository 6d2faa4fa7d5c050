#pragma once

#include <glm/vec2.hpp>
#include <string>

struct SDL_Window;

// The game's SDL2 window with an OpenGL 3.3 core context (functions through libepoxy):
// resizable, full screen on the desktop's resolution on request, vsync when the driver gives it.
class Window {
 public:
  struct Options {
    std::string title = "Hexhold";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool maximized = false;
    bool vsync = true;
    int multisample = 4;
  };

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Needs SDL's video subsystem. False with a log line when no window or context can be made.
  bool Open(const Options& options);
  void Swap();
  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  bool Maximized() const;
  // Call on SDL's resize event: keeps the windowed size to remember.
  void NoteResized();
  // The size in window coordinates (what pointers report) and in framebuffer pixels.
  glm::ivec2 Size() const;
  glm::ivec2 DrawableSize() const;
  glm::ivec2 WindowedSize() const { return windowedSize_; }
  bool VsyncOn() const { return vsync_; }
  int Samples() const { return samples_; }
  SDL_Window* Handle() const { return window_; }
  void* Context() const { return context_; }
  std::string RendererName() const;
  // Mesa's llvmpipe and its kin: no multisampling there, it costs too much.
  static bool IsSoftwareRenderer(const std::string& renderer);

 private:
  bool Create(const Options& options, int samples);
  void Destroy();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  glm::ivec2 windowedSize_{1280, 720};
  bool fullscreen_ = false;
  bool vsync_ = false;
  int samples_ = 0;
};
