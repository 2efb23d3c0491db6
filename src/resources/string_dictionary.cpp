/*
 * Keeps pairs in insertion order and finds them by walking the list. Set and operator[] look a key
 * up before appending, so a key occurs at most once, and a null key is the same as an empty one.
 */
#include "resources/string_dictionary.h"

#include <algorithm>
#include <cstring>

namespace Quorvane {

CStringDictionary::SEntry* CStringDictionary::Lookup(const char* key) const {
  if (!key) key = "";
  for (const auto& entry : m_Entries)
    if (std::strcmp(entry->m_Key.GetData(), key) == 0) return entry.get();
  return nullptr;
}

void CStringDictionary::Set(const char* key, const char* value) {
  (*this)[key] = value ? value : "";
}

TDynString<>& CStringDictionary::operator[](const char* key) {
  if (SEntry* entry = Lookup(key)) return entry->m_Value;
  auto entry = std::make_unique<SEntry>();
  entry->m_Key = key ? key : "";
  m_Entries.push_back(std::move(entry));
  // Growing the vector moves only the pointers, so references handed out earlier stay valid.
  return m_Entries.back()->m_Value;
}

const TDynString<>* CStringDictionary::Find(const char* key) const {
  const SEntry* entry = Lookup(key);
  return entry ? &entry->m_Value : nullptr;
}

bool CStringDictionary::Remove(const char* key) {
  const SEntry* entry = Lookup(key);
  if (!entry) return false;
  // Lookup gives an address but erase needs a position, hence the second search, by identity.
  // References to the removed value end here.
  m_Entries.erase(
      std::find_if(m_Entries.begin(), m_Entries.end(), [entry](const auto& e) { return e.get() == entry; }));
  return true;
}

}  // namespace Quorvane
