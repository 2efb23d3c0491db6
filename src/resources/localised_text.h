#pragma once
// The game's texts by key: text tables loaded for the current language, looked up in load order,
// and placeholders (a tag name in braces) filled from a set of named tags.
#include <memory>
#include <vector>

#include "base/dyn_string.h"
#include "resources/string_dictionary.h"

namespace Quorvane {

class CLocalisedRsc;

class CLocalisedText {
 public:
  explicit CLocalisedText(unsigned languageCount);
  ~CLocalisedText();
  CLocalisedText(const CLocalisedText&) = delete;
  CLocalisedText& operator=(const CLocalisedText&) = delete;

  // Adds the table read from basePath + "_NNN.itx" (NNN the language) and loads it for the current
  // language; a table of the same base path (compared without case) is reused. Answers its index.
  unsigned Load(const char* basePath);
  // Reloads every table not already loaded for the language. An index that is not a language of
  // this game changes nothing and answers false.
  bool SetLanguage(unsigned language);
  unsigned GetLanguage() const { return m_Language; }
  unsigned GetLanguageCount() const { return m_LanguageCount; }
  unsigned GetTableCount() const { return static_cast<unsigned>(m_Tables.size()); }

  // The value from the first table that has the key, or "" (never null). The text stays valid
  // until the tables are reloaded or released.
  const char* Get(const char* key);
  // The value in that table, or null (also for a table index that does not exist).
  const char* Get(unsigned table, const char* key);
  // The value with its placeholders filled from the tags; empty when no table has the key.
  TDynString<> GetTagged(const char* key);

  void SetTag(const char* name, const char* text);
  // Null when the tag is not set.
  const char* GetTag(const char* name) const;
  void ClearTag(const char* name);

  // Destroys that table; the later tables move down by one. An unknown index does nothing.
  void Release(unsigned table);

 private:
  class CLocalisedFile {
   public:
    explicit CLocalisedFile(const char* basePath) : m_BasePath(basePath) {}
    ~CLocalisedFile();
    CLocalisedFile(const CLocalisedFile&) = delete;
    CLocalisedFile& operator=(const CLocalisedFile&) = delete;

    void Unload();

    TDynString<> m_BasePath;
    bool m_Loaded = false;
    unsigned m_Language = 0;
    CLocalisedRsc* m_Rsc = nullptr;  // one reference, or null
  };

  void LoadTable(CLocalisedFile& table, unsigned language);
  // The table's value of the key after bringing it to the current language, or null.
  const TDynString<>* Lookup(CLocalisedFile& table, const char* key);
  const TDynString<>* Lookup(const char* key);
  TDynString<> FillTags(const char* text) const;

  unsigned m_LanguageCount;
  unsigned m_Language = 0;
  std::vector<std::unique_ptr<CLocalisedFile>> m_Tables;  // load order
  CStringDictionary m_Tags;
};

}  // namespace Quorvane
