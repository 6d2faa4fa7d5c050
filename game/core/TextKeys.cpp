/*
 * Holds the game's text keys with their Chinese texts in a table fixed at compile time, and finds
 * a key's place in it by binary search. The search needs the table in strict key order, so a
 * compile-time check refuses to build it otherwise. A place in this table is also the index a
 * TextTable uses for its own texts, which ties the two together: a new key must go in at its
 * sorted position, and the indices of the keys after it then shift by one.
 */
#include "game/core/TextKeys.h"

#include <algorithm>
#include <array>

namespace Common {

namespace {

// The Chinese texts are the game's own; the English table translates them (text/en.json).
constexpr auto kEntries = std::to_array<TextEntry>({
    {"ads.ageButton", "适龄提示"},
    {"ads.banner", "横幅广告 · 占位"},
    {"ads.close", "关闭"},
    {"ads.countdown", "%d 秒后可领取奖励"},
    {"ads.icon", "图标广告"},
    {"ads.interstitial", "插屏广告 · 占位"},
    {"ads.nativeBanner", "原生横幅广告 · 占位"},
    {"ads.nativeInterstitial", "原生插屏广告 · 占位"},
    {"ads.nativePatch", "原生贴片广告 · 占位"},
    {"ads.privacyButton", "隐私政策"},
    {"ads.quit", "退出"},
    {"ads.quitQuestion", "确定要退出游戏吗？"},
    {"ads.rewarded", "奖励已发放，可以关闭"},
    {"ads.stay", "取消"},
    {"ads.video", "激励视频 · 占位"},
    {"age.content",
     "适龄提示\n\n本游戏适合8周岁以上用户。游戏为单机策略建造类，无暴力血腥内容，无社交功能，不涉及"
     "真实货币交易。请合理安排游戏时间，注意休息，保护视力。"},
    {"age.link", "查看完整适龄提示"},
    {"bar.castleLevel", "{name}\nLV {level}"},
    {"bar.factoryLevel", "{name}\n等级{level}"},
    {"bar.needCastle", "等级 {level}"},
    {"bar.towerLevel", "{name}\n等级 {level}"},
    {"building.Castle", "城堡"},
    {"building.Tower", "塔楼"},
    {"factory.Caol", "煤矿"},
    {"factory.CrystalBlue", "蓝水晶矿"},
    {"factory.CrystalGreen", "绿水晶矿"},
    {"factory.CrystalRed", "红水晶矿"},
    {"factory.CrystalViolet", "紫水晶矿"},
    {"factory.Iron", "铁矿"},
    {"factory.Stone", "采石场"},
    {"factory.Wood", "伐木场"},
    {"hud.coinVideo", "+1000"},
    {"hud.dayBanner", "第 {day} 天"},
    {"hud.invasionBanner", "入侵"},
    {"hud.invasionPrefix", "获胜- "},
    {"hud.periodPrefix", "被入侵- "},
    {"hud.resourceOfTheDay", "今日"},
    {"language.en", "English"},
    {"language.zh", "中文"},
    {"menu.close", "关闭"},
    {"menu.good", "喜欢"},
    {"menu.intro", "骑马开拓岛屿，守护城堡"},
    {"menu.notGood", "不喜欢"},
    {"menu.question", "喜欢这个游戏吗？"},
    {"menu.title", "Hexhold"},
    {"privacy.content",
     "隐私政策\n\n我们非常重视您的隐私。本游戏只在您的设备上保存游戏进度和设置，不收集您的姓名、电"
     "话号码或位置信息。广告由第三方广告服务提供，其可能使用设备标识符来展示广告，详情请参阅广告服"
     "务商的隐私政策。如有任何疑问，请通过应用商店页面与我们联系。"},
    {"privacy.link", "查看完整隐私政策"},
    {"promo.loading", "加载中"},
    {"promo.title", "Hexhold"},
    {"promo.version", "ver."},
    {"result.best.one", "最佳：{days} 天（{date}）"},
    {"result.best.other", "最佳：{days} 天（{date}）"},
    {"result.days.one", "{days} 天"},
    {"result.days.other", "{days} 天"},
    {"result.newBest", "新纪录！"},
    {"result.playAgain", "再玩一次"},
    {"result.rateUs", "评价游戏"},
    {"result.title", "城堡陷落"},
    {"settings.language", "语言"},
    {"settings.music", "音乐"},
    {"settings.sceneScale", "画面"},
    {"settings.sound", "音效"},
    {"settings.title", "设置"},
    {"settings.vibration", "振动"},
    {"splash.full", "满载"},
    {"tutorial.CollectResource", "收集 {count}"},
    {"tutorial.OpenHex", "骑进发光的地块，用金币打开它"},
    {"tutorial.SaleOfResources", "到市场卖出 {count}"},
    {"tutorial.Upgrade", "升级城堡"},
});

// Comparing neighbours is enough, because in a sorted list equal keys would stand side by side.
// Keys compare by character code, so capitals come before small letters: "factory.Wood" would have
// to stand before a key such as "factory.gold".
constexpr bool SortedAndUnique() {
  for (std::size_t i = 1; i < kEntries.size(); ++i) {
    // Strictly less: an equal neighbour fails as well, which is what rules out duplicates.
    if (!(kEntries[i - 1].key < kEntries[i].key)) {
      return false;
    }
  }
  return true;
}
static_assert(SortedAndUnique(), "text keys must be sorted and unique");

}  // namespace

// The span views static storage, so it stays valid for the whole run and callers may keep it.
std::span<const TextEntry> TextKeys::All() {
  return kEntries;
}

// lower_bound gives the first entry not less than the key, which is a match only if the keys are
// equal. "ads.banner" gives 1; "ads.bar" lands on "ads.close", which differs, so the result is
// none.
std::optional<std::size_t> TextKeys::IndexOf(std::string_view key) {
  const auto* it = std::lower_bound(
      kEntries.begin(), kEntries.end(), key,
      [](const TextEntry& entry, std::string_view wanted) { return entry.key < wanted; });
  // The end test must come first: a key greater than the last entry has no entry to compare.
  if (it == kEntries.end() || it->key != key) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(it - kEntries.begin());
}

}  // namespace Common
