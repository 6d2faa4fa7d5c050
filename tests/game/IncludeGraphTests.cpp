/*
 * Scans the sources under a root folder line by line for include directives and turns each
 * forbidden one into a line of text. Breaches walks the tree, IncludesOf pulls the includes out of
 * a file, and RuleBreaches holds one include against the rule table, the window libraries and the
 * root folders. One test runs this on the real tree and expects no breach. The parameterized test
 * plants a single file in a temporary tree, to prove that the scan finds what it should and lets
 * the rest pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

// The folder rule of the source tree, read from the includes themselves:
//   engine/ includes nothing of game/ or app/, and neither engine/ nor game/ sees SDL, OpenGL or
//   ImGui; inside game/, core/ includes no other game folder and no folder below session/
//   includes session/; app/headless and app/platform stay off the client and its libraries;
//   nothing of the product includes test or benchmark code; every quoted include is written from
//   the repository root.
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

// Both paths must use forward slashes, and file must be relative to the root, because every check
// compares prefixes. The result has one entry per broken rule and is empty for a permitted
// include.
std::vector<std::string> RuleBreaches(const std::string& file, const Include& include) {
  std::vector<std::string> breaches;
  const std::string where =
      file + ":" + std::to_string(include.line) + " includes " +
      (include.quoted ? "\"" + include.path + "\"" : "<" + include.path + ">");
  for (const Rule& rule : kRules) {
    // For game/core/Hex.h including "game/core/HexType.h", the include matches the forbidden
    // "game/", but the allowed "game/core/" spares it. With "game/world/HexGrid.h" nothing spares
    // it and the breach is recorded.
    if (StartsWith(file, rule.folder) && !StartsWith(file, rule.exempt) &&
        (include.quoted || !rule.quotedOnly) && StartsWith(include.path, rule.include) &&
        !StartsWith(include.path, rule.allowed)) {
      breaches.push_back(where + ": " + std::string(rule.folder) + " may not include " +
                         std::string(rule.include));
    }
  }
  for (std::string_view folder : kHeadlessFolders) {
    for (std::string_view library : kWindowLibraries) {
      // Quoted or not makes no difference here, since library headers can be written either way.
      // app/client/ is not among the headless folders, so it may include SDL.
      if (StartsWith(file, folder) && StartsWith(include.path, library)) {
        breaches.push_back(where + ": " + std::string(folder) + " runs without a window");
      }
    }
  }
  bool rooted = false;
  for (std::string_view root : kRootFolders) {
    rooted = rooted || StartsWith(include.path, root);
  }
  // Angle includes are left out, because system and library headers do not start with a folder of
  // this tree.
  if (include.quoted && !rooted) {
    breaches.push_back(where + ": write it from the repository root (\"engine/...\", ...)");
  }
  return breaches;
}

// Every breach of the folder rule in the tree at `root`, one line each.
std::vector<std::string> Breaches(const fs::path& root) {
  std::vector<std::string> breaches;
  for (std::string_view top : {"engine", "game", "app"}) {
    // The planted trees have only one of these folders, and the directory iterator would throw on
    // a missing one.
    if (!fs::is_directory(root / top)) {
      continue;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
        continue;
      }
      // Made relative, with forward slashes on every platform, to match the form of the prefixes
      // in the tables.
      const std::string file = entry.path().lexically_relative(root).generic_string();
      for (const Include& include : IncludesOf(entry.path())) {
        for (std::string& breach : RuleBreaches(file, include)) {
          breaches.push_back(std::move(breach));
        }
      }
    }
  }
  return breaches;
}

TEST(IncludeGraph, TheSourceTreeKeepsTheFolderRule) {
  const fs::path root = fs::path(HEXHOLD_ASSET_DIR).parent_path();
  // Breaches skips missing folders, so a wrong root would yield an empty list and pass. This stops
  // the test first.
  ASSERT_TRUE(fs::is_directory(root / "game" / "core")) << root;
  const std::vector<std::string> breaches = Breaches(root);
  EXPECT_TRUE(breaches.empty()) << testing::PrintToString(breaches);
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
