/*
 * Turns a position in seconds into a value and writes it to a scene object, a visual or a setter.
 * Values of all types travel as a vec4, and kind and property together decide how its components
 * are read. Startup must run once before the first Apply, because it captures the start value and
 * resolves a relative end. Apply then works from position alone, so the same tween can be replayed
 * or sent back to 0.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Gradient.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Visual.h"

namespace engine {

namespace {

// The glm constructor takes w first, while the packed form keeps x, y, z, w.
glm::quat Unpack(const glm::vec4& v) {
  return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 Pack(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
glm::vec4 Pack(const glm::vec3& v) {
  return {v.x, v.y, v.z, 0};
}
glm::vec3 Xyz(const glm::vec4& v) {
  return {v.x, v.y, v.z};
}

// `delta` turned `times` times over.
glm::quat Repeat(const glm::quat& delta, float times) {
  // A tiny angle leaves the axis undefined, so it counts as no turn at all.
  const float angle = glm::angle(delta);
  if (angle < 1e-6f) {
    return glm::quat(1, 0, 0, 0);
  }
  return glm::angleAxis(angle * times, glm::axis(delta));
}

}  // namespace

// Rotations come back as quaternions for the Quaternion and Shake kinds and as Euler angles
// otherwise; Write makes the same choice, and the two must agree. A custom tween without a getter
// keeps whatever `from` holds.
glm::vec4 Tween::Read() const {
  auto* object = static_cast<SceneObject*>(subject);
  const bool asQuaternion = kind == Kind::Quaternion || kind == Kind::Shake;
  switch (property) {
    case Property::Position:
      return Pack(object->Position());
    case Property::LocalPosition:
      return Pack(object->LocalPosition());
    case Property::LocalScale:
      return Pack(object->LocalScale());
    case Property::Rotation:
      return asQuaternion ? Pack(object->Rotation())
                          : Pack(MathUtil::EulerAngles(object->Rotation()));
    case Property::LocalRotation:
      return asQuaternion ? Pack(object->LocalRotation()) : Pack(object->LocalEulerAngles());
    case Property::VisualColor: {
      const Color& c = static_cast<Visual*>(subject)->color;
      return {c.r, c.g, c.b, c.a};
    }
    case Property::Custom:
      return getter ? getter() : from;
    case Property::None:
      break;
  }
  return from;
}

void Tween::Write(const glm::vec4& value) {
  auto* object = static_cast<SceneObject*>(subject);
  const bool asQuaternion = kind == Kind::Quaternion || kind == Kind::Shake;
  switch (property) {
    case Property::Position:
      object->SetPosition(Xyz(value));
      break;
    case Property::LocalPosition:
      object->SetLocalPosition(Xyz(value));
      break;
    case Property::LocalScale:
      object->SetLocalScale(Xyz(value));
      break;
    case Property::Rotation:
      // Products and interpolation can drift off unit length, hence the normalize.
      object->SetRotation(asQuaternion ? glm::normalize(Unpack(value))
                                       : MathUtil::Euler(Xyz(value)));
      break;
    case Property::LocalRotation:
      object->SetLocalRotation(asQuaternion ? glm::normalize(Unpack(value))
                                            : MathUtil::Euler(Xyz(value)));
      break;
    case Property::VisualColor:
      static_cast<Visual*>(subject)->color = {value.x, value.y, value.z, value.w};
      break;
    case Property::Custom:
      if (setter) {
        setter(value);
      }
      break;
    case Property::None:
      break;
  }
}

void Tween::WriteMasked(const glm::vec4& value) {
  const bool vectorProperty = property == Property::Position ||
                              property == Property::LocalPosition ||
                              property == Property::LocalScale;
  if (axisMask == 0x7 || !vectorProperty) {
    Write(value);
    return;
  }
  // The other axes are read again on each write, so an x tween and a y tween can run on one object
  // without undoing each other.
  glm::vec4 current = Read();
  for (int i = 0; i < 3; ++i) {
    if ((axisMask & (1u << i)) != 0) {
      current[i] = value[i];
    }
  }
  Write(current);
}

void Tween::Startup() {
  started = true;
  if (kind == Kind::Gradient || kind == Kind::Delay) {
    return;
  }
  if (!hasFrom) {
    from = Read();
  }
  if (relative) {
    // This overwrites the offset with the final value, so a second Startup would add it twice:
    // from 2 with offset 3 gives 5. Quaternions are multiplied on the right, which turns about the
    // object's own axes.
    to = kind == Kind::Quaternion ? Pack(Unpack(from) * Unpack(to)) : from + to;
  }
}

void Tween::ApplyJump(float eased, float loop) {
  glm::vec4 a = from;
  glm::vec4 b = to;
  // Incremental passes move both ends by the whole change, so pass 1 of a 0 to 4 jump runs from 4
  // to 8.
  const glm::vec4 shift = (b - a) * loop;
  a += shift;
  b += shift;
  glm::vec4 position = a + (b - a) * eased;
  if (eased > 0 && eased < 1) {
    const float phase = eased * static_cast<float>(jumpCount);
    const float q = phase - std::floor(phase);
    // 4q(1 - q) is 0 at both ends of a hop and 1 in the middle. With two jumps, eased 0.25 gives
    // phase 0.5 and the full jumpPower.
    position.y += jumpPower * 4 * q * (1 - q);
  }
  Write(position);
}

void Tween::ApplyShake(float tau) {
  const glm::vec3 offset = shake.Offset(tau, ease);
  if (property == Property::Rotation || property == Property::LocalRotation) {
    Write(Pack(Unpack(from) * MathUtil::Euler(offset)));
  } else {
    Write(from + Pack(offset));
  }
}

void Tween::Apply(float position, const Gradient* gradients) {
  int pass = 0;
  float tau = 1;
  const float total = TotalDuration();
  if (duration <= 0 || (total >= 0 && position >= total)) {
    // The end belongs to the last pass at tau 1. Dividing would give pass 3, tau 0 for three
    // passes of 2 s at position 6, a pass that does not exist.
    pass = loops > 0 ? loops - 1 : 0;
  } else {
    // Position 5 with duration 2 gives 2.5: pass 2, half way through.
    const float passes = position / duration;
    pass = static_cast<int>(passes);
    tau = passes - static_cast<float>(pass);
  }
  if (loopType == LoopType::Yoyo && pass % 2 == 1) {
    tau = 1 - tau;
  }
  const float loop = loopType == LoopType::Incremental ? static_cast<float>(pass) : 0.0f;
  const float eased = Easing::Evaluate(ease, tau);
  switch (kind) {
    case Kind::Value:
      // With from 0, to 10, pass 2 and eased 0.5, an incremental tween writes 25.
      WriteMasked(from + (to - from) * (eased + loop));
      break;
    case Kind::Quaternion: {
      const glm::quat a = Unpack(from);
      const glm::quat b = Unpack(to);
      const glm::quat turned = Repeat(b * glm::inverse(a), loop);
      Write(Pack(turned * glm::slerp(a, b, eased)));
      break;
    }
    case Kind::Jump:
      ApplyJump(eased, loop);
      break;
    case Kind::Shake:
      // Shake gets the plain tau, since the ease is handed to Offset separately.
      ApplyShake(tau);
      break;
    case Kind::Gradient:
      if (gradients != nullptr && gradient != kNoGradient) {
        const Color c = gradients[gradient].Evaluate(eased);
        Write({c.r, c.g, c.b, c.a});
      }
      break;
    case Kind::Delay:
      break;
  }
}

void Tween::Clear() {
  // The counter outlives the reset so that handles to the slot's former tween do not match its
  // next one.
  const uint32_t keep = generation;
  *this = Tween{};
  generation = keep;
}

}  // namespace engine
