#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "game/ads/OrvanAdSettings.h"
#include "game/core/Language.h"
#include "game/core/TextTable.h"
#include "game/player/HeroDesign.h"
#include "game/production/ProductionLayout.h"
#include "game/resources/ResourceLayouts.h"
#include "game/session/GameAssets.h"
#include "game/session/GameScene.h"
#include "game/ui/ScreensStorage.h"
#include "game/world/IslandLayout.h"
#include "game/world/IslandLooks.h"

namespace Common {

class AssetErrors;
class AssetLoader;

// Everything a game scene is made from: the catalogues of the asset folder, the island (checked
// against the tutorial that leads through it), the shapes of its resource nodes, the looks of its
// tiles, the hero's design and the looks of its factories, workmen and market (the island is
// checked against the factory settings too). Loaded and checked together; nothing of it is used
// unless all of it is sound.
struct GameContent {
  // The scene files inside the asset folder.
  static constexpr const char* kIslandFile = "scene/island.json";
  static constexpr const char* kLooksFile = "scene/looks.json";
  static constexpr const char* kHeroFile = "scene/hero.json";
  // The animation controllers the game's scene objects run (hero, horse, enemies, workmen, loot).
  static constexpr std::array<const char*, 5> kAnimatorFiles = {
      "anim/hero_rider.json", "anim/horse.json", "anim/enemy.json", "anim/workman.json",
      "anim/loot_box.json"};
  using Animators = std::map<std::string, std::shared_ptr<const engine::AnimatorController>>;

  GameAssets assets;
  Environment::IslandLayout island;
  ResourcesCode::ResourceLayouts layouts;
  Environment::IslandLooks looks;
  PlayerCode::HeroDesign hero;
  Animators animators;  // by file, as in kAnimatorFiles
  UserInterface::ScreensStorage screens;
  OrvanType::OrvanAdSettings adSettings;  // ads/settings.json
  Factory::ProductionLayout production;
  // The texts in every language, by Language (text/zh.json, text/en.json), and the one the game
  // shows (UseLanguage; Chinese unless asked otherwise).
  std::array<TextTable, kLanguages.size()> texts;
  Language language = Language::Chinese;

  // The language table of `language` inside the asset folder.
  static std::string TextFile(Language language);

  // Loads `folder` into `out`. On any problem `out` is left as it was, false is returned and
  // `errors` holds one message per problem.
  static bool Load(const std::string& folder, GameContent& out, AssetErrors& errors);
  // Has `loader` read the scene files into `out` (all but its catalogues) once the catalogues
  // are loaded.
  static void AddSceneFiles(AssetLoader& loader, GameContent& out);
  // Has `loader` read the resource node layouts into `out` once the catalogues are loaded.
  static void AddResourceLayouts(AssetLoader& loader, ResourcesCode::ResourceLayouts& out);

  // Shows the texts of `language` from now on: the texts of the screens, the ads' stand-in, the
  // publisher's panels and the buildings' names, and the scene's table.
  void UseLanguage(Language chosen);
  // Points `options` at the scene parts of this content (node layouts, looks, hero, screens, ads,
  // the texts of the language in use).
  void ApplyTo(GameScene::Options& options) const;
  // Has `loader` read and check every controller of kAnimatorFiles into `out`.
  static void AddAnimators(AssetLoader& loader, Animators& out);
};

}  // namespace Common
