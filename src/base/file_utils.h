#pragma once
// The game's only way to files: virtual path prefixes mapped to real directories, and whole-file
// memory buffers read in one piece when opened and written in one piece when closed.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Quorvane {

// One open file. Holders that open the same path with the same access share it: the count of
// holders keeps it alive until the last Close.
struct MemoryFile {
  std::string m_Path;           // as given, to recognise a file already open
  std::string m_PlatformPath;   // where it lives on disk
  std::vector<uint8_t> m_Data;  // size() is the length
  size_t m_Position = 0;
  bool m_Readable = false;
  bool m_Writable = false;
  bool m_Binary = true;  // recorded only: bytes are never translated
  bool m_Append = false;
  int m_Holders = 1;
};

class CFileUtils {
 public:
  static constexpr const char* kRomPrefix = "rom://";
  static constexpr const char* kTmpPrefix = "tmp://";
  static constexpr const char* kRamPrefix = "ram://";
  static constexpr const char* kCachePrefix = "cache://";

  // Logs the three directories and creates the save and cache directories.
  static void Init();
  // Closes (and so writes) every open file, in opening order.
  static void Shut();

  // The most bytes Open reads, by kind: room to spare over the largest real file, and little enough
  // that a damaged or hostile file cannot take the memory. Saves have their own limit.
  static constexpr uint64_t kMaxDataBytes = 16u << 20;   // catalogue, ITX, layouts, texture notes
  static constexpr uint64_t kMaxConfigBytes = 1u << 20;  // config.dat, customize.dat

  // A memory file, or null: null arguments; a path that climbs out of its folder with ".."; a
  // missing file that is not opened for writing; an existing file that cannot be read whole (larger
  // than maxBytes, not a regular file), which is never replaced by an empty one.
  static MemoryFile* Open(const char* path, const char* mode, uint64_t maxBytes = kMaxDataBytes);
  // The last holder's Close writes a writable file holding bytes (replacing the file on disk) and
  // frees it. Answers whether that write succeeded (true when nothing had to be written).
  static bool Close(MemoryFile* file);
  static size_t Read(void* buffer, size_t count, MemoryFile* file);
  static size_t Write(const void* bytes, size_t count, MemoryFile* file);
  static size_t GetSize(const MemoryFile* file);
  static uint64_t GetSize(const char* path);

  static bool Exists(const char* path);
  static bool Delete(const char* path);
  static bool Rename(const char* from, const char* to);
  // A second name for the same file; false where links are not possible.
  static bool Link(const char* existing, const char* newPath);
  static bool MakeDirs(const char* path);
  // True only when every byte reached the destination; identical paths are refused.
  static bool CopyFile(const char* destination, const char* source);

  // Every occurrence of each prefix is replaced by its directory. A path holding a ".." part is
  // refused whatever its prefix, and gives "", which every file operation fails on.
  static std::string GetPlatformPath(const char* path);
  // Each ends with "/"; empty when no file system is installed.
  static std::string GetPlatformTempDirectory();
  static std::string GetPlatformSaveDirectory();
  static std::string GetPlatformCacheDirectory();

  static size_t OpenCount() { return m_Files.size(); }

 private:
  static void Free(MemoryFile* file);
  static bool Flush(const MemoryFile& file);

  static std::list<std::unique_ptr<MemoryFile>> m_Files;  // in opening order
};

}  // namespace Quorvane
