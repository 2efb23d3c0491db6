/*
 * Turns the text source of a sound into WAV bytes in three stages: ReadSynth parses and checks the
 * voices, Synthesise mixes them into samples, and WavFile puts a header in front of those samples.
 * The stages share no state and hand each other plain vectors. Synthesise does not repeat the
 * range checks, so voices built elsewhere must keep them too: offsets and lengths become unsigned
 * sample counts.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "itx.h"

namespace contentc {

namespace {

Wave WaveNamed(const ItxToken& token, const fs::path& file) {
  if (token.text == "sine") return Wave::kSine;
  if (token.text == "square") return Wave::kSquare;
  if (token.text == "triangle") return Wave::kTriangle;
  if (token.text == "noise") return Wave::kNoise;
  Fail(file, "line " + std::to_string(token.line) + ": unknown wave " + token.text);
}

// phase is a fraction of one cycle and must lie in [0, 1), which the square and triangle formulas
// rely on. Noise ignores it and advances the caller's state instead; the top 24 bits divided by
// 2^23, less 1, land in [-1, 1).
double Oscillator(Wave wave, double phase, uint32_t& noise) {
  switch (wave) {
    case Wave::kSine:
      return std::sin(2 * std::numbers::pi * phase);
    case Wave::kSquare:
      return phase < 0.5 ? 0.6 : -0.6;
    case Wave::kTriangle:
      return 4 * std::abs(phase - 0.5) - 1;
    case Wave::kNoise:
      noise = noise * 1664525u + 1013904223u;  // fixed seed: the same file every build
      return static_cast<double>(noise >> 8) / (1u << 23) - 1;
  }
  return 0;
}

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<Voice> ReadSynth(const fs::path& file) {
  const std::vector<ItxToken> tokens = TokenizeItx(ReadText(file), file);
  if (CheckItxFile(tokens, file) != "CSoundSynth") Fail(file, "a sound must be a CSoundSynth");
  std::vector<Voice> voices;
  // Tokens 0 and 1 are the type name and the opening brace and the last is the closing brace, so
  // the attributes lie between them.
  size_t i = 2;
  while (i < tokens.size() - 1) {
    const ItxToken& key = tokens[i++];
    if (key.text != "voice")
      Fail(file, "line " + std::to_string(key.line) + ": unknown attribute " + key.text);
    const auto v = ReadItxList(tokens, i, file);
    if (v.size() != 7)
      Fail(file, "line " + std::to_string(key.line) +
                     ": voice is {wave, start Hz, end Hz, offset ms, length ms, attack ms, volume %}");
    Voice voice{WaveNamed(v[0], file), ItxNumber(v[1], file), ItxNumber(v[2], file), ItxNumber(v[3], file),
                ItxNumber(v[4], file), ItxNumber(v[5], file), ItxNumber(v[6], file)};
    if (voice.lengthMs <= 0 || voice.offsetMs < 0 || voice.attackMs < 0 || voice.startHz < 0 ||
        voice.endHz < 0)
      Fail(file,
           "line " + std::to_string(key.line) + ": a voice needs a positive length and no negative values");
    voices.push_back(voice);
  }
  if (voices.empty()) Fail(file, "a sound needs at least one voice");
  return voices;
}

std::vector<int16_t> Synthesise(const std::vector<Voice>& voices) {
  double endMs = 0;
  for (const Voice& v : voices) endMs = std::max(endMs, v.offsetMs + v.lengthMs);
  std::vector<double> mix(static_cast<size_t>(std::ceil(endMs * kSampleRate / 1000)), 0.0);
  uint32_t noise = 0x2545F491u;
  for (const Voice& v : voices) {
    // A very short voice can truncate to a count of 0; the loop is then skipped, so t is not
    // divided by zero.
    const size_t first = static_cast<size_t>(v.offsetMs * kSampleRate / 1000);
    const size_t count = static_cast<size_t>(v.lengthMs * kSampleRate / 1000);
    const double attack = v.attackMs * kSampleRate / 1000;
    double phase = 0;
    for (size_t n = 0; n < count && first + n < mix.size(); ++n) {
      const double t = static_cast<double>(n) / count;
      // The glide is exponential: from 2000 to 1000 Hz it passes 1414 Hz halfway. If either end is
      // 0, the ratio is 1 and the pitch stays at startHz.
      const double hz = v.startHz * std::pow(v.endHz > 0 && v.startHz > 0 ? v.endHz / v.startHz : 1, t);
      const double rise = attack > 0 ? std::min(1.0, n / attack) : 1.0;
      const double fall = (1 - t) * (1 - t);
      mix[first + n] += v.volume / 100 * rise * fall * Oscillator(v.wave, phase, noise);
      // Adding up the phase step by step keeps the wave continuous while the pitch changes.
      phase = std::fmod(phase + hz / kSampleRate, 1.0);
    }
  }
  std::vector<int16_t> samples(mix.size());
  for (size_t n = 0; n < mix.size(); ++n)
    samples[n] = static_cast<int16_t>(std::lround(std::clamp(mix[n], -1.0, 1.0) * 32767));
  return samples;
}

std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  auto tag = [&](const char* t) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(t[k]));
  };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 + dataBytes - 8.
  PutLe(out, 36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kSampleRate, 4);
  PutLe(out, kSampleRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  tag("data");
  PutLe(out, dataBytes, 4);
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace contentc
