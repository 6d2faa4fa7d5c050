#include "game/core/TextKeys.h"

#include <algorithm>
#include <array>

namespace Common {

namespace {

// The Chinese texts are the game's own; the English table translates them (text/en.json).
constexpr auto kEntries = std::to_array<TextEntry>({
    {"bar.castleLevel", "{name}\nLV {level}"},
    {"bar.factoryLevel", "{name}\n等级{level}"},
    {"bar.needCastle", "等级 {level}"},
    {"bar.towerLevel", "{name}\n等级 {level}"},
    {"building.Tower", "塔楼"},
    {"hud.coinVideo", "+1000"},
    {"hud.dayBanner", "第 {day} 天"},
    {"hud.invasionBanner", "入侵"},
    {"hud.invasionPrefix", "获胜- "},
    {"hud.periodPrefix", "被入侵- "},
    {"hud.resourceOfTheDay", "今日"},
    {"menu.close", "关闭"},
    {"menu.good", "喜欢"},
    {"menu.intro", "骑马开拓岛屿，守护城堡"},
    {"menu.notGood", "不喜欢"},
    {"menu.question", "喜欢这个游戏吗？"},
    {"menu.title", "Hexhold"},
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

constexpr bool SortedAndUnique() {
  for (std::size_t i = 1; i < kEntries.size(); ++i) {
    if (!(kEntries[i - 1].key < kEntries[i].key)) {
      return false;
    }
  }
  return true;
}
static_assert(SortedAndUnique(), "text keys must be sorted and unique");

}  // namespace

std::span<const TextEntry> TextKeys::All() {
  return kEntries;
}

std::optional<std::size_t> TextKeys::IndexOf(std::string_view key) {
  const auto* it = std::lower_bound(
      kEntries.begin(), kEntries.end(), key,
      [](const TextEntry& entry, std::string_view wanted) { return entry.key < wanted; });
  if (it == kEntries.end() || it->key != key) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(it - kEntries.begin());
}

}  // namespace Common
