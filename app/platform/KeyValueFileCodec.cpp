/*
 * Converts between the map of entries and one self-checking text. Encoding builds the body first,
 * because the header in front of it carries its length and checksum. Decoding checks from the
 * outside in: magic, header, size and checksum, then each record. The caller's map is replaced
 * only after the last check has passed.
 */
#include "app/platform/KeyValueFileCodec.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <utility>

namespace {

constexpr std::string_view kMagic = "HXKV1 ";

void AppendNumber(std::string& text, size_t value) {
  // Room enough for a 64-bit number, which has at most 20 digits.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

// CRC-32 taken a byte at a time through a table that is built once, on the first call. An empty
// body gives 00000000, and "123456789" gives cbf43926.
uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) {
        c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      }
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

// The body's CRC-32 as 8 lower-case hex digits and a terminating zero.
void ChecksumDigits(std::string_view body, char (&digits)[9]) {
  std::snprintf(digits, sizeof(digits), "%08x", Crc32(body));
}

// Reads "<digits><terminator>" at `pos`; false unless the number fits `limit`.
bool ReadLength(std::string_view bytes, size_t& pos, char terminator, size_t limit, size_t& out) {
  const char* begin = bytes.data() + pos;
  const char* end = bytes.data() + bytes.size();
  uint64_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // The number must be followed by its terminator inside the text and be written the one way
  // AppendNumber writes it: "0" passes, "07" does not. On failure `pos` and `out` keep their
  // values.
  if (error != std::errc() || stop == begin || stop == end || *stop != terminator ||
      value > limit || (*begin == '0' && stop - begin > 1)) {
    return false;
  }
  out = static_cast<size_t>(value);
  // Leaves `pos` just past the terminator: reading "12 5" from 0 with a space as terminator gives
  // 12 and `pos` 3.
  pos = static_cast<size_t>(stop - bytes.data()) + 1;
  return true;
}

}  // namespace

std::string KeyValueFileCodec::Encode(const Entries& entries) {
  std::string body;
  std::string file;
  EncodeTo(entries, body, file);
  return file;
}

void KeyValueFileCodec::EncodeTo(const Entries& entries, std::string& body, std::string& file) {
  // One entry with key "a" and value "xy" becomes the 8 bytes "1 2\naxy\n", so the header reads
  // "HXKV1 1 8 ", then the checksum and a newline.
  body.clear();
  for (const auto& [key, value] : entries) {
    AppendNumber(body, key.size());
    body += ' ';
    AppendNumber(body, value.size());
    body += '\n';
    body += key;
    body += value;
    body += '\n';
  }
  char checksum[9];
  ChecksumDigits(body, checksum);
  file.assign(kMagic);
  AppendNumber(file, entries.size());
  file += ' ';
  AppendNumber(file, body.size());
  file += ' ';
  // Only the 8 digits are copied; the ninth byte is the zero snprintf adds.
  file.append(checksum, 8);
  file += '\n';
  file += body;
}

std::string KeyValueFileCodec::Checksum(std::string_view body) {
  char digits[9];
  ChecksumDigits(body, digits);
  return std::string(digits, 8);
}

bool KeyValueFileCodec::Decode(std::string_view bytes, Entries& entries, std::string& error) {
  if (bytes.empty()) {
    error = "empty file";
    return false;
  }
  if (bytes.size() > kMaxFileBytes) {
    error = "file too large";
    return false;
  }
  if (!bytes.starts_with(kMagic)) {
    error = "not a preference file";
    return false;
  }
  size_t pos = kMagic.size();
  size_t count = 0;
  size_t bodySize = 0;
  // The 9 bytes are the checksum's 8 digits and the newline; their presence is tested before
  // bytes[pos + 8] is read.
  if (!ReadLength(bytes, pos, ' ', bytes.size(), count) ||
      !ReadLength(bytes, pos, ' ', bytes.size(), bodySize) || bytes.size() - pos < 9 ||
      bytes[pos + 8] != '\n') {
    error = "broken header";
    return false;
  }
  const std::string_view checksum = bytes.substr(pos, 8);
  pos += 9;
  // Comparing sizes before the checksum lets a cut-off file be reported as truncated rather than
  // as a mismatch.
  if (bytes.size() - pos != bodySize) {
    error = bytes.size() - pos < bodySize ? "truncated" : "unexpected bytes at the end";
    return false;
  }
  const std::string_view body = bytes.substr(pos);
  if (checksum != Checksum(body)) {
    error = "checksum mismatch";
    return false;
  }
  Entries read;
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t keySize = 0;
    size_t valueSize = 0;
    // Both lengths are at most the body's size, itself within kMaxFileBytes, so their sum cannot
    // wrap. Since lengths mark where key and value end, either may contain spaces or newlines.
    if (!ReadLength(body, at, ' ', body.size(), keySize) ||
        !ReadLength(body, at, '\n', body.size(), valueSize) ||
        body.size() - at < keySize + valueSize + 1 || body[at + keySize + valueSize] != '\n') {
      error = "broken entry " + std::to_string(i);
      return false;
    }
    // The store writes every key once: a second entry under one key is not its file.
    if (!read.emplace(std::string(body.substr(at, keySize)),
                      std::string(body.substr(at + keySize, valueSize)))
             .second) {
      error = "entry " + std::to_string(i) + " repeats the key of an earlier one";
      return false;
    }
    at += keySize + valueSize + 1;
  }
  // Catches a header count smaller than the number of records, which leaves part of the body
  // unread.
  if (at != body.size()) {
    error = "entry count does not match";
    return false;
  }
  entries = std::move(read);
  return true;
}
