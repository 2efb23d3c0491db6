// The longest path queries the park can ask: corner to corner on an open 255 x 255 grid and end to
// end through a 255 x 255 serpentine maze. Aim: every query under 1 ms ("aim_us"), and within 1.5
// times a plain breadth-first search over the same grid ("x_plain"). Against the search as first
// written (passes over the whole queue, a linear duplicate scan per push), which is only bearable
// on a 42 x 42 grid, the "x_ours" counter is its time over ours on the same 42 x 42 query.
#include "map/path_finder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <vector>

#include "map/grid.h"
#include "platform/platform.h"

// The search as first written, shared with the tests.
#include "../tests/support/written_path_finder.h"

namespace {

const std::vector<CGrid::Type> kFreeAndRoads = {CGrid::TILE_FREE, CGrid::TILE_ROAD};

using testing_support::CWrittenPathFinder;

// A grid of side n with its longest query: open (corner to corner) or a serpentine maze of roads
// (walls on odd rows, each with one gap at alternating ends; start to the end of the last row).
struct SQuery {
  CGrid grid;
  CGridElement* from = nullptr;
  CGridElement* to = nullptr;
  size_t length = 0;  // tiles on the path

  SQuery(int n, bool maze) {
    grid.Initialize(static_cast<uint8_t>(n), static_cast<uint8_t>(n));
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) grid.GetElementAt(x, y)->m_Type = CGrid::TILE_ROAD;
    }
    int lastRow = n - 1;
    if (maze) {
      for (int y = 1; y < n; y += 2) {
        int gap = (y / 2) % 2 == 0 ? n - 1 : 0;
        for (int x = 0; x < n; ++x) {
          if (x != gap) grid.GetElementAt(x, y)->m_Type = CGrid::TILE_BUILDING;
        }
      }
      lastRow = (n - 1) % 2 == 0 ? n - 1 : n - 2;
    }
    int lastX = !maze || (lastRow / 2) % 2 == 0 ? n - 1 : 0;
    from = grid.GetElementAt(0, 0);
    to = grid.GetElementAt(lastX, lastRow);
  }
};

template <class TFinder>
void Run(benchmark::State& state, TFinder& finder, SQuery& query, bool randomise) {
  std::list<CGridElement*> path;
  for (auto _ : state) {
    bool found = finder.FindPath(query.from, query.to, &path, kFreeAndRoads, randomise);
    benchmark::DoNotOptimize(found);
  }
  state.counters["path_tiles"] = static_cast<double>(path.size());
}

// The textbook search the aim is measured against: distances from the destination over a flat
// array, stopped at the origin, then the path walked back down the distances.
size_t PlainBreadthFirst(SQuery& query, std::vector<int>& distance, std::vector<int>& queue,
                         std::list<CGridElement*>& path) {
  const int w = query.grid.GetWidth(), h = query.grid.GetHeight();
  std::fill(distance.begin(), distance.end(), -1);
  auto walkable = [&](int x, int y) {
    const CGridElement* tile = query.grid.GetElementAt(x, y);
    return tile->m_Unlocked && (tile->m_Type == CGrid::TILE_FREE || tile->m_Type == CGrid::TILE_ROAD);
  };
  const int goal = query.from->m_Y * w + query.from->m_X;
  size_t head = 0, tail = 0;
  queue[tail++] = query.to->m_Y * w + query.to->m_X;
  distance[queue[0]] = 0;
  while (head < tail && distance[goal] < 0) {
    const int at = queue[head++], x = at % w, y = at / w;
    const int next[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
    for (const auto& n : next) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
      const int index = n[1] * w + n[0];
      if (distance[index] >= 0 || !walkable(n[0], n[1])) continue;
      distance[index] = distance[at] + 1;
      queue[tail++] = index;
    }
  }
  path.clear();
  for (int at = goal; at >= 0 && distance[at] >= 0;) {
    path.push_back(query.grid.GetElementAt(at % w, at / w));
    if (distance[at] == 0) break;
    const int x = at % w, y = at / w;
    const int next[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
    for (const auto& n : next) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
      const int index = n[1] * w + n[0];
      if (distance[index] == distance[at] - 1) {
        at = index;
        break;
      }
    }
  }
  return path.size();
}

void BM_Ours(benchmark::State& state) {
  SQuery query(static_cast<int>(state.range(0)), state.range(1) != 0);
  CPathFinder finder(&query.grid);
  Run(state, finder, query, state.range(2) != 0);

  // Ours and the plain search on the same query, timed alike outside the benchmark loop.
  const size_t tiles = size_t{query.grid.GetWidth()} * query.grid.GetHeight();
  std::vector<int> distance(tiles), queue(tiles);
  std::list<CGridElement*> path;
  const int repeats = 50;
  auto seconds = [repeats](auto&& search) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) search();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
  };
  const bool randomise = state.range(2) != 0;
  const double ours =
      seconds([&] { finder.FindPath(query.from, query.to, &path, kFreeAndRoads, randomise); });
  const double plain =
      seconds([&] { benchmark::DoNotOptimize(PlainBreadthFirst(query, distance, queue, path)); });
  state.counters["plain_us"] = plain * 1e6;
  state.counters["x_plain"] = ours / plain;
  state.counters["aim_us"] = 1000;
}
BENCHMARK(BM_Ours)
    ->ArgNames({"side", "maze", "random"})
    ->ArgsProduct({{255, 42}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_Written(benchmark::State& state) {
  SQuery query(static_cast<int>(state.range(0)), state.range(1) != 0);
  CWrittenPathFinder written(&query.grid);
  Run(state, written, query, false);

  CPathFinder ours(&query.grid);
  std::list<CGridElement*> path;
  const int repeats = 200;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) ours.FindPath(query.from, query.to, &path, kFreeAndRoads, false);
  double oursSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
  // The written search's time per query, from a second timed run outside the benchmark loop.
  start = std::chrono::steady_clock::now();
  written.FindPath(query.from, query.to, &path, kFreeAndRoads, false);
  double writtenSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["ours_us"] = oursSeconds * 1e6;
  state.counters["x_ours"] = writtenSeconds / oursSeconds;
}
BENCHMARK(BM_Written)
    ->ArgNames({"side", "maze"})
    ->ArgsProduct({{42}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  platform::SharedRandom random(1);
  platform::Platform services;
  services.random = &random;
  platform::SetPlatform(services);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
