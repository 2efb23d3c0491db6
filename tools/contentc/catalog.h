#pragma once
// "catalog.dat": the JSON tree of every folder and file of a data set that the game looks up.
#include <string>
#include <vector>

#include "common.h"

namespace contentc {

struct CatalogFile {
  std::string path;  // inside the data set, without extension: "animals/redpanda/animation"
  std::string type;  // "texture", "wav", or the ITX type (the file's extension)
  fs::path source;   // named in errors
};

// The catalogue type of a data-set file from its extension: "texture" for pictures, "wav" for
// sounds, the extension itself for the ITX types; empty for files the catalogue leaves out.
std::string CatalogType(const std::string& extension);

// Folders first hold "files" (in the order given), then sub-folders in order of first mention.
// Fails on names the game cannot find (not lower-case ASCII words, a folder called "files")
// and on trees nested deeper than the JSON reader allows.
std::string CatalogJson(const std::vector<CatalogFile>& files);

}  // namespace contentc
