#pragma once
// Saves of the first two formats keyed object types and quests by a hash of their old uid; this
// turns such a key back into today's uid.
#include <cstddef>
#include <cstdint>

constexpr size_t kLegacyKeyCount = 406;

// The uid ("animals_lion", "employees_guide", "quest_start") whose old key this is, or null.
const char* LegacyKeyToUid(uint32_t key);
// The old key of today's uid, for writing saves in the first two formats; 0 when it has none.
uint32_t LegacyKeyOfUid(const char* uid);
