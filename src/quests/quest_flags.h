#pragma once
// The quest flags: a bit set the tutorial steps set and clear, which the simulator and the item
// catalogue read. Written in quest texts as space-separated words, any letter case.
#include <cstddef>
#include <cstdint>

enum EQuestFlag : uint32_t {
  QUEST_FLAG_TUTO = 0x1,  // any word beginning with "tuto"
  QUEST_FLAG_ALAN = 0x2,  // the new-animal hints are off
  QUEST_FLAG_COLLECTION_DONE = 0x10,
  QUEST_FLAG_NO_DECORATIONS = 0x200,
  QUEST_FLAG_NO_TOILETS = 0x400,
  QUEST_FLAG_NO_SWEET = 0x800,
  QUEST_FLAG_NO_SALTY = 0x1000,
};

// A new game: the tutorial runs, no hints, and visitors miss none of the four things yet.
constexpr uint32_t kNewGameQuestFlags = 0x1E03;

// The OR of the bits of the text's words; words the table does not know add nothing.
uint32_t GetQuestFlagFromStr(const char* text);

// True when length is the name's length and the first length characters of text are the name,
// without regard to case.
bool TriggerNameMatch(const char* text, const char* name, size_t length);
