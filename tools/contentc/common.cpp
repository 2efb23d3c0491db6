/*
 * Holds the tool's shared helpers for files, hashing and strings; file errors end in Fail, which
 * throws with the path in front of the message.
 */
#include "common.h"

#include <fstream>
#include <iterator>

namespace contentc {

void Fail(const fs::path& file, const std::string& what) {
  throw Failure(file.string() + ": " + what);
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "cannot be read");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail(file, "cannot be read");
  return text;
}

void WriteFile(const fs::path& file, const void* data, size_t size) {
  // Errors collected here are not looked at; a folder that could not be made shows up as a failed
  // write below.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::remove(file, ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  // Tested after close, which flushes, so a late write error is caught too.
  if (!out) Fail(file, "cannot be written");
}

// The caller passes the starting hash, so a result can be fed back in to continue over further
// data.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test comes first, as the subtraction would wrap for a longer tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace contentc
