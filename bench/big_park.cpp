// The biggest park the format holds: 255 x 255 tiles with roads, pens and plants on every free
// cell, 3,444 animals in the pens and 1,148 visitors and guardians on the roads, camera in the
// middle. 20,000 frames of update and draw into a renderer that only counts. Printed: p50 and p99
// of a frame and the shares of update and draw; aims: p50 under 1.5 ms and p99 under 3 ms.
#include <chrono>
#include <cstdio>
#include <vector>

#include "park_fixture.h"

namespace {

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

}  // namespace

int main() {
  constexpr int kAnimals = 3444, kWalkers = 1148, kFrames = 20000;
  constexpr double kAimP50Ms = 1.5, kAimP99Ms = 3.0;
  bench_park::Fixture park(kAnimals + kWalkers, kAnimals);
  std::vector<double> frames;
  frames.reserve(kFrames);
  double update = 0, draw = 0;
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < kFrames; ++i) {
    const Clock::time_point start = Clock::now();
    park.clock.Advance();
    Quorvane::g_System.Update();
    park.map.Update();
    const Clock::time_point updated = Clock::now();
    park.map.Draw();
    const Clock::time_point drawn = Clock::now();
    update += std::chrono::duration<double, std::milli>(updated - start).count();
    draw += std::chrono::duration<double, std::milli>(drawn - updated).count();
    frames.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
  }
  const double p50 = Percentile(frames, 0.5), p99 = Percentile(frames, 0.99);
  std::printf("BigPark: %d frames, %zu objects, %d animals, %d walkers\n", kFrames,
              park.map.GetObjects().size(), kAnimals, kWalkers);
  std::printf("  p50 %.3f ms   aim: under %.1f ms  %s\n", p50, kAimP50Ms, p50 < kAimP50Ms ? "met" : "MISSED");
  std::printf("  p99 %.3f ms   aim: under %.1f ms  %s\n", p99, kAimP99Ms, p99 < kAimP99Ms ? "met" : "MISSED");
  std::printf("  update %.0f %%, draw %.0f %%\n", 100 * update / (update + draw),
              100 * draw / (update + draw));
  return 0;
}
