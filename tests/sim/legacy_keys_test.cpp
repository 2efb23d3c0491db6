/*
 * Hashes uids as the old saves spelled them and checks that LegacyKeyToUid turns each key into the
 * uid used now, or gives null where the old saves had no such key.
 */
#include "sim/legacy_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "base/hash.h"

namespace {

TEST(LegacyKeys, OldKeysGiveTodaysUids) {
  struct Case {
    const char* oldUid;
    const char* uid;  // null: not a key of the old saves
  } cases[] = {
      {"buildings_hamburger", "buildings_hamburger"},
      {"animals_afghanhound", "animals_afghanhound"},  // the first row
      {"animals_cat01", "animals_cat01"},
      {"animals_cat40", "animals_cat40"},
      {"animals_pony40", "animals_pony40"},
      {"animals_zebracow", "animals_zebracow"},
      {"decorations_flower_lotus", "decorations_flower_lotus"},
      {"employee_guardian", "employees_guardian"},  // employees were singular then
      {"employee_santa", "employees_santa"},
      {"pens_swamp", "pens_swamp"},
      {"quest_sponsor", "quest_sponsor"},
      {"roads_woodroad", "roads_woodroad"},  // the last row
      {"employees_guide", nullptr},          // today's spelling was never a key
      {"animals_cat41", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const char* found = LegacyKeyToUid(s3eHashString(c.oldUid));
    // Null rows end here, because the checks further down need a real string. The message streams
    // found only when the check fails, and found is not null then.
    if (!c.uid) {
      EXPECT_EQ(found, nullptr) << c.oldUid << " should not be a key of the old saves, but gives " << found;
      continue;
    }
    // This has to stop the test on null, since building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(found, nullptr) << "the key of " << c.oldUid << " is missing from the table";
    EXPECT_EQ(std::string(found), c.uid) << "the key of " << c.oldUid << " gives the wrong uid";
  }
}

}  // namespace
