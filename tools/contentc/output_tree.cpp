/*
 * Builds the package beside the old one and swaps it in at the end. The constructor clears the
 * staging directory and loads the last manifest into m_previous. A file then goes through Reuse
 * or, when that returns false, through Build; both note its key in m_next, which Commit writes out
 * as the next manifest.
 */
#include "output_tree.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace contentc {

OutputTree::OutputTree(const fs::path& root) : m_root(root), m_staging(root.string() + ".new") {
  std::error_code ec;
  fs::remove_all(m_staging, ec);  // left over by an interrupted run
  if (!fs::create_directories(m_staging, ec) && ec) Fail(m_staging, "cannot be created: " + ec.message());
  if (!fs::exists(m_root / kManifest)) return;
  std::istringstream manifest(ReadText(m_root / kManifest));
  // Extraction splits at whitespace, so a rel containing a space would put the later pairs out of
  // step.
  std::string key, rel;
  while (manifest >> key >> rel) m_previous[rel] = std::stoull(key, nullptr, 16);
}

OutputTree::~OutputTree() {
  if (m_committed) return;
  std::error_code ec;
  fs::remove_all(m_staging, ec);
}

bool OutputTree::Reuse(const std::string& rel, uint64_t key) {
  const auto it = m_previous.find(rel);
  if (it == m_previous.end() || it->second != key) return false;
  const fs::path from = m_root / rel;
  const fs::path to = m_staging / rel;
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return false;
  fs::create_directories(to.parent_path(), ec);
  // A link shares its data with the old tree, so a carried-over file must not be edited in place.
  // The copy is the fallback when linking fails.
  fs::create_hard_link(from, to, ec);
  if (ec) fs::copy_file(from, to, ec);
  if (ec) return false;
  m_next[rel] = key;
  return true;
}

fs::path OutputTree::Build(const std::string& rel, uint64_t key) {
  m_next[rel] = key;
  const fs::path target = m_staging / rel;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  return target;
}

void OutputTree::Commit() {
  std::string manifest;
  char key[32];
  for (const auto& [rel, value] : m_next) {
    snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(value));
    manifest += std::string(key) + " " + rel + "\n";
  }
  WriteFile(m_staging / kManifest, manifest);
  std::error_code ec;
  // The exchange needs both paths to exist, so a first run takes the plain rename below.
  if (fs::exists(m_root, ec)) {
    // Exchange both trees atomically, then drop the old one (now under the staging name).
    if (renameat2(AT_FDCWD, m_staging.c_str(), AT_FDCWD, m_root.c_str(), RENAME_EXCHANGE) != 0)
      Fail(m_root, std::string("cannot be replaced: ") + std::strerror(errno));
    fs::remove_all(m_staging, ec);
  } else {
    fs::create_directories(m_root.parent_path(), ec);
    fs::rename(m_staging, m_root, ec);
    if (ec) Fail(m_root, "cannot be created: " + ec.message());
  }
  m_committed = true;
}

}  // namespace contentc
