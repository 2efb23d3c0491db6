/*
 * Keeps a list of text tables and answers keys from them in the current language. Each table
 * remembers its base path and the language last asked for, and owns one reference to the resource
 * that CITXFactory read for it. Load and SetLanguage bring tables to the current language, and a
 * lookup checks this again before it searches. Tagged texts take the same lookup and then have
 * their placeholders replaced from the tag dictionary, which is separate from the tables and
 * survives a change of language.
 */
#include "resources/localised_text.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "resources/itx_factory.h"
#include "resources/localised_text_rsc.h"

namespace Quorvane {

namespace {

template <typename... Args>
void Log(const char* format, Args... args) {
  if (platform::ISystemUI* ui = platform::P().ui) ui->Log(format, args...);
}

// The number is padded to three digits: base "text/main" and language 7 give "text/main_007.itx".
std::string TablePath(const TDynString<>& basePath, unsigned language) {
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "_%03u.itx", language);
  return std::string(basePath.GetData()) + suffix;
}

// The table of the file, or null when it is missing or holds another class.
CLocalisedRsc* LoadTableFile(const std::string& path) {
  CITXResource* resource = CITXFactory::LoadFromFile(path.c_str());
  if (!resource) return nullptr;
  // On a match the factory's reference passes to the caller, so only the mismatch below releases
  // it.
  if (auto* table = dynamic_cast<CLocalisedRsc*>(resource)) return table;
  Log("Text: %s is not a text table", path.c_str());
  resource->Release();
  return nullptr;
}

}  // namespace

CLocalisedText::CLocalisedFile::~CLocalisedFile() {
  Unload();
}

void CLocalisedText::CLocalisedFile::Unload() {
  if (m_Rsc) m_Rsc->Release();
  // Cleared so that a later Unload, such as the destructor's, does not release the same reference
  // twice.
  m_Rsc = nullptr;
  m_Loaded = false;
}

CLocalisedText::CLocalisedText(unsigned languageCount) : m_LanguageCount(languageCount) {}

CLocalisedText::~CLocalisedText() = default;

void CLocalisedText::LoadTable(CLocalisedFile& table, unsigned language) {
  if (table.m_BasePath.IsEmpty() || (table.m_Loaded && table.m_Language == language)) return;
  table.Unload();
  // Records the language asked for even when English stands in below. Lookup compares this number,
  // so a missing table is not searched for on disk again at every lookup.
  table.m_Language = language;
  table.m_Rsc = LoadTableFile(TablePath(table.m_BasePath, language));
  // A language whose table did not ship reads English rather than showing no text at all.
  if (!table.m_Rsc && language != 0) {
    Log("Text: no table %s for language %u, using language 0", table.m_BasePath.GetData(), language);
    table.m_Rsc = LoadTableFile(TablePath(table.m_BasePath, 0));
  }
  // Stays false when English is missing too, so the next Load or SetLanguage tries the files
  // again.
  table.m_Loaded = table.m_Rsc != nullptr;
}

unsigned CLocalisedText::Load(const char* basePath) {
  if (!basePath) basePath = "";
  // Reusing the entry keeps table indexes stable when several callers load the same base path.
  unsigned index = 0;
  while (index < m_Tables.size() && strcasecmp(m_Tables[index]->m_BasePath.GetData(), basePath) != 0) ++index;
  if (index == m_Tables.size()) m_Tables.push_back(std::make_unique<CLocalisedFile>(basePath));
  if (m_Language < m_LanguageCount) LoadTable(*m_Tables[index], m_Language);
  return index;
}

bool CLocalisedText::SetLanguage(unsigned language) {
  if (language >= m_LanguageCount) {
    Log("Text: language %u is not one of the %u languages", language, m_LanguageCount);
    return false;
  }
  m_Language = language;
  for (auto& table : m_Tables) LoadTable(*table, language);
  return true;
}

const TDynString<>* CLocalisedText::Lookup(CLocalisedFile& table, const char* key) {
  if (table.m_Language != m_Language && m_Language < m_LanguageCount) LoadTable(table, m_Language);
  return table.m_Rsc ? table.m_Rsc->GetStrings().Find(key) : nullptr;
}

// Load order is priority: when two tables hold the key, the one loaded earlier hides the other.
const TDynString<>* CLocalisedText::Lookup(const char* key) {
  for (auto& table : m_Tables)
    if (const TDynString<>* value = Lookup(*table, key)) return value;
  return nullptr;
}

const char* CLocalisedText::Get(const char* key) {
  const TDynString<>* value = Lookup(key);
  return value ? value->GetData() : "";
}

const char* CLocalisedText::Get(unsigned table, const char* key) {
  if (table >= m_Tables.size()) return nullptr;
  const TDynString<>* value = Lookup(*m_Tables[table], key);
  return value ? value->GetData() : nullptr;
}

TDynString<> CLocalisedText::GetTagged(const char* key) {
  const TDynString<>* value = Lookup(key);
  return value ? FillTags(value->GetData()) : TDynString<>();
}

// With "cash" set to "50", "Pay {cash} or {x}" gives "Pay 50 or {x}" while "x" is unset. Replaced
// text goes straight to the output and is not scanned again, so braces inside a tag's value stay
// as they are and tags cannot expand endlessly. "{}" is kept as written.
TDynString<> CLocalisedText::FillTags(const char* text) const {
  std::string out;
  const char* at = text;
  while (const char* open = std::strchr(at, '{')) {
    out.append(at, open);
    // The nearest "}" closes the placeholder, so "{a {cash}" looks for a tag named "a {cash".
    const char* close = std::strchr(open + 1, '}');
    if (!close) {
      at = open;  // an unclosed brace is plain text, with everything after it
      break;
    }
    const std::string name(open + 1, close);
    const TDynString<>* tag = name.empty() ? nullptr : m_Tags.Find(name.c_str());
    if (tag)
      out += tag->GetData();
    else
      out.append(open, close + 1);  // shows the missing tag as written
    at = close + 1;
  }
  out += at;
  return TDynString<>(out.c_str());
}

void CLocalisedText::SetTag(const char* name, const char* text) {
  m_Tags.Set(name, text);
}

const char* CLocalisedText::GetTag(const char* name) const {
  const TDynString<>* tag = m_Tags.Find(name);
  return tag ? tag->GetData() : nullptr;
}

void CLocalisedText::ClearTag(const char* name) {
  m_Tags.Remove(name);
}

void CLocalisedText::Release(unsigned table) {
  if (table < m_Tables.size()) m_Tables.erase(m_Tables.begin() + table);
}

}  // namespace Quorvane
