/*
 * Formats durations through a small text table and compares the finished strings. The fixture
 * registers the table class, writes the table as a package file and then loads it, in that order,
 * because loading needs both. The four units are templates whose tags the formatter fills.
 */
#include "resources/localised_text_duration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/file_utils.h"
#include "resources/localised_text.h"
#include "resources/localised_text_rsc.h"
#include "support/fake_platform.h"

namespace {

class LocalisedDurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLocalisedResources();
    fake.WritePackageFile("text/default_000.itx",
                          "CLocalisedRsc {\n"
                          "  time_duration_day \"{day} d\"\n"
                          "  time_duration_hour \"{hour} h\"\n"
                          "  time_duration_minute \"{minute} min\"\n"
                          "  time_duration_second \"{second} s\"\n"
                          "}\n");
    text.Load("text/default");
  }
  // Runs before the members are destroyed, so the fake platform still exists during the shutdown.
  void TearDown() override { Quorvane::CFileUtils::Shut(); }

  testing_support::FakePlatform fake;
  Quorvane::CLocalisedText text{17};
};

TEST_F(LocalisedDurationTest, LargestUnitThenTheNextUnlessZero) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float seconds;
    const char* expected;
  } cases[] = {
      {0, "0 s"},           {59.9f, "59 s"},
      {60, "60 s"},  // each unit needs more than one of the next
      {61, "1 min 1 s"},    {120, "2 min"},
      {3600, "60 min"},     {3661, "1 h 1 min"},
      {86400, "24 h"},      {86401, "1 d"},
      {90061, "1 d 1 h"},                           // no minutes or seconds once days are shown
      {1e8f, "1157 d 9 h"}, {1e30f, "1157 d 9 h"},  // capped at 10^8 s
      {inf, "1157 d 9 h"},  {-1, ""},
      {-inf, ""},           {std::nanf(""), ""},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(FormatDuration(text, c.seconds).GetData(), c.expected) << c.seconds;
}

TEST_F(LocalisedDurationTest, UnitTagsAreClearedOthersKept) {
  text.SetTag("cash", "coins");
  // A value left under a unit's name must neither show in the result nor survive the call.
  text.SetTag("hour", "stale");
  EXPECT_STREQ(FormatDuration(text, 3661).GetData(), "1 h 1 min");
  for (const char* tag : {"day", "hour", "minute", "second"}) EXPECT_EQ(text.GetTag(tag), nullptr) << tag;
  EXPECT_STREQ(text.GetTag("cash"), "coins");
}

}  // namespace
