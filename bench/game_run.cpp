// The real game in the sample park, headless and fixed-step, for 4,000 frames with --frame-times.
// A first, unmeasured run plays the park's first 100 s and saves, so that the measured run holds
// the day's end (a day lasts 150 s) as well as the daily gift's window at its 60th second.
// Printed: p50, p99 and the worst frame (update and draw); aim: the worst frame under 8 ms.
#include <cstdio>

#include "game_process.h"

int main() {
  constexpr int kFrames = 4000;
  constexpr double kAimWorstMs = 8.0;
  bench_game::CScratch scratch;
  const std::string home = scratch.Path("home"), times = scratch.Path("times.txt");
  const bench_game::SRun first =
      bench_game::RunGame({"--home", home, "--park", "--sample-park", "--frames", "6000"});
  const bench_game::SRun run = bench_game::RunGame({"--home", home, "--park", "--sample-park", "--frames",
                                                    std::to_string(kFrames), "--frame-times", times});
  const std::vector<bench_game::SFrame> frames = bench_game::ReadFrameTimes(times);
  if (first.status != 0 || run.status != 0 || frames.size() != size_t(kFrames)) {
    std::printf("GameRun: the game failed (status %d, then %d, %zu frames logged)\n", first.status,
                run.status, frames.size());
    return 1;
  }
  std::vector<double> millis;
  const bench_game::SFrame* worst = &frames.front();
  for (const bench_game::SFrame& frame : frames) {
    millis.push_back(frame.Millis());
    if (frame.Millis() > worst->Millis()) worst = &frame;
  }
  std::printf("GameRun: %d frames of the sample park\n", kFrames);
  std::printf("  p50 %.3f ms  p99 %.3f ms\n", bench_game::Percentile(millis, 0.5),
              bench_game::Percentile(millis, 0.99));
  std::printf("  worst %.3f ms (frame %ld: update %.3f ms, draw %.3f ms)   aim: under %.1f ms  %s\n",
              worst->Millis(), worst->frame, double(worst->updateMicros) / 1000.0,
              double(worst->drawMicros) / 1000.0, kAimWorstMs,
              worst->Millis() < kAimWorstMs ? "met" : "MISSED");
  return 0;
}
