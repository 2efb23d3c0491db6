#include "base/file_utils.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"

namespace Quorvane {

std::list<std::unique_ptr<MemoryFile>> CFileUtils::m_Files;

namespace {

platform::IFileSystem* Files() {
  return platform::P().files;
}

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// True when a part of the path between slashes is "..": "ram://../x" would leave the save folder.
bool ClimbsOut(const std::string& path) {
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// Grows ahead of a write so that a file written piece by piece is not copied at every piece.
void GrowFor(std::vector<uint8_t>& data, size_t end) {
  if (end < data.capacity()) return;
  data.reserve(end / 128 * 128 + 256);
}

}  // namespace

std::string CFileUtils::GetPlatformTempDirectory() {
  return Files() ? WithSlash(Files()->TempDir()) : "";
}
std::string CFileUtils::GetPlatformSaveDirectory() {
  return Files() ? WithSlash(Files()->WritableDir()) : "";
}
std::string CFileUtils::GetPlatformCacheDirectory() {
  return Files() ? WithSlash(Files()->CacheDir()) : "";
}

void CFileUtils::Init() {
  std::string save = GetPlatformSaveDirectory(), cache = GetPlatformCacheDirectory();
  std::string temp = GetPlatformTempDirectory();
  if (platform::ISystemUI* ui = platform::P().ui) {
    ui->Log("SavePath=%s", save.c_str());
    ui->Log("CachePath=%s", cache.c_str());
    ui->Log("TempPath=%s", temp.c_str());
  }
  if (!Files()) return;
  if (!save.empty()) Files()->MakeDirs(save);
  if (!cache.empty()) Files()->MakeDirs(cache);
}

std::string CFileUtils::GetPlatformPath(const char* path) {
  if (!path) return "";
  std::string p = path;
  if (ClimbsOut(p)) return "";
  struct {
    const char* prefix;
    std::string (*dir)();
  } static const kPrefixes[] = {
      {kRomPrefix, [] { return std::string(); }},
      {kTmpPrefix, GetPlatformTempDirectory},
      {kRamPrefix, GetPlatformSaveDirectory},
      {kCachePrefix, GetPlatformCacheDirectory},
  };
  // Every occurrence is replaced, in this order; names built from outside text are cleaned of
  // "/", ":" and ".." where they are made, so they can never hold a prefix.
  for (const auto& entry : kPrefixes) {
    const size_t length = std::strlen(entry.prefix);
    for (size_t at = p.find(entry.prefix); at != std::string::npos; at = p.find(entry.prefix, at)) {
      const std::string dir = entry.dir();
      p.replace(at, length, dir);
      at += dir.size();
    }
  }
  return p;
}

MemoryFile* CFileUtils::Open(const char* path, const char* mode, uint64_t maxBytes) {
  if (!path || !mode || !Files()) return nullptr;
  const bool hasW = std::strchr(mode, 'w') != nullptr;
  const bool hasA = std::strchr(mode, 'a') != nullptr;
  const bool readable = std::strchr(mode, 'r') != nullptr || hasA || !hasW;
  const bool writable = hasW || hasA;

  // Only the same access is shared: a reader must never be handed a writer's buffer, nor the reverse.
  for (auto& open : m_Files) {
    if (open->m_Path == path && open->m_Readable == readable && open->m_Writable == writable &&
        open->m_Append == hasA) {
      ++open->m_Holders;
      return open.get();
    }
  }

  auto file = std::make_unique<MemoryFile>();
  file->m_Path = path;
  file->m_PlatformPath = GetPlatformPath(path);
  if (file->m_PlatformPath.empty()) return nullptr;
  file->m_Readable = readable;
  file->m_Writable = writable;
  file->m_Append = hasA;
  file->m_Binary = std::strchr(mode, 'b') != nullptr || std::strchr(mode, 't') == nullptr;

  if (readable && Files()->Exists(file->m_PlatformPath)) {
    if (Files()->Size(file->m_PlatformPath) > maxBytes) {
      if (platform::ISystemUI* ui = platform::P().ui)
        ui->Log("File: %s is larger than %llu bytes: not read", path,
                static_cast<unsigned long long>(maxBytes));
      return nullptr;
    }
    // A file that is there but cannot be read must not be replaced by what little is written next.
    if (!Files()->ReadAll(file->m_PlatformPath, file->m_Data, maxBytes)) return nullptr;
    if (writable) GrowFor(file->m_Data, file->m_Data.size());
    if (hasA) file->m_Position = file->m_Data.size();
  } else if (!writable) {
    return nullptr;
  }
  m_Files.push_back(std::move(file));
  return m_Files.back().get();
}

size_t CFileUtils::Read(void* buffer, size_t count, MemoryFile* file) {
  if (!buffer || !file || file->m_Position >= file->m_Data.size()) return 0;
  size_t n = std::min(count, file->m_Data.size() - file->m_Position);
  std::memcpy(buffer, file->m_Data.data() + file->m_Position, n);
  file->m_Position += n;
  return n;
}

size_t CFileUtils::Write(const void* bytes, size_t count, MemoryFile* file) {
  if (!bytes || !file || count == 0 || !file->m_Writable) return 0;
  size_t end = file->m_Position + count;
  GrowFor(file->m_Data, end);
  // A write before the end overwrites; only one past it lengthens the file.
  if (end > file->m_Data.size()) file->m_Data.resize(end);
  std::memcpy(file->m_Data.data() + file->m_Position, bytes, count);
  file->m_Position = end;
  return count;
}

size_t CFileUtils::GetSize(const MemoryFile* file) {
  return file ? file->m_Data.size() : 0;
}

uint64_t CFileUtils::GetSize(const char* path) {
  return path && Files() ? Files()->Size(GetPlatformPath(path)) : 0;
}

bool CFileUtils::Flush(const MemoryFile& file) {
  if (!file.m_Writable || file.m_Data.empty()) return true;  // nothing written: the disk keeps its file
  return Files() && Files()->WriteAll(file.m_PlatformPath, file.m_Data.data(), file.m_Data.size());
}

void CFileUtils::Free(MemoryFile* file) {
  m_Files.remove_if([file](const std::unique_ptr<MemoryFile>& open) { return open.get() == file; });
}

bool CFileUtils::Close(MemoryFile* file) {
  auto it = std::find_if(m_Files.begin(), m_Files.end(),
                         [file](const std::unique_ptr<MemoryFile>& open) { return open.get() == file; });
  if (!file || it == m_Files.end()) return false;
  if (--file->m_Holders > 0) return true;
  bool written = Flush(*file);
  Free(file);
  return written;
}

void CFileUtils::Shut() {
  while (!m_Files.empty()) {
    Flush(*m_Files.front());
    m_Files.pop_front();
  }
}

bool CFileUtils::Exists(const char* path) {
  return path && Files() && Files()->Exists(GetPlatformPath(path));
}
bool CFileUtils::Delete(const char* path) {
  return path && Files() && Files()->Remove(GetPlatformPath(path));
}
bool CFileUtils::MakeDirs(const char* path) {
  return path && Files() && Files()->MakeDirs(GetPlatformPath(path));
}
bool CFileUtils::Rename(const char* from, const char* to) {
  return from && to && Files() && Files()->Rename(GetPlatformPath(from), GetPlatformPath(to));
}

bool CFileUtils::Link(const char* existing, const char* newPath) {
  return existing && newPath && Files() && Files()->Link(GetPlatformPath(existing), GetPlatformPath(newPath));
}

bool CFileUtils::CopyFile(const char* destination, const char* source) {
  if (!destination || !source || !Files()) return false;
  const std::string to = GetPlatformPath(destination), from = GetPlatformPath(source);
  if (to == from) return false;
  // Copies are of saves, so they take the largest read any kind allows.
  MemoryFile* in = Open(source, "rb", platform::IFileSystem::kMaxReadBytes);
  if (!in) return false;
  std::vector<uint8_t> bytes = in->m_Data;
  Close(in);
  // An empty source still gives an empty copy (a memory file with nothing written is never written).
  return Files()->WriteAll(to, bytes.data(), bytes.size());
}

}  // namespace Quorvane
