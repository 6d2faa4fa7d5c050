/*
 * Scans the engine sources for include lines, turns them into a graph of folders and fails when
 * that graph has a cycle. IncludeGraph reads the files and FindCycle does a depth-first search, so
 * the search can be tested on small hand-written graphs before it is trusted with the real one.
 * The core folder has a stricter rule: it may include no other engine folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

const fs::path kEngineDir = (fs::path(HEXHOLD_FIXTURE_DIR) / "../../engine").lexically_normal();

// Folder -> the other engine folders its files include (`#include "engine/<folder>/...`).
Graph IncludeGraph(const fs::path& root) {
  Graph graph;
  const std::string marker = "#include \"engine/";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) {
      continue;
    }
    // The first part of the relative path is the folder, however deep the file lies: "anim/x/y.h"
    // belongs to "anim".
    const std::string from = fs::relative(entry.path(), root).begin()->string();
    if (from == entry.path().filename().string()) {
      continue;  // files at the top (CMakeLists.txt) belong to no folder
    }
    // The bare subscript creates the node, so a folder without outgoing includes still counts in
    // the size check and can be looked up with at().
    graph[from];
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      // rfind from position 0 is a prefix test, so an include that is indented or commented out is
      // not counted.
      if (line.rfind(marker, 0) != 0) {
        continue;
      }
      const size_t slash = line.find('/', marker.size());
      const std::string to = line.substr(marker.size(), slash - marker.size());
      // Without a second slash the name has no folder part, and substr has merely taken the rest
      // of the line. Includes within the same folder are no edge either.
      if (slash != std::string::npos && to != from) {
        graph[from].insert(to);
      }
    }
  }
  return graph;
}

// One cycle of the graph as a path "a -> b -> a", or empty when there is none.
std::string FindCycle(const Graph& graph) {
  // None comes first so that marks[...] on a node not yet seen yields it. Done means everything
  // reachable from the node was searched without finding a cycle, so it need not be walked again.
  enum class Mark { None, OnPath, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string cycle;
  // A lambda can't name itself, so it receives itself as the first argument to recurse.
  auto visit = [&](auto& self, const std::string& node) -> bool {
    marks[node] = Mark::OnPath;
    path.push_back(node);
    const auto it = graph.find(node);
    for (const std::string& next : it == graph.end() ? std::set<std::string>{} : it->second) {
      if (marks[next] == Mark::OnPath) {
        // The path may have a lead-in that is not part of the loop. With a, b, c on the path and c
        // leading back to b, this prints "b -> c -> b".
        for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) {
          cycle += *p + " -> ";
        }
        cycle += next;
        return true;
      }
      if (marks[next] == Mark::None && self(self, next)) {
        return true;
      }
    }
    path.pop_back();
    marks[node] = Mark::Done;
    return false;
  };
  for (const auto& [node, edges] : graph) {
    if (marks[node] == Mark::None && visit(visit, node)) {
      return cycle;
    }
  }
  return {};
}

TEST(EngineFolderGraph, TheCycleFinderNamesTheLoop) {
  // "core" is reached twice, directly and through "routine". Sharing a target is no cycle, which
  // is why Done is kept apart from OnPath.
  EXPECT_EQ(FindCycle({{"scene", {"core", "routine"}}, {"routine", {"core"}}, {"core", {}}}), "");
  EXPECT_EQ(FindCycle({{"nav", {"scene"}}, {"physics", {"nav"}}, {"scene", {"physics"}}}),
            "nav -> scene -> physics -> nav");
}

TEST(EngineFolderGraph, EngineFoldersIncludeEachOtherWithoutACycle) {
  const Graph graph = IncludeGraph(kEngineDir);
  // Guards against an empty pass: a wrong directory with few folders would have no cycle to find.
  ASSERT_GT(graph.size(), 5u) << "no engine folders found under " << kEngineDir;
  EXPECT_EQ(FindCycle(graph), "")
      << "engine folders include each other in a loop: break it with a forward declaration or "
         "a small interface in the lower folder";
  EXPECT_TRUE(graph.at("core").empty()) << "engine/core includes another engine folder";
}

}  // namespace
