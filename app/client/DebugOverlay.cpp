/*
 * Keeps the latest frame times in a ring and draws them, with the caller's figures, in a small
 * ImGui window that takes no input. The median and the graph both read the ring. Draw has to run
 * inside an open ImGui frame.
 */
#include "app/client/DebugOverlay.h"

#include <imgui.h>

#include <algorithm>

void DebugOverlay::AddFrame(float milliseconds) {
  frames_[next_] = milliseconds;
  // Slot 119 is followed by slot 0, so a full ring overwrites its oldest time.
  next_ = (next_ + 1) % kHistory;
  count_ = std::min(count_ + 1, kHistory);
}

float DebugOverlay::MedianMs() const {
  if (count_ == 0) {
    return 0;
  }
  // nth_element reorders its input, so it works on a copy. The ring fills from slot 0, so the
  // first count_ entries are the real ones. An even count takes the upper middle: index 2 of 4.
  std::array<float, kHistory> sorted = frames_;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count_ / 2),
                   sorted.begin() + static_cast<std::ptrdiff_t>(count_));
  return sorted[count_ / 2];
}

void DebugOverlay::Draw(const Info& info, ImFont* font) const {
  ImGui::PushFont(font);
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.7f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                 ImGuiWindowFlags_NoInputs;
  if (ImGui::Begin("##stats", nullptr, flags)) {
    const float median = MedianMs();
    ImGui::Text("frame %.2f ms median (%.0f fps)", median, median > 0 ? 1000.0f / median : 0.0f);
    ImGui::Text("scene step %.2f ms, render %.2f ms", info.stepMs, info.renderMs);
    ImGui::Text("3D: %d draws, %zu instances, %zu shadows", info.sceneDraws, info.instances,
                info.blobs);
    ImGui::Text("UI: %d draws, %d elements, %d texts", info.uiDraws, info.uiElements, info.texts);
    ImGui::Text("window %dx%d, framebuffer %dx%d, %d samples", info.width, info.height,
                info.drawableWidth, info.drawableHeight, info.samples);
    ImGui::Text("UI scale %.2f (Ctrl +/-/0), font %.0f px", info.uiScale, info.fontPixels);
    ImGui::Text("vsync %s%s", info.vsync ? "on" : "off", info.limiter ? ", frame limiter on" : "");
    ImGui::TextUnformatted(info.renderer.c_str());
    float history[kHistory];
    for (size_t i = 0; i < kHistory; ++i) {
      // Once the ring is full, next_ is the oldest slot, so the graph runs from oldest to newest.
      // Before that the unused zeros come first.
      history[i] = frames_[(next_ + i) % kHistory];
    }
    ImGui::PlotLines("##frames", history, static_cast<int>(kHistory), 0, nullptr, 0, 40, {260, 40});
  }
  // End must follow Begin even when Begin returned false.
  ImGui::End();
  ImGui::PopFont();
}
