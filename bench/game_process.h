#pragma once
// The real game run as a child process, headless and fixed-step, for the benchmarks that measure
// whole runs: its wall time, its peak memory and the per-frame times it wrote with --frame-times.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench_game {

struct SRun {
  int status = -1;
  double wallSeconds = 0;
  double peakMiB = 0;
};

struct SFrame {
  long frame = 0, updateMicros = 0, drawMicros = 0;
  double Millis() const { return double(updateMicros + drawMicros) / 1000.0; }
};

// A fresh scratch folder under /tmp, removed with the object.
class CScratch {
 public:
  CScratch() {
    char pattern[] = "/tmp/menagerie-run-XXXXXX";
    m_Root = mkdtemp(pattern) ? pattern : "/tmp/menagerie-run";
  }
  ~CScratch() {
    std::error_code ec;
    std::filesystem::remove_all(m_Root, ec);
  }
  CScratch(const CScratch&) = delete;
  CScratch& operator=(const CScratch&) = delete;
  std::string Path(const std::string& name) const { return m_Root + "/" + name; }

 private:
  std::string m_Root;
};

// Runs the game built beside this benchmark with the given arguments after the repeatable ones;
// its output goes to /dev/null.
inline SRun RunGame(std::vector<std::string> args) {
  std::vector<std::string> words = {MENAGERIE_GAME, "--headless",  "--fixed-step", "--seed", "1",
                                    "--data",       MENAGERIE_DATA};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  SRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    }
  }
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

inline std::vector<SFrame> ReadFrameTimes(const std::string& path) {
  std::vector<SFrame> frames;
  std::ifstream in(path);
  SFrame frame;
  while (in >> frame.frame >> frame.updateMicros >> frame.drawMicros) frames.push_back(frame);
  return frames;
}

// The value below which the given share of the sorted values lie.
inline double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

}  // namespace bench_game
