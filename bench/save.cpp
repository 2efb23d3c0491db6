// Saving and loading a 1 MiB save through the default files (temporary copy, read-back, backup,
// rename), on real files in a scratch directory.
#include "base/save.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/chunk_fast_parser.h"
#include "platform/platform.h"
#include "scratch_files.h"

namespace {

using bench_support::ScratchFiles;

// Sixteen 64 KiB chunks.
void Fill(Quorvane::CSave& save) {
  for (int i = 0; i < 16; ++i) {
    // The names run from "chunk0" to "chunk15". The temporary string behind c_str() lives until
    // the constructor has returned.
    Quorvane::CChunkFastParser chunk(("chunk" + std::to_string(i)).c_str());
    // 16384 values of four bytes make 64 KiB. The product wraps modulo 2^32, and as the multiplier
    // is odd no value repeats within a chunk.
    for (uint32_t k = 0; k < 16384; ++k) chunk.U32(k * 2654435761u);
    save.AddChunk(chunk.GetChunk(), true);
  }
}

void BM_SaveToDisk(benchmark::State& state) {
  // Declared before the save, so the scratch files are in place first and removed last.
  ScratchFiles files;
  Quorvane::CSave save(false, 3);
  Fill(save);
  for (auto _ : state) benchmark::DoNotOptimize(save.SaveToDisk(nullptr, false, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * save.GetDataSize()));
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond);

void BM_LoadFromDisk(benchmark::State& state) {
  ScratchFiles files;
  Quorvane::CSave save(false, 3);
  Fill(save);
  // Written once outside the timed loop, to give the loads below a file to read.
  save.SaveToDisk(nullptr, false, true);
  Quorvane::CSave loaded(false, 3);
  for (auto _ : state) benchmark::DoNotOptimize(loaded.LoadFromDisk(nullptr));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * loaded.GetDataSize()));
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
