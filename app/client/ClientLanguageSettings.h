#pragma once

#include <string>
#include <string_view>

#include "app/client/ClientSettings.h"
#include "engine/platform/LanguageSettings.h"

// The language as the game's settings window and --lang choose it: kept in the client's settings
// (client-settings.json, written at each change when there is a file to write). A change made in
// the game is taken by the session at the end of the frame (TakeChange), which builds the game
// again in the new language.
class ClientLanguageSettings : public engine::LanguageSettings {
 public:
  ClientLanguageSettings(ClientSettings& settings, const std::string& path)
      : settings_(settings), path_(path) {}

  std::string Language() const override { return settings_.language; }
  void SetLanguage(std::string_view code) override;
  // True once after a change.
  bool TakeChange();

 private:
  ClientSettings& settings_;
  const std::string& path_;
  bool changed_ = false;
};
