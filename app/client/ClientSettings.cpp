#include "app/client/ClientSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "app/client/SceneTarget.h"
#include "app/platform/AtomicStoreFile.h"
#include "engine/core/Log.h"
#include "game/core/Language.h"

namespace {

using nlohmann::json;

// The value as a T when it is of T's kind and T can hold it: checked first, then converted.
template <typename T>
std::optional<T> Convert(const json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.is_boolean() ? std::optional<T>(value.get<bool>()) : std::nullopt;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.is_string() ? std::optional<T>(value.get<std::string>()) : std::nullopt;
  } else if constexpr (std::is_integral_v<T>) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
      const auto number = value.get<uint64_t>();
      return number <= static_cast<uint64_t>(Limits::max())
                 ? std::optional<T>(static_cast<T>(number))
                 : std::nullopt;
    }
    if (value.is_number_integer()) {
      const auto number = value.get<int64_t>();
      return number >= int64_t{Limits::min()} && number <= int64_t{Limits::max()}
                 ? std::optional<T>(static_cast<T>(number))
                 : std::nullopt;
    }
    return std::nullopt;  // a fraction, or not a number
  } else {
    const double number = value.is_number() ? value.get<double>() : NAN;
    return std::isfinite(number) && std::abs(number) <= double{std::numeric_limits<T>::max()}
               ? std::optional<T>(static_cast<T>(number))
               : std::nullopt;
  }
}

// Reads one field; a wrong type or a value out of range keeps the default and names the field.
template <typename T, typename Valid>
void Read(const json& root, const char* key, T& field, Valid valid, std::string& problems) {
  const auto it = root.find(key);
  if (it == root.end()) {
    return;
  }
  if (const std::optional<T> value = Convert<T>(*it); value && valid(*value)) {
    field = *value;
    return;
  }
  problems += problems.empty() ? key : std::string(", ") + key;
}

}  // namespace

float ClientSettings::ClampUiScale(float scale) {
  // std::clamp would let NaN through, so anything not finite becomes 1; a finite 3.0 becomes 2.5.
  return std::isfinite(scale) ? std::clamp(scale, kMinUiScale, kMaxUiScale) : 1.0f;
}

ClientSettings ClientSettings::Load(const std::string& path) {
  ClientSettings settings;
  // A save of these settings that was cut short leaves its temporary file behind.
  AtomicStoreFile(std::filesystem::path(path).parent_path().string(), path)
      .RemoveStaleTemporaries();
  // Neither followed through a link nor waited on (a FIFO): only a regular file is read.
  std::string text;
  std::string error;
  switch (AtomicStoreFile::Read(path, kMaxFileBytes, text, error)) {
    case AtomicStoreFile::ReadStatus::Missing:
      return settings;  // first start
    case AtomicStoreFile::ReadStatus::Failed:
      engine::Log::Warning("client settings " + path + " cannot be read (" + error +
                           "); using the defaults");
      return settings;
    case AtomicStoreFile::ReadStatus::Ok:
      break;
  }
  const json root = text.size() > kMaxFileBytes ? json(nullptr) : json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log::Warning("client settings " + path + " are damaged; using the defaults");
    return settings;
  }
  std::string problems;
  auto size = [](int v) { return v >= 320 && v <= 16384; };
  Read(root, "width", settings.width, size, problems);
  Read(
      root, "height", settings.height, [](int v) { return v >= 240 && v <= 16384; }, problems);
  Read(
      root, "fullscreen", settings.fullscreen, [](bool) { return true; }, problems);
  Read(
      root, "maximized", settings.maximized, [](bool) { return true; }, problems);
  Read(
      root, "uiScale", settings.uiScale,
      [](float v) { return std::isfinite(v) && v >= kMinUiScale && v <= kMaxUiScale; }, problems);
  Read(
      root, "vsync", settings.vsync, [](bool) { return true; }, problems);
  Read(
      root, "multisample", settings.multisample,
      [](int v) { return v == 0 || v == 2 || v == 4 || v == 8; }, problems);
  Read(root, "sceneScale", settings.sceneScale, &SceneTarget::Valid, problems);
  Read(
      root, "language", settings.language,
      [](const std::string& code) { return Common::LanguageOf(code).has_value(); }, problems);
  Read(
      root, "shadows", settings.shadows, [](bool) { return true; }, problems);
  if (!problems.empty()) {
    engine::Log::Warning("client settings " + path + ": bad " + problems +
                         "; using the default for it");
  }
  return settings;
}

bool ClientSettings::Save(const std::string& path) const {
  const json root = {{"width", width},
                     {"height", height},
                     {"fullscreen", fullscreen},
                     {"maximized", maximized},
                     // The step the player chose (1.3, not 1.2999999523162842).
                     {"uiScale", std::round(static_cast<double>(uiScale) * 100) / 100},
                     {"vsync", vsync},
                     {"multisample", multisample},
                     {"sceneScale", sceneScale},
                     {"language", language},
                     {"shadows", shadows}};
  // A new file of a name no one else uses, renamed over the old one: a link, FIFO or folder at
  // the file's name is refused, never written through.
  std::string error;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!AtomicStoreFile::Replace(folder.empty() ? "." : folder, path, root.dump(2) + "\n", error)) {
    engine::Log::Error("cannot write the client settings " + path + ": " + error);
    return false;
  }
  return true;
}
