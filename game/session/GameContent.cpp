/*
 * Queues the readers of an asset folder on one AssetLoader, then puts the loaded texts into use.
 * The readers are lambdas holding references to the content they fill, so that content must stay
 * where it is until the loader has run. Load therefore fills a local object and moves it out only
 * after success. UseLanguage then pushes one table into the screens, ads and catalogues, and
 * ApplyTo gives a scene pointers into the finished content.
 */
#include "game/session/GameContent.h"

#include "engine/anim/AnimatorControllerLoader.h"
#include "game/core/AssetErrors.h"
#include "game/session/AssetLoader.h"
#include "game/session/BuildingKinds.h"

namespace Common {

bool GameContent::Load(const std::string& folder, GameContent& out, AssetErrors& errors) {
  AssetLoader loader(folder);
  GameContent loaded;
  AddSceneFiles(loader, loaded);
  if (!loader.Load(loaded.assets, errors)) {
    return false;
  }
  out = std::move(loaded);
  // `loaded` never changed its language, so the move has set `out.language` to Chinese, whatever
  // it was before. A caller who wants another language calls UseLanguage after Load.
  out.UseLanguage(out.language);
  return true;
}

void GameContent::AddSceneFiles(AssetLoader& loader, GameContent& out) {
  loader.AddFile(kIslandFile, [&out](AssetReader& file, const GameAssets& loaded) {
    // The island has to be read first, as both checks below take it. Tutorial problems are filed
    // under tutorial.json, factory problems under the island file.
    out.island = Environment::IslandLayout::Read(file, BuildingKinds::BuiltIn().Hexes());
    loaded.tutorial.CheckIsland(out.island, file.Errors(), loaded.folder + "/config/tutorial.json");
    loaded.factories.CheckIsland(out.island, file.Errors(), file.File());
  });
  AddResourceLayouts(loader, out.layouts);
  loader.AddFile(kLooksFile, [&out](AssetReader& file, const GameAssets&) {
    out.looks = Environment::IslandLooks::Read(file);
  });
  loader.AddFile(kHeroFile, [&out](AssetReader& file, const GameAssets&) {
    out.hero = PlayerCode::HeroDesign::Read(file);
  });
  loader.AddFile(UserInterface::ScreensStorage::kFile,
                 [&out](AssetReader& file, const GameAssets&) {
                   out.screens = UserInterface::ScreensStorage::Read(file);
                 });
  // Without ad settings the build serves no ad channel: rewards are granted at once.
  loader.AddFile(
      OrvanType::OrvanAdSettings::kFile,
      [&out](AssetReader& file, const GameAssets&) {
        out.adSettings = OrvanType::OrvanAdSettings::Read(file);
      },
      false);
  AddAnimators(loader, out.animators);
  for (const LanguageName& entry : kLanguages) {
    // `entry` is copied because the reader runs after this loop has ended. The language's numeric
    // value is its index in `texts`, so the values must stay below the array's size.
    loader.AddFile(TextFile(entry.language), [&out, entry](AssetReader& file, const GameAssets&) {
      out.texts[static_cast<std::size_t>(entry.language)] = TextTable::Read(file);
    });
  }
  loader.AddFile(Factory::ProductionLayout::kFile,
                 [&out](AssetReader& file, const GameAssets& loaded) {
                   out.production = Factory::ProductionLayout::Read(file, loaded.folder);
                 });
}

void GameContent::AddAnimators(AssetLoader& loader, Animators& out) {
  for (const char* name : kAnimatorFiles) {
    loader.AddDocument(name, [&out, name](const nlohmann::json& document, AssetErrors& errors,
                                          const std::string& file, const GameAssets&) {
      auto controller = std::make_shared<engine::AnimatorController>();
      std::string error;
      if (!engine::AnimatorControllerLoader::Parse(document, file, *controller, error)) {
        // The parser's message may already start with the file name, which the error list gets
        // separately: "anim/horse.json: bad state" is stored as "bad state".
        const std::string prefix = file + ": ";
        errors.Add(file, error.starts_with(prefix) ? error.substr(prefix.size()) : error);
        return;
      }
      // Reached only after a successful parse, so a file that failed has no entry in the map.
      out[name] = std::move(controller);
    });
  }
}

void GameContent::AddResourceLayouts(AssetLoader& loader, ResourcesCode::ResourceLayouts& out) {
  loader.AddFile(ResourcesCode::ResourceLayouts::kFile,
                 [&out](AssetReader& file, const GameAssets& loaded) {
                   out = ResourcesCode::ResourceLayouts::Read(file, loaded.resources);
                 });
}

std::string GameContent::TextFile(Language language) {
  return "text/" + std::string(CodeOf(language)) + ".json";
}

void GameContent::UseLanguage(Language chosen) {
  language = chosen;
  const TextTable& table = texts[static_cast<std::size_t>(chosen)];
  screens.UseTexts(table);
  adSettings.UseTexts(table);
  assets.UseTexts(table);
}

// Stores addresses of this object's own members, so it must not be moved or destroyed while the
// options or their scene are in use. After a later UseLanguage, `options.texts` still points at
// the former table until this is called again.
void GameContent::ApplyTo(GameScene::Options& options) const {
  options.texts = &texts[static_cast<std::size_t>(language)];
  options.resourceLayouts = &layouts;
  options.islandLooks = &looks;
  options.hero = &hero;
  options.screens = &screens;
  options.ads = &adSettings;
  options.production = &production;
}

}  // namespace Common
