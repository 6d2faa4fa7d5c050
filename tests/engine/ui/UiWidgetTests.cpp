/*
 * Checks how the slider, the image fill and the back key treat their input. The slider and image
 * tests pass in out-of-range values and NaN and read back what was kept, and the slider also
 * records what its listeners hear. The back key test steps a scene, since the answer depends on
 * the frame in which it is asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"

namespace {

struct SliderCase {
  const char* what;
  float min, max;
  bool whole;
  float set;
  float expected;
};

// NaN falls to the lower bound, so the range 2 to 5 gives 2. Reversed bounds still span 0 to 10,
// so 5 stays 5.
TEST(UiSliderValue, IsCleanedToTheRange) {
  const SliderCase cases[] = {
      {"inside", 0, 1, false, 0.25f, 0.25f},
      {"below", 0, 1, false, -3, 0},
      {"above", 0, 1, false, 7, 1},
      {"not a number", 2, 5, false, std::numeric_limits<float>::quiet_NaN(), 2},
      {"whole numbers round", 0, 10, true, 3.6f, 4},
      {"reversed range", 10, 0, false, 5, 5},
  };
  for (const SliderCase& c : cases) {
    engine::UiSlider slider;
    slider.SetRange(c.min, c.max);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.what;
  }
}

TEST(UiSliderValue, NotifiesOnlyRealChanges) {
  engine::UiSlider slider;
  std::vector<float> seen;
  // Listeners get the value after clamping, which is why 2 is seen as 1.
  slider.OnValueChanged().AddListener([&](float v) { seen.push_back(v); });
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValue(2);  // clamped to 1
  slider.SetValue(3);  // still 1
  slider.SetValueWithoutNotify(0.1f);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));
}

TEST(UiImageFill, IsKeptBetweenZeroAndOne) {
  engine::UiImage image;
  image.SetFillAmount(1.0000001f);  // ten steps of 0.1 in single precision
  EXPECT_FLOAT_EQ(image.FillAmount(), 1);
  image.SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0);
  image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(image.FillAmount(), 0);
}

struct BackListener {
  int presses = 0;
  void Pressed() { ++presses; }
};

TEST(BackKeyPress, CountsForTheNextFrameOnly) {
  engine::Scene scene;
  auto& back = scene.Service<engine::BackKey>();
  BackListener listener;
  engine::BackKey::BackKeyAction.Subscribe<&BackListener::Pressed>(&listener);
  scene.Step(0.016f);
  EXPECT_FALSE(back.WentDownThisFrame());
  // The subscriber runs inside Press itself, while the frame flag waits for the next Step and
  // lasts for that one.
  back.Press();  // between frames
  EXPECT_EQ(listener.presses, 1);
  scene.Step(0.016f);
  EXPECT_TRUE(back.WentDownThisFrame());
  scene.Step(0.016f);
  EXPECT_FALSE(back.WentDownThisFrame());
  // The action is static and outlives the local listener, so the listener must leave it before the
  // test ends.
  engine::BackKey::BackKeyAction.Unsubscribe<&BackListener::Pressed>(&listener);
}

}  // namespace
