/*
 * Checks in both directions that the tuning tables of a Markdown page agree with the rows
 * generated from the tunables' declarations. The expected sections are built in memory, the page
 * is split into lines, and each section is located between its two marker lines and compared line
 * by line. One test handles declared sections that are absent or out of date and can splice the
 * generated rows into the page; the other looks for marked sections that nothing declares. Places
 * in the page are line indices, so they hold only until an earlier part of the page is rewritten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AdManagerTuning.h"
#include "game/core/Tunable.h"
#include "game/defence/CastleTuning.h"
#include "game/defence/GunTuning.h"
#include "game/defence/ShellTuning.h"
#include "game/defence/TowerTuning.h"
#include "game/player/HeroDesign.h"
#include "game/player/PlayerTuning.h"
#include "game/production/FactoryTuning.h"
#include "game/production/MarketTuning.h"
#include "game/production/ProductionLayout.h"
#include "game/production/WHCellTuning.h"
#include "game/production/WorkmanTuning.h"
#include "game/resources/ResourceViewerTuning.h"
#include "game/resources/RewardCoinTuning.h"
#include "game/resources/RewardTuning.h"
#include "game/session/InvasionLayout.h"
#include "game/ui/HudTuning.h"
#include "game/ui/InfoSplashTuning.h"
#include "game/ui/PromoTuning.h"
#include "game/ui/ResultTuning.h"
#include "game/ui/SplashPoolTuning.h"
#include "game/world/HexTuning.h"
#include "game/world/OpenHexDropZoneTuning.h"
#include "tests/support/FileBytes.h"

// The tuning tables of docs/assets.md are written from the declarations of the tunables, so the
// page cannot drift from what the game reads. Each sits between
//   <!-- tunables: NAME -->   and   <!-- end of tunables -->
// With HEXHOLD_WRITE_ASSET_DOCS=1 the test rewrites the sections instead of failing.
namespace {

namespace fs = std::filesystem;

// The trailing space belongs to the marker: the section's name and " -->" are appended straight
// after it, and the result has to equal a whole line of the page.
constexpr std::string_view kBegin = "<!-- tunables: ";
constexpr std::string_view kEnd = "<!-- end of tunables -->";

struct Section {
  std::string name;
  std::vector<std::string> lines;  // the table, header first
};

// Puts the rows of several owners under one header, in the order given. The two header lines
// belong to the section, so an edited header counts as stale too.
Section Table(std::string name, const std::vector<std::vector<std::string>>& parts) {
  Section section{std::move(name), {"| Field | Type | Default | Meaning |", "|---|---|---|---|"}};
  for (const auto& part : parts) {
    section.lines.insert(section.lines.end(), part.begin(), part.end());
  }
  return section;
}

// An owner with a second table passes it explicitly, as the Workman section does with
// AgentTable(); otherwise Owner::Table() is used.
template <typename Owner>
std::vector<std::string> Lines(std::string_view prefix,
                               std::span<const Common::Tunable<Owner>> table = Owner::Table()) {
  return Common::Tunable<Owner>::ReferenceLines(table, prefix);
}

// Each name has to match a marker in the page, and the order of the parts is the order of the
// rows. Where two owners share a section, they share its prefix as well.
std::vector<Section> Sections() {
  return {
      Table("Workman", {Lines<Factory::WorkmanTuning>("Workman."),
                        Lines<Factory::ProductionLayout::Workman>(
                            "Workman.", Factory::ProductionLayout::Workman::AgentTable())}),
      Table("Factory",
            {Lines<Factory::FactoryTuning>("Factory."), Lines<Factory::WHCellTuning>("Factory.")}),
      Table("Market", {Lines<Market::MarketTuning>("Market.")}),
      Table("Tile", {Lines<Environment::HexTuning>("")}),
      Table("PaymentZone", {Lines<Environment::OpenHexDropZoneTuning>("")}),
      Table("Controller", {Lines<PlayerCode::PlayerTuning>("")}),
      Table("Camera", {Lines<PlayerCode::HeroDesign::CameraRig>("Camera.")}),
      Table("Castle", {Lines<Castle::CastleTuning>("Castle.")}),
      Table("Tower", {Lines<Tower::TowerTuning>("Tower.")}),
      Table("Gun", {Lines<Tower::GunTuning>("")}),
      Table("Shell", {Lines<Tower::ShellTuning>("Shell.")}),
      Table("RewardCoin", {Lines<ResourcesCode::RewardTuning>("RewardCoin."),
                           Lines<ResourcesCode::RewardCoinTuning>("RewardCoin.")}),
      Table("Invasion", {Lines<Common::InvasionLayout>("")}),
      Table("Promo", {Lines<UserInterface::PromoTuning>("Promo.")}),
      Table("Result", {Lines<UserInterface::ResultTuning>("Result.")}),
      Table("Hud", {Lines<UserInterface::HudTuning>("Hud.")}),
      Table("Splash", {Lines<UserInterface::SplashPoolTuning>("Splash."),
                       Lines<UserInterface::InfoSplashTuning>("Splash.")}),
      Table("Ads", {Lines<OrvanAdManager::AdManagerTuning>("")}),
      Table("Counters", {Lines<ResourcesCode::ResourceViewerTuning>("Counters.")}),
  };
}

fs::path ReferencePath() {
  return fs::path(HEXHOLD_TEST_ASSET_DIR) / ".." / "docs" / "assets.md";
}

// A final line break adds no empty line: "a\n\nb\n" gives "a", "" and "b". Empty text gives no
// lines at all, which the first test takes as a page that could not be read.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    from = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Where a section's table starts (the line after its marker) and ends (its end marker); npos
// when the marker is missing.
struct Span {
  std::size_t begin = std::string::npos;
  std::size_t end = std::string::npos;
};

Span Find(const std::vector<std::string>& page, const std::string& name) {
  Span span;
  const std::string marker = std::string(kBegin) + name + " -->";
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i] == marker) {
      span.begin = i + 1;
    } else if (span.begin != std::string::npos && page[i] == kEnd) {
      span.end = i;
      break;
    }
  }
  return span;
}

// The first line of the page's section that differs from the declarations: "" when none.
std::string Stale(const std::vector<std::string>& page, const Span& span, const Section& section) {
  // Runs to the longer of the two, so lacking and surplus rows both show. With 5 declared lines
  // against 3 on the page, i = 3 is where the page has run out and the placeholder text differs
  // from the row.
  for (std::size_t i = 0; i < section.lines.size() || span.begin + i < span.end; ++i) {
    const std::size_t at = span.begin + i;
    const std::string has = at < span.end ? page[at] : "(the end of the section)";
    const std::string wants = i < section.lines.size() ? section.lines[i] : "(no more lines)";
    if (has != wants) {
      return "docs/assets.md line " + std::to_string(at + 1) + " is stale:\n  it says  " + has +
             "\n  declared " + wants;
    }
  }
  return "";
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

TEST(AssetReferenceTest, TuningTablesMatchTheDeclarations) {
  std::vector<std::string> page = SplitLines(testsupport::ReadBytes(ReferencePath()));
  ASSERT_FALSE(page.empty()) << ReferencePath();
  // Being set is enough, even to an empty value.
  const bool write = std::getenv("HEXHOLD_WRITE_ASSET_DOCS") != nullptr;
  bool changed = false;
  for (const Section& section : Sections()) {
    // Looked up afresh for each section, because rewriting an earlier one may have moved the lines
    // below it.
    const Span span = Find(page, section.name);
    // A missing marker ends the test before the write at the bottom, so the file keeps its old
    // text even if earlier sections were already replaced in memory.
    ASSERT_NE(span.end, std::string::npos) << "docs/assets.md has no section \"" << kBegin
                                           << section.name << " -->\" ... \"" << kEnd << "\"";
    const std::string stale = Stale(page, span, section);
    if (stale.empty()) {
      continue;
    }
    if (!write) {
      // Not fatal, so one run can report several stale sections.
      ADD_FAILURE() << stale << "\n(HEXHOLD_WRITE_ASSET_DOCS=1 rewrites the tuning tables)";
      continue;
    }
    // Only the lines between the markers go; the markers stay for the next run. Erasing from
    // span.begin onwards does not move that index, so the insert can use it again.
    page.erase(page.begin() + static_cast<std::ptrdiff_t>(span.begin),
               page.begin() + static_cast<std::ptrdiff_t>(span.end));
    page.insert(page.begin() + static_cast<std::ptrdiff_t>(span.begin), section.lines.begin(),
                section.lines.end());
    changed = true;
  }
  // A page that is up to date is not touched. Join ends each line with a line break, so a
  // rewritten page ends with one too.
  if (changed) {
    testsupport::WriteBytes(ReferencePath(), Join(page));
  }
}

// Catches a section left in the page after its Table() entry was removed or renamed, which the
// test above would never look up.
TEST(AssetReferenceTest, EveryTuningSectionOfThePageIsDeclared) {
  const std::vector<std::string> page = SplitLines(testsupport::ReadBytes(ReferencePath()));
  std::vector<std::string> known;
  for (const Section& section : Sections()) {
    known.push_back(std::string(kBegin) + section.name + " -->");
  }
  for (std::size_t i = 0; i < page.size(); ++i) {
    // Compares the opening only, so a marker with a misspelt name or ending is picked up and
    // reported as well.
    if (page[i].starts_with(kBegin)) {
      EXPECT_NE(std::find(known.begin(), known.end(), page[i]), known.end())
          << "docs/assets.md line " << i + 1 << ": no tunables are declared for " << page[i];
    }
  }
}

}  // namespace
