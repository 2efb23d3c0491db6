/*
 * Implements the engine's file operations on POSIX calls and std::filesystem. A static layout
 * function first decides the directories, then the constructor creates the writable ones and
 * records whether that worked. After that, each file operation passes its path through Resolve,
 * which maps relative paths into the package and answers an empty string for a refused one; the
 * operations report that as failure, zero or an empty result. For a durable replacement, a caller
 * writes a file with WriteAll, renames it into place and then calls SyncDirectory.
 */
#include "platform/common/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/regular_file.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// The XDG rules: a variable that is unset, empty or relative is ignored.
std::string XdgBase(const char* value, const char* home, const char* fallback) {
  if (value && value[0] == '/') return WithSlash(value);
  // Without a usable variable the base hangs off HOME, and without HOME off /tmp: with HOME as
  // /home/u and .cache as fallback the result is /home/u/.cache/.
  std::string base = (home && home[0]) ? home : "/tmp";
  return WithSlash(WithSlash(base) + fallback);
}

// Compares whole path components, so "a..b/c" passes, while "a/../b" is refused even though it
// would stay inside.
bool ClimbsOut(const std::string& relative) {
  for (const auto& part : fs::path(relative))
    if (part == "..") return true;
  return false;
}

}  // namespace

DirectoryLayout PosixFileSystem::HomeLayout(const std::string& packageDir, const std::string& homeDir) {
  std::string home = WithSlash(homeDir);
  return {WithSlash(packageDir), home + "save/", home + "cache/", home + "tmp/"};
}

DirectoryLayout PosixFileSystem::XdgLayout(const std::string& packageDir, const std::string& appName,
                                           const char* xdgDataHome, const char* xdgCacheHome,
                                           const char* home) {
  std::string save = XdgBase(xdgDataHome, home, ".local/share") + appName + "/";
  std::string cache = XdgBase(xdgCacheHome, home, ".cache") + appName + "/";
  return {WithSlash(packageDir), save, cache, cache + "tmp/"};
}

PosixFileSystem::PosixFileSystem(DirectoryLayout layout, std::string packageName, bool* ok)
    : m_layout(std::move(layout)), m_packageName(std::move(packageName)) {
  m_layout.package = WithSlash(m_layout.package);
  // The chain stops at the first directory that fails, so m_error describes that one.
  bool made =
      MakePrivateDir(m_layout.save) && MakePrivateDir(m_layout.cache) && MakePrivateDir(m_layout.temp);
  if (ok) *ok = made;
}

PosixFileSystem::PosixFileSystem(const std::string& packageDir, const std::string& homeDir,
                                 const std::string& packageName, bool* ok)
    : PosixFileSystem(homeDir.empty() ? XdgLayout(packageDir, packageName, getenv("XDG_DATA_HOME"),
                                                  getenv("XDG_CACHE_HOME"), getenv("HOME"))
                                      : HomeLayout(packageDir, homeDir),
                      packageName, ok) {}

bool PosixFileSystem::MakePrivateDir(const std::string& dir) {
  // Every missing directory on the way is made private too, as the XDG rules ask.
  std::string partial;
  // Each slash after the first character ends one directory to create, so "/a/b/" makes "/a" and
  // then "/a/b". The last directory is made only because dir ends with a slash; a layout passed to
  // the constructor must keep that ending.
  for (size_t at = dir.find('/', 1); at != std::string::npos; at = dir.find('/', at + 1)) {
    partial = dir.substr(0, at);
    // EEXIST does not prove that a directory is there, since a file may hold the name; the
    // is_directory test below decides.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) break;
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    m_error = "cannot create " + dir + ": " + std::strerror(errno);
    return false;
  }
  // Saves and downloads are the player's own, even in a directory that existed before.
  if (::chmod(dir.c_str(), 0700) != 0 || ::access(dir.c_str(), W_OK | X_OK) != 0) {
    m_error = "cannot write to " + dir + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::string PosixFileSystem::Resolve(const std::string& path) const {
  if (path.empty()) return "";
  if (path[0] == '/') return path;
  if (ClimbsOut(path)) return "";
  return m_layout.package + path;
}

bool PosixFileSystem::ReadAll(const std::string& path, std::vector<uint8_t>& out, uint64_t maxBytes) {
  // Cleared before the path is checked, so a refused path does not leave old bytes in the caller's
  // buffer.
  out.clear();
  std::string full = Resolve(path);
  return !full.empty() && ReadRegularFile(full, maxBytes, out);
}

bool PosixFileSystem::WriteAll(const std::string& path, const void* data, size_t size) {
  std::string full = Resolve(path);
  if (full.empty()) return false;
  FILE* f = std::fopen(full.c_str(), "wb");
  if (!f) return false;
  // An empty file skips fwrite, so data is not touched when size is 0.
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  // Synced before close: a save renamed into place right after must not be empty after a power loss.
  ok = std::fflush(f) == 0 && ok;
  // The call stands to the left of ok, so it runs even after an earlier failure; swapped, a failed
  // write would skip fclose and leak the file.
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

bool PosixFileSystem::Exists(const std::string& path) {
  std::string full = Resolve(path);
  std::error_code ec;
  return !full.empty() && fs::is_regular_file(full, ec);
}

bool PosixFileSystem::Occupied(const std::string& path) {
  std::string full = Resolve(path);
  std::error_code ec;
  // Looks at the entry itself without following a symbolic link, so a dangling link counts as
  // occupied although Exists answers false for it.
  return !full.empty() && fs::symlink_status(full, ec).type() != fs::file_type::not_found && !ec;
}

uint64_t PosixFileSystem::Size(const std::string& path) {
  std::string full = Resolve(path);
  if (full.empty()) return 0;
  std::error_code ec;
  uintmax_t size = fs::file_size(full, ec);
  // A failed query answers 0, which a caller cannot tell from an empty file.
  return ec ? 0 : size;
}

bool PosixFileSystem::Remove(const std::string& path) {
  std::string full = Resolve(path);
  if (full.empty()) return false;
  std::error_code ec;
  // fs::remove answers false without an error when nothing was there, so removing a missing file
  // counts as failure.
  return fs::remove(full, ec) && !ec;
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  std::string a = Resolve(from), b = Resolve(to);
  return !a.empty() && !b.empty() && std::rename(a.c_str(), b.c_str()) == 0;
}

bool PosixFileSystem::Link(const std::string& existing, const std::string& newPath) {
  std::string a = Resolve(existing), b = Resolve(newPath);
  if (a.empty() || b.empty()) return false;
  // Linked under a scratch name first, so the target is replaced in one rename.
  const std::string scratch = b + ".link";
  // link() does not overwrite, so a scratch name left by an interrupted run would make it fail.
  std::remove(scratch.c_str());
  if (::link(a.c_str(), scratch.c_str()) != 0) return false;
  if (std::rename(scratch.c_str(), b.c_str()) != 0) {
    std::remove(scratch.c_str());
    return false;
  }
  return true;
}

bool PosixFileSystem::MakeDirs(const std::string& path) {
  std::string full = Resolve(path);
  if (full.empty()) return false;
  std::error_code ec;
  // Its return value is false when the directory already exists, so success is judged by the error
  // code and the is_directory test instead.
  fs::create_directories(full, ec);
  return !ec && fs::is_directory(full, ec);
}

bool PosixFileSystem::SyncDirectory(const std::string& dir) {
  std::string full = Resolve(dir);
  if (full.empty()) return false;
  // O_DIRECTORY makes the open fail when the path names something other than a directory.
  const int fd = ::open(full.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a directory: there is nothing more to make durable.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return synced;
}

std::string PosixFileSystem::FullPath(const std::string& path) {
  // Exists accepts only regular files, so a directory gives an empty string here.
  return Exists(path) ? Resolve(path) : "";
}

}  // namespace platform
