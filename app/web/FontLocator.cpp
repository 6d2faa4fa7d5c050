#include "app/client/FontLocator.h"

#include <filesystem>
#include <system_error>

#include "app/web/WebPage.h"

// The browser has no font set-up to ask: the page brings its UI font (Chinese glyphs included)
// in its data file.
FontLocator::Font FontLocator::FindChinese(const std::string& /*configFile*/) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(WebPage::kFontPath, error)) {
    return {};
  }
  return {std::string(WebPage::kFontPath), 0};
}

std::string FontLocator::MissingMessage() {
  return std::string("the page's font ") + WebPage::kFontPath +
         " is missing from its data; the page was built without it";
}
