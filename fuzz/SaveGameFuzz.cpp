// The save-game reader and its repair rules against any bytes: nothing may crash them or trip a
// sanitizer; the reader must agree with nlohmann/json about what is JSON (numbers beyond a
// double's range included, which the library alone refuses); whatever it reads must
// hold only repaired values (days within their cap, no tile without a usable position, no tile
// twice); and a repaired record must write a text the reader takes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/core/Player.h"
#include "game/core/SaveGameReader.h"
#include "game/core/SaveGameWriter.h"

namespace {

using Common::Player;
using Common::SaveGameReader;
using Common::SaveGameWriter;

// Takes the parser's events only to learn why a text is refused.
struct Refusal {
  using json = nlohmann::json;
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool string(json::string_t&) { return true; }
  bool binary(json::binary_t&) { return true; }
  bool start_object(std::size_t) { return true; }
  bool key(json::string_t&) { return true; }
  bool end_object() { return true; }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  template <typename Exception>
  bool parse_error(std::size_t at, const std::string& token, const Exception& error) {
    end = at;
    last = token;
    id = error.id;
    return false;
  }
  std::size_t end = 0;
  std::string last;
  int id = 0;
};

// Whether `text` is JSON by RFC 8259. nlohmann/json refuses a number beyond a double's range
// (its error 406), which the grammar allows: each such number is put as 0 until the library
// accepts the text or refuses it for another reason.
bool IsJson(std::string_view input) {
  std::string text(input);
  for (;;) {
    Refusal refusal;
    if (nlohmann::json::sax_parse(text, &refusal)) {
      return true;
    }
    constexpr int kNumberOverflow = 406;
    if (refusal.id != kNumberOverflow || refusal.last.size() > refusal.end) {
      return false;
    }
    text.replace(refusal.end - refusal.last.size(), refusal.last.size(),
                 "0" + std::string(refusal.last.size() - 1, ' '));
  }
}

[[noreturn]] void Fault(const char* what, std::string_view text) {
  std::fprintf(stderr, "SaveGameFuzz: %s\n%.*s\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Player player{Player::QuietTag{}};
  const SaveGameReader::Result result = SaveGameReader::Read(text, player);

  // The reference parser takes a NUL byte for the end of its input; JSON allows none outside
  // strings (and none unescaped inside), so compare on the text before the first one.
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos && result.status != SaveGameReader::Status::NotJson) {
    Fault("text with a NUL byte accepted", text);
  }
  const std::string_view before = text.substr(0, nul);
  const bool json = IsJson(before);
  const SaveGameReader::Status status =
      nul == std::string_view::npos ? result.status : SaveGameReader::Check(before).status;
  if (json != (status != SaveGameReader::Status::NotJson)) {
    Fault(json ? "valid JSON refused" : "invalid JSON accepted", before);
  }
  if (!result.Ok()) {
    return 0;
  }
  if (player.SurvivalDays() < 1 || player.SurvivalDays() > Player::kMaxSurvivalDays ||
      player.TutorialStep() < 0) {
    Fault("a counter was not repaired", text);
  }
  for (size_t i = 0; i < player.Hexs().size(); ++i) {
    const Common::Hex& hex = *player.Hexs()[i];
    if (hex.GetHexLevel() < 0 || hex.GetHexLevel() > Common::Hex::kMaxLevel) {
      Fault("a tile level was not repaired", text);
    }
    for (size_t j = 0; j < i; ++j) {
      if (player.Hexs()[j]->GetHexPosition() == hex.GetHexPosition()) {
        Fault("a tile is listed twice", text);
      }
    }
  }
  const std::string written = SaveGameWriter::Write(player);
  if (!nlohmann::json::accept(written)) {
    Fault("written save is not JSON", written);
  }
  Player again{Player::QuietTag{}};
  const SaveGameReader::Result second = SaveGameReader::Read(written, again);
  if (!second.Ok() || second.repairedValues != 0 || !second.repairs.empty()) {
    Fault("written save does not read back cleanly", written);
  }
  if (SaveGameWriter::Write(again) != written) {
    Fault("written save changes when read back", written);
  }
  return 0;
}
