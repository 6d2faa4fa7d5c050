/*
 * Maps the spellings used in asset files to enumerators and back. AdData::Read passes these tables
 * to the reader to parse a field and to NameOf to word its messages, and AdManager logs its
 * channel through one. A spelling is therefore part of the file format: changing it here means
 * changing the asset files too.
 */
#pragma once

#include <array>

#include "game/ads/Channel.h"
#include "game/ads/InitAdType.h"
#include "game/ads/OrvanWordColor.h"
#include "game/ads/ShowAdType.h"
#include "game/core/EnumNames.h"

// The names asset files use for the ad enumerations, in value order.
namespace Common::EnumNames {

using Common::EnumName;

// The stated size must match the rows. Too many rows fail to compile, but too few leave empty
// entries at the end without an error.
inline constexpr std::array<EnumName<OrvanType::Channel>, 7> kChannel{{
    {"NONE", OrvanType::Channel::NONE},
    {"OPPO", OrvanType::Channel::OPPO},
    {"VIVO", OrvanType::Channel::VIVO},
    {"XIAOMI", OrvanType::Channel::XIAOMI},
    {"HUAWEI", OrvanType::Channel::HUAWEI},
    {"TOPON", OrvanType::Channel::TOPON},
    {"P_233", OrvanType::Channel::P_233},
}};

// The two template kinds share a bridge call with the plain native interstitial and native banner;
// AdManager::InitUnit tells them apart by the prefix it puts before the identifier.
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

// A file may name showNativeBannerTemplate, closeNativeBannerTemplate or showSplashAd, but
// AdManager::Show makes no bridge call for them.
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

}  // namespace Common::EnumNames
