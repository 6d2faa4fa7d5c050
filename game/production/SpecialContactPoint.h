#pragma once

#include <string>
#include <string_view>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace Factory {

// A trigger that reports one tag: whenever a collider carrying `interestingTag` enters the
// trigger on this object, ContactAction is raised. An empty tag reports nothing.
class SpecialContactPoint : public engine::Component {
 public:
  engine::Channel<> ContactAction;

  void Init(std::string_view tag) { interestingTag_ = tag; }
  const std::string& InterestingTag() const { return interestingTag_; }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::string interestingTag_;
};

}  // namespace Factory
