#pragma once

#include <array>

#include "ads/Channel.h"
#include "ads/InitAdType.h"
#include "ads/OrvanWordColor.h"
#include "ads/ShowAdType.h"
#include "core/AssetReader.h"
#include "core/ResourceType.h"
#include "effects/SoundType.h"
#include "enemy/EnemyType.h"
#include "ui/TutorialType.h"
#include "world/HexType.h"

// The names asset files use for the game's enumerations, in value order.
namespace Common::EnumNames {

using Common::EnumName;

inline constexpr std::array<EnumName<ResourceType>, 10> kResourceType{{
    {"None", ResourceType::None},
    {"Coin", ResourceType::Coin},
    {"Wood", ResourceType::Wood},
    {"Stone", ResourceType::Stone},
    {"Caol", ResourceType::Caol},
    {"Iron", ResourceType::Iron},
    {"CrystalRed", ResourceType::CrystalRed},
    {"CrystalGreen", ResourceType::CrystalGreen},
    {"CrystalBlue", ResourceType::CrystalBlue},
    {"CrystalViolet", ResourceType::CrystalViolet},
}};

inline constexpr std::array<EnumName<Environment::HexType>, 7> kHexType{{
    {"None", Environment::HexType::None},
    {"Castle", Environment::HexType::Castle},
    {"Tower", Environment::HexType::Tower},
    {"Resource", Environment::HexType::Resource},
    {"Fabric", Environment::HexType::Fabric},
    {"Market", Environment::HexType::Market},
    {"Portal", Environment::HexType::Portal},
}};

inline constexpr std::array<EnumName<SoundManagerCode::SoundType>, 15> kSoundType{{
    {"None", SoundManagerCode::SoundType::None},
    {"ButtonClick", SoundManagerCode::SoundType::ButtonClick},
    {"Defeat", SoundManagerCode::SoundType::Defeat},
    {"StartPeriod", SoundManagerCode::SoundType::StartPeriod},
    {"StartInvasion", SoundManagerCode::SoundType::StartInvasion},
    {"MainMelody", SoundManagerCode::SoundType::MainMelody},
    {"Upgrade", SoundManagerCode::SoundType::Upgrade},
    {"OpenHex", SoundManagerCode::SoundType::OpenHex},
    {"Axe", SoundManagerCode::SoundType::Axe},
    {"Pick", SoundManagerCode::SoundType::Pick},
    {"Unload", SoundManagerCode::SoundType::Unload},
    {"Coin", SoundManagerCode::SoundType::Coin},
    {"TurretShot", SoundManagerCode::SoundType::TurretShot},
    {"EnemyAttack", SoundManagerCode::SoundType::EnemyAttack},
    {"PlayerAttack", SoundManagerCode::SoundType::PlayerAttack},
}};

inline constexpr std::array<EnumName<Enemy::EnemyType>, 4> kEnemyType{{
    {"None", Enemy::EnemyType::None},
    {"Lizard", Enemy::EnemyType::Lizard},
    {"Werewolf", Enemy::EnemyType::Werewolf},
    {"BlackKnight", Enemy::EnemyType::BlackKnight},
}};

inline constexpr std::array<EnumName<UserInterface::TutorialType>, 5> kTutorialType{{
    {"None", UserInterface::TutorialType::None},
    {"OpenHex", UserInterface::TutorialType::OpenHex},
    {"CollectResource", UserInterface::TutorialType::CollectResource},
    {"SaleOfResources", UserInterface::TutorialType::SaleOfResources},
    {"Upgrade", UserInterface::TutorialType::Upgrade},
}};

inline constexpr std::array<EnumName<OrvanType::Channel>, 7> kChannel{{
    {"NONE", OrvanType::Channel::NONE},
    {"OPPO", OrvanType::Channel::OPPO},
    {"VIVO", OrvanType::Channel::VIVO},
    {"XIAOMI", OrvanType::Channel::XIAOMI},
    {"HUAWEI", OrvanType::Channel::HUAWEI},
    {"TOPON", OrvanType::Channel::TOPON},
    {"P_233", OrvanType::Channel::P_233},
}};

inline constexpr std::array<EnumName<OrvanType::InitAdType>, 9> kInitAdType{{
    {"initBanner", OrvanType::InitAdType::initBanner},
    {"initInterstitialAd", OrvanType::InitAdType::initInterstitialAd},
    {"initNativeBanner", OrvanType::InitAdType::initNativeBanner},
    {"initNativeInterstitialAd", OrvanType::InitAdType::initNativeInterstitialAd},
    {"initRewardVideo", OrvanType::InitAdType::initRewardVideo},
    {"initNativePatch", OrvanType::InitAdType::initNativePatch},
    {"initNativeInterstitialTemplate", OrvanType::InitAdType::initNativeInterstitialTemplate},
    {"initNativeBannerTemplate", OrvanType::InitAdType::initNativeBannerTemplate},
    {"initIcon", OrvanType::InitAdType::initIcon},
}};

inline constexpr std::array<EnumName<OrvanType::ShowAdType>, 14> kShowAdType{{
    {"showBanner", OrvanType::ShowAdType::showBanner},
    {"closeBanner", OrvanType::ShowAdType::closeBanner},
    {"showNativeBanner", OrvanType::ShowAdType::showNativeBanner},
    {"showNativeBannerTemplate", OrvanType::ShowAdType::showNativeBannerTemplate},
    {"closeNativeBanner", OrvanType::ShowAdType::closeNativeBanner},
    {"closeNativeBannerTemplate", OrvanType::ShowAdType::closeNativeBannerTemplate},
    {"showInterstitialAd", OrvanType::ShowAdType::showInterstitialAd},
    {"showRewardVideo", OrvanType::ShowAdType::showRewardVideo},
    {"showNativeInterstitialAd", OrvanType::ShowAdType::showNativeInterstitialAd},
    {"showSplashAd", OrvanType::ShowAdType::showSplashAd},
    {"showNativePatch", OrvanType::ShowAdType::showNativePatch},
    {"closeNativePatch", OrvanType::ShowAdType::closeNativePatch},
    {"showNativeInterstitialTemplate", OrvanType::ShowAdType::showNativeInterstitialTemplate},
    {"showIcon", OrvanType::ShowAdType::showIcon},
}};

inline constexpr std::array<EnumName<OrvanType::OrvanWordColor>, 2> kOrvanWordColor{{
    {"BLACK", OrvanType::OrvanWordColor::BLACK},
    {"WHITE", OrvanType::OrvanWordColor::WHITE},
}};

// The name of `value` in `names`, or "?" when it has none.
template <typename E, std::size_t N>
constexpr std::string_view NameOf(const std::array<EnumName<E>, N>& names, E value) {
  for (const EnumName<E>& entry : names) {
    if (entry.value == value) {
      return entry.name;
    }
  }
  return "?";
}

}  // namespace Common::EnumNames
