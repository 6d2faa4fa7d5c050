#pragma once

#include <string>
#include <vector>

#include "game/ads/AdChannelAssets.h"
#include "game/ads/Channel.h"
#include "game/ads/OrvanPanelLooks.h"
#include "game/core/GameStorage.h"
#include "game/core/WorldStorage.h"
#include "game/effects/ParticlesStorage.h"
#include "game/effects/SoundsStorage.h"
#include "game/enemy/BehaviourGraph.h"
#include "game/enemy/EnemyStorage.h"
#include "game/production/FactoryStorage.h"
#include "game/resources/ResourcesStorage.h"
#include "game/session/InvasionLayout.h"
#include "game/ui/TutorialStorage.h"

namespace Common {

class TextTable;

// Every catalogue of one asset folder, loaded and checked together by AssetLoader. Components
// hold const references to the catalogues they name; only the tutorial's pointer target is
// written at run time. Movable, not copyable: enemy records point into the behaviour graph.
struct GameAssets {
  GameAssets() = default;
  GameAssets(GameAssets&&) = default;
  GameAssets& operator=(GameAssets&&) = default;

  std::string folder;  // where it was loaded from
  int fileCount = 0;   // files read

  GameStorage game;                             // config/game.json
  WorldStorage world;                           // (no data)
  ResourcesCode::ResourcesStorage resources;    // config/resources.json
  Factory::FactoryStorage factories;            // config/factories.json
  Behaviour::BehaviourGraph behaviour;          // config/behaviour.json
  Enemy::EnemyStorage enemies;                  // config/enemies.json
  SoundsStorage sounds;                         // config/sounds.json
  Effects::ParticlesStorage particles;          // config/particles.json
  UserInterface::TutorialStorage tutorial;      // config/tutorial.json
  InvasionLayout invasion;                      // scene/invasion.json
  std::vector<OrvanType::AdChannelAssets> ads;  // ads/Init/<CHANNEL>/, ads/Req/<CHANNEL>/
  OrvanType::OrvanPanelLooks privacyPolicy;     // panels/PrivacyPolicy/
  OrvanType::OrvanPanelLooks ageAppropriate;    // panels/AgeAppropriate/

  // Names the buildings and factories and gives the publisher's panels their texts from `texts`
  // (the loader gives them the built-in Chinese ones).
  void UseTexts(const TextTable& texts);

  // The ad configuration of `channel`; null when the folder has none for it.
  const OrvanType::AdChannelAssets* Ads(OrvanType::Channel channel) const;
};

}  // namespace Common
