/*
 * Catalogue text is put together from small JSON pieces and read back, once as a valid file whose
 * looks are found by type and then as a row of broken files that must be refused. The valid text
 * goes through AssetReader into ParticlesStorage, the broken ones through AssetLoader, each with
 * an error list of its own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/AssetErrors.h"
#include "game/effects/ParticlesStorage.h"
#include "game/session/AssetLoader.h"

namespace {

using Common::AssetLoader;
using Effects::ParticleType;

// The extra text lands just before the closing brace, so it has to begin with a comma. It may
// repeat a key such as lifetime, since nlohmann::json keeps the last value given.
std::string Look(const std::string& type, const std::string& extra = "") {
  return R"({"particleType": ")" + type +
         R"(", "count": 10, "lifetime": [0.2, 0.4], "colours": ["#FFFFFF", "#FF000000"])" + extra +
         "}";
}

std::string File(const std::string& entries) {
  return R"({"Particles": [)" + entries + "]}";
}

TEST(ParticlesStorage, ReadsALookWithItsColoursOverLife) {
  Common::AssetErrors errors;
  const nlohmann::json doc = nlohmann::json::parse(File(
      Look("ProjectileHit", R"(, "size": [0.5, 0.1], "additive": true)") + "," + Look("EnemyHit")));
  Common::AssetReader reader(doc, errors, "particles.json", "");
  const Effects::ParticlesStorage storage = Effects::ParticlesStorage::Read(reader);
  // The message is streamed only when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_EQ(errors.Count(), 0u) << errors.Messages().front();
  const auto* shell = storage.GetLook(ParticleType::ProjectileHit);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->emitter.count, 10);
  EXPECT_EQ(shell->emitter.size, glm::vec2(0.5f, 0.1f));
  EXPECT_TRUE(shell->emitter.additive);
  // A colour without alpha digits counts as opaque, and the last two of eight digits are the
  // alpha. Green falls from 1 to 0 over the life, which gives 0.5 halfway.
  EXPECT_FLOAT_EQ(shell->emitter.colour.Evaluate(0).a, 1);
  EXPECT_FLOAT_EQ(shell->emitter.colour.Evaluate(1).a, 0);
  EXPECT_FLOAT_EQ(shell->emitter.colour.Evaluate(0.5f).g, 0.5f);
  EXPECT_EQ(storage.GetLook(ParticleType::HitWood), nullptr);
}

// Each broken file is refused with a message naming what is wrong.
TEST(ParticlesStorage, RefusesBrokenLooks) {
  // Both of these types have to be present. The later cases start from this complete pair, so the
  // added third entry is what gets them refused.
  const std::string both = Look("ProjectileHit") + "," + Look("EnemyHit");
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {File(Look("ProjectileHit")), "no look for \"EnemyHit\""},
      {File(both + "," + Look("EnemyHit")), "EnemyHit"},
      {File(both + "," + Look("None")), "not \"None\""},
      {File(both + "," + Look("Sparkle")), "Sparkle"},
      {File(both + "," + Look("HitWood", R"(, "lifetime": [0.5, 0.2])")), "lifetime"},
      {File(both + "," + Look("HitWood", R"(, "duration": 0.1)")), "duration"},
      {File(both + "," + Look("HitWood", R"(, "count": 0)")), "count"},
      {File(both + R"(, {"particleType": "HitWood", "count": 3, "colours": []})"), "colours"},
  };
  for (const auto& c : cases) {
    Common::AssetErrors errors;
    EXPECT_FALSE(AssetLoader::ReadCatalogueText(AssetLoader::Catalogue::Particles, c.text, errors))
        << c.text;
    EXPECT_TRUE(errors.Contains(c.message)) << c.text << "\n" << errors.Messages().front();
  }
}

}  // namespace
