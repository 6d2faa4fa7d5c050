// Synthesises the game's sounds into WAV files: for every clip the sound catalogue names
// (assets/config/sounds.json: "sounds/coin_1.wav", ...) a short sound made for its sound type,
// each numbered clip of a type a little different, and the music (the day, the invasion and the
// fall) as seamless loops written as a score below.
//
//   synth_sounds --config assets/config/sounds.json --out build/assets
//
// The same input makes the same files, byte for byte.
#include <algorithm>
#include <array>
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

#include "engine/audio/LoudnessMeter.h"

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

// The score. A piece is written in beats: each voice plays notes (pitch in semitones from A4,
// start and length in beats, a loudness) and the chords of the bars give the bass, the pads and
// the broken chords their notes. What rings past the end is folded back onto the start, so a
// piece loops without a seam.

struct Voice {
  int shape;     // as Tone()
  float decay;   // per second
  float attack;  // seconds
  float volume;
};

// The instruments the pieces share.
constexpr Voice kBell{3, 2.2f, 0.01f, 0.16f};
constexpr Voice kSoftLead{1, 1.6f, 0.03f, 0.09f};
constexpr Voice kPluck{0, 6.0f, 0.004f, 0.13f};
constexpr Voice kPad{1, 0.5f, 0.25f, 0.03f};
constexpr Voice kBass{0, 2.5f, 0.01f, 0.22f};
constexpr Voice kHorn{2, 0.9f, 0.05f, 0.12f};
constexpr Voice kLowHorn{2, 0.6f, 0.12f, 0.05f};

struct Chord {
  float root;  // the bass note, semitones from A4 (C3 is -21)
  bool minor;
};

struct Melody {
  float pitch;  // semitones from A4; kRest for a rest
  float beats;
};
constexpr float kRest = 1000;

class Piece {
 public:
  Piece(float beatSeconds, int bars) : beat_(beatSeconds), bars_(bars) {
    samples_ = Silence(beat_ * 4 * static_cast<float>(bars) + 4.0f);
  }

  float Beat() const { return beat_; }

  void Note(const Voice& voice, float atBeat, float beats, float pitch, float loudness = 1.0f) {
    const float hz = ::Note(pitch);
    Tone(samples_, atBeat * beat_, beats * beat_, hz, hz, voice.volume * loudness, voice.shape,
         voice.decay, voice.attack);
  }

  // A line of notes from `atBeat` on; each note rings for `legato` of its length.
  void Line(const Voice& voice, float atBeat, const std::vector<Melody>& line, float shift = 0,
            float loudness = 1.0f, float legato = 0.95f) {
    for (const Melody& m : line) {
      if (m.pitch != kRest) {
        Note(voice, atBeat, m.beats * legato, m.pitch + shift, loudness);
      }
      atBeat += m.beats;
    }
  }

  // Bass on the first and third beat of every bar from `bar` on.
  void Bass(int bar, const std::vector<Chord>& chords, float loudness = 1.0f) {
    for (size_t i = 0; i < chords.size(); ++i) {
      const float at = BarBeat(bar, i);
      Note(kBass, at, 1.8f, chords[i].root, loudness);
      Note(kBass, at + 2, 1.8f, chords[i].root + (i % 2 == 0 ? 0.0f : 7.0f), loudness * 0.85f);
    }
  }

  // Driving eighths: the root, its octave every fourth.
  void Ostinato(int bar, const std::vector<Chord>& chords, float loudness = 1.0f) {
    for (size_t i = 0; i < chords.size(); ++i) {
      for (int e = 0; e < 8; ++e) {
        const float octave = e % 4 == 3 ? 12.0f : 0.0f;
        Note(kBass, BarBeat(bar, i) + 0.5f * static_cast<float>(e), 0.45f, chords[i].root + octave,
             loudness * (e % 2 == 0 ? 1.0f : 0.7f));
      }
    }
  }

  // A held chord a little over an octave above the bass.
  void Pad(int bar, const std::vector<Chord>& chords, const Voice& voice = kPad,
           float loudness = 1.0f) {
    for (size_t i = 0; i < chords.size(); ++i) {
      for (const float step : Triad(chords[i])) {
        Note(voice, BarBeat(bar, i), 4.0f, chords[i].root + 12 + step, loudness);
      }
    }
  }

  // The chord broken in eighths, up and down, two octaves above the bass.
  void Arpeggio(int bar, const std::vector<Chord>& chords, float loudness = 1.0f) {
    static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (size_t i = 0; i < chords.size(); ++i) {
      const auto triad = Triad(chords[i]);
      for (int e = 0; e < 8; ++e) {
        const int k = kOrder[e];
        const float pitch = chords[i].root + 24 + (k < 3 ? triad[static_cast<size_t>(k)] : 12.0f);
        Note(kPluck, BarBeat(bar, i) + 0.5f * static_cast<float>(e), 0.5f, pitch,
             loudness * (e == 0 ? 1.0f : 0.75f));
      }
    }
  }

  // Drums for `bars` bars from `bar`: kick, snare (noise and body) and shaker, each a pattern
  // of sixteen sixteenths (1 strikes).
  void Drums(int bar, int bars, const char* kick, const char* snare, const char* shaker,
             float loudness, Noise& noise) {
    for (int b = bar; b < bar + bars; ++b) {
      for (int i = 0; i < 16; ++i) {
        const float at = (static_cast<float>(b) * 4 + 0.25f * static_cast<float>(i)) * beat_;
        if (kick[i] == '1') {
          ::Tone(samples_, at, 0.3f, 110, 42, 0.55f * loudness, 0, 11);
        }
        if (snare[i] == '1') {
          Hiss(samples_, at, 0.22f, 3500, 1200, 0.28f * loudness, 16, noise);
          ::Tone(samples_, at, 0.12f, 200, 160, 0.18f * loudness, 0, 25);
        }
        if (shaker[i] == '1') {
          Hiss(samples_, at, 0.05f, 9000, 7000, 0.07f * loudness * (i % 4 == 0 ? 1.0f : 0.7f), 60,
               noise, true);
        }
      }
    }
  }

  // A roll on the low drums over the last beat of bar `bar`, into the next section.
  void Fill(int bar, float loudness) {
    for (int i = 0; i < 4; ++i) {
      const float at = (static_cast<float>(bar) * 4 + 3 + 0.25f * static_cast<float>(i)) * beat_;
      const float hz = 180.0f - 25.0f * static_cast<float>(i);
      ::Tone(samples_, at, 0.25f, hz, hz * 0.6f, 0.35f * loudness, 0, 12);
    }
  }

  Samples Loop() {
    const auto loop = static_cast<size_t>(beat_ * 4 * static_cast<float>(bars_) * kRate);
    for (size_t i = loop; i < samples_.size(); ++i) {
      samples_[i - loop] += samples_[i];
    }
    samples_.resize(loop);
    return std::move(samples_);
  }

 private:
  static std::array<float, 3> Triad(const Chord& c) { return {0.0f, c.minor ? 3.0f : 4.0f, 7.0f}; }
  static float BarBeat(int bar, size_t i) {
    return static_cast<float>(bar + static_cast<int>(i)) * 4;
  }

  float beat_;
  int bars_;
  Samples samples_;
};

// Chords of the day, in C major.
constexpr Chord kC{-21, false};
constexpr Chord kF{-16, false};
constexpr Chord kG{-14, false};
constexpr Chord kAm{-24, true};
constexpr Chord kEm{-17, true};
constexpr Chord kDm{-19, true};

// The day: forty bars at 100 beats a minute (96 s) that change as the day goes on. An opening of
// pads, a tune on the bells, a second tune in the relative minor over broken chords, the first
// tune again in three octaves with a shaker, a bridge of plucked notes over a
// light beat, and a close that leads back to the opening.
Samples MainMelody(int, Noise& noise) {
  Piece p(0.6f, 40);
  const std::vector<Chord> intro{kC, kF, kC, kG};
  const std::vector<Chord> a{kC, kF, kG, kC, kC, kF, kG, kC};
  const std::vector<Chord> b{kAm, kF, kC, kG, kAm, kF, kG, kG};
  const std::vector<Chord> bridge{kF, kG, kEm, kAm, kF, kG, kC, kC};
  const std::vector<Chord> close{kF, kG, kDm, kC};
  const std::vector<Melody> tuneA{{7, 1}, {10, 1}, {15, 1}, {10, 1}, {12, 2}, {10, 1},
                                  {8, 1}, {5, 1},  {7, 1},  {10, 2}, {7, 3},  {kRest, 1},
                                  {7, 1}, {10, 1}, {15, 1}, {17, 1}, {15, 2}, {12, 1},
                                  {8, 1}, {10, 1}, {8, 1},  {5, 1},  {2, 1},  {3, 4}};
  const std::vector<Melody> tuneB{{0, 1.5f}, {3, 0.5f}, {7, 2},  {8, 1.5f},  {7, 0.5f}, {3, 2},
                                  {-2, 1},   {3, 1},    {7, 1},  {10, 1},    {5, 4},    {0, 1.5f},
                                  {3, 0.5f}, {7, 1},    {12, 1}, {10, 1.5f}, {8, 0.5f}, {7, 1},
                                  {3, 1},    {5, 2},    {2, 1},  {5, 1},     {-2, 2},   {kRest, 2}};
  const std::vector<Melody> tuneBridge{
      {3, 0.5f}, {8, 0.5f},  {12, 1},    {10, 0.5f}, {8, 1.5f}, {5, 0.5f}, {10, 0.5f},
      {14, 1},   {12, 0.5f}, {10, 1.5f}, {7, 1},     {10, 1},   {14, 2},   {12, 2},
      {7, 2},    {8, 1},     {12, 1},    {15, 1},    {12, 1},   {14, 1},   {17, 1},
      {10, 2},   {7, 1},     {10, 1},    {15, 2},    {15, 2},   {10, 2}};
  const std::vector<Melody> tuneClose{{12, 2}, {10, 2}, {8, 2}, {5, 2}, {7, 2}, {5, 2}, {3, 4}};

  // Opening (bars 0-3): pads and a soft bass, a bell now and then.
  p.Pad(0, intro, kPad, 1.3f);
  p.Bass(0, intro, 0.7f);
  p.Line(kBell, 8, {{15, 4}, {kRest, 4}, {14, 4}}, 0, 0.6f);
  // First tune (4-11).
  p.Pad(4, a);
  p.Bass(4, a);
  p.Line(kBell, 16, tuneA);
  // Second tune (12-19), in A minor, over broken chords.
  p.Pad(12, b, kPad, 0.8f);
  p.Bass(12, b);
  p.Arpeggio(12, b, 0.8f);
  p.Line(kSoftLead, 48, tuneB, 0, 1.1f);
  // First tune again (20-27), doubled an octave up and an octave down, a shaker.
  p.Pad(20, a);
  p.Bass(20, a);
  p.Arpeggio(20, a, 0.5f);
  p.Line(kBell, 80, tuneA, 0, 0.9f);
  p.Line(kPluck, 80, tuneA, 12, 0.45f);
  p.Line(kSoftLead, 80, tuneA, -12, 0.8f);
  p.Drums(20, 8, "0000000000000000", "0000000000000000", "1010101010101010", 1.0f, noise);
  // Bridge (28-35): plucked tune over a light beat.
  p.Pad(28, bridge, kPad, 0.9f);
  p.Bass(28, bridge);
  p.Line(kPluck, 112, tuneBridge, 0, 1.4f);
  p.Drums(28, 8, "1000000010000000", "0000100000001000", "1010101010101010", 0.5f, noise);
  p.Fill(35, 0.5f);
  // Close (36-39), back towards the opening.
  p.Pad(36, close, kPad, 1.2f);
  p.Bass(36, close, 0.8f);
  p.Line(kBell, 144, tuneClose, 0, 0.8f);
  return p.Loop();
}

// Chords of the invasion, in A minor, with E major's sharp third for the turn.
constexpr Chord kIAm{-24, true};
constexpr Chord kIF{-28, false};
constexpr Chord kIG{-26, false};
constexpr Chord kIE{-29, false};
constexpr Chord kIDm{-31, true};

// The invasion: twenty-eight bars at 132 beats a minute (51 s). Drums and a driving bass, then a
// horn tune, then the tune an octave up over heavier drums and a fill, then the drums alone
// with the bass before it starts again.
Samples InvasionMelody(int, Noise& noise) {
  Piece p(60.0f / 132.0f, 28);
  const std::vector<Chord> march{kIAm, kIAm, kIF, kIG, kIAm, kIAm, kIF, kIE};
  const std::vector<Chord> turn{kIDm, kIAm, kIE, kIAm};
  const std::vector<Melody> horn{{0, 1},    {3, 1},    {7, 2},  {5, 1},  {3, 1}, {2, 2},
                                 {3, 1},    {0, 1},    {-4, 2}, {-2, 1}, {2, 1}, {5, 2},
                                 {7, 1.5f}, {5, 0.5f}, {3, 1},  {2, 1},  {0, 2}, {3, 2},
                                 {8, 1.5f}, {7, 0.5f}, {5, 1},  {3, 1},  {2, 2}, {-1, 2}};
  const char* kKick = "1000001010000000";
  const char* kSnare = "0000100000001000";
  const char* kHat = "1010101010101010";
  // Drums and bass (bars 0-7), low horns holding the chords.
  p.Ostinato(0, march, 0.8f);
  p.Pad(0, march, kLowHorn);
  p.Drums(0, 8, kKick, kSnare, kHat, 0.9f, noise);
  p.Fill(7, 0.8f);
  // The horn tune (8-15).
  p.Ostinato(8, march, 0.8f);
  p.Pad(8, march, kLowHorn);
  p.Drums(8, 8, kKick, kSnare, kHat, 0.9f, noise);
  p.Line(kHorn, 32, horn);
  p.Fill(15, 1.0f);
  // The tune an octave up, a turn through D minor, heavier drums (16-23).
  p.Ostinato(16, march, 0.9f);
  p.Pad(16, march, kLowHorn, 1.2f);
  p.Drums(16, 8, "1000101010001000", "0000100100001001", "1111111111111111", 1.0f, noise);
  p.Line(kHorn, 64, horn, 12, 0.75f);
  p.Line(kHorn, 64, horn, 0, 0.5f);
  p.Fill(23, 1.0f);
  // Drums and the bass alone over the turn (24-27).
  p.Ostinato(24, turn, 0.9f);
  p.Pad(24, turn, kLowHorn, 1.4f);
  p.Drums(24, 4, kKick, "0000100000001011", kHat, 1.0f, noise);
  p.Fill(27, 1.0f);
  return p.Loop();
}

// After a fall: eight slow bars in D minor (29 s), a bell over held chords, looping softly for
// as long as the result is shown.
Samples FallMelody(int, Noise&) {
  Piece p(60.0f / 66.0f, 8);
  const Chord dm{-19, true};
  const Chord bb{-23, false};
  const Chord gm{-26, true};
  const Chord a{-24, false};
  const std::vector<Chord> chords{dm, bb, gm, a, dm, gm, a, dm};
  const std::vector<Melody> lament{{0, 2},  {-4, 1}, {-7, 1}, {-4, 2}, {-7, 1}, {-11, 1}, {-2, 2},
                                   {1, 2},  {0, 3},  {4, 1},  {5, 2},  {3, 1},  {0, 1},   {1, 2},
                                   {-2, 1}, {-5, 1}, {-5, 2}, {-8, 2}, {-7, 4}};
  p.Pad(0, chords, kPad, 1.6f);
  for (size_t i = 0; i < chords.size(); ++i) {
    p.Note(kBass, static_cast<float>(i) * 4, 3.8f, chords[i].root, 0.8f);
  }
  p.Line(kBell, 0, lament, 12, 1.0f, 1.0f);
  p.Line(kSoftLead, 16, {{-7, 4}, {-9, 4}, {-11, 4}, {-8, 4}}, 0, 0.6f);
  return p.Loop();
}

// The music is made as loud as the effects: their loudest moments, played at their catalogue
// volumes, read about this in the middle (the music plays at volume 1). Measured as the game's
// own meter measures.
constexpr double kMusicLoudness = -24.5;  // LUFS, of the mono clip

bool IsMusic(const std::string& type) {
  return type == "MainMelody" || type == "InvasionMelody" || type == "FallMelody";
}

void MatchLoudness(Samples& samples, double lufs) {
  engine::LoudnessMeter meter(kRate, 1);
  meter.Add(samples.data(), samples.size());
  const double now = meter.Report().integrated;
  if (now <= engine::LoudnessReport::kGate) {
    return;
  }
  const auto gain = static_cast<float>(std::pow(10.0, (lufs - now) / 20.0));
  for (float& v : samples) {
    v *= gain;
  }
}

using Recipe = std::function<Samples(int, Noise&)>;

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {{"ButtonClick", ButtonClick},
                                                        {"Defeat", Defeat},
                                                        {"StartPeriod", StartPeriod},
                                                        {"StartInvasion", StartInvasion},
                                                        {"MainMelody", MainMelody},
                                                        {"InvasionMelody", InvasionMelody},
                                                        {"FallMelody", FallMelody},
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
      Samples samples = recipe->second(variant++, noise);
      if (IsMusic(type)) {
        MatchLoudness(samples, kMusicLoudness);
      }
      if (!WriteWav(path, std::move(samples))) {
        return Fail("cannot write " + path.string());
      }
      ++written;
    }
  }
  std::printf("synth_sounds: %d clips written to %s\n", written, out.c_str());
  return 0;
}
