#include "platform/web/web_files.h"

#include <cstdio>

namespace platform {

bool WebFileSystem::TakeChanged() {
  const bool changed = m_changed;
  m_changed = false;
  return changed;
}

void WebFileSystem::NoteFolder(const std::string& path) {
  // "notc/1080/mainmenu/title.png" -> "notc/1080/mainmenu": the data set and the screen's folder.
  if (path.empty() || path[0] == '/') return;  // the saves and the cache, not the data set
  size_t end = 0;
  for (int depth = 0; depth < 3 && end != std::string::npos; ++depth) end = path.find('/', end ? end + 1 : 0);
  if (end == std::string::npos) return;
  const std::string folder = path.substr(0, end);
  if (m_foldersRead.insert(folder).second) std::fprintf(stderr, "[web] first read in %s/\n", folder.c_str());
}

bool WebFileSystem::ReadAll(const std::string& path, std::vector<uint8_t>& out, uint64_t maxBytes) {
  const bool read = m_inner.ReadAll(path, out, maxBytes);
  if (read) NoteFolder(path);
  return read;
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
