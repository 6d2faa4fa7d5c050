#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// The preference file's text: a header line
// "HXKV1 <entries> <body bytes> <CRC-32 of the body, 8 hex digits>\n" followed by the body, one
// record per entry in key order: "<key bytes> <value bytes>\n", the key, the value, "\n".
// Lengths and checksum make a truncated or damaged file detectable; keys and values may hold
// any bytes.
class KeyValueFileCodec {
 public:
  using Entries = std::map<std::string, std::string, std::less<>>;
  // Far above any real store; a larger file counts as damaged.
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;

  // The file's bytes for a set of entries.
  static std::string Encode(const Entries& entries);
  // The same into `file`, with `body` as working room; both keep their room for the next call.
  static void EncodeTo(const Entries& entries, std::string& body, std::string& file);
  // The header's checksum of a body: its CRC-32 as 8 lower-case hex digits.
  static std::string Checksum(std::string_view body);
  // The entries of a file; false with a reason, `entries` left as they were. A file with two
  // entries under one key is refused.
  static bool Decode(std::string_view bytes, Entries& entries, std::string& error);
};
