// Synthesises the game's sounds into WAV files: for every clip the sound catalogue names
// (assets/config/sounds.json: "sounds/coin_1.wav", ...) a short sound made for its sound type,
// each numbered clip of a type a little different, and the main melody as a seamless loop.
//
//   synth_sounds --config assets/config/sounds.json --out build/assets
//
// The same input makes the same files, byte for byte.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

using Samples = std::vector<float>;

// A small deterministic noise source, so every build makes the same files.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / 8388607.5f - 1.0f;
  }

 private:
  uint32_t state_;
};

float Note(float semitonesFromA4) {
  return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

Samples Silence(float seconds) {
  return Samples(static_cast<size_t>(seconds * kRate), 0.0f);
}

// Grows `out` to hold `length` seconds from `start`; returns the first sample and the count.
std::pair<size_t, size_t> Reserve(Samples& out, float start, float length) {
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  if (out.size() < first + count) {
    out.resize(first + count, 0.0f);
  }
  return {first, count};
}

// Adds a tone: `shape` 0 sine, 1 soft square, 2 saw, 3 bell (inharmonic partials); an attack and an
// exponential decay; the pitch may glide to `toHz`.
void Tone(Samples& out, float start, float length, float hz, float toHz, float volume, int shape,
          float decay, float attack = 0.004f) {
  const auto [first, count] = Reserve(out, start, length);
  float phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = hz + (toHz - hz) * (t / length);
    phase += 2 * kPi * f / kRate;
    float v = 0;
    switch (shape) {
      case 0:
        v = std::sin(phase);
        break;
      case 1:
        v = std::tanh(3.0f * std::sin(phase)) * 0.8f;
        break;
      case 2:
        v = 2.0f * (phase / (2 * kPi) - std::floor(phase / (2 * kPi) + 0.5f)) * 0.7f;
        break;
      default:
        v = std::sin(phase) + 0.5f * std::sin(phase * 2.76f) + 0.25f * std::sin(phase * 5.4f);
        v *= 0.6f;
        break;
    }
    const float envelope = std::min(1.0f, t / attack) * std::exp(-t * decay);
    // A short fade at the end so nothing clicks.
    const float tail = std::min(1.0f, (length - t) / 0.01f);
    out[first + i] += v * volume * envelope * tail;
  }
}

// Adds noise through a one-pole low-pass whose cut-off glides from `fromHz` to `toHz`.
void Hiss(Samples& out, float start, float length, float fromHz, float toHz, float volume,
          float decay, Noise& noise, bool highPass = false) {
  const auto [first, count] = Reserve(out, start, length);
  float low = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cut = fromHz + (toHz - fromHz) * (t / length);
    const float a = 1.0f - std::exp(-2 * kPi * cut / kRate);
    const float n = noise.Next();
    low += a * (n - low);
    const float v = highPass ? n - low : low;
    const float envelope =
        std::min(1.0f, t / 0.003f) * std::exp(-t * decay) * std::min(1.0f, (length - t) / 0.01f);
    out[first + i] += v * volume * envelope;
  }
}

Samples ButtonClick(int, Noise& noise) {
  Samples s = Silence(0.08f);
  Tone(s, 0, 0.06f, 1400, 1100, 0.5f, 0, 70);
  Hiss(s, 0, 0.02f, 6000, 3000, 0.25f, 200, noise);
  return s;
}

Samples Defeat(int, Noise&) {
  Samples s;
  const float notes[] = {-2, -5, -9, -14};  // G4 E4 C4 G3: falling
  for (int i = 0; i < 4; ++i) {
    Tone(s, 0.32f * static_cast<float>(i), i == 3 ? 1.3f : 0.45f, Note(notes[i]),
         Note(notes[i]) * 0.985f, 0.32f, 1, i == 3 ? 1.8f : 4.0f, 0.02f);
  }
  return s;
}

Samples StartPeriod(int, Noise&) {
  Samples s;
  const float notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6: rising
  for (int i = 0; i < 4; ++i) {
    Tone(s, 0.11f * static_cast<float>(i), 0.55f, Note(notes[i]), Note(notes[i]), 0.28f, 3, 5.0f);
  }
  return s;
}

Samples StartInvasion(int, Noise& noise) {
  Samples s;
  Tone(s, 0, 0.55f, Note(-19), Note(-19), 0.35f, 2, 1.5f, 0.05f);  // D3 horn
  Tone(s, 0.5f, 0.9f, Note(-16), Note(-17), 0.38f, 2, 1.2f, 0.05f);
  Hiss(s, 0, 0.4f, 400, 120, 0.6f, 9, noise);  // drum
  Tone(s, 0, 0.4f, 90, 45, 0.6f, 0, 9);
  Hiss(s, 0.5f, 0.4f, 400, 120, 0.5f, 9, noise);
  Tone(s, 0.5f, 0.4f, 90, 45, 0.5f, 0, 9);
  return s;
}

Samples Upgrade(int, Noise&) {
  Samples s;
  Tone(s, 0, 0.5f, 500, 1500, 0.18f, 1, 3, 0.05f);
  const float notes[] = {10, 14, 17, 22};
  for (int i = 0; i < 4; ++i) {
    Tone(s, 0.08f * static_cast<float>(i) + 0.15f, 0.6f, Note(notes[i]), Note(notes[i]), 0.22f, 3,
         5);
  }
  return s;
}

Samples OpenHex(int, Noise& noise) {
  Samples s;
  Hiss(s, 0, 0.45f, 300, 3000, 0.5f, 3, noise);
  Tone(s, 0.2f, 0.5f, Note(3), Note(3), 0.2f, 3, 6);
  Tone(s, 0.2f, 0.5f, Note(7), Note(7), 0.18f, 3, 6);
  Tone(s, 0.2f, 0.5f, Note(10), Note(10), 0.16f, 3, 6);
  return s;
}

// A blade biting into wood: a sharp crack, then the short hollow knock of the trunk.
Samples Axe(int v, Noise& noise) {
  Samples s;
  const float pitch = 1.0f + 0.08f * static_cast<float>(v);
  Hiss(s, 0, 0.05f, 4200 * pitch, 1800, 0.55f, 70, noise, true);   // the crack
  Tone(s, 0.004f, 0.16f, 560 * pitch, 430 * pitch, 0.45f, 0, 32);  // the knock
  Tone(s, 0.004f, 0.2f, 240 * pitch, 200 * pitch, 0.35f, 0, 22);   // the trunk's body
  return s;
}

Samples Pick(int v, Noise& noise) {
  Samples s;
  const float pitch = 1.0f + 0.07f * static_cast<float>(v);
  Tone(s, 0, 0.3f, 2100 * pitch, 2100 * pitch, 0.25f, 3, 14);
  Tone(s, 0, 0.2f, 3400 * pitch, 3400 * pitch, 0.12f, 0, 20);
  Hiss(s, 0, 0.05f, 8000, 4000, 0.3f, 60, noise, true);
  return s;
}

// Goods tipped out: a soft thump of the sack, then a tumble of wooden knocks settling.
Samples Unload(int, Noise& noise) {
  Samples s;
  Tone(s, 0, 0.22f, 130, 85, 0.45f, 0, 14);
  Hiss(s, 0, 0.18f, 900, 300, 0.3f, 16, noise);
  const float knocks[][2] = {{0.05f, 620}, {0.1f, 780}, {0.14f, 540}, {0.19f, 700}};
  for (const auto& knock : knocks) {
    Tone(s, knock[0], 0.08f, knock[1], knock[1] * 0.92f, 0.22f, 0, 45);
  }
  return s;
}

Samples Coin(int v, Noise&) {
  Samples s;
  const float step = static_cast<float>(v);
  Tone(s, 0, 0.12f, Note(14 + step), Note(14 + step), 0.3f, 3, 18);     // B5 and up
  Tone(s, 0.07f, 0.35f, Note(19 + step), Note(19 + step), 0.3f, 3, 9);  // E6 and up
  return s;
}

Samples TurretShot(int v, Noise& noise) {
  Samples s;
  const float pitch = 1.0f - 0.1f * static_cast<float>(v);
  Hiss(s, 0, 0.5f, 1500 * pitch, 150, 0.8f, 7, noise);
  Tone(s, 0, 0.4f, 110 * pitch, 40, 0.7f, 0, 8);
  return s;
}

Samples EnemyAttack(int v, Noise& noise) {
  Samples s;
  const float pitch = 1.0f + 0.12f * static_cast<float>(v);
  Tone(s, 0, 0.25f, 120 * pitch, 80 * pitch, 0.35f, 2, 8, 0.02f);
  Hiss(s, 0.02f, 0.2f, 600, 2500, 0.4f, 10, noise);
  return s;
}

Samples PlayerAttack(int v, Noise& noise) {
  Samples s;
  const float pitch = 1.0f + 0.1f * static_cast<float>(v);
  Hiss(s, 0, 0.2f, 1500 * pitch, 7000 * pitch, 0.55f, 10, noise, true);
  Tone(s, 0.08f, 0.3f, 2600 * pitch, 2600 * pitch, 0.08f, 3, 12);
  return s;
}

// Sixteen bars at 100 beats a minute in a pentatonic C major: a lead, a bass and soft chords.
// Whatever rings past the end is folded back onto the start, so the loop has no seam.
Samples MainMelody(int, Noise&) {
  constexpr float kBeat = 0.6f;
  constexpr int kBeats = 64;
  Samples s = Silence(kBeat * kBeats + 2.0f);
  const int lead[] = {3, 7, 10, 7,  12, 10, 7,  5, 3, 5, 7,  10, 7, 5, 3, -2,
                      3, 7, 10, 12, 15, 12, 10, 7, 5, 7, 10, 7,  5, 3, 5, 3};
  for (int i = 0; i < 32; ++i) {
    Tone(s, kBeat * 2 * static_cast<float>(i), kBeat * 1.9f, Note(static_cast<float>(lead[i])),
         Note(static_cast<float>(lead[i])), 0.16f, 3, 2.2f, 0.01f);
  }
  const int roots[] = {-21, -16, -14, -19};  // C3 F3 G3 D3 (a bar of four beats each)
  for (int bar = 0; bar < 16; ++bar) {
    const float root = static_cast<float>(roots[bar % 4]);
    for (int beat = 0; beat < 4; beat += 2) {
      Tone(s, kBeat * static_cast<float>(bar * 4 + beat), kBeat * 1.8f, Note(root), Note(root),
           0.2f, 0, 2.5f, 0.01f);
    }
    for (const float third : {12.0f, 16.0f, 19.0f}) {
      Tone(s, kBeat * static_cast<float>(bar * 4), kBeat * 4, Note(root + third),
           Note(root + third), 0.035f, 1, 0.6f, 0.15f);
    }
  }
  const size_t loop = static_cast<size_t>(kBeat * kBeats * kRate);
  for (size_t i = loop; i < s.size(); ++i) {
    s[i - loop] += s[i];
  }
  s.resize(loop);
  return s;
}

using Recipe = std::function<Samples(int, Noise&)>;

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {{"ButtonClick", ButtonClick},
                                                        {"Defeat", Defeat},
                                                        {"StartPeriod", StartPeriod},
                                                        {"StartInvasion", StartInvasion},
                                                        {"MainMelody", MainMelody},
                                                        {"Upgrade", Upgrade},
                                                        {"OpenHex", OpenHex},
                                                        {"Axe", Axe},
                                                        {"Pick", Pick},
                                                        {"Unload", Unload},
                                                        {"Coin", Coin},
                                                        {"TurretShot", TurretShot},
                                                        {"EnemyAttack", EnemyAttack},
                                                        {"PlayerAttack", PlayerAttack}};
  return recipes;
}

// Peaks at 0.9 of full scale at most, then 16-bit mono PCM.
bool WriteWav(const std::filesystem::path& path, Samples samples) {
  float peak = 0;
  for (const float v : samples) {
    peak = std::max(peak, std::abs(v));
  }
  const float gain = peak > 0.9f ? 0.9f / peak : 1.0f;
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
  return static_cast<bool>(out);
}

// A clip name is a relative path below the output folder: no "..", not absolute.
bool SafeClipName(const std::string& clip) {
  if (clip.empty() || clip.front() == '/' || clip.find('\\') != std::string::npos) {
    return false;
  }
  for (const auto& part : std::filesystem::path(clip)) {
    if (part == "..") {
      return false;
    }
  }
  return std::filesystem::path(clip).extension() == ".wav";
}

// FNV-1a of the clip name: each clip has its own noise, the same on every machine.
uint32_t NameSeed(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "synth_sounds: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string config;
  std::string out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--config") {
      config = argv[i + 1];
    } else if (flag == "--out") {
      out = argv[i + 1];
    } else {
      return Fail("unknown flag " + flag);
    }
  }
  if (config.empty() || out.empty() || argc % 2 == 0) {
    return Fail("usage: synth_sounds --config sounds.json --out FOLDER");
  }
  std::ifstream in(config, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || root.is_discarded() || !root.contains("Sounds") || !root["Sounds"].is_array()) {
    return Fail(config + " is not a sound catalogue (an object with a \"Sounds\" list)");
  }
  int written = 0;
  for (const auto& record : root["Sounds"]) {
    const std::string type = record.value("soundType", std::string());
    const auto recipe = Recipes().find(type);
    if (recipe == Recipes().end() || !record.contains("audioClip") ||
        !record["audioClip"].is_array()) {
      return Fail(config + ": no sound can be made for the record of type \"" + type + "\"");
    }
    int variant = 0;
    for (const auto& clip : record["audioClip"]) {
      const std::string name = clip.is_string() ? clip.get<std::string>() : std::string();
      if (!SafeClipName(name)) {
        return Fail(config + ": \"" + name + "\" is not a .wav path inside the sound folder");
      }
      const std::filesystem::path path = std::filesystem::path(out) / name;
      std::error_code error;
      std::filesystem::create_directories(path.parent_path(), error);
      Noise noise(NameSeed(name));
      if (!WriteWav(path, recipe->second(variant++, noise))) {
        return Fail("cannot write " + path.string());
      }
      ++written;
    }
  }
  std::printf("synth_sounds: %d clips written to %s\n", written, out.c_str());
  return 0;
}
