#pragma once

#include <string_view>

namespace engine {

// Opens a link outside the game (the store page, a privacy policy). Only "market://",
// "https://" and "http://" links are opened; anything else is refused with a log line, so a link
// read from data can never start a program or open a local file.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // True when the link was handed to the platform.
  bool Open(std::string_view url);

  // Whether the link is one the game may open.
  static bool IsAllowed(std::string_view url);

 protected:
  virtual bool OpenAllowed(std::string_view url) = 0;
};

}  // namespace engine
