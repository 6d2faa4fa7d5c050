#include <gtest/gtest.h>

#include <string>

#include "app/platform/KeyValueFileCodec.h"

namespace {

using Entries = KeyValueFileCodec::Entries;

const Entries kEntries{{"a", "1"}, {"_playerSave", std::string(300, 'z')}};

TEST(KeyValueFileCodecTest, EveryTruncationIsDetected) {
  const std::string bytes = KeyValueFileCodec::Encode(kEntries);
  for (size_t length = 0; length < bytes.size(); ++length) {
    Entries read;
    std::string error;
    EXPECT_FALSE(KeyValueFileCodec::Decode(bytes.substr(0, length), read, error)) << length;
    EXPECT_FALSE(error.empty());
  }
  Entries read;
  std::string error;
  ASSERT_TRUE(KeyValueFileCodec::Decode(bytes, read, error)) << error;
  EXPECT_EQ(read, kEntries);
}

// A flipped bit anywhere, in the header's numbers, its checksum or the body, is refused with a
// reason, and what the caller held is left as it was.
TEST(KeyValueFileCodecTest, EverySingleBitFlipIsDetectedAndLeavesTheEntriesAlone) {
  const std::string bytes = KeyValueFileCodec::Encode(kEntries);
  const Entries held{{"kept", "as it was"}};
  for (size_t at = 0; at < bytes.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string spoiled = bytes;
      spoiled[at] = static_cast<char>(spoiled[at] ^ (1 << bit));
      Entries read = held;
      std::string error;
      EXPECT_FALSE(KeyValueFileCodec::Decode(spoiled, read, error)) << at << " bit " << bit;
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(read, held);
    }
  }
}

// A file whose lengths and checksum are right but which holds two entries under one key was not
// written by the store: it is refused rather than read with one of the two values.
TEST(KeyValueFileCodecTest, TwoEntriesUnderOneKeyAreRefused) {
  const std::string good = KeyValueFileCodec::Encode({{"a", "1"}, {"b", "2"}});
  const std::string body = "1 1\na1\n1 1\na2\n";
  ASSERT_EQ(body.size(), good.size() - good.find('\n') - 1);
  const std::string header = good.substr(0, good.find('\n') - 8);
  const std::string twice = header + KeyValueFileCodec::Checksum(body) + "\n" + body;
  const Entries held{{"kept", "as it was"}};
  Entries read = held;
  std::string error;
  EXPECT_FALSE(KeyValueFileCodec::Decode(twice, read, error));
  EXPECT_NE(error.find("repeats the key"), std::string::npos) << error;
  EXPECT_EQ(read, held);
}

}  // namespace
