#pragma once
// What every fuzz target shares: the fake engine of the tests with real files, made once per
// process, and inputs that stand for several files at once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/fake_platform.h"

namespace fuzz_support {

// Separates the files of one input; an input without it is a single file.
inline constexpr std::string_view kFileSeparator = "\n--next file--\n";

// The engine of every run of this process. Its directories are in memory (/dev/shm) unless
// MENAGERIE_TEST_TMP names another place: every run writes files.
testing_support::FakePlatform& Engine();

// The input cut at each kFileSeparator.
std::vector<std::string_view> SplitFiles(const uint8_t* data, size_t size);

// Writes the file (parents made), replacing what was there; no bytes remove it.
void PutFile(const std::string& path, std::optional<std::string_view> bytes);

// Removes everything inside the directory, keeping the directory.
void EmptyDirectory(const std::string& directory);

// Prints the line and stops the run, so that libFuzzer keeps the input as a finding.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace fuzz_support
