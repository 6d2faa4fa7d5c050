/*
 * Answers the application queries from three strings given at construction or left at their
 * defaults; only the language can change later, so a test can switch it on the same object.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/platform/AppInfo.h"

namespace engine {

// Fixed answers for tests and the headless runner.
class NullAppInfo : public AppInfo {
 public:
  NullAppInfo(std::string version = "0.1.0", std::string packageId = "com.hexhold.game",
              std::string language = "English")
      : version_(std::move(version)),
        packageId_(std::move(packageId)),
        language_(std::move(language)) {}

  std::string Version() const override { return version_; }
  std::string PackageId() const override { return packageId_; }
  std::string SystemLanguage() const override { return language_; }
  // Stored as given, with no check that LanguageFromLocale could return such a name.
  void SetSystemLanguage(std::string language) { language_ = std::move(language); }

 private:
  std::string version_;
  std::string packageId_;
  std::string language_;
};

}  // namespace engine
