/*
 * Checks the analytics events that Metrica's static calls produce, by pointing Metrica at an
 * in-memory sink and reading back the recorded names, parameters and flush counts. The sink
 * pointer is held by Metrica itself, so the fixture installs its sink before a test and takes it
 * out afterwards. Parameters are mostly compared through AsTexts, which keeps the order sent, so a
 * reordered parameter fails a test just as a wrong value does.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/MemoryAnalyticsSink.h"
#include "game/ads/Metrica.h"

namespace {

using Service::Metrica;
using Texts = std::vector<std::pair<std::string, std::string>>;

// Every parameter as text ("true"/"false" for flags), in the order sent.
Texts AsTexts(const engine::MemoryAnalyticsSink::Event& event) {
  Texts out;
  for (const auto& [key, value] : event.parameters) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      out.emplace_back(key, *text);
    } else {
      // A value that is not a string must be a bool: std::get throws on any other alternative, so
      // a new parameter type needs a branch here first.
      out.emplace_back(key, std::get<bool>(value) ? "true" : "false");
    }
  }
  return out;
}

class MetricaTest : public testing::Test {
 protected:
  void SetUp() override { Metrica::SetSink(&sink); }
  // The sink dies with the fixture object, so Metrica has to let go of it or it would keep a
  // dangling pointer into the next test.
  void TearDown() override { Metrica::SetSink(nullptr); }

  engine::MemoryAnalyticsSink sink;
};

TEST_F(MetricaTest, LevelEventsSendLowerCaseTextInOrderAndFlush) {
  Metrica::StartLevelEvent(3, Common::GameMode::Normal);
  // The time is passed before the result but sent after it, and the upper-case "WIN" has to arrive
  // as "win".
  Metrica::EndLevelEvent(0, 95, "WIN", Common::GameMode::Tutorial);
  Metrica::EndLevelEvent(12, 240, "lose", Common::GameMode::Normal);

  ASSERT_EQ(sink.Events().size(), 3u);
  EXPECT_EQ(sink.Events()[0].name, "level_start");
  EXPECT_EQ(AsTexts(sink.Events()[0]), (Texts{{"level_number", "3"}, {"game_mode", "normal"}}));
  EXPECT_EQ(sink.Events()[1].name, "level_finish");
  EXPECT_EQ(
      AsTexts(sink.Events()[1]),
      (Texts{{"level_number", "0"}, {"result", "win"}, {"time", "95"}, {"game_mode", "tutorial"}}));
  EXPECT_EQ(sink.Events()[2].Text("result"), "lose");
  EXPECT_EQ(sink.FlushCount(), 3u);
  EXPECT_EQ(sink.BufferedCount(), 0u);
}

TEST_F(MetricaTest, VideoEventsCarryNamesAndTheConnectionFlagAndStayBuffered) {
  struct Case {
    void (*send)(Service::ADSType, Service::PlacementType, Service::ADSResult);
    const char* event;
  };
  const Case cases[] = {{&Metrica::VideoAdsAvailableEvent, "video_ads_available"},
                        {&Metrica::VideoAdsStartedEvent, "video_ads_started"},
                        {&Metrica::VideoAdsWatchEvent, "video_ads_watch"}};
  // Set once before the loop, yet "connection" is expected to be "false" on every pass, so Clear
  // must leave this setting alone.
  sink.SetNetworkReachable(false);
  for (const Case& c : cases) {
    sink.Clear();
    c.send(Service::ADSType::Rewarded, Service::PlacementType::Int_on_level_complite,
           Service::ADSResult::Not_available);
    ASSERT_EQ(sink.Events().size(), 1u) << c.event;
    EXPECT_EQ(sink.Events()[0].name, c.event);
    EXPECT_EQ(AsTexts(sink.Events()[0]), (Texts{{"ad_type", "rewarded"},
                                                {"placement", "int_on_level_complite"},
                                                {"result", "not_available"},
                                                {"connection", "false"}}));
    // AsTexts prints a bool and the string "false" alike, so the type of "connection", the fourth
    // parameter, is checked on its own.
    EXPECT_TRUE(std::holds_alternative<bool>(sink.Events()[0].parameters[3].second));
    EXPECT_EQ(sink.FlushCount(), 0u) << c.event;
  }
}

TEST_F(MetricaTest, RateUsSendsTheReasonByNameAndTheResultByValue) {
  // The result travels as the number behind the enumerator, so Rate is "5" and not its position in
  // the list. Renumbering the enumeration would change what is reported.
  const std::pair<UserInterface::RateUsResult, const char*> cases[] = {
      {UserInterface::RateUsResult::Closed, "0"},
      {UserInterface::RateUsResult::NoRate, "1"},
      {UserInterface::RateUsResult::Rate, "5"}};
  for (const auto& [result, text] : cases) {
    sink.Clear();
    Metrica::RateUsEvent(Service::RateUsReason::After_pause_retry, result);
    ASSERT_EQ(sink.Events().size(), 1u);
    EXPECT_EQ(sink.Events()[0].name, "rate_us");
    EXPECT_EQ(AsTexts(sink.Events()[0]),
              (Texts{{"show_reason", "after_pause_retry"}, {"rate_result", text}}));
    EXPECT_EQ(sink.FlushCount(), 0u);
  }
}

TEST_F(MetricaTest, WithoutAServiceEventsAreDropped) {
  Metrica::SetSink(nullptr);
  Metrica::StartLevelEvent(1, Common::GameMode::Tutorial);
  Metrica::VideoAdsWatchEvent(Service::ADSType::Interstitial, Service::PlacementType::None,
                              Service::ADSResult::Success);
  // The fixture's sink still exists after being unhooked, so its empty list shows that neither
  // event reached it.
  EXPECT_TRUE(sink.Events().empty());
}

TEST_F(MetricaTest, AnEnumerationValueOutsideItsTableIsSentAsUnknown) {
  // The mode falls back to "unknown", while the negative level number goes out unchanged.
  Metrica::StartLevelEvent(-1, static_cast<Common::GameMode>(7));
  ASSERT_EQ(sink.Events().size(), 1u);
  EXPECT_EQ(AsTexts(sink.Events()[0]), (Texts{{"level_number", "-1"}, {"game_mode", "unknown"}}));
}

}  // namespace
