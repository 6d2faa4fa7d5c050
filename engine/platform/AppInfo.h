#pragma once

#include <string>
#include <string_view>

namespace engine {

// What the game may ask about the application and the device.
class AppInfo {
 public:
  virtual ~AppInfo() = default;

  // The application's version, e.g. "0.1.0".
  virtual std::string Version() const = 0;
  // The package identifier the store knows the game by, e.g. "com.hexhold.game".
  virtual std::string PackageId() const = 0;
  // The device's language by its English name ("English", "ChineseSimplified", "Russian", ...,
  // "Unknown"), as engines name them.
  virtual std::string SystemLanguage() const = 0;

  // The language name for a locale code such as "en", "en_US", "zh-Hans" or "zh_TW".
  static std::string LanguageFromLocale(std::string_view locale);
};

}  // namespace engine
