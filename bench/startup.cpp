// How long the game takes to show its title screen and to show the park (a saved sample park),
// whole runs of the game to its first frame, drawn to a screenshot (headless frames are otherwise
// not drawn), the median of five; and the park's peak memory.
// Aims: the park within 2 times the title's time, and under 80 MiB at its peak.
#include <cstdio>

#include "game_process.h"

int main() {
  constexpr int kRuns = 5;
  constexpr double kAimRatio = 2.0, kAimPeakMiB = 80.0;
  bench_game::CScratch scratch;
  const std::string home = scratch.Path("home");
  // The saved park the timed runs open.
  if (bench_game::RunGame({"--home", home, "--park", "--sample-park", "--frames", "60"}).status != 0) {
    std::printf("Startup: the game failed to make the sample park\n");
    return 1;
  }
  std::vector<double> title, park, peak;
  for (int i = 0; i < kRuns; ++i) {
    const bench_game::SRun menu = bench_game::RunGame({"--home", home, "--state", "mainmenu", "--frames", "1",
                                                       "--screenshot", "1:" + scratch.Path("title.png")});
    const bench_game::SRun map = bench_game::RunGame(
        {"--home", home, "--park", "--frames", "1", "--screenshot", "1:" + scratch.Path("park.png")});
    if (menu.status != 0 || map.status != 0) {
      std::printf("Startup: the game failed (status %d, %d)\n", menu.status, map.status);
      return 1;
    }
    title.push_back(menu.wallSeconds * 1000.0);
    park.push_back(map.wallSeconds * 1000.0);
    peak.push_back(map.peakMiB);
  }
  const double titleMs = bench_game::Percentile(title, 0.5), parkMs = bench_game::Percentile(park, 0.5);
  const double peakMiB = bench_game::Percentile(peak, 0.5), ratio = parkMs / titleMs;
  std::printf("Startup: median of %d runs to the first frame\n", kRuns);
  std::printf("  title screen %.1f ms, park %.1f ms\n", titleMs, parkMs);
  std::printf("  park / title %.2f   aim: within %.1f  %s\n", ratio, kAimRatio,
              ratio <= kAimRatio ? "met" : "MISSED");
  std::printf("  park peak memory %.1f MiB   aim: under %.0f MiB  %s\n", peakMiB, kAimPeakMiB,
              peakMiB < kAimPeakMiB ? "met" : "MISSED");
  return 0;
}
