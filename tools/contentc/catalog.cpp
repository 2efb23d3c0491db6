/*
 * Turns a flat list of data-set paths into the nested JSON text of the catalogue. CatalogJson
 * splits each path at its slashes, checks every part and grows a tree of Folder nodes, which Write
 * then prints recursively. All checks happen while the tree is built, so Write can print names
 * without escaping them. Order follows the input, so the same list gives the same text.
 */
#include "catalog.h"

#include <memory>

namespace contentc {

namespace {

constexpr int kMaxJsonDepth = 20;

// Sub-folders are held by pointer, so a reference returned by Child stays valid when the list
// grows. The files are borrowed from the caller's list, which must outlive the tree.
struct Folder {
  std::string name;
  std::vector<const CatalogFile*> files;
  std::vector<std::unique_ptr<Folder>> folders;

  Folder& Child(const std::string& child) {
    for (auto& f : folders)
      if (f->name == child) return *f;
    folders.push_back(std::make_unique<Folder>());
    folders.back()->name = child;
    return *folders.back();
  }
};

void CheckName(const std::string& name, const CatalogFile& file) {
  // An empty part comes from a leading, doubled or trailing slash, as in "a//b".
  if (name.empty()) Fail(file.source, "empty name in the catalogue path " + file.path);
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) Fail(file.source, "catalogue names are lower-case ASCII words: " + file.path);
  }
}

void Write(const Folder& folder, int depth, std::string& out) {
  const std::string pad(2 * depth, ' ');
  out += "{";
  // Stays true until an entry is written; it decides on the commas and lets an empty folder close
  // as "{}".
  bool first = true;
  if (!folder.files.empty()) {
    out += "\n" + pad + "  \"files\": [";
    for (size_t i = 0; i < folder.files.size(); ++i) {
      const CatalogFile& f = *folder.files[i];
      // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
      const std::string name = f.path.substr(f.path.rfind('/') + 1);
      out += std::string(i ? "," : "") + "\n" + pad + "    {\"file\": \"" + name + "\", \"type\": \"" +
             f.type + "\"}";
    }
    out += "\n" + pad + "  ]";
    first = false;
  }
  for (const auto& sub : folder.folders) {
    out += std::string(first ? "" : ",") + "\n" + pad + "  \"" + sub->name + "\": ";
    Write(*sub, depth + 1, out);
    first = false;
  }
  out += first ? "}" : "\n" + pad + "}";
}

}  // namespace

// Expects the extension without its dot and in lower case; "PNG" gives an empty result.
std::string CatalogType(const std::string& extension) {
  static const char* const kItxTypes[] = {"itx", "san", "anl", "shi", "bld", "dec",
                                          "emp", "grd", "fce", "rad", "vtr"};
  if (extension == "png" || extension == "tga" || extension == "pkm") return "texture";
  if (extension == "wav") return "wav";
  for (const char* type : kItxTypes)
    if (extension == type) return type;
  return "";
}

std::string CatalogJson(const std::vector<CatalogFile>& files) {
  Folder root;
  for (const CatalogFile& file : files) {
    Folder* folder = &root;
    // The root counts as level 1 and each folder adds one. Seventeen folders give 18 + 2 = 20,
    // which still passes; an eighteenth fails.
    int depth = 1;
    size_t start = 0;
    for (size_t slash = file.path.find('/'); slash != std::string::npos; slash = file.path.find('/', start)) {
      const std::string name = file.path.substr(start, slash - start);
      CheckName(name, file);
      // The name would clash with the key that holds a folder's own file list.
      if (name == "files") Fail(file.source, "a folder cannot be called \"files\": " + file.path);
      folder = &folder->Child(name);
      start = slash + 1;
      // A file object sits two levels below its folder (the "files" array, then the object).
      if (++depth + 2 > kMaxJsonDepth)
        Fail(file.source, "folders nested too deep for the catalogue: " + file.path);
    }
    // The loop stops at the last slash, so the file name itself is still unchecked here.
    CheckName(file.path.substr(start), file);
    folder->files.push_back(&file);
  }
  std::string out;
  Write(root, 0, out);
  return out + "\n";
}

}  // namespace contentc
