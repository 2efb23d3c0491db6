#include "sources.h"

#include <algorithm>
#include <regex>

#include "catalog.h"

namespace contentc {

namespace {

bool Hidden(const fs::path& rel) {
  for (const auto& part : rel)
    if (!part.empty() && part.string()[0] == '.') return true;
  return false;
}

SourceKind KindOf(const std::string& rel, const fs::path& file) {
  static const std::regex kTextTable("text/default_[0-9]{3}\\.itx");
  if (rel == "customize.dat") return SourceKind::kCustomize;
  if (EndsWith(rel, ".parts.svg")) return SourceKind::kRigParts;
  if (EndsWith(rel, ".svg")) return SourceKind::kPicture;
  if (EndsWith(rel, ".rig")) return SourceKind::kRig;
  if (EndsWith(rel, ".sfx")) return SourceKind::kSound;
  if (std::regex_match(rel, kTextTable)) return SourceKind::kTextTable;
  if (EndsWith(rel, ".wav") || EndsWith(rel, ".fmt")) return SourceKind::kCopy;
  const std::string ext = file.extension().string();
  if (ext.size() > 1 && !CatalogType(ext.substr(1)).empty()) return SourceKind::kItx;
  Fail(file, "unknown kind of content source");
}

}  // namespace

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
