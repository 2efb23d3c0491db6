#pragma once
// Files on a POSIX system: a package directory plus the save, cache and temporary directories,
// laid out by the XDG base directories or under one home directory (--home, tests).
#include <string>

#include "platform/files.h"

namespace platform {

struct DirectoryLayout {
  std::string package;  // each ends with "/"
  std::string save;
  std::string cache;
  std::string temp;
};

class PosixFileSystem : public IFileSystem {
 public:
  // DIR/save/, DIR/cache/, DIR/tmp/.
  static DirectoryLayout HomeLayout(const std::string& packageDir, const std::string& homeDir);
  // $XDG_DATA_HOME/<app>/, $XDG_CACHE_HOME/<app>/, $XDG_CACHE_HOME/<app>/tmp/; unset, empty or
  // relative variables fall back to $HOME/.local/share and $HOME/.cache. Null arguments are unset.
  static DirectoryLayout XdgLayout(const std::string& packageDir, const std::string& appName,
                                   const char* xdgDataHome, const char* xdgCacheHome, const char* home);

  // Creates the save, cache and temporary directories (mode 0700). ok tells whether they exist
  // and are writable; Error() then says why not in one line.
  PosixFileSystem(DirectoryLayout layout, std::string packageName, bool* ok = nullptr);
  // The layout of a run: homeDir when not empty, else the XDG directories of the environment.
  PosixFileSystem(const std::string& packageDir, const std::string& homeDir, const std::string& packageName,
                  bool* ok = nullptr);

  const std::string& Error() const { return m_error; }
  // Absolute paths stay as they are; relative ones are in the package ("" when they climb out with "..").
  std::string Resolve(const std::string& path) const;

  using IFileSystem::ReadAll;
  bool ReadAll(const std::string& path, std::vector<uint8_t>& out, uint64_t maxBytes) override;
  bool WriteAll(const std::string& path, const void* data, size_t size) override;
  bool Exists(const std::string& path) override;
  bool Occupied(const std::string& path) override;
  uint64_t Size(const std::string& path) override;
  bool Remove(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Link(const std::string& existing, const std::string& newPath) override;
  bool MakeDirs(const std::string& path) override;
  bool SyncDirectory(const std::string& dir) override;
  std::string FullPath(const std::string& path) override;
  std::string PackageDir() override { return m_layout.package; }
  std::string WritableDir() override { return m_layout.save; }
  std::string CacheDir() override { return m_layout.cache; }
  std::string TempDir() override { return m_layout.temp; }
  std::string PackageName() override { return m_packageName; }

 private:
  bool MakePrivateDir(const std::string& dir);

  DirectoryLayout m_layout;
  std::string m_packageName;
  std::string m_error;
};

}  // namespace platform
