/*
 * Fills a flying piece template from one catalogue entry, range-checking its numbers and
 * collecting its curve key by key.
 */
#include "game/resources/FlyingPieceLayout.h"

#include "game/core/AssetReader.h"

namespace ResourcesCode {

namespace {

using Common::AssetReader;
using Common::Need;

constexpr float kMaxSpeed = 1000.0f;
constexpr float kMaxCurveValue = 100.0f;

void ReadKey(AssetReader& entry, engine::AnimationCurve& curve) {
  engine::AnimationCurve::Key key;
  bool ok = entry.Float("Time", key.time, Need::Required, 0.0f, 1.0f);
  // The read stands before "&& ok" so that it runs even after an earlier field failed, and one
  // pass covers all the fields.
  ok = entry.Float("Value", key.value, Need::Required, -kMaxCurveValue, kMaxCurveValue) && ok;
  ok = entry.Float("InTangent", key.inTangent, Need::Optional, -kMaxCurveValue, kMaxCurveValue) &&
       ok;
  ok = entry.Float("OutTangent", key.outTangent, Need::Optional, -kMaxCurveValue, kMaxCurveValue) &&
       ok;
  if (ok) {
    curve.AddKey(key);
  }
}

}  // namespace

bool FlyingPieceLayout::Read(AssetReader& entry, FlyingPieceLayout& out) {
  // Success means no new errors: with 3 recorded before and 3 after, the entry is good. On false,
  // `out` may be partly filled.
  const std::size_t before = entry.Errors().Count();
  entry.Text("Name", out.name, Need::Required, false);
  ResourcePieceLook::Read(entry, out.look);
  entry.Float("MoveSpeed", out.moveSpeed, Need::Optional, 0.01f, kMaxSpeed);
  entry.Float("YMultiplier", out.yMultiplier, Need::Optional, -kMaxCurveValue, kMaxCurveValue);
  entry.List("Curve", Need::Required, "",
             [&](AssetReader& key, std::size_t) { ReadKey(key, out.curve); });
  return entry.Errors().Count() == before;
}

}  // namespace ResourcesCode
