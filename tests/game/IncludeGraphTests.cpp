#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

// The folder rule of the source tree, read from the includes themselves:
//   engine/ includes nothing of game/ or app/, and neither engine/ nor game/ sees SDL, OpenGL or
//   ImGui; inside game/, core/ includes no other game folder and no folder below session/
//   includes session/; app/headless and app/platform stay off the client and its libraries;
//   nothing of the product includes test or benchmark code; every quoted include is written from
//   the repository root.
// And the game's folder graph: which pairs of game folders include each other is pinned below,
// so a new pair shows up in review with the include that made it.
namespace {

namespace fs = std::filesystem;

// Prefixes of the include path, not whole names: "SDL" covers both SDL.h and SDL2/SDL.h, and
// "imgui" covers imgui.h.
constexpr std::string_view kWindowLibraries[] = {"SDL", "GL/", "epoxy/", "imgui", "backends/imgui"};

struct Rule {
  std::string_view folder;   // files below this folder ...
  std::string_view exempt;   // ... except those below this one ("" for none) ...
  std::string_view include;  // ... include nothing starting with this ...
  std::string_view allowed;  // ... unless it starts with this ("" for none)
  bool quotedOnly;           // a header of ours (quoted) or any header
};

// Rules are independent and all of them are tried, so one include can break several. A file in
// game/core/ that includes a game/session/ header breaks both the core rule and the session rule.
constexpr Rule kRules[] = {
    {"engine/", "", "game/", "", true},
    {"engine/", "", "app/", "", true},
    {"game/core/", "", "game/", "game/core/", true},
    {"game/", "game/session/", "game/session/", "", true},
    {"game/", "", "app/", "", true},
    {"app/headless/", "", "app/client/", "", true},
    {"app/platform/", "", "app/client/", "", true},
    {"engine/", "", "tests/", "", true},
    {"game/", "", "tests/", "", true},
    {"app/", "", "tests/", "", true},
    {"app/", "", "bench/", "", true},
};

// The window folders and those that must stay off its libraries.
constexpr std::string_view kHeadlessFolders[] = {"engine/", "game/", "app/headless/",
                                                 "app/platform/"};
// Includes may start with more folders than Breaches walks: a quoted tests/ path counts as rooted
// here, and it is the rule table that forbids it.
constexpr std::string_view kRootFolders[] = {"engine/", "game/",  "app/", "tests/",
                                             "bench/",  "tools/", "fuzz/"};

// An empty prefix matches nothing. The rule table depends on this: "" in exempt or allowed has to
// mean no exception, while a plain prefix comparison would match every path and switch the rule
// off.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

struct Include {
  std::string path;
  bool quoted = false;
  int line = 0;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  // Group 1 is the opening mark, which tells quoted from angle includes, and group 2 is the path.
  // Blanks are accepted before and after the hash, as in "#  include <GL/gl.h>". Static, so that
  // the pattern is compiled once and not for each file.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch match;
    if (std::regex_search(text, match, kInclude)) {
      includes.push_back({match[2].str(), match[1].str() == "\"", line});
    }
  }
  return includes;
}

// "game/ui/X.cpp:12 includes "game/world/Y.h"": where an include is written and what it names.
std::string Where(const std::string& file, const Include& include) {
  return file + ":" + std::to_string(include.line) + " includes " +
         (include.quoted ? "\"" + include.path + "\"" : "<" + include.path + ">");
}

std::vector<std::string> RuleBreaches(const std::string& file, const Include& include) {
  std::vector<std::string> breaches;
  const std::string where = Where(file, include);
  for (const Rule& rule : kRules) {
    if (StartsWith(file, rule.folder) && !StartsWith(file, rule.exempt) &&
        (include.quoted || !rule.quotedOnly) && StartsWith(include.path, rule.include) &&
        !StartsWith(include.path, rule.allowed)) {
      breaches.push_back(where + ": " + std::string(rule.folder) + " may not include " +
                         std::string(rule.include));
    }
  }
  for (std::string_view folder : kHeadlessFolders) {
    for (std::string_view library : kWindowLibraries) {
      if (StartsWith(file, folder) && StartsWith(include.path, library)) {
        breaches.push_back(where + ": " + std::string(folder) + " runs without a window");
      }
    }
  }
  bool rooted = false;
  for (std::string_view root : kRootFolders) {
    rooted = rooted || StartsWith(include.path, root);
  }
  if (include.quoted && !rooted) {
    breaches.push_back(where + ": write it from the repository root (\"engine/...\", ...)");
  }
  return breaches;
}

// Every header and source below root/top, as paths from `root` ("game/ui/X.cpp"), in name order.
std::vector<std::string> SourceFiles(const fs::path& root, std::string_view top) {
  std::vector<std::string> files;
  if (!fs::is_directory(root / top)) {
    return files;
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
      files.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Every breach of the folder rule in the tree at `root`, one line each.
std::vector<std::string> Breaches(const fs::path& root) {
  std::vector<std::string> breaches;
  for (std::string_view top : {"engine", "game", "app"}) {
    for (const std::string& file : SourceFiles(root, top)) {
      for (const Include& include : IncludesOf(root / file)) {
        for (std::string& breach : RuleBreaches(file, include)) {
          breaches.push_back(std::move(breach));
        }
      }
    }
  }
  return breaches;
}

// The pairs of game folders that include each other today, each in name order. Why each pair
// does is written in docs/ARCHITECTURE.md ("The folder graph"); a pair joins this list only
// with its reason there.
using FolderPair = std::pair<std::string_view, std::string_view>;
constexpr FolderPair kMutualFolders[] = {
    {"defence", "ui"}, {"defence", "world"}, {"enemy", "world"},  {"lifecycle", "ui"},
    {"player", "ui"},  {"player", "world"},  {"resources", "ui"}, {"ui", "world"},
};

// The game folder a path lies in ("game/world/HexGrid.h" -> "world"); empty outside game/.
std::string GameFolder(std::string_view path) {
  constexpr std::string_view kGame = "game/";
  if (!StartsWith(path, kGame)) {
    return {};
  }
  const size_t slash = path.find('/', kGame.size());
  return slash == std::string_view::npos
             ? std::string()
             : std::string(path.substr(kGame.size(), slash - kGame.size()));
}

// Folder -> each other game folder it includes -> the first include that does (files in name
// order, lines in file order).
using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;

FolderGraph GameFolderGraph(const fs::path& root) {
  FolderGraph graph;
  for (const std::string& file : SourceFiles(root, "game")) {
    const std::string from = GameFolder(file);
    for (const Include& include : IncludesOf(root / file)) {
      const std::string to = include.quoted ? GameFolder(include.path) : std::string();
      if (!from.empty() && !to.empty() && to != from) {
        graph[from].emplace(to, Where(file, include));
      }
    }
  }
  return graph;
}

const std::string* EdgeSite(const FolderGraph& graph, const std::string& from,
                            const std::string& to) {
  const auto edges = graph.find(from);
  if (edges == graph.end()) {
    return nullptr;
  }
  const auto edge = edges->second.find(to);
  return edge == edges->second.end() ? nullptr : &edge->second;
}

// A line for every pair of folders that include each other without being `allowed`, naming an
// include of each way, and for every allowed pair that no longer does.
std::vector<std::string> MutualFolderProblems(const FolderGraph& graph,
                                              std::span<const FolderPair> allowed) {
  std::set<std::pair<std::string, std::string>> pinned;
  for (const auto& [a, b] : allowed) {
    pinned.emplace(std::min(a, b), std::max(a, b));
  }
  std::vector<std::string> problems;
  for (const auto& [from, edges] : graph) {
    for (const auto& [to, site] : edges) {
      const std::string* back = EdgeSite(graph, to, from);
      if (from < to && back != nullptr && !pinned.contains({from, to})) {
        problems.push_back("game/" + from + "/ and game/" + to +
                           "/ now include each other: " + site + ", and " + *back +
                           "; move the class to the folder it belongs to or forward-declare it, "
                           "or, where the pair is meant, add it to kMutualFolders and to the "
                           "folder graph in docs/ARCHITECTURE.md with its reason");
      }
    }
  }
  for (const auto& [a, b] : pinned) {
    if (EdgeSite(graph, a, b) == nullptr || EdgeSite(graph, b, a) == nullptr) {
      problems.push_back("game/" + a + "/ and game/" + b +
                         "/ no longer include each other: take the pair off kMutualFolders "
                         "and out of the folder graph in docs/ARCHITECTURE.md");
    }
  }
  return problems;
}

TEST(IncludeGraph, TheSourceTreeKeepsTheFolderRule) {
  const fs::path root = fs::path(HEXHOLD_ASSET_DIR).parent_path();
  // Breaches skips missing folders, so a wrong root would yield an empty list and pass. This stops
  // the test first.
  ASSERT_TRUE(fs::is_directory(root / "game" / "core")) << root;
  const std::vector<std::string> breaches = Breaches(root);
  EXPECT_TRUE(breaches.empty()) << testing::PrintToString(breaches);
}

TEST(IncludeGraph, OnlyThePinnedFolderPairsIncludeEachOther) {
  const fs::path root = fs::path(HEXHOLD_ASSET_DIR).parent_path();
  const FolderGraph graph = GameFolderGraph(root);
  ASSERT_TRUE(graph.contains("world")) << root;
  const std::vector<std::string> problems = MutualFolderProblems(graph, kMutualFolders);
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

// The folder graph in the architecture notes names the pinned pairs, no more and no fewer.
TEST(IncludeGraph, TheArchitectureNotesNameThePinnedPairs) {
  const fs::path notes = fs::path(HEXHOLD_ASSET_DIR).parent_path() / "docs" / "ARCHITECTURE.md";
  const std::string text = testsupport::ReadBytes(notes);
  ASSERT_FALSE(text.empty()) << notes;
  static const std::regex kPair(R"(\| `([a-z]+)/` ↔ `([a-z]+)/` \|)");
  std::set<std::pair<std::string, std::string>> written;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPair);
       it != std::sregex_iterator(); ++it) {
    written.emplace(std::min((*it)[1].str(), (*it)[2].str()),
                    std::max((*it)[1].str(), (*it)[2].str()));
  }
  std::set<std::pair<std::string, std::string>> pinned;
  for (const auto& [a, b] : kMutualFolders) {
    pinned.emplace(std::string(a), std::string(b));
  }
  EXPECT_EQ(written, pinned) << "the rows \"| `a/` ↔ `b/` |\" of " << notes;
}

// The pair check itself, on small trees: a file per folder, each including the other folder.
TEST(IncludeGraph, ANewPairOfFoldersIsNamedByItsIncludes) {
  const testsupport::TempDir temp("hexhold-folders");
  ASSERT_TRUE(temp.Made());
  const auto plant = [&](const std::string& file, const std::string& include) {
    fs::create_directories((temp.Path() / file).parent_path());
    testsupport::WriteBytes(
        temp.Path() / file,
        "#pragma once\n#include \"game/core/Hex.h\"\n#include \"" + include + "\"\n");
  };
  plant("game/world/Map.cpp", "game/player/Hero.h");
  plant("game/player/Hero.cpp", "game/effects/Sound.h");
  const FolderGraph oneWay = GameFolderGraph(temp.Path());
  EXPECT_TRUE(MutualFolderProblems(oneWay, {}).empty());

  plant("game/effects/Sound.cpp", "game/world/Map.h");  // a loop of three is not a pair
  EXPECT_TRUE(MutualFolderProblems(GameFolderGraph(temp.Path()), {}).empty());

  plant("game/player/Saddle.cpp", "game/world/Map.h");
  const FolderGraph graph = GameFolderGraph(temp.Path());
  const std::vector<std::string> problems = MutualFolderProblems(graph, {});
  ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("game/player/ and game/world/ now include each other"),
            std::string::npos)
      << problems[0];
  EXPECT_NE(problems[0].find(R"(game/player/Saddle.cpp:3 includes "game/world/Map.h")"),
            std::string::npos)
      << problems[0];
  EXPECT_NE(problems[0].find(R"(game/world/Map.cpp:3 includes "game/player/Hero.h")"),
            std::string::npos)
      << problems[0];

  constexpr FolderPair kMeant[] = {{"world", "player"}};
  EXPECT_TRUE(MutualFolderProblems(graph, kMeant).empty());
  const std::vector<std::string> stale = MutualFolderProblems(oneWay, kMeant);
  ASSERT_EQ(stale.size(), 1u) << testing::PrintToString(stale);
  EXPECT_NE(stale[0].find("game/player/ and game/world/ no longer include each other"),
            std::string::npos)
      << stale[0];
}

// One case: name becomes the test's name, file is the path below the temporary root, line is the
// directive written into it, and breach is a part of the expected message.
struct PlantedInclude {
  const char* name;
  const char* file;
  const char* line;
  const char* breach;  // empty: no breach
};

class IncludeGraphPlanted : public testing::TestWithParam<PlantedInclude> {};

// The check itself, on a tree of one file.
TEST_P(IncludeGraphPlanted, IsFoundOrLetPass) {
  const testsupport::TempDir temp("hexhold-includes");
  ASSERT_TRUE(temp.Made());
  const fs::path file = temp.Path() / GetParam().file;
  fs::create_directories(file.parent_path());
  testsupport::WriteBytes(file, std::string("#pragma once\n") + GetParam().line + "\n");

  const std::vector<std::string> breaches = Breaches(temp.Path());
  if (std::string_view(GetParam().breach).empty()) {
    EXPECT_TRUE(breaches.empty()) << testing::PrintToString(breaches);
  } else {
    // Exactly one, so a planted include must break a single rule. A case that breaks two would
    // fail here even if the text matched.
    ASSERT_EQ(breaches.size(), 1u) << testing::PrintToString(breaches);
    EXPECT_NE(breaches[0].find(GetParam().breach), std::string::npos) << breaches[0];
    EXPECT_NE(breaches[0].find(std::string(GetParam().file) + ":2 includes"), std::string::npos)
        << breaches[0];
  }
}

// Forbidden includes stand beside permitted ones, such as core seeing world against core seeing
// core, so a rule that is too wide fails as well as one that is too narrow. The names may hold
// only letters, digits and underscores and must be unique, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeGraphPlanted,
    testing::Values(
        PlantedInclude{"CoreSeesWorld", "game/core/Hex.h", R"(#include "game/world/HexGrid.h")",
                       "game/core/ may not include game/"},
        PlantedInclude{"CoreSeesCore", "game/core/Hex.h", R"(#include "game/core/HexType.h")", ""},
        PlantedInclude{"WorldSeesSession", "game/world/HexController.cpp",
                       R"(#include "game/session/GameScene.h")",
                       "game/ may not include game/session/"},
        PlantedInclude{"SessionSeesSession", "game/session/GameScene.cpp",
                       R"(#include "game/session/GameAssets.h")", ""},
        PlantedInclude{"WorldSeesPlayer", "game/world/X.cpp", R"(#include "game/player/P.h")", ""},
        PlantedInclude{"EngineSeesGame", "engine/scene/Scene.cpp", R"(#include "game/core/Tags.h")",
                       "engine/ may not include game/"},
        PlantedInclude{"EngineSeesApp", "engine/ui/UiText.h", R"(#include "app/client/Window.h")",
                       "engine/ may not include app/"},
        PlantedInclude{"GameSeesSdl", "game/ui/Panel.cpp", "#include <SDL2/SDL.h>",
                       "game/ runs without a window"},
        PlantedInclude{"GameSeesImGui", "game/ui/Panel.cpp", "#include <imgui.h>",
                       "game/ runs without a window"},
        PlantedInclude{"EngineSeesGl", "engine/core/Color.cpp", "#  include <GL/gl.h>",
                       "engine/ runs without a window"},
        PlantedInclude{"HeadlessSeesClient", "app/headless/Run.cpp",
                       R"(#include "app/client/Window.h")", "app/headless/ may not include"},
        PlantedInclude{"ClientSeesTestSupport", "app/client/Window.cpp",
                       R"(#include "tests/support/client/VirtualDisplay.h")",
                       "app/ may not include tests/"},
        PlantedInclude{"ClientSeesSdl", "app/client/Window.cpp", "#include <SDL2/SDL.h>", ""},
        PlantedInclude{"UnrootedInclude", "game/world/X.cpp", R"(#include "HexGrid.h")",
                       "write it from the repository root"}),
    [](const testing::TestParamInfo<PlantedInclude>& test) {
      return std::string(test.param.name);
    });

}  // namespace
