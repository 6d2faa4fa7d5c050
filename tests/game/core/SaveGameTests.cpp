/*
 * Holds the save format to its exact text and the reader to its rules for damaged input. A rich
 * player record is written, compared with a reference document, altered as text and read back, and
 * the outcome is judged mostly by writing the record again and comparing strings. Reading ends in
 * one of two ways: text that is not JSON, has the wrong shape or is too large is refused and
 * leaves the player untouched, while a bad value inside a good save is repaired and reported.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/Player.h"
#include "game/core/SaveGameReader.h"
#include "game/core/SaveGameWriter.h"
#include "game/core/SaveTextParser.h"

namespace {

using Common::Hex;
using Common::JsonDateTime;
using Common::Player;
using Common::ResourceType;
using Common::SaveGameReader;
using Common::SaveGameWriter;
using Environment::HexState;
using Environment::HexType;
using Status = SaveGameReader::Status;

// The whole text of a new player, compared byte for byte, so a changed default, key name, key
// order or space in the writer shows up here. The misspelt key is part of the stored form:
// correcting it would make the reader treat the key in existing saves as unknown and fall back to
// the default. The text also serves as the good half of several broken inputs further down.
const std::string kNewRecordText =
    R"({"<Hexs>k__BackingField":[],"<PlayerResources>k__BackingField":[{"<GetResourceType>k__BackingField":1,"<ResourceCount>k__BackingField":200},{"<GetResourceType>k__BackingField":2,"<ResourceCount>k__BackingField":0}],"<PastEvents>k__BackingField":[],"<SurvivalDays>k__BackingField":1,"<TutorialStep>k__BackingField":0,"<IsTutorialComplite>k__BackingField":false,"<IsBuyADSOffer>k__BackingField":false,"<IsGDPRUsed>k__BackingField":false,"<IsMusicOn>k__BackingField":true,"<IsSoundOn>k__BackingField":true,"<IsVibrationOn>k__BackingField":true,"IsRateUs":false,"<DateLastRateTry>k__BackingField":{"value":0}})";

// Builds a separate tile on each call, so a test may change the tiles of one player without
// touching those of another player built the same way.
std::shared_ptr<Hex> MakeHex(HexState state, glm::ivec2 position, HexType type, int level,
                             int price, int stock) {
  auto hex = std::make_shared<Hex>();
  hex->SetHexState(state);
  hex->SetHexPosition(position);
  hex->SetHexType(type);
  hex->SetHexLevel(level);
  hex->SetZonePrice(price);
  hex->SetZoneStockpile(stock);
  return hex;
}

// A record far from the defaults in every field.
Player RichPlayer() {
  Player player{Player::QuietTag{}};
  player.AddHexInfo(MakeHex(HexState::Open, {0, 0}, HexType::Castle, 4, 0, 0));
  player.AddHexInfo(MakeHex(HexState::Open, {2, -1}, HexType::Fabric, 1, 0, 5));
  player.AddHexInfo(MakeHex(HexState::Available, {-3, 7}, HexType::Market, 0, 150, 0));
  // The ends of the int range go in as coordinates to show that they survive writing and reading
  // unchanged.
  player.AddHexInfo(MakeHex(HexState::Hidden, {INT_MIN, INT_MAX}, HexType::Portal, 0, 999, 0));
  player.AddHexInfo(MakeHex(HexState::Unavailable, {1, 1}, HexType::Tower, 2, 10, 3));
  // A player starts with entries for kinds 1 and 2 in this order, so these two are changed in
  // place, while the other kinds have to be appended. The order matters because it is the order in
  // the stored text.
  player.PlayerResources()[0].SetResourceCount(1234);
  player.PlayerResources()[1].SetResourceCount(3);
  player.PlayerResources().emplace_back(ResourceType::Stone, 17);
  player.PlayerResources().emplace_back(ResourceType::CrystalViolet, INT_MAX);
  for (const int id : {3, 11, -42}) {
    player.CloseEvent(id);
  }
  player.SetSurvivalDays(7);
  player.SetTutorialStep(5);
  player.SetIsTutorialComplite(true);
  player.SetIsBuyADSOffer(true);
  player.SetIsMusicOn(false);
  player.SetIsVibrationOn(false);
  player.IsRateUs = true;
  // The tick count of 2024-01-01 in UTC. It is beyond 2^53, so passing it through a double could
  // change it.
  player.SetDateLastRateTry(JsonDateTime(133485408000000000LL));
  return player;
}

// The same record built as a JSON document, key by key: the reference for the stored text.
nlohmann::ordered_json RichReference() {
  using J = nlohmann::ordered_json;
  // The enums are written as plain numbers here so that renumbering one breaks the comparison:
  // states run from 0 for Unavailable through Hidden and Available to 3 for Open, and the types
  // used are 1 Castle, 2 Tower, 4 Fabric, 5 Market and 6 Portal. The keys are added in stored
  // order, which ordered_json keeps and plain json would sort.
  const auto hex = [](int state, int x, int y, int type, int level, int price, int stock) {
    J h;
    h["<GetHexState>k__BackingField"] = state;
    h["<GetHexPosition>k__BackingField"] = J{{"x", x}, {"y", y}};
    h["<GetHexType>k__BackingField"] = type;
    h["<GetHexLevel>k__BackingField"] = level;
    h["<ZonePrice>k__BackingField"] = price;
    h["<ZoneStockpile>k__BackingField"] = stock;
    return h;
  };
  const auto unit = [](int type, int count) {
    J u;
    u["<GetResourceType>k__BackingField"] = type;
    u["<ResourceCount>k__BackingField"] = count;
    return u;
  };
  J j;
  // Entries stand in the order in which RichPlayer adds them, since the comparison is of text and
  // not of sets.
  j["<Hexs>k__BackingField"] =
      J{hex(3, 0, 0, 1, 4, 0, 0), hex(3, 2, -1, 4, 1, 0, 5), hex(2, -3, 7, 5, 0, 150, 0),
        hex(1, INT_MIN, INT_MAX, 6, 0, 999, 0), hex(0, 1, 1, 2, 2, 10, 3)};
  j["<PlayerResources>k__BackingField"] =
      J{unit(1, 1234), unit(2, 3), unit(3, 17), unit(9, INT_MAX)};
  j["<PastEvents>k__BackingField"] = J{3, 11, -42};
  j["<SurvivalDays>k__BackingField"] = 7;
  j["<TutorialStep>k__BackingField"] = 5;
  j["<IsTutorialComplite>k__BackingField"] = true;
  j["<IsBuyADSOffer>k__BackingField"] = true;
  j["<IsGDPRUsed>k__BackingField"] = false;
  j["<IsMusicOn>k__BackingField"] = false;
  j["<IsSoundOn>k__BackingField"] = true;
  j["<IsVibrationOn>k__BackingField"] = false;
  j["IsRateUs"] = true;
  j["<DateLastRateTry>k__BackingField"] = J{{"value", 133485408000000000LL}};
  return j;
}

// Reads into a new player and returns it. The check is an EXPECT because a gtest ASSERT returns
// without a value and cannot be used in a function that returns one, so after a failure the caller
// still gets a player. Repairs do not fail this check; a test that wants none has to look at the
// result itself.
Player ReadOk(const std::string& text) {
  Player player{Player::QuietTag{}};
  const SaveGameReader::Result result = SaveGameReader::Read(text, player);
  EXPECT_TRUE(result.Ok()) << result.message;
  return player;
}

TEST(SaveGameTextTest, NewRecordWritesExactlyTheStoredForm) {
  EXPECT_EQ(SaveGameWriter::Write(Player{}), kNewRecordText);
  // Reading the new record and writing it again must not add, drop or reorder anything either.
  EXPECT_EQ(SaveGameWriter::Write(ReadOk(kNewRecordText)), kNewRecordText);
}

TEST(SaveGameTextTest, HexEntryHasItsKeysInOrder) {
  Player player{Player::QuietTag{}};
  player.AddHexInfo(MakeHex(HexState::Open, {2, -1}, HexType::Fabric, 1, 0, 5));
  const std::string text = SaveGameWriter::Write(player);
  // The search text runs on to the bracket and comma that close the list, so an extra key at the
  // end of the tile or a second tile would not match.
  EXPECT_NE(
      text.find(
          R"("<Hexs>k__BackingField":[{"<GetHexState>k__BackingField":3,"<GetHexPosition>k__BackingField":{"x":2,"y":-1},"<GetHexType>k__BackingField":4,"<GetHexLevel>k__BackingField":1,"<ZonePrice>k__BackingField":0,"<ZoneStockpile>k__BackingField":5}],)"),
      std::string::npos)
      << text;
}

TEST(SaveGameTextTest, RichRecordMatchesTheReferenceAndReadsBackByteForByte) {
  const std::string text = SaveGameWriter::Write(RichPlayer());
  EXPECT_EQ(text, RichReference().dump());

  const Player read = ReadOk(text);
  EXPECT_EQ(SaveGameWriter::Write(read), text);
  // The round trip above compares text with text; these checks look at the player itself, so that
  // values are known to have landed in the right tile, resource and switch.
  ASSERT_EQ(read.Hexs().size(), 5u);
  EXPECT_EQ(read.Hexs()[3]->GetHexPosition(), glm::ivec2(INT_MIN, INT_MAX));
  EXPECT_EQ(read.Hexs()[1]->ZoneStockpile(), 5);
  EXPECT_EQ(read.GetCastleLevel(), 4);
  EXPECT_EQ(read.HaveResources(ResourceType::CrystalViolet), INT_MAX);
  EXPECT_EQ(read.DateLastRateTry().value, 133485408000000000LL);
  EXPECT_TRUE(read.IsRateUs);
  EXPECT_FALSE(read.IsMusicOn());
}

TEST(SaveGameTextTest, ReadingAcceptsAnyJsonSpellingOfTheSameSave) {
  const std::string pretty = RichReference().dump(2);  // whitespace everywhere
  EXPECT_EQ(SaveGameWriter::Write(ReadOk(pretty)), RichReference().dump());

  // Keys written with escapes are the same keys.
  const std::string escaped =
      R"({"\u003cSurvivalDays\u003ek__BackingField":9,"<TutorialStep>k__Backing\u0046ield":2})";
  const Player read = ReadOk(escaped);
  EXPECT_EQ(read.SurvivalDays(), 9);
  EXPECT_EQ(read.TutorialStep(), 2);

  // A byte-order mark in front is allowed.
  EXPECT_EQ(ReadOk("\xEF\xBB\xBF" + kNewRecordText).SurvivalDays(), 1);
}

// A key may be missing at the top or inside a tile. The tile here has a type and a position but no
// state, so its state falls back to Unavailable, and with no resource list the player keeps the
// 200 coins of a new record. Skipping an unknown value does not excuse it from being valid JSON: a
// lone surrogate in one is refused in the cases below.
TEST(SaveGameTextTest, MissingKeysKeepNewRecordValuesAndUnknownKeysAreIgnored) {
  const std::string text =
      R"({"extra":{"deep":[1,[2,{"x":null}],"\ud83d\ude00"]},"<SurvivalDays>k__BackingField":4,)"
      R"("<Hexs>k__BackingField":[{"<GetHexType>k__BackingField":1,"colour":"red",)"
      R"("<GetHexPosition>k__BackingField":{"x":0,"y":0}}]})";
  const Player read = ReadOk(text);
  EXPECT_EQ(read.SurvivalDays(), 4);
  ASSERT_EQ(read.Hexs().size(), 1u);
  EXPECT_EQ(read.Hexs()[0]->GetHexType(), HexType::Castle);
  EXPECT_EQ(read.Hexs()[0]->GetHexState(), HexState::Unavailable);
  EXPECT_EQ(read.GetCoinInfo(), 200);
  EXPECT_EQ(read.HaveResources(ResourceType::Wood), 0);
  EXPECT_TRUE(read.IsSoundOn());
  EXPECT_EQ(read.DateLastRateTry().value, 0);
}

// Numbers beyond a double's range beside the save are skipped like any other junk, and text in
// strings that looks like one stays as it is.
TEST(SaveGameTextTest, NumbersBeyondADoubleBesideTheSaveAreSkipped) {
  // The note holds an escaped quote followed by 1e400. A scan that took that quote for the end of
  // the string would see a number there and alter or refuse text that should be left alone.
  const std::string text =
      R"({"big":[1e400,-9.9e9999],"note":"1e400 \" 1e400","<SurvivalDays>k__BackingField":3})";
  Player player{Player::QuietTag{}};
  const SaveGameReader::Result result = SaveGameReader::Read(text, player);
  ASSERT_TRUE(result.Ok()) << result.message;
  // Values beside the save are not repairs, so a player's save is not reported as damaged because
  // of them.
  EXPECT_TRUE(result.repairs.empty());
  EXPECT_EQ(player.SurvivalDays(), 3);
}

TEST(SaveGameTextTest, DeeplyNestedUnknownValuesAreSkippedWithoutRecursion) {
  // A parser that calls itself once per bracket would need 200000 nested calls here and could
  // exhaust the stack.
  const int depth = 200000;
  const std::string text = R"({"<SurvivalDays>k__BackingField":3,"junk":)" +
                           std::string(depth, '[') + std::string(depth, ']') + "}";
  EXPECT_EQ(ReadOk(text).SurvivalDays(), 3);
}

// A kept value nested far deeper than a save goes is refused in one pass, and a value a repair
// line shows is cut short without walking all of it.
TEST(SaveGameTextTest, DeeplyNestedSaveValuesAreRefusedOrShownWithoutRecursion) {
  const int depth = 100000;
  const std::string deep = std::string(depth, '[') + std::string(depth, ']');
  Player player{Player::QuietTag{}};
  const SaveGameReader::Result refused =
      SaveGameReader::Read(R"({"<Hexs>k__BackingField":)" + deep + "}", player);
  // The text is valid JSON, so the status is WrongShape and not NotJson. The nesting limit applies
  // to values the reader keeps; the unknown value in the test above goes far deeper and is
  // skipped.
  EXPECT_EQ(refused.status, Status::WrongShape);
  EXPECT_NE(refused.message.find("nested more than 64 levels"), std::string::npos)
      << refused.message;

  const size_t kept = Common::SaveTextParser::kMaxDepth - 2;  // the top object and the list
  // With a limit of 64 this gives 62 brackets, so together with the two levels around them the
  // text sits exactly on the limit and is still read.
  const std::string deepest = std::string(kept, '[') + std::string(kept, ']');
  const SaveGameReader::Result shown =
      SaveGameReader::Read(R"({"<Hexs>k__BackingField":[)" + deepest + "]}", player);
  ASSERT_TRUE(shown.Ok()) << shown.message;
  // The entry is cut to its first 40 characters and marked with dots, which keeps the line short
  // however long the dropped value is.
  EXPECT_EQ(shown.RepairLines(),
            (std::vector<std::string>{"<Hexs>k__BackingField: entry 0 (" + std::string(40, '[') +
                                      "...) is not a tile record; dropped, its tile starts as "
                                      "the island has it"}));
}

TEST(SaveGameTextTest, RepairsAreReportedOneLinePerField) {
  std::string text = SaveGameWriter::Write(RichPlayer());
  // Changes the first match only, so each fragment has to be found first in the tile or field that
  // is meant. A fragment that is absent makes std::string::replace throw, so an outdated one
  // cannot pass unnoticed.
  const auto replace = [&text](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  replace(R"("<SurvivalDays>k__BackingField":7)",
          R"("<SurvivalDays>k__BackingField":1000000000000)");
  replace(R"("<GetHexLevel>k__BackingField":4)", R"("<GetHexLevel>k__BackingField":-4)");
  replace(R"("<GetHexLevel>k__BackingField":2)", R"("<GetHexLevel>k__BackingField":-2)");
  // Inserted at the front, the bad tile becomes entry 0, and the good tiles move up by one.
  replace(R"("<Hexs>k__BackingField":[)", R"("<Hexs>k__BackingField":[{"foo":1},)");

  Player read{Player::QuietTag{}};
  const SaveGameReader::Result result = SaveGameReader::Read(text, read);
  ASSERT_TRUE(result.Ok()) << result.message;
  EXPECT_EQ(read.SurvivalDays(), Player::kMaxSurvivalDays);
  // Four values are repaired but three lines come out: the two negative levels share a field, so
  // they share a line that shows the first, -4, and counts the other as "1 more".
  EXPECT_EQ(result.repairedValues, 4);
  EXPECT_EQ(result.RepairLines(),
            (std::vector<std::string>{
                R"(<Hexs>k__BackingField: entry 0 ({"foo":1}) is not a tile record; dropped, its )"
                "tile starts as the island has it",
                "<GetHexLevel>k__BackingField: -4 is below 0; set to 0 (and 1 more)",
                "<SurvivalDays>k__BackingField: 1000000000000 is above 1000000; set to 1000000"}));
}

// One refused text. The name becomes part of the test's name, so it must be unique and made of
// letters and digits. The text is a std::string because one case contains a zero byte, which would
// end a C string early.
struct BadText {
  const char* name;
  std::string text;
  Status status;
};

class SaveGameBadTextTest : public testing::TestWithParam<BadText> {};

TEST_P(SaveGameBadTextTest, IsRefusedAndLeavesTheRecordAlone) {
  Player player = RichPlayer();
  // The record is compared as text before and after, so a reader that filled some fields before it
  // found the error would fail here. The player starts rich because changes to a default record
  // could go unseen.
  const std::string before = SaveGameWriter::Write(player);
  const SaveGameReader::Result result = SaveGameReader::Read(GetParam().text, player);
  EXPECT_EQ(result.status, GetParam().status) << result.message;
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(SaveGameWriter::Write(player), before);
}

// The cases also fix which status wins. Broken JSON beats a wrong shape, even if the error comes
// after a value already nested too deep. An object without a single save key, such as {}, has the
// wrong shape, and so does a repeated save key, since neither value can be preferred. The size is
// judged before the content: the oversized text is all blanks, which at a smaller size would be
// NotJson.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveGameBadTextTest,
    testing::Values(
        BadText{"Empty", "", Status::NotJson}, BadText{"Blank", " \n", Status::NotJson},
        BadText{"Garbage", "not a save", Status::NotJson},
        BadText{"Truncated", kNewRecordText.substr(0, 100), Status::NotJson},
        BadText{"TrailingText", kNewRecordText + "x", Status::NotJson},
        BadText{"TwoObjects", "{}{}", Status::NotJson},
        BadText{"TrailingComma", R"({"<SurvivalDays>k__BackingField":3,})", Status::NotJson},
        BadText{"BadUtf8InUnknownKey", "{\"a\xC3\":1}", Status::NotJson},
        BadText{"LoneSurrogate", R"({"a":"\udc00","IsRateUs":true})", Status::NotJson},
        BadText{"OverflowingNumberThatIsNotJson", R"({"<SurvivalDays>k__BackingField":01e400})",
                Status::NotJson},
        BadText{"OverflowingNumberInATextThatIsNotJson",
                R"({"<SurvivalDays>k__BackingField":1e400,})", Status::NotJson},
        BadText{"RepeatedSaveKey",
                R"({"<SurvivalDays>k__BackingField":3,"<SurvivalDays>k__BackingField":4})",
                Status::WrongShape},
        BadText{
            "RepeatedKeyInATile",
            R"({"<Hexs>k__BackingField":[{"<GetHexPosition>k__BackingField":{"x":1,"x":2,"y":0}}]})",
            Status::WrongShape},
        BadText{"TooDeepAndNotJsonAfter",
                R"({"<Hexs>k__BackingField":)" + std::string(100, '[') + "x", Status::NotJson},
        BadText{"LeadingZero", R"({"<SurvivalDays>k__BackingField":01})", Status::NotJson},
        BadText{"NulAfterValue", std::string("{}\0", 3), Status::NotJson},
        BadText{"Array", "[1,2]", Status::WrongShape}, BadText{"Number", "42", Status::WrongShape},
        BadText{"EmptyObject", "{}", Status::WrongShape},
        BadText{"OtherObject", R"({"name":"hexhold","version":3})", Status::WrongShape},
        BadText{"TooLarge", std::string(SaveGameReader::kMaxTextBytes + 1, ' '), Status::TooLarge}),
    [](const testing::TestParamInfo<BadText>& test) { return test.param.name; });

TEST(SaveGameTextTest, EveryTruncationOfASaveIsRefused) {
  const std::string text = SaveGameWriter::Write(RichPlayer());
  // The loop stops one short of the full text. The outer object closes with the last byte, so no
  // shorter piece is complete JSON, wherever the cut falls.
  for (size_t length = 0; length < text.size(); ++length) {
    Player player{Player::QuietTag{}};
    EXPECT_EQ(SaveGameReader::Read(text.substr(0, length), player).status, Status::NotJson)
        << "length " << length;
  }
}

// The reader agrees with a strict JSON parser about what is JSON at all.
TEST(SaveGameTextTest, AcceptsExactlyWhatAStrictJsonParserAccepts) {
  // The list mixes valid and invalid spellings, among them bad UTF-8 such as an overlong form, an
  // encoded surrogate and a code point past the last one. Numbers too large for a double, such as
  // 1e400, do not belong here: nlohmann refuses them, while the reader accepts them, so the two
  // would disagree.
  const char* texts[] = {
      R"({"a":-0})",
      R"({"a":-})",
      R"({"a":1.})",
      R"({"a":.5})",
      R"({"a":1e-400})",
      R"({"a":1E+2})",
      R"({"a":2e})",
      R"({"a":"\x"})",
      R"({"a":"\u12"})",
      R"({"a":"\uD834\uDD1E"})",
      R"({"a":"\uD834x"})",
      R"({"a":"tab	"})",
      R"({"a":tru})",
      R"({"a":nul})",
      R"({"a":[1 2]})",
      R"({"a":{"b"}})",
      R"({"a":{1:2}})",
      R"({"a":[,]})",
      R"( {"a":[]} )",
      "{\"a\":\"\xE2\x82\xAC\"}",
      "{\"a\":\"\xE0\x80\xAF\"}",
      "{\"a\":\"\xED\xA0\x80\"}",
      "{\"a\":\"\xF4\x90\x80\x80\"}",
      "\xEF\xBB{}",
      R"({"a":100000000000000000000000000000})",
      R"({"a":-9223372036854775809})",
  };
  for (const char* text : texts) {
    Player player{Player::QuietTag{}};
    const Status status = SaveGameReader::Read(text, player).status;
    // None of these texts has a save key, so even the valid ones are not Ok. The comparison
    // therefore asks just whether the status is NotJson.
    EXPECT_EQ(status != Status::NotJson, nlohmann::json::accept(text)) << text;
  }
}

// One field of an otherwise good save holds a bad value.
struct BadValue {
  const char* name;
  std::string from;                     // a fragment of the rich record's text
  std::string to;                       // what replaces it
  std::function<void(Player&)> repair;  // what reading makes of the rich record
};

class SaveGameBadValueTest : public testing::TestWithParam<BadValue> {};

// Damages the rich record's text in one place, reads it, and expects the same text as a rich
// player with the case's repair applied. Comparing whole records is what proves that no
// neighbouring field changed.
TEST_P(SaveGameBadValueTest, SpoilsOnlyItsOwnField) {
  const BadValue& c = GetParam();
  std::string text = SaveGameWriter::Write(RichPlayer());
  const size_t at = text.find(c.from);
  // Without this check a fragment that no longer matches the written text would go unnoticed until
  // replace throws, with no hint of which one it was.
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, c.from.size(), c.to);

  Player read{Player::QuietTag{}};
  const SaveGameReader::Result result = SaveGameReader::Read(text, read);
  ASSERT_TRUE(result.Ok()) << result.message;
  EXPECT_GT(result.repairedValues, 0);
  EXPECT_FALSE(result.firstRepaired.empty());

  Player expected = RichPlayer();
  c.repair(expected);
  const std::string repaired = SaveGameWriter::Write(read);
  EXPECT_EQ(repaired, SaveGameWriter::Write(expected));

  // What a repair writes reads back as it stands.
  Player again{Player::QuietTag{}};
  const SaveGameReader::Result second = SaveGameReader::Read(repaired, again);
  // A second read must find nothing to repair; otherwise a player would be told of damage again
  // after each save and load.
  EXPECT_TRUE(second.Ok() && second.repairs.empty()) << repaired;
  EXPECT_EQ(SaveGameWriter::Write(again), repaired);
}

const std::string kDays = R"("<SurvivalDays>k__BackingField":7)";
// The opening bracket ties the match to the first tile: the second tile has state 3 too, but no
// bracket in front of it.
const std::string kFirstState = R"([{"<GetHexState>k__BackingField":3)";
const std::string kFirstType = R"("<GetHexType>k__BackingField":1)";
const std::string kFirstLevel = R"("<GetHexLevel>k__BackingField":4)";
const std::string kMarketPrice = R"("<ZonePrice>k__BackingField":150)";
const std::string kCoins =
    R"({"<GetResourceType>k__BackingField":1,"<ResourceCount>k__BackingField":1234})";
const std::string kStoneCount = R"("<ResourceCount>k__BackingField":17)";
const std::string kEvents = R"("<PastEvents>k__BackingField":[3,11,-42])";
const std::string kDate = R"({"value":133485408000000000})";
const std::string kMusic = R"("<IsMusicOn>k__BackingField":false)";
// Ends just after the opening bracket, so a replacement can slip an entry in front of the castle
// or move the whole list to another key.
const std::string kHexs = R"("<Hexs>k__BackingField":[)";

void Days(Player& p, int days) {
  p.SetSurvivalDays(days);
}
// For cases whose bad entry is an extra one: dropping it must give back the rich record as it was.
void Unchanged(Player&) {}
// Zero ticks is the date in a new record, so a date that cannot be used counts as no earlier try.
void NeverRated(Player& p) {
  p.SetDateLastRateTry(JsonDateTime(0));
}

// Whole numbers out of range go to the nearest limit, even when written as 1e30 or 1e400, while
// text, fractions and other wrong types fall back to the field's default. List entries that cannot
// be used are dropped and the rest keep their order. Among duplicates the first wins: moving the
// last tile to (2, -1) collides with the second, so the last is removed. Replacements keep the
// text valid JSON, as with the "x" key that takes over the tile list; otherwise the save would be
// refused instead of repaired.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveGameBadValueTest,
    testing::Values(
        BadValue{"DaysZeroClampsToOne", kDays, R"("<SurvivalDays>k__BackingField":0)",
                 [](Player& p) { Days(p, 1); }},
        BadValue{"DaysHugeAreCapped", kDays, R"("<SurvivalDays>k__BackingField":1000000000000)",
                 [](Player& p) { Days(p, Player::kMaxSurvivalDays); }},
        BadValue{"DaysAtTheIntLimitAreCapped", kDays,
                 R"("<SurvivalDays>k__BackingField":2147483647)",
                 [](Player& p) { Days(p, Player::kMaxSurvivalDays); }},
        BadValue{"DaysBeyondInt64Clamp", kDays,
                 R"("<SurvivalDays>k__BackingField":-99999999999999999999999)",
                 [](Player& p) { Days(p, 1); }},
        BadValue{"DaysWithAnExponentAreAWholeNumber", kDays,
                 R"("<SurvivalDays>k__BackingField":1e30)",
                 [](Player& p) { Days(p, Player::kMaxSurvivalDays); }},
        // Beyond a double's range: RFC 8259 allows it, so it is repaired as 1e30 is.
        BadValue{"DaysBeyondADoubleAreCapped", kDays, R"("<SurvivalDays>k__BackingField":1e400)",
                 [](Player& p) { Days(p, Player::kMaxSurvivalDays); }},
        BadValue{"DaysBeyondADoubleBelowZeroClampToOne", kDays,
                 R"("<SurvivalDays>k__BackingField":-2.5E+999)", [](Player& p) { Days(p, 1); }},
        BadValue{"DaysAsTextKeepDefault", kDays, R"("<SurvivalDays>k__BackingField":"7")",
                 [](Player& p) { Days(p, 1); }},
        BadValue{"DaysWithFractionKeepDefault", kDays, R"("<SurvivalDays>k__BackingField":7.5)",
                 [](Player& p) { Days(p, 1); }},
        BadValue{"UnknownHexStateIsUnavailable", kFirstState,
                 R"([{"<GetHexState>k__BackingField":7)",
                 [](Player& p) { p.Hexs()[0]->SetHexState(HexState::Unavailable); }},
        BadValue{"UnknownHexTypeIsNone", kFirstType, R"("<GetHexType>k__BackingField":-1)",
                 [](Player& p) { p.Hexs()[0]->SetHexType(HexType::None); }},
        BadValue{"NegativeLevelIsZero", kFirstLevel, R"("<GetHexLevel>k__BackingField":-3)",
                 [](Player& p) { p.Hexs()[0]->SetHexLevel(0); }},
        BadValue{"AbsurdLevelIsCapped", kFirstLevel, R"("<GetHexLevel>k__BackingField":2000000000)",
                 [](Player& p) { p.Hexs()[0]->SetHexLevel(9999); }},
        BadValue{"NegativePriceIsZero", kMarketPrice, R"("<ZonePrice>k__BackingField":-10)",
                 [](Player& p) { p.Hexs()[2]->SetZonePrice(0); }},
        BadValue{"HexThatIsNotAnObjectIsDropped", kHexs, R"("<Hexs>k__BackingField":[true,)",
                 Unchanged},
        BadValue{
            "CastleEntryOfTheWrongShapeIsDropped",
            R"({"<GetHexState>k__BackingField":3,"<GetHexPosition>k__BackingField":{"x":0,"y":0},"<GetHexType>k__BackingField":1,"<GetHexLevel>k__BackingField":4,"<ZonePrice>k__BackingField":0,"<ZoneStockpile>k__BackingField":0})",
            R"({"foo":1})", [](Player& p) { p.Hexs().erase(p.Hexs().begin()); }},
        BadValue{"HexWithoutAUsablePositionIsDropped", R"({"x":2,"y":-1})", R"({"x":2,"y":"-1"})",
                 [](Player& p) { p.Hexs().erase(p.Hexs().begin() + 1); }},
        BadValue{"HexPositionBeyondIntIsDropped", R"({"x":2,"y":-1})", R"({"x":2,"y":-3000000000})",
                 [](Player& p) { p.Hexs().erase(p.Hexs().begin() + 1); }},
        BadValue{"LaterHexAtTheSamePositionIsDropped", R"({"x":1,"y":1})", R"({"x":2,"y":-1})",
                 [](Player& p) { p.Hexs().pop_back(); }},
        BadValue{"NegativeStepOfAFinishedTutorialIsZero", R"("<TutorialStep>k__BackingField":5)",
                 R"("<TutorialStep>k__BackingField":-3)", [](Player& p) { p.SetTutorialStep(0); }},
        BadValue{"HexsOfTheWrongTypeAreEmpty", kHexs, R"("<Hexs>k__BackingField":5,"x":[)",
                 [](Player& p) { p.Hexs().clear(); }},
        BadValue{"HugeCountClamps", kStoneCount,
                 R"("<ResourceCount>k__BackingField":99999999999999999999)",
                 [](Player& p) { p.PlayerResources()[2].SetResourceCount(INT_MAX); }},
        BadValue{
            "NegativeCoinsAreZero", kCoins,
            R"({"<GetResourceType>k__BackingField":1,"<ResourceCount>k__BackingField":-1000000})",
            [](Player& p) { p.PlayerResources()[0].SetResourceCount(0); }},
        BadValue{"UnknownResourceTypeIsDropped", kCoins,
                 R"({"<GetResourceType>k__BackingField":42,"<ResourceCount>k__BackingField":5},)" +
                     kCoins,
                 Unchanged},
        BadValue{
            "LaterEntryOfTheSameKindIsDropped", kStoneCount,
            kStoneCount +
                R"(},{"<GetResourceType>k__BackingField":3,"<ResourceCount>k__BackingField":500)",
            Unchanged},
        BadValue{"MissingCoinEntryIsAddedEmpty", kCoins + ",", "",
                 [](Player& p) {
                   p.PlayerResources().erase(p.PlayerResources().begin());
                   // The missing entry comes back at the end of the list and with 0 coins, not
                   // with the 200 of a new record. The erase and append here reproduce that order,
                   // which the text comparison depends on.
                   p.PlayerResources().emplace_back(ResourceType::Coin, 0);
                 }},
        BadValue{"BadEventIdsAreDropped", kEvents,
                 R"("<PastEvents>k__BackingField":[3,3,"x",2.5,99999999999,11,-42,{}])", Unchanged},
        BadValue{"NegativeDateIsNever", kDate, R"({"value":-1})", NeverRated},
        BadValue{"DateBeyondTheCalendarIsNever", kDate, R"({"value":2650467744000000000})",
                 NeverRated},
        BadValue{"DateAsTextIsNever", kDate, R"({"value":"yesterday"})", NeverRated},
        BadValue{"DateOfTheWrongTypeIsNever", kDate, "17", NeverRated},
        BadValue{"SwitchAsNumberKeepsDefault", kMusic, R"("<IsMusicOn>k__BackingField":0)",
                 [](Player& p) { p.SetIsMusicOn(true); }}),
    [](const testing::TestParamInfo<BadValue>& test) { return test.param.name; });

}  // namespace
