#pragma once
// The resource manager: owns the file catalogue, knows the data set the device reads (texture
// format and authoring height), turns catalogue paths into package paths of that data set, loads
// the ITX resources of the catalogue and finds them by path, folder key, class and type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/file_catalog.h"
#include "resources/texture_source.h"

namespace Quorvane {
class CITXResource;
}

class CRscManager {
 public:
  using CCatalogEntry = CFileCatalog::CCatalogEntry;

  static constexpr const char* kCatalogPath = "catalog.dat";

  CRscManager() = default;
  CRscManager(const CRscManager&) = delete;
  CRscManager& operator=(const CRscManager&) = delete;

  // Reads "catalog.dat", registers the ITX types and sets the data set: prefix "notc/1080", data
  // format string "notc-1080". A second call starts over.
  void Initialize(int height, const char* format);
  // Forgets the ITX types, releases every loaded resource and drops the catalogue.
  void Shut();

  // Adds a file type whose files are ITX text; a leading "." is dropped.
  void RegisterITXExt(const char* type);
  bool IsITX(const CCatalogEntry& entry) const;

  // Package path inside the data set: prefix, "/" unless path starts with one, then path.
  std::string GetRscPath(const char* path) const;
  // Prefix and the entry's full path, with "." and the type for ITX files.
  std::string GetRscPath(const CCatalogEntry& entry) const;
  // "/" and the uid, its first "_" (unless it leads) turned into "/": animals_lion -> /animals/lion.
  static std::string UID2CatalogPath(const char* uid);

  // Loads the ITX files of the folder (null: the root), and of its sub-folders when recursive.
  void Preload(const char* folderPath, bool recursive);
  void Preload(CCatalogEntry& folder, bool recursive);
  // Releases what Preload loaded.
  void Unload(const char* folderPath, bool recursive);
  void Unload(CCatalogEntry& folder, bool recursive);

  // The loaded resource of an ITX file, or null when the file is missing, is not ITX, did not load,
  // or (with a class name) was created under another class name.
  Quorvane::CITXResource* GetRsc(const char* filePath, const char* className = nullptr) const;
  Quorvane::CITXResource* GetRsc(const char* folderPath, const char* fileName, const char* className) const;
  // The file is looked up in that folder only.
  Quorvane::CITXResource* GetRsc(uint32_t folderKey, const char* fileName, const char* className) const;
  Quorvane::CITXResource* GetRsc(const CCatalogEntry& folder, const char* fileName,
                                 const char* className) const;
  // The file "logic" of the folder.
  Quorvane::CITXResource* GetLogicRsc(uint32_t folderKey, const char* className) const;
  // The "logic" of the uid's folder, provided its own uid is the same text.
  Quorvane::CITXResource* GetLogicRsc(const char* uid) const;

  // Loaded resources of that class name in catalogue order, sub-folders' after when recursive.
  std::vector<Quorvane::CITXResource*> GetRscFromClass(const char* folderPath, const char* className,
                                                       bool recursive) const;
  std::vector<Quorvane::CITXResource*> GetRscFromClass(const CCatalogEntry& folder, const char* className,
                                                       bool recursive) const;
  // File entries of that type in catalogue order; an unknown folder gives none.
  std::vector<CCatalogEntry*> GetFromType(const char* folderPath, const char* type, bool recursive) const;
  std::vector<CCatalogEntry*> GetFromType(uint32_t folderKey, const char* type, bool recursive) const;
  std::vector<CCatalogEntry*> GetFromType(const CCatalogEntry& folder, const char* type,
                                          bool recursive) const;

  // The texture of a file of the folder, one new reference for the caller; null when the folder or
  // the file is missing, or while the system is down.
  Quorvane::CSpriteTexture* GetTexture(uint32_t folderKey, const char* fileName) const;
  Quorvane::CSpriteTexture* GetTexture(const CCatalogEntry& folder, const char* fileName) const;

  // The full catalogue path of a file of the folder (stays valid with the catalogue), or null.
  const char* GetTexturePath(uint32_t folderKey, const char* fileName) const;
  // Set while the system is up (by the framework's services), null otherwise.
  void SetTextureSource(Quorvane::ITextureSource* source) { m_TextureSource = source; }

  // Null before Initialize.
  CFileCatalog* GetCatalog() const { return m_Catalog.get(); }
  int GetAuthoringHeight() const { return m_Height; }
  const std::string& GetFormat() const { return m_Format; }
  // "notc/1080": no slash at the end.
  const std::string& GetPrefix() const { return m_Prefix; }
  // "notc-1080", shown in the options and in support messages.
  const char* GetDataFormatString() const { return m_DataFormat.c_str(); }

 private:
  CCatalogEntry* Folder(const char* folderPath) const;
  CCatalogEntry* Folder(uint32_t folderKey) const;
  Quorvane::CITXResource* Loaded(const CCatalogEntry* file, const char* className) const;

  int m_Height = 0;
  std::string m_Format;
  std::string m_Prefix;
  std::string m_DataFormat;
  std::unique_ptr<CFileCatalog> m_Catalog;
  std::vector<std::string> m_ITXTypes;
  Quorvane::ITextureSource* m_TextureSource = nullptr;
};

extern CRscManager g_RscManager;
