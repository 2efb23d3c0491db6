/*
 * Sends writes, removals, renames, links and directory syncs to the wrapped file system; a success
 * raises one shared flag. TakeChanged reads and lowers that flag, so several changes between two
 * looks are reported once, and failed calls not at all.
 */
#include "platform/web/web_files.h"

namespace platform {

bool WebFileSystem::TakeChanged() {
  const bool changed = m_changed;
  m_changed = false;
  return changed;
}

bool WebFileSystem::WriteAll(const std::string& path, const void* data, size_t size) {
  return Changed(m_inner.WriteAll(path, data, size));
}

bool WebFileSystem::Remove(const std::string& path) {
  return Changed(m_inner.Remove(path));
}

bool WebFileSystem::Rename(const std::string& from, const std::string& to) {
  return Changed(m_inner.Rename(from, to));
}

bool WebFileSystem::Link(const std::string& existing, const std::string& newPath) {
  return Changed(m_inner.Link(existing, newPath));
}

bool WebFileSystem::SyncDirectory(const std::string& dir) {
  return Changed(m_inner.SyncDirectory(dir));
}

}  // namespace platform
