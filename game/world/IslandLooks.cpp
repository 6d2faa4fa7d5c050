/*
 * Reads how tiles, buildings, markers and the payment zone look into one record, and answers
 * look-ups by kind of tile or resource. Read starts from a record with default values and lets one
 * helper per section overwrite them, so an absent optional field keeps its default. Sections keyed
 * by an enumeration go through a shared list reader that admits a key once and drops faulty
 * entries. The look-ups search those lists and deal with a missing kind by returning null or a
 * fallback colour.
 */
#include "game/world/IslandLooks.h"

#include <glm/geometric.hpp>

#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"

namespace Environment {

namespace {

using Common::AssetReader;
using Common::Need;
using Common::ShapeLook;

constexpr float kMaxReach = 1.0f;       // tile radii
constexpr float kMaxSpawnReach = 4.0f;  // tile radii: the message below says so

// The first entry of `list` whose key is `key`; null when none has it.
template <typename Entry, typename Key, typename Member>
const Entry* Find(const std::vector<Entry>& list, Key key, Member member) {
  // `member` is a pointer to the key field, which lets one search serve tile colours, buildings
  // and markers. The result points into the list and does not outlive it.
  for (const Entry& entry : list) {
    if (entry.*member == key) {
      return &entry;
    }
  }
  return nullptr;
}

// Reads a list whose entries are keyed by an enumeration field that may appear once.
template <typename Entry, typename Names, typename Member, typename ReadRest>
void ReadKeyedList(AssetReader& file, std::string_view key, std::string_view keyField,
                   const Names& names, Member member, std::vector<Entry>& out,
                   const ReadRest& readRest) {
  file.List(key, Need::Required, keyField, [&](AssetReader& entry, std::size_t) {
    Entry item;
    // The count is compared after the whole entry is read. Any problem added in between, in the
    // key or in the rest, drops the entry, so a half-read look does not reach `out`.
    const std::size_t before = entry.Errors().Count();
    entry.Enum(keyField, item.*member, names, Need::Required);
    readRest(entry, item);
    if (entry.Errors().Count() != before) {
      return;
    }
    // The first accepted entry for a key wins, and a later one is reported and dropped. A rejected
    // entry does not reserve its key, so a correct one further down can still take it.
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i].*member == item.*member) {
        entry.Duplicate(Common::EnumNames::NameOf(names, item.*member), i);
        return;
      }
    }
    out.push_back(item);
  });
}

}  // namespace

IslandLooks IslandLooks::Read(AssetReader& file) {
  IslandLooks looks;
  looks.ReadTile(file);
  ShapeLook::ReadField(file, "Fog", looks.fog);
  looks.ReadBuildings(file);
  looks.ReadMarkers(file);
  looks.ReadPaymentZone(file);
  ShapeLook::ReadField(file, "Loot", looks.loot);
  ShapeLook::ReadField(file, "Guard", looks.guard);
  // Vector2 writes straight into the record, so a point that is too far away is replaced by the
  // default taken from a fresh record. [0, 4] is just allowed; [3, 3] has a length of about 4.24
  // and is refused.
  if (file.Vector2("SpawnPoint", looks.spawnPoint, Need::Optional) &&
      glm::length(looks.spawnPoint) > kMaxSpawnReach) {
    file.FieldProblem("SpawnPoint", "must lie within 4 tile radii of the castle's centre");
    looks.spawnPoint = IslandLooks{}.spawnPoint;
  }
  // The section may be left out, but once present it must give both tints; only the blend time may
  // be missing.
  file.Object("Light", Need::Optional, [&](AssetReader& light) {
    light.Colour("Day", looks.dayTint, Need::Required);
    light.Colour("Invasion", looks.invasionTint, Need::Required);
    light.Float("BlendTime", looks.tintBlendTime, Need::Optional, 0, 60);
  });
  return looks;
}

void IslandLooks::ReadTile(AssetReader& file) {
  file.Object("Tile", Need::Required, [&](AssetReader& tile) {
    tile.Float("Height", tileHeight, Need::Optional, 0.01f, 10.0f);
    tile.Float("Gap", tileGap, Need::Optional, 0.5f, 1.0f);
    tile.Colour("GroundColor", groundColor, Need::Required);
    ReadKeyedList(tile, "Colors", "HexType", Common::EnumNames::kHexType, &TileColor::hexType,
                  tileColors, [](AssetReader& entry, TileColor& item) {
                    entry.Colour("Color", item.color, Need::Required);
                  });
    // The record derives from HexTuning, so the shared tuning is read from the same "Tile" object
    // directly into its inherited fields.
    Common::Tunable<HexTuning>::ReadAll(HexTuning::Table(), tile, *this);
  });
}

void IslandLooks::ReadBuildings(AssetReader& file) {
  ReadKeyedList(file, "Buildings", "HexType", Common::EnumNames::kHexType, &Building::hexType,
                buildings, [](AssetReader& entry, Building& item) {
                  // The main look is read from the entry itself, so its fields stand beside
                  // "HexType"; further shapes go in the nested "Parts" list.
                  ShapeLook::Read(entry, item.look);
                  entry.Bool("ProductColor", item.productColor, Need::Optional);
                  ShapeLook::ReadList(entry, "Parts", item.parts, Need::Optional);
                });
}

void IslandLooks::ReadMarkers(AssetReader& file) {
  ReadKeyedList(file, "FieldMarkers", "ResourceType", Common::EnumNames::kResourceType,
                &FieldMarker::resourceType, fieldMarkers,
                [](AssetReader& entry, FieldMarker& item) { ShapeLook::Read(entry, item.look); });
  // Both axes must lie from 0 to 1, ends included: [0.45, 0.25] passes, [1.2, 0.3] is reported.
  // The test runs only when a value was read.
  if (file.Vector2("FieldReach", fieldReach, Need::Optional) &&
      (fieldReach.x < 0 || fieldReach.y < 0 || fieldReach.x > kMaxReach ||
       fieldReach.y > kMaxReach)) {
    file.FieldProblem("FieldReach", "each reach must be between 0 and 1 tile radius");
  }
  file.Float("PortalSpawnHeight", portalSpawnHeight, Need::Optional, -10.0f, 10.0f);
}

void IslandLooks::ReadPaymentZone(AssetReader& file) {
  file.Object("PaymentZone", Need::Required, [&](AssetReader& zone) {
    // PaymentZone derives from its tuning type, so the table fills the inherited fields while the
    // calls below fill the zone's own from the same object.
    Common::Tunable<OpenHexDropZoneTuning>::ReadAll(OpenHexDropZoneTuning::Table(), zone,
                                                    paymentZone);
    zone.Float("TriggerRadius", paymentZone.triggerRadius, Need::Optional, 0.05f, 2.0f);
    ShapeLook::ReadField(zone, "Ring", paymentZone.ring);
    ShapeLook::ReadField(zone, "DropPoint", paymentZone.dropPoint);
    ShapeLook::ReadField(zone, "OpenImage", paymentZone.openImage);
    // The limits here keep the icon and text sizes at 1 canvas unit or more, while the two offsets
    // may be negative and so point left.
    zone.Object("PriceLabel", Need::Optional, [&](AssetReader& label) {
      PriceLabel& price = paymentZone.priceLabel;
      label.Float("Height", price.height, Need::Optional, -10.0f, 10.0f);
      label.Vector2("Size", price.size, Need::Optional);
      label.Float("IconSize", price.iconSize, Need::Optional, 1.0f, 1024.0f);
      label.Float("TextSize", price.textSize, Need::Optional, 1.0f, 1024.0f);
      label.Float("IconLeft", price.iconLeft, Need::Optional, -1024.0f, 1024.0f);
      label.Float("TextIndent", price.textIndent, Need::Optional, -1024.0f, 1024.0f);
    });
  });
}

// A kind without an entry of its own gets the common ground colour, so the list need only name the
// exceptions.
engine::Color IslandLooks::GroundColor(HexType type) const {
  const TileColor* entry = Find(tileColors, type, &TileColor::hexType);
  return entry != nullptr ? entry->color : groundColor;
}

// The pointer leads into `buildings` and becomes invalid when that list changes or the record goes
// away.
const IslandLooks::Building* IslandLooks::BuildingFor(HexType type) const {
  return Find(buildings, type, &Building::hexType);
}

const IslandLooks::FieldMarker* IslandLooks::MarkerFor(Common::ResourceType type) const {
  return Find(fieldMarkers, type, &FieldMarker::resourceType);
}

// Uses the colour of the marker's look, so changing a marker in the looks file also changes what
// callers of this method get.
engine::Color IslandLooks::FieldColor(Common::ResourceType type) const {
  const FieldMarker* marker = MarkerFor(type);
  return marker != nullptr ? marker->look.color : engine::Color::White();
}

}  // namespace Environment
