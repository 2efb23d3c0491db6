#pragma once
// A file system in front of the installed one, for the tests of writers that must survive a bad
// disk: it journals every change it passes on and can fail writes the way a full disk does.
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"

namespace testing_support {

class FaultyFiles : public platform::IFileSystem {
 public:
  // Installs itself as the platform's files until destroyed.
  FaultyFiles() : m_inner(*platform::P().files) { platform::P().files = this; }
  ~FaultyFiles() override { platform::P().files = &m_inner; }
  FaultyFiles(const FaultyFiles&) = delete;
  FaultyFiles& operator=(const FaultyFiles&) = delete;

  // Writes to paths ending so fail as on a full disk: the file is left empty. "" writes again.
  void FailWritesEndingWith(std::string suffix) { m_failSuffix = std::move(suffix); }
  // "write P", "remove P", "rename A B", "link A B", "sync D", in order (real paths).
  const std::vector<std::string>& Journal() const { return m_journal; }

  // Reads of paths ending so fail as on a bad disk. "" reads again.
  void FailReadsEndingWith(std::string suffix) { m_failReadSuffix = std::move(suffix); }

  using platform::IFileSystem::ReadAll;
  bool ReadAll(const std::string& path, std::vector<uint8_t>& out, uint64_t maxBytes) override {
    if (EndsWith(path, m_failReadSuffix)) {
      out.clear();
      return false;
    }
    return m_inner.ReadAll(path, out, maxBytes);
  }
  bool WriteAll(const std::string& path, const void* data, size_t size) override {
    m_journal.push_back("write " + path);
    if (EndsWith(path, m_failSuffix)) {
      m_inner.WriteAll(path, "", 0);
      return false;
    }
    return m_inner.WriteAll(path, data, size);
  }
  bool Exists(const std::string& path) override { return m_inner.Exists(path); }
  bool Occupied(const std::string& path) override { return m_inner.Occupied(path); }
  uint64_t Size(const std::string& path) override { return m_inner.Size(path); }
  bool Remove(const std::string& path) override {
    m_journal.push_back("remove " + path);
    return m_inner.Remove(path);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    m_journal.push_back("rename " + from + " " + to);
    return m_inner.Rename(from, to);
  }
  bool Link(const std::string& existing, const std::string& newPath) override {
    m_journal.push_back("link " + existing + " " + newPath);
    return m_inner.Link(existing, newPath);
  }
  bool MakeDirs(const std::string& path) override { return m_inner.MakeDirs(path); }
  bool SyncDirectory(const std::string& dir) override {
    m_journal.push_back("sync " + dir);
    return m_inner.SyncDirectory(dir);
  }
  std::string FullPath(const std::string& path) override { return m_inner.FullPath(path); }
  std::string PackageDir() override { return m_inner.PackageDir(); }
  std::string WritableDir() override { return m_inner.WritableDir(); }
  std::string CacheDir() override { return m_inner.CacheDir(); }
  std::string TempDir() override { return m_inner.TempDir(); }
  std::string PackageName() override { return m_inner.PackageName(); }

 private:
  static bool EndsWith(const std::string& path, const std::string& suffix) {
    return !suffix.empty() && path.size() >= suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
  }

  platform::IFileSystem& m_inner;
  std::string m_failSuffix;
  std::string m_failReadSuffix;
  std::vector<std::string> m_journal;
};

}  // namespace testing_support
