#pragma once

#include <string>

#include "engine/anim/AnimationCurve.h"
#include "game/resources/ResourcePieceLook.h"

namespace Common {
class AssetReader;
}

namespace ResourcesCode {

// The template of a flying piece (a log, a stone, a coin, ...): its look and how it flies. The
// catalogue's records name these templates; the pool copies them.
//
// File form:
//   {"Name": "CoinPiece", "Shape": "Cylinder", "Size": [0.5, 0.1], "Color": "#FFC83D",
//    "MoveSpeed": 10, "YMultiplier": 4,
//    "Curve": [{"Time": 0, "Value": 0}, {"Time": 0.5, "Value": 0.4}, {"Time": 1, "Value": 0}]}
//   plus the optional look fields of ResourcePieceLook. Curve keys may carry "InTangent" and
//   "OutTangent"; the curve's input runs from 1 (start of the hop) to 0 (the hop point).
struct FlyingPieceLayout {
  std::string name;
  ResourcePieceLook look;
  float moveSpeed = 10.0f;
  float yMultiplier = 4.0f;
  engine::AnimationCurve curve;

  static bool Read(Common::AssetReader& entry, FlyingPieceLayout& out);
};

}  // namespace ResourcesCode
