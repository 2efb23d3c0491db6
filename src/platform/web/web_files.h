#pragma once
// The game's file system in a page: the desktop's POSIX one (the page mounts the save folder on the
// browser's IndexedDB), noting when the saves change so that the frame loop can copy them there.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

class WebFileSystem : public IFileSystem {
 public:
  explicit WebFileSystem(IFileSystem& inner) : m_inner(inner) {}

  // True once since the saves last changed.
  bool TakeChanged();

  bool ReadAll(const std::string& path, std::vector<uint8_t>& out, uint64_t maxBytes) override {
    return m_inner.ReadAll(path, out, maxBytes);
  }
  bool WriteAll(const std::string& path, const void* data, size_t size) override;
  bool Exists(const std::string& path) override { return m_inner.Exists(path); }
  uint64_t Size(const std::string& path) override { return m_inner.Size(path); }
  bool Remove(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Link(const std::string& existing, const std::string& newPath) override;
  bool MakeDirs(const std::string& path) override { return m_inner.MakeDirs(path); }
  bool SyncDirectory(const std::string& dir) override;
  std::string FullPath(const std::string& path) override { return m_inner.FullPath(path); }
  std::string PackageDir() override { return m_inner.PackageDir(); }
  std::string WritableDir() override { return m_inner.WritableDir(); }
  std::string CacheDir() override { return m_inner.CacheDir(); }
  std::string TempDir() override { return m_inner.TempDir(); }
  std::string PackageName() override { return m_inner.PackageName(); }

 private:
  bool Changed(bool done) {
    m_changed = m_changed || done;
    return done;
  }

  IFileSystem& m_inner;
  bool m_changed = false;
};

}  // namespace platform
