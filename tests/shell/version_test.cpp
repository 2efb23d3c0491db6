/*
 * Checks that ParseVersion drops blanks, ignores whatever follows the third number, reads a
 * missing part as 0 and turns an empty text into 2.0.0.
 */
#include "shell/version.h"

#include <gtest/gtest.h>

TEST(Version, ReadsTheEnginesVersionText) {
  struct Case {
    const char* app;
    const char* text;
    int major, minor, patch;
  } cases[] = {
      {"1.2.3.4 beta", "1.2.3", 1, 2, 3},
      {"", "2.0.0", 2, 0, 0},
      {"3.1", "3.1", 3, 1, 0},
      {" 4 . 5 . 6 ", "4.5.6", 4, 5, 6},
  };
  for (const Case& c : cases) {
    SVersion v = ParseVersion(c.app);
    EXPECT_EQ(v.text, c.text) << c.app;
    EXPECT_EQ(v.major, c.major) << c.app;
    EXPECT_EQ(v.minor, c.minor) << c.app;
    EXPECT_EQ(v.patch, c.patch) << c.app;
  }
}
