#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/session/GameAssets.h"

namespace Common {

// Loads and checks every catalogue of an asset folder:
//   config/game.json, resources.json, factories.json, behaviour.json, enemies.json, sounds.json,
//   tutorial.json, particles.json; ads/Init/<CHANNEL>/*.json, ads/Req/<CHANNEL>/*.json;
//   scene/invasion.json (the invasion's looks and tuning, checked against the enemy catalogue);
//   panels/PrivacyPolicy/*.json, panels/AgeAppropriate/*.json
// Every problem of every file is reported (see AssetErrors); Load succeeds only when there is
// none, so nothing half-loaded is ever used.
//
// Other subsystems add their own files with AddFile (the reader gets an AssetReader on the
// file's top-level object) or AddDocument (the reader gets the parsed document, for a reader of
// its own). Either is called after the catalogues are in, so it can check its data against them;
// problems it reports make Load fail like any other. The reader keeps what it read in its own
// object, and that object is used only when Load succeeds:
//   Environment::IslandLayout island;
//   loader.AddDocument("scene/island.json", [&](const nlohmann::json& doc, AssetErrors& errors,
//                                               const std::string& file, const GameAssets&) {
//     island = Environment::IslandLayout::Read(doc, errors, file);
//   });
class AssetLoader {
 public:
  using FileReader = std::function<void(AssetReader& file, const GameAssets& loaded)>;
  // For a reader of its own: the parsed document, the collector and the file's label.
  using DocumentReader = std::function<void(const nlohmann::json& document, AssetErrors& errors,
                                            const std::string& file, const GameAssets& loaded)>;

  // The catalogues one file can hold; used to read a single file's text (tests, fuzzing).
  enum class Catalogue {
    Game,
    Resources,
    Factories,
    Behaviour,
    Enemies,
    Sounds,
    Tutorial,
    AdUnit,
    AdRequest,
    PanelConfig,
    Particles,
  };
  static constexpr int kCatalogueCount = 11;

  // Files larger than this are refused unread.
  static constexpr std::size_t kMaxFileSize = std::size_t{4} << 20;

  explicit AssetLoader(std::string folder = DefaultFolder());

  // The shipped asset folder (the source tree's assets/).
  static std::string DefaultFolder();
  const std::string& Folder() const { return folder_; }

  // Adds a file (path relative to the folder, e.g. "scene/island.json") read after the
  // catalogues. A missing optional file is skipped without a problem.
  void AddFile(std::string relativePath, FileReader read, bool required = true);
  void AddDocument(std::string relativePath, DocumentReader read, bool required = true);

  // Loads the folder into `out`. On any problem `out` is left as it was and false is returned;
  // `errors` then holds every message.
  bool Load(GameAssets& out, AssetErrors& errors) const;

  // Parses and reads one file's text as `which`, with the checks that need no other file.
  static bool ReadCatalogueText(Catalogue which, std::string_view text, AssetErrors& errors);

 private:
  struct ExtraFile {
    std::string path;
    DocumentReader read;
    bool required = true;
  };

  std::string folder_;
  std::vector<ExtraFile> extraFiles_;
};

}  // namespace Common
