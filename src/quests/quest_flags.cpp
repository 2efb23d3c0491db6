/*
 * Turns a text of space-separated words into quest flag bits. GetQuestFlagFromStr cuts out each
 * word and ORs in what FlagOfWord finds, first by the "tuto" prefix, then in a table through
 * TriggerNameMatch. Nothing here keeps state.
 */
#include "quests/quest_flags.h"

#include <strings.h>

#include <cstring>

namespace {

struct SFlagWord {
  const char* word;
  uint32_t bit;
};

constexpr SFlagWord kFlagWords[] = {{"alan", QUEST_FLAG_ALAN},
                                    {"disableDecorations", QUEST_FLAG_NO_DECORATIONS},
                                    {"disableToilets", QUEST_FLAG_NO_TOILETS},
                                    {"disableSweet", QUEST_FLAG_NO_SWEET},
                                    {"disableSalty", QUEST_FLAG_NO_SALTY}};

uint32_t FlagOfWord(const char* word, size_t length) {
  if (length >= 4 && strncasecmp(word, "tuto", 4) == 0) return QUEST_FLAG_TUTO;
  for (const SFlagWord& entry : kFlagWords)
    if (TriggerNameMatch(word, entry.word, length)) return entry.bit;
  return 0;
}

}  // namespace

uint32_t GetQuestFlagFromStr(const char* text) {
  uint32_t flags = 0;
  if (!text) return 0;
  for (const char* c = text; *c;) {
    while (*c == ' ') ++c;
    const char* start = c;
    while (*c && *c != ' ') ++c;
    if (c > start) flags |= FlagOfWord(start, size_t(c - start));
  }
  return flags;
}

bool TriggerNameMatch(const char* text, const char* name, size_t length) {
  // The lengths are compared first, because text may be a slice of a longer string: "alan" cut
  // from "alan tuto" matches, "ala" does not.
  return text && name && std::strlen(name) == length && strncasecmp(text, name, length) == 0;
}
