#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "game/core/HexType.h"
#include "game/core/ResourceType.h"
#include "game/core/ShapeLook.h"
#include "game/world/HexTuning.h"
#include "game/world/OpenHexDropZoneTuning.h"

namespace Common {
class AssetReader;
}

namespace Environment {

// How the island's tiles look and where their attachment points stand, read from
// scene/looks.json: the ground colour of each kind of tile, the fog, the building of each kind,
// the markers of a resource field (when no node designs are loaded), the payment zone with its
// ring, drop point, price label and opening image, and the loot and guard markers.
//
// File form (see docs/assets.md for every field):
//   {"Tile": {...}, "Fog": <look>, "Buildings": [...], "FieldMarkers": [...],
//    "PaymentZone": {...}, "Loot": <look>, "Guard": <look>, "SpawnPoint": [0, -0.9]}
// A new record draws plain white boxes; the shipped file gives every look.
struct IslandLooks : HexTuning {
  struct TileColor {
    HexType hexType = HexType::None;
    engine::Color color = engine::Color::White();
  };
  struct Building {
    HexType hexType = HexType::None;
    Common::ShapeLook look;
    bool productColor = false;  // a factory wears the colour of its product's field markers
    std::vector<Common::ShapeLook> parts;  // more shapes on the tile (a portal's arch and glow)
  };
  struct FieldMarker {
    Common::ResourceType resourceType = Common::ResourceType::None;
    Common::ShapeLook look;
  };
  struct PriceLabel {
    float height = 1.0f;      // above the zone
    glm::vec2 size{240, 80};  // canvas units
    float iconSize = 64;      // the coin icon, canvas units
    float textSize = 60;      // canvas units
    float iconLeft = 40;      // the icon's centre from the label's left edge
    float textIndent = 36;    // the price text starts this far right of the label's centre
  };
  struct PaymentZone : OpenHexDropZoneTuning {
    float triggerRadius = 0.7f;  // tile radii
    Common::ShapeLook ring;
    Common::ShapeLook dropPoint;
    Common::ShapeLook openImage;
    PriceLabel priceLabel;
  };

  float tileHeight = 0.4f;
  float tileGap = 0.97f;  // a tile's prism is this share of the grid cell
  engine::Color groundColor = engine::Color::White();  // tiles of a kind not in tileColors
  std::vector<TileColor> tileColors;
  // A tutorial step's tile blinks along HexTuning's gradient.
  Common::ShapeLook fog;
  std::vector<Building> buildings;
  std::vector<FieldMarker> fieldMarkers;
  glm::vec2 fieldReach{0.45f, 0.25f};  // tile radii: even and odd field markers from the centre
  float portalSpawnHeight = 0.1f;
  PaymentZone paymentZone;
  Common::ShapeLook loot;
  Common::ShapeLook guard;
  // Tile radii from the castle's centre, [east, north]: where the hero is placed at a level's
  // start and after he falls.
  glm::vec2 spawnPoint{0, -0.9f};
  // The light's tint by day and during an invasion ("Light": {"Day": c, "Invasion": c,
  // "BlendTime": s}).
  engine::Color dayTint = engine::Color::White();
  engine::Color invasionTint = engine::Color::White();
  float tintBlendTime = 1.5f;

  // Reads the file; every problem goes to the reader's collector.
  static IslandLooks Read(Common::AssetReader& file);

  engine::Color GroundColor(HexType type) const;
  // The building drawn on a tile of `type`; null when that kind has none.
  const Building* BuildingFor(HexType type) const;
  const FieldMarker* MarkerFor(Common::ResourceType type) const;
  // The colour of `type`'s field markers (white without one).
  engine::Color FieldColor(Common::ResourceType type) const;

 private:
  void ReadTile(Common::AssetReader& file);
  void ReadBuildings(Common::AssetReader& file);
  void ReadMarkers(Common::AssetReader& file);
  void ReadPaymentZone(Common::AssetReader& file);
};

}  // namespace Environment
