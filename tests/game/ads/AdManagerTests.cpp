#include <gtest/gtest.h>

#include "game/ads/AdManager.h"

namespace {

using OrvanAdManager::AdManager;

TEST(AdManagerWithoutInstance, RequestsRunTheirCompletionAtOnceAndBannersDoNothing) {
  ASSERT_EQ(AdManager::Instance(), nullptr);
  int granted = 0;
  AdManager::Request("video", [&] { ++granted; });
  AdManager::Request("nat");
  AdManager::RequestBanner("ban", true);
  EXPECT_EQ(granted, 1);
}

}  // namespace
