// Start-up cost of the resources: reading "catalog.dat" and preloading every ITX file of a data set,
// against only reading the same bytes through the file layer. The data directory is the first
// argument or $MENAGERIE_DATA (default build/data); without a catalogue there, a generated data set
// of the same shape is used. The "x_read" counter is the preload time over the bare read time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/file_utils.h"
#include "platform/common/posix_file_system.h"
#include "platform/platform.h"
#include "resources/itx_factory.h"
#include "resources/rsc_manager.h"

namespace {

namespace fs = std::filesystem;

std::string g_DataDir = "build/data";

struct SDataSet {
  std::string root;     // the package directory
  std::string scratch;  // save, cache and temporary directories, and a generated package
  int height = 0;
  std::vector<std::string> itxFiles;  // package paths of every ITX file the catalogue lists
  size_t bytes = 0;
};

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// 240 object folders of four ITX files each, shaped like the game's logic, drawable, animation and
// shop files.
void Generate(const std::string& root) {
  std::string catalog = "{\n";
  for (int i = 0; i < 240; ++i) {
    std::string folder = "objects/o" + std::to_string(i);
    catalog +=
        "  \"o" + std::to_string(i) +
        "\": { \"files\": [ {\"file\": \"logic\", \"type\": \"anl\"}, {\"file\": \"drawable\", \"type\": "
        "\"itx\"}, {\"file\": \"animation\", \"type\": \"san\"}, {\"file\": \"shopitem\", \"type\": "
        "\"shi\"}, {\"file\": \"shopicon\", \"type\": \"texture\"} ] },\n";
    std::string base = root + "/notc/1080/o" + std::to_string(i) + "/";
    WriteFile(base + "logic.anl", "CBenchRsc {\n  uid \"animals_o" + std::to_string(i) +
                                      "\"\n  priceweak 1200\n  pricestrong 0\n  size 2\n  pen 1\n"
                                      "  lock 1\n  popularity 40\n  sleeping TRUE\n}\n");
    WriteFile(base + "drawable.itx",
              "CBenchRsc { name drawable texture \"o\" offset {0.5, 0.25} zone {0, 0, 2, 2} }\n");
    std::string anim = "CBenchRsc\n{\n  texture \"o\"\n  slices {4, 4}\n  default \"Idle\"\n";
    for (int a = 0; a < 6; ++a)
      anim += "  anim { \"A" + std::to_string(a) + "\", {0, 1, 2, 3}, {250, 250, 250, 250} }\n";
    WriteFile(base + "animation.san", anim + "}\n");
    WriteFile(base + "shopitem.shi", "CBenchRsc { name shopitem category 1 order 3 promo 0 }\n");
  }
  catalog += "  \"files\": []\n}\n";
  WriteFile(root + "/catalog.dat", catalog);
}

// The ITX files of the catalogue, and the class names they start with registered as generic
// resources: the game's own classes are not needed to measure reading.
void Survey(SDataSet& set, const CRscManager& rsc) {
  std::set<std::string> classes;
  std::vector<const CFileCatalog::CCatalogEntry*> stack;
  if (rsc.GetCatalog() && rsc.GetCatalog()->GetRoot()) stack.push_back(rsc.GetCatalog()->GetRoot());
  while (!stack.empty()) {
    const CFileCatalog::CCatalogEntry* folder = stack.back();
    stack.pop_back();
    for (const auto& sub : folder->GetFolders()) stack.push_back(sub.get());
    for (const auto& file : folder->GetFiles()) {
      if (!rsc.IsITX(*file)) continue;
      std::string path = rsc.GetRscPath(*file);
      std::ifstream in(set.root + "/" + path, std::ios::binary);
      std::string word;
      if (!(in >> word)) continue;
      classes.insert(word);
      set.itxFiles.push_back(path);
      set.bytes += fs::file_size(set.root + "/" + path);
    }
  }
  for (const std::string& name : classes)
    Quorvane::CITXFactory::Register(name.c_str(), []() { return new Quorvane::CITXResource; });
}

class CBenchFiles {
 public:
  CBenchFiles() {
    char pattern[] = "/tmp/menagerie-bench-rsc-XXXXXX";
    m_Set.scratch = mkdtemp(pattern) ? pattern : "/tmp/menagerie-bench-rsc";
    m_Set.root = g_DataDir;
    if (!fs::exists(m_Set.root + "/catalog.dat")) {
      m_Set.root = m_Set.scratch + "/package";
      Generate(m_Set.root);
      static bool told = false;
      if (!told)
        std::fprintf(stderr, "no catalog.dat in %s: using a generated data set\n", g_DataDir.c_str());
      told = true;
    }
    m_Set.height = fs::exists(m_Set.root + "/notc/1080") ? 1080 : 480;
    m_Files = std::make_unique<platform::PosixFileSystem>(
        platform::PosixFileSystem::HomeLayout(m_Set.root, m_Set.scratch), "bench");
    platform::Platform services;
    services.files = m_Files.get();
    platform::SetPlatform(services);
    CRscManager rsc;
    rsc.Initialize(m_Set.height, "notc");
    Survey(m_Set, rsc);
    rsc.Shut();
  }
  ~CBenchFiles() {
    platform::SetPlatform({});
    std::error_code ec;
    fs::remove_all(m_Set.scratch, ec);
  }
  const SDataSet& Set() const { return m_Set; }

 private:
  SDataSet m_Set;
  std::unique_ptr<platform::PosixFileSystem> m_Files;
};

size_t ReadAll(const SDataSet& set) {
  size_t total = 0;
  std::vector<std::string> paths = set.itxFiles;
  paths.push_back(CRscManager::kCatalogPath);
  for (const std::string& path : paths) {
    Quorvane::MemoryFile* file = Quorvane::CFileUtils::Open(path.c_str(), "rb");
    if (!file) continue;
    total += Quorvane::CFileUtils::GetSize(file);
    Quorvane::CFileUtils::Close(file);
  }
  return total;
}

// Bytes are those of the ITX files, counted only where they are all read.
void Describe(benchmark::State& state, const SDataSet& set, bool readsItx) {
  state.counters["itx_files"] = static_cast<double>(set.itxFiles.size());
  if (readsItx) state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytes));
  state.SetLabel(set.root + " notc/" + std::to_string(set.height));
}

void BM_ReadSameBytes(benchmark::State& state) {
  CBenchFiles files;
  for (auto _ : state) benchmark::DoNotOptimize(ReadAll(files.Set()));
  Describe(state, files.Set(), true);
}
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond);

void BM_CatalogOnly(benchmark::State& state) {
  CBenchFiles files;
  for (auto _ : state) {
    CRscManager rsc;
    rsc.Initialize(files.Set().height, "notc");
    benchmark::DoNotOptimize(rsc.GetCatalog());
  }
  Describe(state, files.Set(), false);
}
BENCHMARK(BM_CatalogOnly)->Unit(benchmark::kMillisecond);

void BM_CatalogAndPreload(benchmark::State& state) {
  CBenchFiles files;
  // The bare read, timed over a few passes, to state the ratio beside the time.
  auto start = std::chrono::steady_clock::now();
  const int passes = 20;
  for (int i = 0; i < passes; ++i) benchmark::DoNotOptimize(ReadAll(files.Set()));
  double readSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / passes;

  double preloadSeconds = 0;
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    CRscManager rsc;
    rsc.Initialize(files.Set().height, "notc");
    rsc.Preload(nullptr, true);
    preloadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.PauseTiming();
    rsc.Shut();
    state.ResumeTiming();
  }
  Describe(state, files.Set(), true);
  if (readSeconds > 0 && state.iterations() > 0)
    state.counters["x_read"] = preloadSeconds / static_cast<double>(state.iterations()) / readSeconds;
}
BENCHMARK(BM_CatalogAndPreload)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (const char* env = std::getenv("MENAGERIE_DATA"); env && *env) g_DataDir = env;
  // A first argument that is not a benchmark flag names the data directory.
  if (argc > 1 && argv[1][0] != '-') {
    g_DataDir = argv[1];
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
