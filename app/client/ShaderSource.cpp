#include "app/client/ShaderSource.h"

namespace {

// Floats at full precision in both stages (a phone's mediump breaks world positions); integer
// samplers are not used.
constexpr std::string_view kEsPrecision = "precision highp float;\nprecision highp int;\n";

}  // namespace

std::string ShaderSource::For(Api api, std::string_view source) {
  if (api == Api::Desktop || !source.starts_with(kDesktopVersion)) {
    return std::string(source);
  }
  std::string_view rest = source.substr(kDesktopVersion.size());
  // The rest of the version line (spaces, a comment) goes with it.
  const size_t lineEnd = rest.find('\n');
  rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);
  std::string out;
  out.reserve(kEsVersion.size() + 1 + kEsPrecision.size() + rest.size());
  out.append(kEsVersion).append("\n").append(kEsPrecision).append(rest);
  return out;
}

const char* ShaderSource::ImGuiVersion(Api api) {
  return api == Api::Es ? "#version 300 es" : "#version 330 core";
}
