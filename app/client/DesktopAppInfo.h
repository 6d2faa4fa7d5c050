#pragma once

#include "engine/platform/AppInfo.h"

// The application's version and package identifier, and the desktop's language (SDL's preferred
// locales, else the LANG environment variable).
class DesktopAppInfo : public engine::AppInfo {
 public:
  static constexpr const char* kPackageId = "com.hexhold.game";

  DesktopAppInfo();
  std::string Version() const override;
  std::string PackageId() const override { return kPackageId; }
  std::string SystemLanguage() const override { return language_; }

 private:
  std::string language_;
};
