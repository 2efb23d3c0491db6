#pragma once
// The source tree content/: what each file is and where its outputs go.
#include <string>
#include <vector>

#include "common.h"

namespace contentc {

enum class SourceKind {
  kPicture,    // "*.svg": a picture of every data set
  kRig,        // "*.rig" with its "*.parts.svg": a character sheet and its animation
  kRigParts,   // "*.parts.svg": drawn only through its rig
  kSound,      // "*.sfx": a synthesised WAV
  kMusic,      // "music/*.tune": a synthesised WAV at the package root
  kTextTable,  // "text/default_NNN.itx"
  kItx,        // any other ITX type: checked and copied
  kCopy,       // recorded ".wav", the credits ".fmt": copied
  kCustomize,  // "customize.dat": the build configuration at the package root
};

struct Source {
  fs::path file;
  std::string rel;  // inside content/, "/" separated
  SourceKind kind;

  std::string Stem() const;  // rel without its extension (and without ".parts")
};

// Every file of the tree, sorted by path. Fails naming a file of an unknown kind or a path the
// package cannot hold (spaces, non-ASCII). Files and folders whose name starts with "." are skipped.
std::vector<Source> ScanSources(const fs::path& root);

// The pictures the engine reads by their own name at the package root, as well as in each set.
bool IsRootPicture(const std::string& stem);

}  // namespace contentc
