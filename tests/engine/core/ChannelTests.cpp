/*
 * Runs scripted subscriptions and removals on a channel, raises it, and compares the order of
 * calls with a journal that the listeners share. A handler is a member function together with an
 * object pointer, and removal matches on that pair. The later tests change or raise the channel
 * from inside a handler: each raise walks the list as it stood when that raise began, and changes
 * take effect from the next one.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Channel.h"

namespace {

using engine::Channel;

// A listener that writes its name into a shared journal each time one of its handlers runs.
struct Listener {
  std::string name;
  // Not owned. The listeners of a test write to the same journal, so it shows the order of calls
  // across them.
  std::vector<std::string>* journal;
  void React(int value) { journal->push_back(name + std::to_string(value)); }
  // The extra "o" tells the two handlers of one object apart: "a1" against "ao1".
  void Other(int value) { journal->push_back(name + "o" + std::to_string(value)); }
};

// The letter after Sub or Unsub names the listener; Other picks the second handler and the
// remaining suffixes pick a rank. A new value needs its own case in the test's switch, which has
// no default and would skip it silently.
enum class Op {
  SubA,
  SubB,
  SubAOther,
  UnsubA,
  UnsubB,
  UnsubAOther,
  SubAFirst,
  SubBFirst,
  SubBWatchBefore,
  SubC,
  SubCFirst,
  SubCWatchAfter
};

struct Case {
  const char* what;
  std::vector<Op> ops;
  std::vector<std::string> expected;  // journal after Raise(1)
};

// GoogleTest finds this by argument type and prints the description on a failure instead of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class ChannelRules : public testing::TestWithParam<Case> {};

TEST_P(ChannelRules, RaiseCallsTheListAsBuilt) {
  std::vector<std::string> journal;
  Listener a{"a", &journal};
  Listener b{"b", &journal};
  Listener c{"c", &journal};
  Channel<int> channel;
  for (Op op : GetParam().ops) {
    switch (op) {
      case Op::SubA:
        channel.Subscribe<&Listener::React>(&a);
        break;
      case Op::SubB:
        channel.Subscribe<&Listener::React>(&b);
        break;
      case Op::SubAOther:
        channel.Subscribe<&Listener::Other>(&a);
        break;
      case Op::UnsubA:
        channel.Unsubscribe<&Listener::React>(&a);
        break;
      case Op::UnsubB:
        channel.Unsubscribe<&Listener::React>(&b);
        break;
      case Op::UnsubAOther:
        channel.Unsubscribe<&Listener::Other>(&a);
        break;
      case Op::SubAFirst:
        channel.Subscribe<&Listener::React>(&a, engine::HandlerRank::First);
        break;
      case Op::SubBFirst:
        channel.Subscribe<&Listener::React>(&b, engine::HandlerRank::First);
        break;
      case Op::SubBWatchBefore:
        channel.Subscribe<&Listener::React>(&b, engine::HandlerRank::WatchBefore);
        break;
      case Op::SubC:
        channel.Subscribe<&Listener::React>(&c);
        break;
      case Op::SubCFirst:
        channel.Subscribe<&Listener::React>(&c, engine::HandlerRank::First);
        break;
      case Op::SubCWatchAfter:
        channel.Subscribe<&Listener::React>(&c, engine::HandlerRank::WatchAfter);
        break;
    }
  }
  channel.Raise(1);
  EXPECT_EQ(journal, GetParam().expected);
  // Each subscribed handler writes one entry per raise, so an empty journal has to mean an empty
  // list.
  EXPECT_EQ(channel.HasSubscribers(), !GetParam().expected.empty());
}

// Ranks run as WatchBefore, First, plain, WatchAfter, and within a rank in subscription order.
// Removal names no rank and takes the equal handler that runs last: after A, B, A, removing A
// leaves "a1", "b1", where taking the earlier one would leave "b1", "a1".
INSTANTIATE_TEST_SUITE_P(
    Channel, ChannelRules,
    testing::Values(Case{"empty channel raises silently", {}, {}},
                    Case{"handlers run in subscription order", {Op::SubB, Op::SubA}, {"b1", "a1"}},
                    Case{"the same handler twice runs twice", {Op::SubA, Op::SubA}, {"a1", "a1"}},
                    Case{"one object, two operations are two handlers",
                         {Op::SubA, Op::SubAOther},
                         {"a1", "ao1"}},
                    Case{"removal takes the most recent equal handler",
                         {Op::SubA, Op::SubB, Op::SubA, Op::UnsubA},
                         {"a1", "b1"}},
                    Case{"removing a missing handler does nothing", {Op::SubA, Op::UnsubB}, {"a1"}},
                    Case{"removal matches the operation, not only the object",
                         {Op::SubA, Op::UnsubAOther},
                         {"a1"}},
                    Case{"removing from an empty channel does nothing", {Op::UnsubA}, {}},
                    Case{"subscribe after removal appends at the end",
                         {Op::SubA, Op::SubB, Op::UnsubA, Op::SubA},
                         {"b1", "a1"}},
                    Case{"a first handler runs ahead of those subscribed before it",
                         {Op::SubA, Op::SubB, Op::SubCFirst},
                         {"c1", "a1", "b1"}},
                    Case{"first handlers run in subscription order",
                         {Op::SubA, Op::SubCFirst, Op::SubBFirst},
                         {"c1", "b1", "a1"}},
                    Case{"a watcher runs ahead of the first handlers",
                         {Op::SubCFirst, Op::SubA, Op::SubBWatchBefore},
                         {"b1", "c1", "a1"}},
                    Case{"a watcher after runs behind handlers subscribed after it",
                         {Op::SubA, Op::SubCWatchAfter, Op::SubB, Op::SubBWatchBefore},
                         {"b1", "a1", "b1", "c1"}},
                    Case{"handlers subscribed after a first one run after it",
                         {Op::SubCFirst, Op::SubA, Op::SubB},
                         {"c1", "a1", "b1"}},
                    Case{"removal takes the equal handler that runs last",
                         {Op::SubAFirst, Op::SubB, Op::SubA, Op::UnsubA},
                         {"a1", "b1"}}),
    [](const testing::TestParamInfo<Case>& param) {
      // Test names may hold only letters, digits and underscores and must be unique within the
      // suite, so two descriptions must differ in more than punctuation.
      std::string name = param.param.what;
      for (char& c : name) {
        // isalnum is undefined for negative values, which a plain char can hold.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      return name;
    });

// A listener that changes the channel while it is being raised.
struct Meddler {
  Channel<int>* channel;
  // This and the victim may be null as long as the handler that uses the pointer isn't subscribed.
  Listener* late;
  Listener* victim;
  bool nest = false;
  std::vector<std::string>* journal;
  void AddLate(int) { channel->Subscribe<&Listener::React>(late); }
  void RemoveVictim(int) { channel->Unsubscribe<&Listener::React>(victim); }
  // Writes its entry before raising again, so the journal shows the way down; the limit of 3 ends
  // the recursion.
  void Nest(int value) {
    journal->push_back("nest" + std::to_string(value));
    if (value < 3) {
      channel->Raise(value + 1);
    }
  }
};

TEST(ChannelSnapshot, HandlerAddedDuringRaiseRunsFromTheNextRaise) {
  std::vector<std::string> journal;
  Listener late{"late", &journal};
  Channel<int> channel;
  Meddler m{&channel, &late, nullptr, false, &journal};
  channel.Subscribe<&Meddler::AddLate>(&m);
  channel.Raise(1);
  EXPECT_TRUE(journal.empty());
  // With the adding handler gone, the second raise finds the late listener alone in the list.
  channel.Unsubscribe<&Meddler::AddLate>(&m);
  channel.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"late2"}));
}

TEST(ChannelSnapshot, HandlerRemovedDuringRaiseStillRunsInThatRaise) {
  std::vector<std::string> journal;
  Listener victim{"v", &journal};
  Channel<int> channel;
  Meddler m{&channel, nullptr, &victim, false, &journal};
  // Subscribed ahead of the victim, so the removal happens before the victim's turn in the same
  // raise. In the second raise it removes a handler that is already gone, which does nothing.
  channel.Subscribe<&Meddler::RemoveVictim>(&m);
  channel.Subscribe<&Listener::React>(&victim);
  channel.Raise(1);
  channel.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"v1"}));
}

TEST(ChannelSnapshot, NestedRaisesEachWalkTheirOwnList) {
  std::vector<std::string> journal;
  Listener tail{"t", &journal};
  Channel<int> channel;
  Meddler m{&channel, &tail, nullptr, true, &journal};
  channel.Subscribe<&Meddler::Nest>(&m);
  channel.Subscribe<&Listener::React>(&tail);
  channel.Raise(1);
  // Each raise runs to its end inside the handler that started it. Raise 3 finishes first with
  // "t3", then 2 and 1 go on to their own tail; a walking position shared between raises would
  // lose or repeat tails.
  EXPECT_EQ(journal, (std::vector<std::string>{"nest1", "nest2", "nest3", "t3", "t2", "t1"}));
}

TEST(ChannelSnapshot, ChangesDuringNestedRaisesLandAfterwards) {
  // The inner raise adds a handler while the outer one is still walking: neither raise sees it.
  std::vector<std::string> journal;
  Listener late{"late", &journal};
  Channel<int> channel;
  // Raising 1 makes this handler raise 2, and that inner call subscribes the late listener while
  // both raises are under way.
  struct Inner {
    Channel<int>* channel;
    Listener* late;
    void React(int value) {
      if (value == 1) {
        channel->Raise(2);
      } else {
        channel->Subscribe<&Listener::React>(late);
      }
    }
  } inner{&channel, &late};
  channel.Subscribe<&Inner::React>(&inner);
  channel.Raise(1);
  EXPECT_TRUE(journal.empty());
  // The handler that was there and the late one: the subscription is kept although neither raise
  // ran it.
  EXPECT_EQ(channel.Count(), 2u);
}

TEST(Channel, PassesEveryArgument) {
  Channel<int, std::string, float> channel;
  struct Sink {
    std::string got;
    void React(int a, std::string b, float c) {
      // The cast makes the float print as "2"; to_string on a float would give "2.000000".
      got = std::to_string(a) + b + std::to_string(static_cast<int>(c));
    }
  } sink;
  channel.Subscribe<&Sink::React>(&sink);
  channel.Raise(4, "x", 2.0f);
  EXPECT_EQ(sink.got, "4x2");
}

}  // namespace
