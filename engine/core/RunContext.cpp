#include "engine/core/RunContext.h"

namespace engine {
namespace {

RunContext*& CurrentSlot() {
  static RunContext* current = nullptr;
  return current;
}

}  // namespace

RunContext& RunContext::Process() {
  // Never freed: a scene may still be torn down while the program's statics go.
  static auto* process = new RunContext();
  return *process;
}

RunContext& RunContext::Current() {
  RunContext* current = CurrentSlot();
  return current != nullptr ? *current : Process();
}

void RunContext::MakeCurrent(RunContext* context) {
  CurrentSlot() = context;
}

}  // namespace engine
