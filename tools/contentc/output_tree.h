#pragma once
// The package tree being built. Every file goes into a sibling staging directory; files whose
// key matches the previous run are hard-linked from the old tree instead of rebuilt. Commit
// swaps the staging directory with the old tree in one step, so a failed run leaves the previous
// output as it was.
#include <cstdint>
#include <map>
#include <string>

#include "common.h"

namespace contentc {

class OutputTree {
 public:
  explicit OutputTree(const fs::path& root);
  ~OutputTree();  // without Commit, the staging directory is removed
  OutputTree(const OutputTree&) = delete;
  OutputTree& operator=(const OutputTree&) = delete;

  // True when the previous run made this file from the same inputs; it is then carried over.
  bool Reuse(const std::string& rel, uint64_t key);
  // Where to write a file that has to be rebuilt; records its key.
  fs::path Build(const std::string& rel, uint64_t key);
  fs::path Staged(const std::string& rel) const { return m_staging / rel; }
  void Commit();

  static constexpr const char* kManifest = ".contentc-manifest";

 private:
  fs::path m_root;
  fs::path m_staging;
  std::map<std::string, uint64_t> m_previous;
  std::map<std::string, uint64_t> m_next;
  bool m_committed = false;
};

}  // namespace contentc
