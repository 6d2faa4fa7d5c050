/*
 * Fixes the key spellings that tie the stored save text to the record, for the player object and
 * the tile and resource entries nested in it. SaveGameReader looks values up by these constants,
 * so a changed spelling makes the field count as missing in existing saves and leaves it at a new
 * record's value without any repair being reported.
 */
#pragma once

#include <array>
#include <string_view>

namespace Common {

// The keys of the stored save text, in the order they are written.
struct SaveGameKeys {
  // Player object.
  static constexpr std::string_view Hexs = "<Hexs>k__BackingField";
  static constexpr std::string_view PlayerResources = "<PlayerResources>k__BackingField";
  static constexpr std::string_view PastEvents = "<PastEvents>k__BackingField";
  static constexpr std::string_view SurvivalDays = "<SurvivalDays>k__BackingField";
  static constexpr std::string_view TutorialStep = "<TutorialStep>k__BackingField";
  // The odd spelling is part of the stored format and must stay.
  static constexpr std::string_view IsTutorialComplite = "<IsTutorialComplite>k__BackingField";
  static constexpr std::string_view IsBuyADSOffer = "<IsBuyADSOffer>k__BackingField";
  static constexpr std::string_view IsGDPRUsed = "<IsGDPRUsed>k__BackingField";
  static constexpr std::string_view IsMusicOn = "<IsMusicOn>k__BackingField";
  static constexpr std::string_view IsSoundOn = "<IsSoundOn>k__BackingField";
  static constexpr std::string_view IsVibrationOn = "<IsVibrationOn>k__BackingField";
  // Stored bare, unlike the player's other keys.
  static constexpr std::string_view IsRateUs = "IsRateUs";
  static constexpr std::string_view DateLastRateTry = "<DateLastRateTry>k__BackingField";
  // Sits inside the DateLastRateTry object, so kPlayerKeys leaves it out.
  static constexpr std::string_view DateValue = "value";
  // Every key of the player object, in the order they are written.
  static constexpr std::array<std::string_view, 13> kPlayerKeys = {
      Hexs,           PlayerResources, PastEvents, SurvivalDays, TutorialStep,  IsTutorialComplite,
      IsBuyADSOffer,  IsGDPRUsed,      IsMusicOn,  IsSoundOn,    IsVibrationOn, IsRateUs,
      DateLastRateTry};

  // Hex object.
  static constexpr std::string_view HexState = "<GetHexState>k__BackingField";
  // Holds an object with the two coordinates x and y, each a whole number.
  static constexpr std::string_view HexPosition = "<GetHexPosition>k__BackingField";
  static constexpr std::string_view PositionX = "x";
  static constexpr std::string_view PositionY = "y";
  static constexpr std::string_view HexType = "<GetHexType>k__BackingField";
  static constexpr std::string_view HexLevel = "<GetHexLevel>k__BackingField";
  static constexpr std::string_view ZonePrice = "<ZonePrice>k__BackingField";
  static constexpr std::string_view ZoneStockpile = "<ZoneStockpile>k__BackingField";

  // Resource object.
  static constexpr std::string_view ResourceType = "<GetResourceType>k__BackingField";
  // A resource entry without this key reads as count 0.
  static constexpr std::string_view ResourceCount = "<ResourceCount>k__BackingField";
};

}  // namespace Common
