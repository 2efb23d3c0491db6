#pragma once
// Whole-file access to the package (relative paths) and to absolute paths.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  // The most bytes a whole-file read takes unless its kind allows less (the save's own limit).
  static constexpr uint64_t kMaxReadBytes = 64u << 20;

  // Relative paths are looked up in the package directory; absolute paths are used as they are.
  // Only a regular file of at most maxBytes bytes is read; anything else answers false.
  virtual bool ReadAll(const std::string& path, std::vector<uint8_t>& out, uint64_t maxBytes) = 0;
  bool ReadAll(const std::string& path, std::vector<uint8_t>& out) {
    return ReadAll(path, out, kMaxReadBytes);
  }
  // Replaces the file: write, flush, fsync, close. Parent directories must exist.
  virtual bool WriteAll(const std::string& path, const void* data, size_t size) = 0;
  // A regular file under that name.
  virtual bool Exists(const std::string& path) = 0;
  // Anything under that name: a file of any kind, a directory, a dangling link.
  virtual bool Occupied(const std::string& path) { return Exists(path); }
  virtual uint64_t Size(const std::string& path) = 0;  // 0 when missing
  virtual bool Remove(const std::string& path) = 0;
  // Atomic replace of the target (POSIX rename).
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // A second name for an existing file (a hard link), replacing the target atomically; false where
  // the file system cannot link, and the caller copies instead.
  virtual bool Link(const std::string& existing, const std::string& newPath) = 0;
  virtual bool MakeDirs(const std::string& path) = 0;
  // Makes the directory's entries durable (a rename into it survives a power cut), as fsync does
  // for a file's bytes; true where the file system cannot sync a directory.
  virtual bool SyncDirectory(const std::string& dir) = 0;
  // Absolute path of an existing file; "" when not found.
  virtual std::string FullPath(const std::string& path) = 0;
  // Each ends with "/".
  virtual std::string PackageDir() = 0;
  virtual std::string WritableDir() = 0;
  virtual std::string CacheDir() = 0;
  virtual std::string TempDir() = 0;
  virtual std::string PackageName() = 0;
};

}  // namespace platform
