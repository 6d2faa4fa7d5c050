#pragma once

#include <string>
#include <string_view>

// One source for each shader on both graphics APIs. Shaders are written in GLSL 3.30 core and
// begin with "#version 330 core"; for OpenGL ES 3.0 (the browser's WebGL2) that line becomes
// "#version 300 es" with default precisions, which is all the two dialects differ in for the
// game's shaders. A source without that first line is passed on as it is.
class ShaderSource {
 public:
  enum class Api { Desktop, Es };

  static constexpr std::string_view kDesktopVersion = "#version 330 core";
  static constexpr std::string_view kEsVersion = "#version 300 es";

  // The API this build draws with.
  static constexpr Api kBuildApi =
#ifdef __EMSCRIPTEN__
      Api::Es;
#else
      Api::Desktop;
#endif

  // The source as the API expects it.
  static std::string For(Api api, std::string_view source);
  // The version line Dear ImGui's renderer is given.
  static const char* ImGuiVersion(Api api = kBuildApi);
};
