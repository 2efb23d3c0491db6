#pragma once
// Shared helpers of the content compiler: failures that name their source, whole-file I/O, hashing.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace contentc {

namespace fs = std::filesystem;

// A content or I/O error; the message already names the file at fault.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const fs::path& file, const std::string& what);

std::string ReadText(const fs::path& file);
// Writes a new file (never through an existing link), creating the parent directories.
void WriteFile(const fs::path& file, const void* data, size_t size);
inline void WriteFile(const fs::path& file, const std::string& text) {
  WriteFile(file, text.data(), text.size());
}

// FNV-1a, 64 bits: keys of the up-to-date check.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull);
inline uint64_t Fnv1a(const std::string& text, uint64_t hash = 14695981039346656037ull) {
  return Fnv1a(text.data(), text.size(), hash);
}

bool EndsWith(const std::string& text, const std::string& tail);

}  // namespace contentc
