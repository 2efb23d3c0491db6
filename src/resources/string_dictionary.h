#pragma once
// An ordered list of (key, value) texts searched linearly with exact, case-sensitive comparison:
// the keys of a text table and the tags of placeholders. Entries are kept apart on the heap, so a
// value found stays where it is while other keys are added or removed.
#include <memory>
#include <vector>

#include "base/dyn_string.h"

namespace Quorvane {

class CStringDictionary {
 public:
  // Replaces the value of an existing key, or appends the pair.
  void Set(const char* key, const char* value);
  // The value of the key, appending an empty one first when the key is absent.
  TDynString<>& operator[](const char* key);
  // The value of the key, or null.
  const TDynString<>* Find(const char* key) const;
  // Drops the key; true when it was there.
  bool Remove(const char* key);
  void Clear() { m_Entries.clear(); }
  unsigned GetCount() const { return static_cast<unsigned>(m_Entries.size()); }

 private:
  struct SEntry {
    TDynString<> m_Key;
    TDynString<> m_Value;
  };
  SEntry* Lookup(const char* key) const;

  std::vector<std::unique_ptr<SEntry>> m_Entries;  // insertion order
};

}  // namespace Quorvane
