/*
 * Checks a link before the platform sees it: Open logs and refuses what IsAllowed rejects and
 * hands the rest to the derived class's OpenAllowed, which therefore only has to do the opening.
 */
#include "engine/platform/UrlOpener.h"

#include <cctype>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) {
      return false;  // no spaces or control characters: one plain link only
    }
  }
  for (std::string_view scheme :
       {std::string_view("market://"), std::string_view("https://"), std::string_view("http://")}) {
    // The size check refuses a bare scheme with nothing after it.
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) {
      return true;
    }
  }
  return false;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    // At most 200 characters are quoted, which keeps the log line short for a huge link.
    Log::Warning("refused to open the link \"" + std::string(url.substr(0, 200)) +
                 "\": only market://, https:// and http:// links are opened");
    return false;
  }
  return OpenAllowed(url);
}

}  // namespace engine
