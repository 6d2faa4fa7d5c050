/*
 * Carries options and notices between the C++ code and the page's JavaScript. Options are read
 * from the page's query string; notices go to handlers on Module, and a handler the page has not
 * set is skipped.
 */
#include "app/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// The value of `name` in the page's query ("1" for a bare name), malloc'd; null when absent.
EM_JS(char*, hexhold_query_value, (const char* name), {
  const params = new URLSearchParams(window.location.search);
  const key = UTF8ToString(name);
  if (!params.has(key)) {
    // Arrives in C++ as a null pointer, so an absent name differs from one without a value:
    // "?seed" and "?seed=" both give "1".
    return 0;
  }
  const value = params.get(key) || "1";
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
})

EM_JS(void, hexhold_page_status, (const char* text, double done), {
  if (Module.hexholdStatus)
    Module.hexholdStatus(UTF8ToString(text), done);
})

EM_JS(void, hexhold_page_first_frame, (), {
  if (Module.hexholdFirstFrame)
    Module.hexholdFirstFrame();
})

EM_JS(void, hexhold_page_message, (const char* text), {
  const message = UTF8ToString(text);
  console.warn(message);
  if (Module.hexholdMessage)
    Module.hexholdMessage(message);
})

// The query's value, when the query names it.
bool Query(const char* name, std::string& value) {
  char* text = hexhold_query_value(name);
  if (text == nullptr) {
    return false;
  }
  // Copied first, because the buffer from _malloc belongs to this caller and is freed next; value
  // is untouched when the name is absent.
  value = text;
  std::free(text);
  return true;
}

}  // namespace

RunOptions WebPage::Options() {
  RunOptions options;
  options.assetDir = kAssetDir;
  options.dataDir = kSaveDir;
  std::string value;
  // Presence alone decides, so "?noads=0" also sets noAds.
  options.noAds = Query("noads", value);
  options.noAnalytics = Query("noanalytics", value);
  if (Query("seed", value)) {
    // Parsing stops at the first non-digit: "42x" gives 42, "x" gives 0.
    options.seed = std::strtoull(value.c_str(), nullptr, 10);
  }
  return options;
}

void WebPage::Status(const std::string& text, double done) {
  hexhold_page_status(text.c_str(), done);
}

void WebPage::FirstFrameShown() {
  hexhold_page_first_frame();
}

void WebPage::Message(const std::string& text) {
  hexhold_page_message(text.c_str());
}
