#pragma once
// Short sound effects made from a few voices ("<name>.sfx"), written as 22050 Hz 16-bit mono WAV.
#include <cstdint>
#include <string>
#include <vector>

#include "common.h"

namespace contentc {

constexpr int kSampleRate = 22050;

enum class Wave { kSine, kSquare, kTriangle, kNoise };

// One voice: its pitch glides from startHz to endHz; it rises over attackMs, then fades out
// smoothly by the end of its length.
struct Voice {
  Wave wave = Wave::kSine;
  double startHz = 440;
  double endHz = 440;
  double offsetMs = 0;
  double lengthMs = 100;
  double attackMs = 2;
  double volume = 50;  // percent of full scale
};

std::vector<Voice> ReadSynth(const fs::path& file);
std::vector<int16_t> Synthesise(const std::vector<Voice>& voices);
std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples);

}  // namespace contentc
