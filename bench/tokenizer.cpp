// Reading a configuration script of 1 and 4 MB: one long token (the worst case, a quoted value
// or a damaged file) and ordinary short lines. The time per byte must not grow with the size.
#include "base/tokenizer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string LongToken(size_t bytes) {
  return "version * { gameConfigString(key, \"" + std::string(bytes, 'x') + "\") }";
}

std::string ShortLines(size_t bytes) {
  std::string text = "version * {\n";
  while (text.size() < bytes) text += "  gameConfig(enable_feature, 1) ; a comment\n";
  return text + "}\n";
}

size_t CountTokens(const std::string& text) {
  Quorvane::CTokenizer tokens(text.c_str());
  size_t count = 0;
  while (tokens.GetToken()) ++count;
  return count;
}

void BM_TokenizeLongToken(benchmark::State& state) {
  const std::string text = LongToken(static_cast<size_t>(state.range(0)) << 20);
  for (auto _ : state) benchmark::DoNotOptimize(CountTokens(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TokenizeLongToken)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_TokenizeShortLines(benchmark::State& state) {
  const std::string text = ShortLines(static_cast<size_t>(state.range(0)) << 20);
  for (auto _ : state) benchmark::DoNotOptimize(CountTokens(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TokenizeShortLines)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
