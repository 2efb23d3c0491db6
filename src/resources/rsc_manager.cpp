/*
 * Puts a data-set prefix before catalogue paths and keeps each parsed ITX resource on the
 * catalogue entry of its file. Initialize has to run first, since it creates the catalogue, the
 * list of ITX types and the prefix. Preload then walks folders and attaches what it parses, and
 * the GetRsc family only reads those entries: a file that was not preloaded gives null instead of
 * being loaded on demand. Textures go another way: their entry is found in the catalogue, but the
 * picture is fetched through m_TextureSource.
 */
#include "resources/rsc_manager.h"

#include <algorithm>
#include <cstring>

#include "resources/itx_factory.h"
#include "resources/itx_resource.h"

CRscManager g_RscManager;

using Quorvane::CITXResource;
using Entry = CRscManager::CCatalogEntry;

namespace {

// Written without a dot, because IsITX compares these texts exactly with the type of an entry.
const char* const kITXTypes[] = {"itx", "san", "anl", "shi", "bld", "dec", "emp", "grd", "fce", "rad", "vtr"};

// A null class name accepts every resource. Otherwise the names must be equal to the letter, so
// asking for a base class does not find resources of classes derived from it.
bool ClassMatches(const CITXResource& resource, const char* className) {
  return !className || std::strcmp(resource.GetClassName().GetData(), className) == 0;
}

}  // namespace

void CRscManager::Initialize(int height, const char* format) {
  Shut();
  m_Catalog = std::make_unique<CFileCatalog>(kCatalogPath);
  for (const char* type : kITXTypes) RegisterITXExt(type);
  m_Height = height;
  // A null format counts as an empty one; the prefix then still holds a slash and the height, as
  // in "/1080".
  m_Format = format ? format : "";
  m_Prefix = m_Format + "/" + std::to_string(height);
  m_DataFormat = m_Format + "-" + std::to_string(height);
}

void CRscManager::Shut() {
  m_ITXTypes.clear();
  if (m_Catalog && m_Catalog->GetRoot()) Unload(*m_Catalog->GetRoot(), true);
  m_Catalog.reset();
}

// The dot goes before the search, so "itx" and ".itx" count as one type and the list holds no
// duplicates. Only one dot is removed.
void CRscManager::RegisterITXExt(const char* type) {
  if (!type) return;
  if (*type == '.') ++type;
  if (std::find(m_ITXTypes.begin(), m_ITXTypes.end(), type) == m_ITXTypes.end())
    m_ITXTypes.emplace_back(type);
}

bool CRscManager::IsITX(const Entry& entry) const {
  return !entry.IsFolder() &&
         std::find(m_ITXTypes.begin(), m_ITXTypes.end(), entry.GetType()) != m_ITXTypes.end();
}

// With the prefix "notc/1080" both "text/default" and "/text/default" give
// "notc/1080/text/default", and null or "" gives "notc/1080/".
std::string CRscManager::GetRscPath(const char* path) const {
  std::string result = m_Prefix;
  if (!path) path = "";
  if (*path != '/') result += '/';
  result += path;
  // Without a data set the path stays relative to the package rather than becoming absolute.
  if (m_Prefix.empty()) result.erase(0, 1);
  return result;
}

// Only ITX files get their extension here. Other paths stay without one, which GetTexture relies
// on because the texture source adds its own.
std::string CRscManager::GetRscPath(const Entry& entry) const {
  std::string result = GetRscPath(entry.GetFullPath().c_str());
  if (IsITX(entry)) result += "." + entry.GetType();
  return result;
}

// The search starts behind the added slash, and only the first underscore counts:
// "animals_lion_cub" becomes "/animals/lion_cub", while "_lion_cub" stays "/_lion_cub" because its
// first underscore leads. Null gives "/".
std::string CRscManager::UID2CatalogPath(const char* uid) {
  std::string path = "/";
  path += uid ? uid : "";
  size_t underscore = path.find('_', 1);
  if (underscore != std::string::npos && underscore > 1) path[underscore] = '/';
  return path;
}

// Null stands for the root here, so the public methods that take a folder path work on the whole
// catalogue when given null and recursive. Before Initialize the answer is null and they do
// nothing or return an empty list.
Entry* CRscManager::Folder(const char* folderPath) const {
  if (!m_Catalog) return nullptr;
  return folderPath ? m_Catalog->FindFolder(folderPath) : m_Catalog->GetRoot();
}

Entry* CRscManager::Folder(uint32_t folderKey) const {
  return m_Catalog ? m_Catalog->FindFolder(folderKey) : nullptr;
}

void CRscManager::Preload(const char* folderPath, bool recursive) {
  if (Entry* folder = Folder(folderPath)) Preload(*folder, recursive);
}

void CRscManager::Preload(Entry& folder, bool recursive) {
  for (const auto& file : folder.GetFiles()) {
    if (!IsITX(*file)) continue;
    CITXResource* resource = Quorvane::CITXFactory::LoadFromFile(GetRscPath(*file).c_str());
    if (resource) resource->SetFolderKey(folder.GetKey());
    // Stored even when loading failed: the entry then holds null, and lookups report the file as
    // not loaded.
    file->SetResource(resource);
  }
  if (recursive)
    for (const auto& sub : folder.GetFolders()) Preload(*sub, true);
}

void CRscManager::Unload(const char* folderPath, bool recursive) {
  if (Entry* folder = Folder(folderPath)) Unload(*folder, recursive);
}

void CRscManager::Unload(Entry& folder, bool recursive) {
  for (const auto& file : folder.GetFiles())
    if (IsITX(*file)) file->SetResource(nullptr);
  if (recursive)
    for (const auto& sub : folder.GetFolders()) Unload(*sub, true);
}

// Every GetRsc overload and GetRscFromClass end here, so a missing file, a type that is not ITX,
// an unloaded entry and a wrong class all look the same to the caller: null.
CITXResource* CRscManager::Loaded(const Entry* file, const char* className) const {
  if (!file || !IsITX(*file)) return nullptr;
  CITXResource* resource = file->GetResource();
  return resource && ClassMatches(*resource, className) ? resource : nullptr;
}

CITXResource* CRscManager::GetRsc(const char* filePath, const char* className) const {
  return m_Catalog ? Loaded(m_Catalog->FindFile(filePath), className) : nullptr;
}

CITXResource* CRscManager::GetRsc(const char* folderPath, const char* fileName, const char* className) const {
  return m_Catalog ? Loaded(m_Catalog->FindFile(folderPath, fileName), className) : nullptr;
}

CITXResource* CRscManager::GetRsc(uint32_t folderKey, const char* fileName, const char* className) const {
  const Entry* folder = Folder(folderKey);
  return folder ? GetRsc(*folder, fileName, className) : nullptr;
}

CITXResource* CRscManager::GetRsc(const Entry& folder, const char* fileName, const char* className) const {
  return m_Catalog ? Loaded(m_Catalog->FindFile(folder, fileName, false), className) : nullptr;
}

CITXResource* CRscManager::GetLogicRsc(uint32_t folderKey, const char* className) const {
  return GetRsc(folderKey, "logic", className);
}

// Different uids can lead to the same folder: "animals_lion" and "animals/lion" both become
// "/animals/lion". Comparing with the resource's own uid lets only the exact one through; a
// resource without a uid is never returned.
CITXResource* CRscManager::GetLogicRsc(const char* uid) const {
  if (!uid) return nullptr;
  CITXResource* logic = GetRsc(UID2CatalogPath(uid).c_str(), "logic", nullptr);
  const char* own = logic ? logic->GetUID() : nullptr;
  return own && std::strcmp(own, uid) == 0 ? logic : nullptr;
}

std::vector<CITXResource*> CRscManager::GetRscFromClass(const char* folderPath, const char* className,
                                                        bool recursive) const {
  const Entry* folder = Folder(folderPath);
  return folder ? GetRscFromClass(*folder, className, recursive) : std::vector<CITXResource*>();
}

std::vector<CITXResource*> CRscManager::GetRscFromClass(const Entry& folder, const char* className,
                                                        bool recursive) const {
  std::vector<CITXResource*> found;
  for (const auto& file : folder.GetFiles())
    if (CITXResource* resource = Loaded(file.get(), className)) found.push_back(resource);
  // Depth first: a sub-folder's files and all its descendants come before the next sub-folder. The
  // list holds plain pointers to resources that stay attached to their entries, so it must not be
  // used after an Unload of those folders.
  if (recursive) {
    for (const auto& sub : folder.GetFolders()) {
      std::vector<CITXResource*> more = GetRscFromClass(*sub, className, true);
      found.insert(found.end(), more.begin(), more.end());
    }
  }
  return found;
}

std::vector<Entry*> CRscManager::GetFromType(const char* folderPath, const char* type, bool recursive) const {
  const Entry* folder = Folder(folderPath);
  return folder ? GetFromType(*folder, type, recursive) : std::vector<Entry*>();
}

std::vector<Entry*> CRscManager::GetFromType(uint32_t folderKey, const char* type, bool recursive) const {
  const Entry* folder = Folder(folderKey);
  return folder ? GetFromType(*folder, type, recursive) : std::vector<Entry*>();
}

// Goes by the type of the entry alone, so it also lists files that are not ITX or were never
// loaded. The comparison is exact and takes no leading dot; a null type gives an empty list.
std::vector<Entry*> CRscManager::GetFromType(const Entry& folder, const char* type, bool recursive) const {
  std::vector<Entry*> found;
  if (!type) return found;
  for (const auto& file : folder.GetFiles())
    if (file->GetType() == type) found.push_back(file.get());
  if (recursive) {
    for (const auto& sub : folder.GetFolders()) {
      std::vector<Entry*> more = GetFromType(*sub, type, true);
      found.insert(found.end(), more.begin(), more.end());
    }
  }
  return found;
}

Quorvane::CSpriteTexture* CRscManager::GetTexture(uint32_t folderKey, const char* fileName) const {
  const Entry* folder = Folder(folderKey);
  return folder ? GetTexture(*folder, fileName) : nullptr;
}

Quorvane::CSpriteTexture* CRscManager::GetTexture(const CCatalogEntry& folder, const char* fileName) const {
  const Entry* file = m_Catalog && fileName ? m_Catalog->FindFile(folder, fileName, false) : nullptr;
  if (!m_TextureSource || !file) return nullptr;
  return m_TextureSource->GetTexture(GetRscPath(*file).c_str());
}

// The path is the catalogue's own, without the data-set prefix, so it must pass through GetRscPath
// before it can name a file of the package.
const char* CRscManager::GetTexturePath(uint32_t folderKey, const char* fileName) const {
  const Entry* folder = Folder(folderKey);
  const Entry* file = folder && m_Catalog ? m_Catalog->FindFile(*folder, fileName, false) : nullptr;
  return file ? file->GetFullPath().c_str() : nullptr;
}
