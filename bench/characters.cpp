// Characters walking a full 255 x 255 park: grass on every tile, a lattice of roads every eighth
// row and column, pens in a quarter of the cells between them and plants in the rest. N characters
// (visitors and guardians on the roads, animals in the pens) take their decisions, walk and are
// drawn into a renderer that only counts, frame after frame. Printed per frame and per character,
// beside the aims: 2,048 characters in under 4 ms a frame, 16,384 in under 6 ms, and the cost per
// character flat from 2,048 up ("per_character" against "aim_per_character").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "park_fixture.h"

namespace {

using bench_park::Fixture;
constexpr double kAimMs = 4.0;
constexpr int kAimCharacters = 2048;
constexpr double kAimManyMs = 6.0;
constexpr int kManyCharacters = 16384;

// A frame of the park with N characters: decisions, walking, the depth order and drawing.
void BM_CharactersFrame(benchmark::State& state) {
  const int count = int(state.range(0));
  Fixture fixture(count);
  // The frames where many searches fall together matter as much as the mean.
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    fixture.Frame();
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["worst_ms"] = frames.back();
  state.counters["characters"] = count;
  state.counters["walking"] = fixture.CountWalking();
  // Seconds of a frame per character, and the aim's share: 4 ms over 2,048 characters.
  state.counters["per_character"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["aim_per_character"] = kAimMs / 1000.0 / kAimCharacters;
  if (count == kAimCharacters || count == kManyCharacters) {
    double sum = 0;
    for (double ms : frames) sum += ms;
    const double mean = sum / double(frames.size()), aim = count == kAimCharacters ? kAimMs : kAimManyMs;
    state.counters["aim_ms"] = aim;
    state.counters["aim_met"] = mean < aim;
  }
}
BENCHMARK(BM_CharactersFrame)
    ->Arg(64)
    ->Arg(512)
    ->Arg(kAimCharacters)
    ->Arg(8192)
    ->Arg(kManyCharacters)
    ->Unit(benchmark::kMillisecond);

// The same park without characters: what the frame costs before anyone walks.
void BM_CharactersEmptyPark(benchmark::State& state) {
  Fixture fixture(0);
  for (auto _ : state) fixture.Frame();
}
BENCHMARK(BM_CharactersEmptyPark)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
