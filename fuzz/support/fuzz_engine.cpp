/*
 * Turns one fuzz input into files on disk and stops the process when a check fails. An input is
 * cut into views, each can be written as a file, and a directory can be emptied between runs. The
 * platform object is built on first use and shared by later calls.
 */
#include "support/fuzz_engine.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fuzz_support {

namespace fs = std::filesystem;

testing_support::FakePlatform& Engine() {
  static std::unique_ptr<testing_support::FakePlatform> engine = [] {
    // An empty variable counts as unset. The choice has to be in the environment before the
    // FakePlatform below is constructed.
    const char* chosen = std::getenv("MENAGERIE_TEST_TMP");
    std::error_code ec;
    if ((!chosen || !*chosen) && fs::is_directory("/dev/shm", ec))
      setenv("MENAGERIE_TEST_TMP", "/dev/shm", 1);
    return std::make_unique<testing_support::FakePlatform>();
  }();
  return *engine;
}

std::vector<std::string_view> SplitFiles(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> files;
  // N separators give N + 1 pieces, so empty input still yields one empty piece. The pieces are
  // views into data and die with it.
  size_t start = 0;
  for (size_t at = input.find(kFileSeparator); at != std::string_view::npos;
       at = input.find(kFileSeparator, start)) {
    files.push_back(input.substr(start, at - start));
    start = at + kFileSeparator.size();
  }
  files.push_back(input.substr(start));
  return files;
}

void PutFile(const std::string& path, std::optional<std::string_view> bytes) {
  std::error_code ec;
  // No value deletes the file, while an empty view creates a file of zero bytes.
  if (!bytes) {
    fs::remove(path, ec);
    return;
  }
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  // Also catches a parent directory that could not be made, since ec is not checked above.
  if (!out) Fail("cannot write %s: the fuzz run needs a writable temporary directory", path.c_str());
}

void EmptyDirectory(const std::string& directory) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, ec))
    fs::remove_all(entry.path(), ec);
}

void Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace fuzz_support
