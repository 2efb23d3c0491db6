/*
 * Walks the content tree and gives each file a kind by its path alone. ScanSources drops hidden
 * entries, checks the characters of the path, then has KindOf choose the kind; a file that fits no
 * rule ends the scan with an error. The result is sorted by rel, so it does not depend on
 * directory order.
 */
#include "sources.h"

#include <algorithm>

#include "catalog.h"

namespace contentc {

namespace {

// Looks at every component, so .git/config is hidden as well as a/.b. The path is relative, so a
// dot in the root's own path does not count.
bool Hidden(const fs::path& rel) {
  for (const auto& part : rel)
    if (!part.empty() && part.string()[0] == '.') return true;
  return false;
}

// "text/default_NNN.itx", one table per language.
bool IsTextTable(const std::string& rel) {
  const std::string prefix = "text/default_", suffix = ".itx";
  // The length test (13 + 3 + 4 characters) comes first, so the digit loop stays within the
  // string.
  if (rel.size() != prefix.size() + 3 + suffix.size() || rel.rfind(prefix, 0) != 0 || !EndsWith(rel, suffix))
    return false;
  for (size_t i = prefix.size(); i < prefix.size() + 3; ++i)
    if (rel[i] < '0' || rel[i] > '9') return false;
  return true;
}

SourceKind KindOf(const std::string& rel, const fs::path& file) {
  if (rel == "customize.dat") return SourceKind::kCustomize;
  // Must come before the .svg test, which matches these files too.
  if (EndsWith(rel, ".parts.svg")) return SourceKind::kRigParts;
  if (EndsWith(rel, ".svg")) return SourceKind::kPicture;
  if (EndsWith(rel, ".rig")) return SourceKind::kRig;
  if (EndsWith(rel, ".sfx")) return SourceKind::kSound;
  if (EndsWith(rel, ".tune")) return SourceKind::kMusic;
  if (IsTextTable(rel)) return SourceKind::kTextTable;
  if (EndsWith(rel, ".wav") || EndsWith(rel, ".fmt")) return SourceKind::kCopy;
  const std::string ext = file.extension().string();
  if (ext.size() > 1 && !CatalogType(ext.substr(1)).empty()) return SourceKind::kItx;
  Fail(file, "unknown kind of content source");
}

}  // namespace

// For lion.rig and lion.parts.svg the stem is lion in both cases, so the two can be matched by it.
std::string Source::Stem() const {
  const std::string tail = kind == SourceKind::kRigParts ? ".parts.svg" : file.extension().string();
  return rel.substr(0, rel.size() - tail.size());
}

std::vector<Source> ScanSources(const fs::path& root) {
  if (!fs::is_directory(root)) Fail(root, "is not a directory");
  std::vector<Source> sources;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), root);
    // Hidden files leave before the character check, so a space in their name is no error.
    if (Hidden(rel)) continue;
    const std::string relText = rel.generic_string();
    for (unsigned char c : relText)
      if (c <= ' ' || c >= 0x7f) Fail(entry.path(), "paths must be ASCII without spaces");
    sources.push_back({entry.path(), relText, KindOf(relText, entry.path())});
  }
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.rel < b.rel; });
  return sources;
}

bool IsRootPicture(const std::string& stem) {
  return stem == "white" || stem == "black" || stem == "missing" || stem == "splash/logo_quorvane";
}

}  // namespace contentc
