/*
 * Turns a JSON description into a tree of folder and file entries and answers lookups by path,
 * name or key. Both constructors build the whole tree first and then index it by key; without a
 * root the maps stay empty and lookups find nothing. Key lookups from the root use the maps, while
 * those from another folder walk its subtree. Path lookups always walk the tree, and the file
 * variants first find the folder and then compare names.
 */
#include "resources/file_catalog.h"

#include <cstring>
#include <string_view>

#include "base/file_utils.h"
#include "base/hash.h"
#include "base/json/json.h"
#include "platform/platform.h"
#include "resources/itx_resource.h"

using Entry = CFileCatalog::CCatalogEntry;

namespace {

const char kFilesMember[] = "files";

// A member's text, or null when it is missing or not a string.
const std::string* StringMember(const CJSONObject& object, const char* name) {
  // The pointer leads into the JSON value, so it is good only while the parsed document lives;
  // Build copies the text at once.
  const CJSONType* value = object.GetMember(name);
  if (!value || value->GetType() != JSONType::String) return nullptr;
  return &static_cast<const CJSONString*>(value)->GetValue();
}

// "animals/lion/" becomes "/animals/lion". Both "" and "/" end up as "", which matches no entry.
std::string Normalised(const char* path) {
  std::string p = path;
  if (p.empty() || p.front() != '/') p.insert(p.begin(), '/');
  if (p.back() == '/') p.pop_back();
  return p;
}

// Compares full paths, so the path is always counted from the root, even when the walk starts at a
// deeper folder. The cast lets a const start yield an entry the caller may change.
Entry* FolderByPath(const Entry& entry, const std::string& path) {
  if (entry.GetFullPath() == path) return const_cast<Entry*>(&entry);
  for (const auto& folder : entry.GetFolders())
    if (Entry* found = FolderByPath(*folder, path)) return found;
  return nullptr;
}

Entry* FolderByKey(const Entry& entry, uint32_t key) {
  if (entry.GetKey() == key) return const_cast<Entry*>(&entry);
  for (const auto& folder : entry.GetFolders())
    if (Entry* found = FolderByKey(*folder, key)) return found;
  return nullptr;
}

// Must keep the order of Index, a folder's own files before its sub-folders, so that walk and map
// agree on which entry of a shared key comes first.
Entry* FileByKey(const Entry& entry, uint32_t key) {
  for (const auto& file : entry.GetFiles())
    if (file->GetKey() == key) return file.get();
  for (const auto& folder : entry.GetFolders())
    if (Entry* found = FileByKey(*folder, key)) return found;
  return nullptr;
}

}  // namespace

// ---- CCatalogEntry ----

Entry::CCatalogEntry(CCatalogEntry* parent, std::string name, std::string type)
    : m_Parent(parent), m_Name(std::move(name)), m_Type(std::move(type)) {
  if (!parent) {
    m_FullPath = "/";
  } else {
    m_FullPath = parent->m_FullPath;
    // The root's path already ends in "/": its child is "/animals", not "//animals", and only
    // deeper levels need the separator.
    if (m_FullPath.back() != '/') m_FullPath += '/';
    m_FullPath += m_Name;
  }
  // The hash covers the path but not the type, so two files of one folder with the same name and
  // different types share a key.
  m_Key = s3eHashString(m_FullPath.c_str());
}

Entry::~CCatalogEntry() {
  // Gives back the reference that SetResource took over.
  SetResource(nullptr);
}

void Entry::SetResource(Quorvane::CITXResource* resource) {
  if (m_Resource) m_Resource->Release();
  m_Resource = resource;
}

Entry* Entry::Add(TList& list, std::string name, std::string type) {
  // Entries are held by pointer, so the one returned stays put when the list grows, and the maps
  // and children's parent pointers can rely on it.
  list.push_back(std::make_unique<CCatalogEntry>(this, std::move(name), std::move(type)));
  return list.back().get();
}

// ---- CFileCatalog ----

CFileCatalog::CFileCatalog(const char* path) : m_Path(path ? path : "") {
  platform::ISystemUI* ui = platform::P().ui;
  Quorvane::MemoryFile* file = Quorvane::CFileUtils::Open(path, "rb");
  std::string text;
  if (file) {
    text.assign(file->m_Data.begin(), file->m_Data.end());
    Quorvane::CFileUtils::Close(file);
  }
  // A file that could not be opened and an empty one end here alike, with m_Root left null.
  if (text.empty()) {
    if (ui) ui->Log("Catalog: cannot read %s", m_Path.c_str());
    return;
  }
  CJSON json;
  const CJSONObject* root = json.Deserialize(text.c_str());
  if (!root) {
    if (ui) ui->Log("Catalog: %s is not a JSON object", m_Path.c_str());
    return;
  }
  m_Root = std::make_unique<Entry>(nullptr, "", Entry::kFolderType);
  Build(*root, *m_Root);
  // Comes after Build, since it only records the entries that exist by then.
  Index(*m_Root);
}

CFileCatalog::CFileCatalog(const CJSONObject* root) {
  if (!root) return;
  m_Root = std::make_unique<Entry>(nullptr, "", Entry::kFolderType);
  Build(*root, *m_Root);
  Index(*m_Root);
}

CFileCatalog::~CFileCatalog() = default;

void CFileCatalog::Build(const CJSONObject& object, Entry& folder) {
  for (size_t i = 0; i < object.GetMemberCount(); ++i) {
    const CJSONType* member = object.GetMemberAt(i);
    // The name "files" is reserved in every folder: a member so called never becomes a sub-folder,
    // and is ignored unless it is an array.
    if (member->GetName() == kFilesMember) {
      if (member->GetType() != JSONType::Array) continue;
      const CJSONObject& files = *member->AsObject();
      for (size_t f = 0; f < files.GetMemberCount(); ++f) {
        const CJSONType* element = files.GetMemberAt(f);
        if (element->GetType() != JSONType::Object) continue;
        const std::string* name = StringMember(*element->AsObject(), "file");
        const std::string* type = StringMember(*element->AsObject(), "type");
        // A file object without both is broken data: skipped rather than trusted.
        if (name && type) folder.Add(folder.m_Files, *name, *type);
      }
    } else if (member->GetType() == JSONType::Object) {
      // Each nested object becomes a sub-folder named after its member and is built in turn;
      // members of other types are passed over.
      Build(*member->AsObject(), *folder.Add(folder.m_Folders, member->GetName(), Entry::kFolderType));
    }
  }
}

void CFileCatalog::Index(Entry& folder) {
  // emplace keeps the entry already there, so for a shared key the first one in the walk wins.
  m_FolderByKey.emplace(folder.GetKey(), &folder);
  for (const auto& file : folder.GetFiles()) m_FileByKey.emplace(file->GetKey(), file.get());
  for (const auto& sub : folder.GetFolders()) Index(*sub);
}

Entry* CFileCatalog::FindFolder(const char* path, const Entry* start) const {
  if (!path) return nullptr;
  if (!start) start = m_Root.get();
  return start ? FolderByPath(*start, Normalised(path)) : nullptr;
}

Entry* CFileCatalog::FindFolder(uint32_t key, const Entry* start) const {
  // The map covers the whole tree, so it can answer only for the root; a start further down needs
  // the walk, or entries outside it could be returned.
  if (!start || start == m_Root.get()) {
    auto it = m_FolderByKey.find(key);
    return it == m_FolderByKey.end() ? nullptr : it->second;
  }
  return FolderByKey(*start, key);
}

Entry* CFileCatalog::FindFile(uint32_t key, const Entry* start) const {
  if (!start || start == m_Root.get()) {
    auto it = m_FileByKey.find(key);
    return it == m_FileByKey.end() ? nullptr : it->second;
  }
  return FileByKey(*start, key);
}

Entry* CFileCatalog::FindFile(const Entry& folder, const char* name, bool recursive) const {
  if (!name) return nullptr;
  // Checks this folder's own files before going deeper, so the nearer file wins over one of the
  // same name in a sub-folder.
  for (const auto& file : folder.GetFiles())
    if (file->GetName() == name) return file.get();
  if (recursive)
    for (const auto& sub : folder.GetFolders())
      if (Entry* found = FindFile(*sub, name, true)) return found;
  return nullptr;
}

std::vector<Entry*> CFileCatalog::FindFiles(const char* folderPath, const char* name) const {
  std::vector<Entry*> found;
  const Entry* folder = FindFolder(folderPath);
  if (!folder || !name) return found;
  // Looks only at the folder's direct files. The result can hold several, as files of different
  // types may share a name.
  for (const auto& file : folder->GetFiles())
    if (file->GetName() == name) found.push_back(file.get());
  return found;
}

Entry* CFileCatalog::FindFile(const char* folderPath, const char* name) const {
  std::vector<Entry*> found = FindFiles(folderPath, name);
  return found.empty() ? nullptr : found.front();
}

// Tells apart files that share folder and name, which the variant without a type cannot do.
Entry* CFileCatalog::FindFile(const char* folderPath, const char* name, const char* type) const {
  if (!type) return nullptr;
  for (Entry* file : FindFiles(folderPath, name))
    if (file->GetType() == type) return file;
  return nullptr;
}

std::vector<Entry*> CFileCatalog::FindFiles(const char* filePath) const {
  if (!filePath) return {};
  std::string_view path = filePath;
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  // "/animals/lion/logic" gives the folder "/animals/lion" and the name "logic". "/logic" gives an
  // empty folder path, which finds nothing.
  std::string folder(path.substr(0, slash)), name(path.substr(slash + 1));
  return FindFiles(folder.c_str(), name.c_str());
}

Entry* CFileCatalog::FindFile(const char* filePath) const {
  std::vector<Entry*> found = FindFiles(filePath);
  return found.empty() ? nullptr : found.front();
}
