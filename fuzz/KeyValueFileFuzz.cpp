// The preference file decoder against any bytes: nothing may crash it or trip a sanitizer, and
// whatever it accepts must encode into a file that decodes to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/platform/KeyValueFileCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  KeyValueFileCodec::Entries entries;
  std::string error;
  if (!KeyValueFileCodec::Decode(bytes, entries, error)) {
    if (error.empty()) {
      std::abort();  // a refusal always says why
    }
    return 0;
  }
  const std::string encoded = KeyValueFileCodec::Encode(entries);
  KeyValueFileCodec::Entries again;
  if (!KeyValueFileCodec::Decode(encoded, again, error) || again != entries) {
    std::abort();
  }
  return 0;
}
