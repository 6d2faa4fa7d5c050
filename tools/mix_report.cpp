// Measures a sound file: clipped samples and loudness (LUFS), whole and second by second. Reads
// WAV files (16-bit or float PCM) and the raw stream SDL's disk audio driver writes
// (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=FILE), whose format the flags give.
//
//   mix_report FILE [--format f32|s16] [--rate 48000] [--channels 2] [--from S] [--to S]
//              [--per-second]
//
// Exits 0 when nothing clipped, 1 when something did, 2 on bad input.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/LoudnessMeter.h"

namespace {

// The defaults describe a raw stream; flags may change them, and a WAV file's format chunk
// replaces both.
struct Stream {
  bool isFloat = true;
  int rate = 48000;
  int channels = 2;
  std::vector<char> bytes;  // the samples only
};

// Copies bytes because the offset may be unaligned for a direct read. The value comes out in the
// machine's byte order, and the caller must make sure that four bytes exist at the offset.
uint32_t Read32(const std::vector<char>& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The two-byte counterpart of Read32, with the same duty on the caller.
uint16_t Read16(const std::vector<char>& b, size_t at) {
  uint16_t v = 0;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

// A RIFF WAVE file: its format chunk and its data. False when it is not one this reads.
bool ParseWav(std::vector<char>& bytes, Stream& stream, std::string& error) {
  // Skips "RIFF", the overall size and "WAVE", which main has already matched; the chunks follow.
  size_t at = 12;
  bool haveFormat = false;
  while (at + 8 <= bytes.size()) {
    const std::string id(bytes.data() + at, 4);
    const uint32_t size = Read32(bytes, at + 4);
    const size_t body = at + 8;
    // A format chunk shorter than 16 bytes fails this test and is stepped over like an unknown
    // chunk.
    if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
      const uint16_t format = Read16(bytes, body);
      const uint16_t bits = Read16(bytes, body + 14);
      stream.channels = Read16(bytes, body + 2);
      stream.rate = static_cast<int>(Read32(bytes, body + 4));
      // Format tag 1 is integer PCM and 3 is IEEE float, each accepted at one width only, since
      // Samples decodes just those two.
      if (!((format == 1 && bits == 16) || (format == 3 && bits == 32))) {
        error = "only 16-bit or 32-bit float PCM is read";
        return false;
      }
      stream.isFloat = format == 3;
      // A data chunk counts only after this is set, as its bytes have no meaning without a format.
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      // A declared size that runs past the end of the file is cut to the bytes present, so a
      // truncated recording is still measured.
      const size_t end = std::min(bytes.size(), body + size);
      stream.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                          bytes.begin() + static_cast<std::ptrdiff_t>(end));
      return true;
    }
    // Chunks are padded to an even length: a 5-byte body at offset 20 puts the next chunk at 26,
    // not 25.
    at = body + size + (size & 1);
  }
  error = "no format and data chunks";
  return false;
}

// Turns the bytes into floats, with channels still interleaved. Integer division drops an
// incomplete last sample, so 10 bytes of float data give 2 samples.
std::vector<float> Samples(const Stream& stream) {
  std::vector<float> samples;
  if (stream.isFloat) {
    samples.resize(stream.bytes.size() / 4);
    std::memcpy(samples.data(), stream.bytes.data(), samples.size() * 4);
  } else {
    samples.resize(stream.bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
      int16_t v = 0;
      std::memcpy(&v, stream.bytes.data() + i * 2, 2);
      // Dividing by 32768 maps the lowest value, -32768, to exactly -1.0, while the highest,
      // 32767, stays just below 1.0.
      samples[i] = static_cast<float>(v) / 32768.0f;
    }
  }
  return samples;
}

// Converts an amplitude to decibels, so 1.0 gives 0 and 0.5 about -6. Zero has no finite logarithm
// and gets the meter's silence value instead.
double Db(float magnitude) {
  return magnitude > 0 ? 20.0 * std::log10(magnitude) : engine::LoudnessReport::kSilent;
}

// Returns the bad-input exit code so that main can report and leave in one statement; unreadable
// files come through here too.
int Usage(const std::string& message) {
  std::fprintf(stderr, "mix_report: %s\n", message.c_str());
  std::fprintf(stderr,
               "usage: mix_report FILE [--format f32|s16] [--rate N] [--channels N] [--from S] "
               "[--to S] [--per-second]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    return Usage("no file");
  }
  const std::string path = argv[1];
  Stream stream;
  double from = 0;
  // A negative end means up to the end of the file.
  double to = -1;
  bool perSecond = false;
  // std::stoi and std::stod throw on text that is no number or is out of range; both cases end in
  // the catch below.
  try {
    for (int i = 2; i < argc; ++i) {
      const std::string flag = argv[i];
      // A flag that needs a value but stands last matches no branch and falls through to the
      // error.
      const bool hasValue = i + 1 < argc;
      if (flag == "--per-second") {
        perSecond = true;
      } else if (flag == "--format" && hasValue) {
        const std::string format = argv[++i];
        if (format != "f32" && format != "s16") {
          return Usage("the format is f32 or s16");
        }
        stream.isFloat = format == "f32";
      } else if (flag == "--rate" && hasValue) {
        stream.rate = std::stoi(argv[++i]);
      } else if (flag == "--channels" && hasValue) {
        stream.channels = std::stoi(argv[++i]);
      } else if (flag == "--from" && hasValue) {
        from = std::stod(argv[++i]);
      } else if (flag == "--to" && hasValue) {
        to = std::stod(argv[++i]);
      } else {
        return Usage("unknown flag or missing value: " + flag);
      }
    }
  } catch (const std::exception&) {
    return Usage("a number was expected");
  }
  if (stream.rate <= 0 || stream.channels <= 0) {
    return Usage("the rate and the channel count are positive");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return Usage("cannot read " + path);
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size test comes first so that both comparisons stay within the buffer.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
      std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
    std::string error;
    if (!ParseWav(bytes, stream, error)) {
      return Usage(path + ": " + error);
    }
  } else {
    // Anything without the WAV signature is taken as raw samples in the format the flags gave.
    stream.bytes = std::move(bytes);
  }
  const std::vector<float> samples = Samples(stream);
  const auto channels = static_cast<size_t>(stream.channels);
  // A frame is one sample for each channel; leftover samples that do not fill a frame are ignored.
  const size_t frames = samples.size() / channels;
  // Seconds become frame numbers, limited to the file's length: --from 2 at 48000 Hz starts at
  // frame 96000, and a negative start counts as 0.
  const auto first = std::min(frames, static_cast<size_t>(std::max(0.0, from) * stream.rate));
  const size_t last = to < 0 ? frames : std::min(frames, static_cast<size_t>(to * stream.rate));
  // A 16-bit sample clips at its largest value; a float one at full scale.
  engine::LoudnessMeter meter(stream.rate, stream.channels,
                              stream.isFloat ? 1.0f : 32767.0f / 32768.0f);
  // Both values are unsigned, so an end before the start would wrap to a huge count; such a range
  // adds nothing to the meter.
  if (last > first) {
    meter.Add(samples.data() + first * channels, last - first);
  }
  const engine::LoudnessReport r = meter.Report();
  std::printf("%s: %.1f s, %d channel(s), %d Hz, %s\n", path.c_str(), r.seconds, stream.channels,
              stream.rate, stream.isFloat ? "float" : "16-bit");
  std::printf("clipped samples: %llu in %d second(s); peak %.1f dBFS\n",
              static_cast<unsigned long long>(r.clippedSamples), r.clippedSeconds, Db(r.peak));
  std::printf("loudness: integrated %.1f LUFS, loudest 400 ms %.1f LUFS\n", r.integrated,
              r.maxMomentary);
  std::printf(
      "per second: quietest %.1f, loudest %.1f LUFS, range (10th to 95th percentile) %.1f LU\n",
      r.quietestSecond, r.loudestSecond, r.secondRange);
  if (perSecond) {
    for (size_t i = 0; i < r.perSecond.size(); ++i) {
      // Rows are labelled with the time in the file, the start cut to whole seconds: --from 2.5
      // labels the first row 2.
      std::printf("  %4zu s  %.1f\n", i + static_cast<size_t>(from), r.perSecond[i]);
    }
  }
  return r.clippedSamples > 0 ? 1 : 0;
}
