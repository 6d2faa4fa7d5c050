/*
 * Checks the plain data side of the ads: which panel look a channel gets, which record a key
 * finds, and what a fresh record holds. Each test fills or creates the structures directly, with
 * no scene or manager involved.
 */
#include <gtest/gtest.h>

#include "game/ads/AdChannelAssets.h"
#include "game/ads/OrvanPanelLooks.h"

namespace {

using OrvanType::Channel;

TEST(OrvanPanelLooksTest, StoresPickTheirLookAndOthersKeepTheDefault) {
  OrvanType::OrvanPanelLooks looks;
  // The position is the contract: index 0 serves HUAWEI, 1 XIAOMI, 2 VIVO and 3 OPPO. Reordering
  // the configs would hand a store another one's look.
  const char* names[] = {"huawei", "xiaomi", "vivo", "oppo"};
  for (int i = 0; i < 4; ++i) {
    looks.configs[static_cast<std::size_t>(i)].content = names[i];
  }
  looks.config.content = "default";
  EXPECT_EQ(looks.ForChannel(Channel::HUAWEI).content, "huawei");
  EXPECT_EQ(looks.ForChannel(Channel::XIAOMI).content, "xiaomi");
  EXPECT_EQ(looks.ForChannel(Channel::VIVO).content, "vivo");
  EXPECT_EQ(looks.ForChannel(Channel::OPPO).content, "oppo");
  for (Channel other : {Channel::NONE, Channel::TOPON, Channel::P_233}) {
    EXPECT_EQ(looks.ForChannel(other).content, "default");
  }
}

// Both records share the key and differ in param, so 1 shows that the earlier one won. An unknown
// key gives null, which callers must check.
TEST(AdChannelAssetsTest, SearchFindsTheFirstRecordOfAKey) {
  OrvanType::AdChannelAssets assets;
  assets.showAdList.resize(2);
  assets.showAdList[0].key = "nat";
  assets.showAdList[0].param = 1;
  assets.showAdList[1].key = "nat";
  assets.showAdList[1].param = 2;
  ASSERT_NE(assets.SearchAdParam("nat"), nullptr);
  EXPECT_EQ(assets.SearchAdParam("nat")->param, 1);
  EXPECT_EQ(assets.SearchAdParam("video"), nullptr);
}

// Tests that build records by hand set only the fields they need and rely on these values for the
// rest.
TEST(AdChannelAssetsTest, NewRequestRecordHasTheDocumentedDefaults) {
  const OrvanType::OrvanShowAD request;
  EXPECT_TRUE(request.isFirst);
  EXPECT_FALSE(request.isInterval);
  EXPECT_EQ(request.showAdType, OrvanType::ShowAdType::showBanner);
  EXPECT_FALSE(request.isPause);
  const OrvanType::AdData unit;
  EXPECT_EQ(unit.adType, OrvanType::InitAdType::initNativeBanner);
  EXPECT_EQ(unit.limit, -1);
  EXPECT_EQ(unit.channel, Channel::NONE);
}

}  // namespace
