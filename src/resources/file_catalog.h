#pragma once
// The catalogue of the game's data files: a tree of folders and typed files read from a JSON
// description, found by path or by the hash of the path.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CJSONObject;

namespace Quorvane {
class CITXResource;
}

class CFileCatalog {
 public:
  // A folder or a file, owned by its parent (the root by the catalogue).
  class CCatalogEntry {
   public:
    using TList = std::vector<std::unique_ptr<CCatalogEntry>>;

    CCatalogEntry(CCatalogEntry* parent, std::string name, std::string type);
    ~CCatalogEntry();
    CCatalogEntry(const CCatalogEntry&) = delete;
    CCatalogEntry& operator=(const CCatalogEntry&) = delete;

    CCatalogEntry* GetParent() const { return m_Parent; }
    // s3eHashString of the full path.
    uint32_t GetKey() const { return m_Key; }
    const std::string& GetName() const { return m_Name; }
    // "/" for the root, then "/animals", "/animals/lion", "/animals/lion/logic".
    const std::string& GetFullPath() const { return m_FullPath; }
    // "folder", or the file's type (for ITX files also its extension).
    const std::string& GetType() const { return m_Type; }
    bool IsFolder() const { return m_Type == kFolderType; }
    const TList& GetFolders() const { return m_Folders; }
    const TList& GetFiles() const { return m_Files; }

    // The resource loaded from an ITX file, or null.
    Quorvane::CITXResource* GetResource() const { return m_Resource; }
    // Takes over the caller's reference; the previous resource is released.
    void SetResource(Quorvane::CITXResource* resource);

    static constexpr const char* kFolderType = "folder";

   private:
    friend class CFileCatalog;
    CCatalogEntry* Add(TList& list, std::string name, std::string type);

    CCatalogEntry* m_Parent;
    uint32_t m_Key;
    std::string m_Name;
    std::string m_FullPath;
    std::string m_Type;
    TList m_Folders;
    TList m_Files;
    Quorvane::CITXResource* m_Resource = nullptr;
  };

  // Reads the file through the file layer; missing, empty or not JSON: no root, one log line.
  explicit CFileCatalog(const char* path);
  // From an object already parsed; null gives no root.
  explicit CFileCatalog(const CJSONObject* root);
  virtual ~CFileCatalog();
  CFileCatalog(const CFileCatalog&) = delete;
  CFileCatalog& operator=(const CFileCatalog&) = delete;

  // Null when the catalogue could not be read.
  CCatalogEntry* GetRoot() const { return m_Root.get(); }
  const std::string& GetPath() const { return m_Path; }

  // The folder whose full path equals path, with a leading "/" added when missing and one trailing
  // "/" dropped (so the root cannot be found by path). Depth-first from start (null: the root),
  // start itself first; case-sensitive.
  CCatalogEntry* FindFolder(const char* path, const CCatalogEntry* start = nullptr) const;
  // The first folder (depth-first) whose key is key.
  CCatalogEntry* FindFolder(uint32_t key, const CCatalogEntry* start = nullptr) const;
  // The first file (depth-first, a folder's files before its sub-folders) whose key is key.
  CCatalogEntry* FindFile(uint32_t key, const CCatalogEntry* start = nullptr) const;
  // The first file of the folder with that name; recursive: then each sub-folder in turn.
  CCatalogEntry* FindFile(const CCatalogEntry& folder, const char* name, bool recursive) const;
  // Every file of the folder at folderPath named name, in catalogue order.
  std::vector<CCatalogEntry*> FindFiles(const char* folderPath, const char* name) const;
  CCatalogEntry* FindFile(const char* folderPath, const char* name) const;
  CCatalogEntry* FindFile(const char* folderPath, const char* name, const char* type) const;
  // The path is split at its last "/" into folder and name; a path without "/" finds nothing.
  std::vector<CCatalogEntry*> FindFiles(const char* filePath) const;
  CCatalogEntry* FindFile(const char* filePath) const;

 private:
  void Build(const CJSONObject& object, CCatalogEntry& folder);
  void Index(CCatalogEntry& folder);

  std::unique_ptr<CCatalogEntry> m_Root;
  std::string m_Path;
  // First entry of each key in depth-first order: what a walk from the root would find.
  std::unordered_map<uint32_t, CCatalogEntry*> m_FolderByKey;
  std::unordered_map<uint32_t, CCatalogEntry*> m_FileByKey;
};
