/*
 * Opens an SDL window with an OpenGL context and holds the state that goes with it: vsync, sample
 * count, full screen and the windowed size to remember. Open drives the start: it tries Create
 * with the wanted multisampling, falls back to none, and makes the window anew without it on a
 * software renderer. Only then does it check the GL version and set the swap interval, since both
 * need a current context. Create leaves both handles set or both null, which the retries and the
 * destructor rely on.
 */
#include "app/client/Window.h"

#include <SDL.h>

#include <initializer_list>

#include "app/client/Gl.h"
#include "engine/core/Log.h"

Window::~Window() {
  if (context_ != nullptr) {
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
}

bool Window::Create(const Options& options, int samples) {
  // SDL reads these attributes while it makes the window and the context, so they come before
  // both; each further Create sets them again with its own sample count.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);  // WebGL2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else if (options.maximized) {
    flags |= SDL_WINDOW_MAXIMIZED;
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (window_ == nullptr) {
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  // Open may call Create again, which overwrites window_, so the window without a context has to
  // go first.
  if (context_ == nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  samples_ = samples;
  return true;
}

bool Window::IsSoftwareRenderer(const std::string& renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SWR"}) {
    if (renderer.find(name) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void Window::Destroy() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

bool Window::Open(const Options& options) {
  windowedSize_ = {options.width, options.height};
  fullscreen_ = options.fullscreen;
  // With multisample 4 this tries 4 samples, then 0; with 0 a second try would only repeat the
  // first, so it is skipped.
  if (!Create(options, options.multisample) && (options.multisample == 0 || !Create(options, 0))) {
    engine::Log::Error(std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError());
    return false;
  }
  if (samples_ > 0 && IsSoftwareRenderer(RendererName())) {
    // A software renderer pays for every sample in full: smooth edges would cost most of the frame.
    Destroy();
    if (!Create(options, 0)) {
      engine::Log::Error(std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError());
      return false;
    }
  }
#ifndef __EMSCRIPTEN__
  // epoxy gives ten times the major version plus the minor: 3.1 comes as 31, fails here and is
  // printed as 3.1.
  if (epoxy_gl_version() < 33) {
    engine::Log::Error("the OpenGL driver offers version " +
                       std::to_string(epoxy_gl_version() / 10) + "." +
                       std::to_string(epoxy_gl_version() % 10) + "; the game needs 3.3");
    return false;
  }
#endif
  SDL_GL_MakeCurrent(window_, context_);
#ifdef __EMSCRIPTEN__
  vsync_ = true;  // the browser's frame callback paces the frames
#else
  // SDL returns 0 when the interval was accepted, so vsync_ tells what the driver took, not what
  // was asked for.
  vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) {
    SDL_GL_SetSwapInterval(0);
  }
#endif
#ifndef __EMSCRIPTEN__
  if (samples_ > 0) {
    glEnable(GL_MULTISAMPLE);
  }
#endif
  return true;
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

void Window::ToggleFullscreen() {
  // Flipped first because the call below reads the new value; a failed switch flips it back.
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
}

bool Window::Maximized() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

void Window::NoteResized() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // In these states the size is not one the window had as a plain window, so the last such size is
  // kept.
  if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                SDL_WINDOW_MINIMIZED)) == 0) {
    windowedSize_ = Size();
  }
}

glm::ivec2 Window::Size() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

std::string Window::RendererName() const {
  // glGetString can return null, from which no std::string may be built.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer != nullptr ? renderer : "unknown";
}
