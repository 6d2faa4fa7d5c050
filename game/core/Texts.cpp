/*
 * Remembers for each scene a pointer to its language table, and answers with the built-in texts
 * while none has been set.
 */
#include "game/core/Texts.h"

#include "engine/scene/PerScene.h"

namespace Common {

namespace {

struct Chosen {
  const TextTable* table = nullptr;
};

const TextTable& OrBuiltIn(const Chosen& chosen) {
  return chosen.table != nullptr ? *chosen.table : Texts::BuiltIn();
}

}  // namespace

void Texts::Use(engine::Scene& scene, const TextTable& table) {
  engine::PerScene<Chosen>::Of(scene).table = &table;
}

const TextTable& Texts::Of(engine::Scene& scene) {
  return OrBuiltIn(engine::PerScene<Chosen>::Of(scene));
}

const TextTable& Texts::Active() {
  return OrBuiltIn(engine::PerScene<Chosen>::Active());
}

const TextTable& Texts::BuiltIn() {
  // Built on the first call; later calls share this one table.
  static const auto* builtIn = new TextTable();  // never freed: scenes may go at exit
  return *builtIn;
}

}  // namespace Common
