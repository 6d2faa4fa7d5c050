/*
 * Reads a folder of JSON files into one GameAssets, gathering every problem it meets in an
 * AssetErrors list instead of stopping at the first. Load makes a LoadRun, which reads the config
 * catalogues, checks them against each other, then reads the ad folders and the panels; files
 * registered through AddFile or AddDocument come last and can see what was loaded before them.
 * Success is judged by the error count not having grown, and the result is moved to the caller
 * only then. ReadCatalogueText runs a single catalogue's reader over a text and keeps just the
 * verdict.
 */
#include "game/session/AssetLoader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "game/ads/AdEnumNames.h"
#include "game/core/EnumNames.h"
#include "game/core/Texts.h"

namespace Common {

namespace fs = std::filesystem;

namespace {

// The kinds that must have factory settings. Adding one here makes a record for it in
// config/factories.json compulsory.
constexpr std::array<ResourceType, 8> kMaterials{
    ResourceType::Wood,        ResourceType::Stone,         ResourceType::Caol,
    ResourceType::Iron,        ResourceType::CrystalRed,    ResourceType::CrystalGreen,
    ResourceType::CrystalBlue, ResourceType::CrystalViolet,
};

// Has to match the config files that ReadConfig reads: one that is read but not listed here would
// be reported as unknown.
constexpr std::array<const char*, 8> kConfigFiles{
    "config/game.json",      "config/resources.json", "config/factories.json",
    "config/behaviour.json", "config/enemies.json",   "config/sounds.json",
    "config/tutorial.json",  "config/particles.json",
};

// Pairs each panel folder with the GameAssets member it fills, as a pointer to member, so
// ReadPanels can treat both panels in one loop.
const std::array<std::pair<const char*, OrvanType::OrvanPanelLooks GameAssets::*>, 2> kPanels{{
    {"panels/PrivacyPolicy", &GameAssets::privacyPolicy},
    {"panels/AgeAppropriate", &GameAssets::ageAppropriate},
}};

// Receives SAX events only to learn where and why a text is not valid JSON.
// Reads a whole file, refusing one that is too large; reports what went wrong.
std::optional<std::string> ReadText(const fs::path& path, const std::string& label,
                                    AssetErrors& errors) {
  std::error_code ec;
  // The error_code overloads turn a file system failure into a false result instead of an
  // exception, so the problem ends up in the error list.
  if (!fs::is_regular_file(path, ec)) {
    errors.Add(label, fs::exists(path, ec) ? "is not a file" : "file missing");
    return std::nullopt;
  }
  const auto size = fs::file_size(path, ec);
  // `ec` is tested first because the size means nothing after a failure. A file of exactly
  // kMaxFileSize bytes is still accepted.
  if (ec || size > AssetLoader::kMaxFileSize) {
    errors.Add(label,
               ec ? "cannot be read: " + ec.message()
                  : "is larger than " + std::to_string(AssetLoader::kMaxFileSize) + " bytes");
    return std::nullopt;
  }
  // Binary mode keeps the bytes read equal to the size measured above. A text translation could
  // shorten the data and make the read fail.
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // A file that shrank after it was measured ends the read early and is reported here, so a
  // half-filled text is not returned.
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    errors.Add(label, "cannot be read");
    return std::nullopt;
  }
  return text;
}

// The sorted file names of a folder's entries; reports entries that are not .json files.
std::vector<std::string> JsonFilesIn(const fs::path& dir, const std::string& label,
                                     AssetErrors& errors) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The extension is compared exactly, so "Units.JSON" is reported just like a stray
    // "notes.txt". Subfolders are reported too.
    if (it->is_regular_file(ec) && it->path().extension() == ".json") {
      names.push_back(name);
    } else {
      errors.Add(label + "/" + name, "only .json files belong in this folder");
    }
  }
  if (ec) {
    errors.Add(label, "cannot be listed: " + ec.message());
  }
  // Directory iteration has no defined order; sorting gives the records and their error messages
  // the same order on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

// The sorted names of a folder's subfolders.
std::vector<std::string> FoldersIn(const fs::path& dir, const std::string& label,
                                   AssetErrors& errors) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) {
      names.push_back(it->path().filename().string());
    } else {
      errors.Add(label + "/" + it->path().filename().string(), "only channel folders belong here");
    }
  }
  // Sorted for the same reason: it fixes the order in which channels are added to the assets.
  std::sort(names.begin(), names.end());
  return names;
}

// One run of the loader over a folder.
class LoadRun {
 public:
  // Both arguments are kept as references, so the folder string and the error list must outlive
  // the run.
  LoadRun(const std::string& folder, AssetErrors& errors) : folder_(folder), errors_(errors) {}

  std::string Label(const std::string& relative) const { return folder_ + "/" + relative; }

  // Reads `relative` and calls `read` on its top-level object; true when it added no problem.
  // Reads and parses `relative`, then calls `read` with the document and the file's label.
  template <typename Read>
  void ReadDocument(const std::string& relative, Read&& read, bool required = true) {
    const std::string label = Label(relative);
    std::error_code ec;
    // Only absence is forgiven for an optional file. One that exists is read like the others, and
    // a size or syntax problem in it is still reported.
    if (!required && !fs::exists(fs::path(folder_) / relative, ec)) {
      return;
    }
    const std::optional<std::string> text = ReadText(fs::path(folder_) / relative, label, errors_);
    nlohmann::json json;
    if (text && AssetReader::ParseJson(*text, label, json, errors_)) {
      // Counts files that parsed as JSON, before their content is judged, so a file with wrong
      // fields is included.
      ++assets.fileCount;
      read(json, label);
    }
  }

  // Reads `relative` and calls `read` on its top-level object; true when it added no problem.
  template <typename Read>
  bool ReadFile(const std::string& relative, Read&& read) {
    // The list may already hold problems from earlier files, so only growth counts: 3 before and 3
    // after means this file succeeded, 3 before and 4 after means it failed.
    const std::size_t before = errors_.Count();
    ReadDocument(relative, [&](const nlohmann::json& json, const std::string& label) {
      AssetReader root(json, errors_, label, "");
      if (root.IsObject()) {
        read(root);
        root.Finish();
      }
    });
    return errors_.Count() == before;
  }

  AssetErrors& Errors() { return errors_; }

  void ReadConfig();
  void CheckAcrossCatalogues();
  void ReadAds();
  void ReadPanels();

  GameAssets assets;

 private:
  void ReadAdFolder(const std::string& kind, bool units);
  OrvanType::AdChannelAssets& ChannelAssets(OrvanType::Channel channel);

  const std::string& folder_;
  AssetErrors& errors_;
  bool gameOk_ = false, resourcesOk_ = false, factoriesOk_ = false, behaviourOk_ = false;
};

void LoadRun::ReadConfig() {
  gameOk_ =
      ReadFile("config/game.json", [&](AssetReader& f) { assets.game = GameStorage::Read(f); });
  resourcesOk_ = ReadFile("config/resources.json", [&](AssetReader& f) {
    assets.resources = ResourcesCode::ResourcesStorage::Read(f);
  });
  factoriesOk_ = ReadFile("config/factories.json", [&](AssetReader& f) {
    assets.factories = Factory::FactoryStorage::Read(f);
  });
  // The order matters from here: enemies are read against the behaviour graph, and the invasion
  // layout against the enemies.
  behaviourOk_ = ReadFile("config/behaviour.json", [&](AssetReader& f) {
    assets.behaviour = Behaviour::BehaviourGraph::Read(f);
  });
  ReadFile("config/enemies.json", [&](AssetReader& f) {
    // The graph is passed only if its own file read without problems; otherwise the enemy reader
    // gets null and must cope without it.
    assets.enemies = Enemy::EnemyStorage::Read(f, behaviourOk_ ? &assets.behaviour : nullptr);
  });
  ReadFile(InvasionLayout::kFile,
           [&](AssetReader& f) { assets.invasion = InvasionLayout::Read(f, assets.enemies); });
  ReadFile("config/sounds.json", [&](AssetReader& f) { assets.sounds = SoundsStorage::Read(f); });
  ReadFile("config/particles.json",
           [&](AssetReader& f) { assets.particles = Effects::ParticlesStorage::Read(f); });
  ReadFile("config/tutorial.json",
           [&](AssetReader& f) { assets.tutorial = UserInterface::TutorialStorage::Read(f); });
  (void)gameOk_;

  // A file the game does not read is most likely a misspelt name.
  AssetErrors ignored;
  // Listing problems go to a throwaway list, so this pass adds errors only for .json names that
  // are not known. For example, "config/sound.json" is reported because the list has
  // "config/sounds.json".
  for (const std::string& name :
       JsonFilesIn(fs::path(folder_) / "config", Label("config"), ignored)) {
    const std::string relative = "config/" + name;
    if (std::find(kConfigFiles.begin(), kConfigFiles.end(), relative) == kConfigFiles.end()) {
      errors_.Add(Label(relative),
                  "is not a file the game reads (known: game, resources, "
                  "factories, behaviour, enemies, sounds, tutorial, particles)");
    }
  }
}

void LoadRun::CheckAcrossCatalogues() {
  namespace Names = EnumNames;
  // Skipped when the file itself had problems, as a broken catalogue would otherwise add a "no
  // record" message for each kind it failed to deliver.
  if (resourcesOk_) {
    for (const auto& entry : Names::kResourceType) {
      // None marks the absence of a resource and needs no record.
      if (entry.value != ResourceType::None &&
          assets.resources.GetResource(entry.value) == nullptr) {
        errors_.Add(Label("config/resources.json"),
                    "no record for " + AssetReader::Quote(entry.name) +
                        " (every kind is shown, flown or sold, so each needs one)");
      }
    }
  }
  // Uses its own flag, so a fault in resources.json does not hide gaps in the factories.
  if (factoriesOk_) {
    for (ResourceType material : kMaterials) {
      if (assets.factories.GetConcreteFactorySettings(material) == nullptr) {
        errors_.Add(Label("config/factories.json"),
                    "no settings for " +
                        AssetReader::Quote(Names::NameOf(Names::kResourceType, material)) +
                        " (a factory producing it could not be set up)");
      }
    }
  }
}

// Finds the channel's entry or appends an empty one, so units from ads/Init and requests from
// ads/Req end up in the same record. Adding an entry may move the others, so a returned reference
// should not be used after the next call.
OrvanType::AdChannelAssets& LoadRun::ChannelAssets(OrvanType::Channel channel) {
  for (OrvanType::AdChannelAssets& existing : assets.ads) {
    if (existing.channel == channel) {
      return existing;
    }
  }
  assets.ads.push_back({});
  assets.ads.back().channel = channel;
  return assets.ads.back();
}

void LoadRun::ReadAdFolder(const std::string& kind, bool units) {
  const std::string relative = "ads/" + kind;
  std::error_code ec;
  if (!fs::is_directory(fs::path(folder_) / relative, ec)) {
    return;  // no ads of this kind: every request is swallowed (or rewarded at once)
  }
  const std::vector<std::string> channels =
      FoldersIn(fs::path(folder_) / relative, Label(relative), errors_);
  // A missing folder means no ads and is fine, but an empty one is reported as an error.
  if (channels.empty()) {
    errors_.Add(Label(relative), "holds no channel folder (remove the folder to play without ads)");
  }
  for (const std::string& channelName : channels) {
    // NONE doubles as "not found": a folder name that matches no entry, or matches one whose value
    // is NONE, is reported below.
    OrvanType::Channel channel = OrvanType::Channel::NONE;
    for (const auto& entry : EnumNames::kChannel) {
      if (entry.name == channelName) {
        channel = entry.value;
      }
    }
    const std::string channelFolder = relative + "/" + channelName;
    if (channel == OrvanType::Channel::NONE) {
      errors_.Add(Label(channelFolder),
                  "is not a store channel (known: OPPO, VIVO, XIAOMI, "
                  "HUAWEI, TOPON, P_233)");
      // Goes on with the next folder, so one misnamed channel does not hide problems in the
      // others.
      continue;
    }
    // The reference stays valid through the file loop below, since nothing there adds another
    // channel.
    OrvanType::AdChannelAssets& target = ChannelAssets(channel);
    const std::vector<std::string> files =
        JsonFilesIn(fs::path(folder_) / channelFolder, Label(channelFolder), errors_);
    if (files.empty()) {
      errors_.Add(Label(channelFolder), "holds no .json file");
    }
    for (const std::string& name : files) {
      const std::string file = channelFolder + "/" + name;
      ReadFile(file, [&](AssetReader& f) {
        if (units) {
          // The record and its file label are pushed together, so adParam[i] came from
          // adParamFiles[i]; the request lists below pair up the same way. Pushing one without the
          // other would blame the wrong file.
          target.adParam.push_back(OrvanType::AdData::Read(f, channel));
          target.adParamFiles.push_back(Label(file));
        } else {
          target.showAdList.push_back(OrvanType::OrvanShowAD::Read(f));
          target.showAdFiles.push_back(Label(file));
        }
      });
    }
  }
}

void LoadRun::ReadAds() {
  ReadAdFolder("Init", true);
  ReadAdFolder("Req", false);
  // Runs after both folders are read, since a channel's units and requests can only be compared
  // once both halves are in its entry.
  for (const OrvanType::AdChannelAssets& channel : assets.ads) {
    // Ad units nobody can ask for, or requests without the units they name.
    const std::string name(EnumNames::NameOf(EnumNames::kChannel, channel.channel));
    if (channel.showAdList.empty() && !channel.adParam.empty()) {
      errors_.Add(Label("ads/Req/" + name), "missing: the ad units in ads/Init/" + name +
                                                " have no request records to show them");
    }
    channel.Check(errors_);
  }
}

void LoadRun::ReadPanels() {
  std::error_code ec;
  if (!fs::is_directory(fs::path(folder_) / "panels", ec)) {
    return;  // the publisher's panels are optional; a build without them has no such buttons
  }
  // Once the panels folder exists nothing in it is optional: both panels need a file for each
  // store look and a Default.json.
  for (const auto& [folder, member] : kPanels) {
    OrvanType::OrvanPanelLooks& looks = assets.*member;
    const std::string base = std::string(folder) + "/";
    for (std::size_t i = 0; i < looks.configs.size(); ++i) {
      // The look's name comes from kStoreLooks at the same index as its slot in `configs`, so the
      // two arrays must keep the same order and the names must cover every slot.
      ReadFile(base + OrvanType::OrvanPanelLooks::kStoreLooks[i] + ".json",
               [&](AssetReader& f) { looks.configs[i] = OrvanType::OrvanPanelConfig::Read(f); });
    }
    ReadFile(base + "Default.json",
             [&](AssetReader& f) { looks.config = OrvanType::OrvanPanelConfig::Read(f); });
  }
}

}  // namespace

AssetLoader::AssetLoader(std::string folder) : folder_(std::move(folder)) {
  // Labels and paths add their own slash, so "assets//" becomes "assets". The size test keeps a
  // lone "/" as the root folder.
  while (folder_.size() > 1 && folder_.back() == '/') {
    folder_.pop_back();
  }
}

std::string AssetLoader::DefaultFolder() {
  return HEXHOLD_ASSET_DIR;
}

// Wraps the reader in a DocumentReader that checks for a top-level object first, so `read` is not
// called for an array or a plain value. Finish follows the read, once the fields have been taken.
void AssetLoader::AddFile(std::string relativePath, FileReader read, bool required) {
  AddDocument(
      std::move(relativePath),
      [read = std::move(read)](const nlohmann::json& document, AssetErrors& errors,
                               const std::string& file, const GameAssets& loaded) {
        AssetReader root(document, errors, file, "");
        if (root.IsObject()) {
          read(root, loaded);
          root.Finish();
        }
      },
      required);
}

// Only stores the request. The reader runs at each later Load, in the order added, so whatever it
// captures must live until then.
void AssetLoader::AddDocument(std::string relativePath, DocumentReader read, bool required) {
  extraFiles_.push_back({std::move(relativePath), std::move(read), required});
}

// All or nothing: on failure `out` is left as it was and `errors` says why. The list may hold
// earlier entries, which do not make this load fail.
bool AssetLoader::Load(GameAssets& out, AssetErrors& errors) const {
  const std::size_t before = errors.Count();
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) {
    errors.Add(folder_, "asset folder not found");
    return false;
  }
  LoadRun run(folder_, errors);
  run.assets.folder = folder_;
  run.ReadConfig();
  run.CheckAcrossCatalogues();
  run.ReadAds();
  run.ReadPanels();
  // These readers run even if earlier files had problems, so the assets they receive may be
  // incomplete and must not be taken as checked.
  for (const ExtraFile& extra : extraFiles_) {
    run.ReadDocument(
        extra.path,
        [&](const nlohmann::json& document, const std::string& label) {
          extra.read(document, run.Errors(), label, run.assets);
        },
        extra.required);
  }
  // Covers the whole load, including the extra files, so a single problem anywhere rejects the
  // result.
  if (errors.Count() != before) {
    return false;
  }
  // Done on the run's own copy before the move, so the caller receives the assets with their texts
  // already applied.
  run.assets.UseTexts(Texts::BuiltIn());
  out = std::move(run.assets);
  return true;
}

// Tries one catalogue's reader on a text without touching any files. What the reader returns is
// dropped, and the checks between catalogues are not run, so true means only that this text raised
// no problem by itself.
bool AssetLoader::ReadCatalogueText(Catalogue which, std::string_view text, AssetErrors& errors) {
  const std::size_t before = errors.Count();
  const std::string label = "text";
  nlohmann::json json;
  if (!AssetReader::ParseJson(text, label, json, errors)) {
    return false;
  }
  AssetReader root(json, errors, label, "");
  if (!root.IsObject()) {
    return false;
  }
  switch (which) {
    case Catalogue::Game:
      GameStorage::Read(root);
      break;
    case Catalogue::Resources:
      ResourcesCode::ResourcesStorage::Read(root);
      break;
    case Catalogue::Factories:
      Factory::FactoryStorage::Read(root);
      break;
    case Catalogue::Behaviour:
      Behaviour::BehaviourGraph::Read(root);
      break;
    // The enemy reader takes a behaviour graph, so a small one with the states "Remain" and
    // "Chase" is made here instead of reading behaviour.json. The braces keep this local inside
    // its own case, as later labels may not jump past its initialisation.
    case Catalogue::Enemies: {
      Behaviour::BehaviourGraph graph;
      graph.SetRemainState(&graph.AddState("Remain"));
      graph.AddState("Chase");
      Enemy::EnemyStorage::Read(root, &graph);
      break;
    }
    case Catalogue::Sounds:
      SoundsStorage::Read(root);
      break;
    case Catalogue::Particles:
      Effects::ParticlesStorage::Read(root);
      break;
    case Catalogue::Tutorial:
      UserInterface::TutorialStorage::Read(root);
      break;
    case Catalogue::AdUnit:
      // The channel normally comes from the folder name, which a bare text lacks, so a fixed one
      // is passed.
      OrvanType::AdData::Read(root, OrvanType::Channel::OPPO);
      break;
    case Catalogue::AdRequest:
      OrvanType::OrvanShowAD::Read(root);
      break;
    case Catalogue::PanelConfig:
      OrvanType::OrvanPanelConfig::Read(root);
      break;
  }
  // Called after the switch so that it applies to whichever catalogue was read, and before the
  // count is compared so that its findings are included.
  root.Finish();
  return errors.Count() == before;
}

}  // namespace Common
