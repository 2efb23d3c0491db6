/*
 * Runs short texts through CheckITXText against three small classes declared here, and compares
 * the reported issues with the expected wording and line numbers. The class tables hold the rules,
 * Lookup finds a class by name, and Check hands both to the checker and joins the issues into one
 * string. Two tests leave that path: one asks SuggestITXAttribute directly, and the last loads a
 * faulty text through CITXFactory and reads the fake platform's log. The expected messages quote
 * names and ranges from the tables, so changing a table row means changing the matching cases too.
 */
#include "resources/itx_schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "resources/itx_factory.h"
#include "resources/itx_probe.h"
#include "support/fake_platform.h"

namespace {

using Quorvane::CITXFactory;
using Quorvane::EITXKind;
using Quorvane::SITXAttribute;
using Quorvane::SITXClass;

// Ten rows, each of a different kind. The two numbers are the inclusive range that the messages
// quote, and for lists they apply to each element: offset { 1, 11 } fails on the 11. The true that
// ends the uid row makes it required.
constexpr SITXAttribute kPen[] = {
    {"capacity", EITXKind::kInteger, 0, 100, "0", ""},
    {"kind", EITXKind::kWordAnyCase, 0, 0, "plain", "", "plain|polar"},
    {"job", EITXKind::kWord, 0, 0, "none", "", "guide|gardener"},
    {"open", EITXKind::kBool},
    {"offset", EITXKind::kNumbers, -10, 10, "{0, 0}", ""},
    {"steps", EITXKind::kGroup},
    {"uid", EITXKind::kString, 0, 0, "", "", nullptr, true},
    {"cells", EITXKind::kIntegers, 1, 8},
    {"opens", EITXKind::kDate},
    {"from", EITXKind::kDateOrInteger, 0, 500},
};
// Names the blocks that a pen keeps. CTableTest is known but not listed here, so inside a pen it
// gives "keeps no CTableTest block", while CDoorTest is not known at all and gives "unknown
// class".
constexpr const char* kPenChildren[] = {"CGateTest"};
constexpr SITXClass kPenClass{"CPenTest", &Quorvane::kITXResourceClass, kPen, "", false, kPenChildren};
constexpr SITXAttribute kGate[] = {{"width", EITXKind::kInteger, 1, 4}};
constexpr SITXClass kGateClass{"CGateTest", &Quorvane::kITXResourceClass, kGate};
// Has no attribute rows. The true lets a block hold free keys, each followed by a text: play
// "Play" is accepted, and play with nothing after it is an issue.
constexpr SITXClass kTableClass{"CTableTest", &Quorvane::kITXResourceClass, {}, "", true};

// Serves both Lookup and the list passed to CheckITXText, so a class added here becomes known to
// both at once.
constexpr const SITXClass* kKnown[] = {&kPenClass, &kGateClass, &kTableClass};

// Gives null for a name that is not in kKnown; the cases with CDoorTest and CHutTest depend on
// that.
const SITXClass* Lookup(const char* name) {
  for (const SITXClass* cls : kKnown)
    if (std::strcmp(cls->m_Name, name) == 0) return cls;
  return nullptr;
}

// Writes each issue as "line: message" with a line break after it. An empty result therefore means
// no issues, and an expected text that ends in \n also proves that no suggestion follows the
// message.
std::string Check(const std::string& text) {
  std::string all;
  for (const Quorvane::SITXIssue& issue : Quorvane::CheckITXText(text.data(), text.size(), &Lookup, kKnown))
    all += std::to_string(issue.m_Line) + ": " + issue.m_Message + "\n";
  return all;
}

TEST(ItxSchemaTest, ASoundFileHasNoIssues) {
  // Uses values at the ends of their ranges (100, -10, 1 and 8, 500, 4), a leap day, words in
  // capitals where case is ignored, and lists with and without commas. The attribute from appears
  // once as a number and once as a date, and both must pass.
  EXPECT_EQ(Check("CPenTest\n{\n  name \"a\" uid \"pens_a\" # a comment\n  capacity 100 kind POLAR job guide "
                  "open TRUE\n"
                  "  offset { -10, 2.5 } steps { \"walk\", {0 1}, {100, 100} }\n"
                  "  cells {1 8} opens 29/2/2028 from 500 from 1/12/1999\n"
                  "  CGateTest { width 4 }\n}\n"),
            "");
  EXPECT_EQ(Check("CTableTest { name \"en\" play \"Play\" quit \"Quit\" }"), "");
}

TEST(ItxSchemaTest, EachMistakeIsNamedWithItsLineAndFix) {
  struct Case {
    const char* body;  // inside "CPenTest {\n uid x\n" ... "}"
    const char* says;
  };
  const Case cases[] = {
      {"  capacty 3\n", "3: unknown attribute \"capacty\" in class CPenTest; did you mean \"capacity\"?"},
      {"  zzzzzzzz 3\n", "3: unknown attribute \"zzzzzzzz\" in class CPenTest\n"},
      {"  capacity 101\n", "3: capacity 101 is out of range 0..100"},
      {"  capacity -1\n", "3: capacity -1 is out of range 0..100"},
      {"  capacity 2.5\n", "3: capacity is read as a whole number: \"2.5\" would read as 2"},
      {"  capacity lots\n", "3: \"lots\" is not a number"},
      {"  kind jungle\n", "3: \"jungle\" is not a value of kind: one of plain|polar (any case)"},
      {"  job Guide\n", "3: \"Guide\" is not a value of job: one of guide|gardener"},
      {"  open yes\n", "3: open is true or false, not \"yes\""},
      {"  offset { 1, 11 }\n", "3: offset 11 is out of range -10..10"},
      {"  offset 3\n", "3: offset is list of numbers -10..10, starting with \"{\""},
      {"  offset { 1 { 2 } }\n", "3: unexpected \"{\" in the list of offset"},
      {"  cells { 2, 2.5 }\n", "3: cells is read as a whole number: \"2.5\" would read as 2"},
      {"  opens 2028-02-29\n", "3: opens is a date d/m/yyyy, not \"2028-02-29\""},
      {"  opens 1/13/2028\n", "3: opens is a date d/m/yyyy"},
      {"  from 12/2028\n", "3: from is a date d/m/yyyy or a whole number, not \"12/2028\""},
      {"  from 501\n", "3: from 501 is out of range 0..500"},
      {"  CDoorTest { width 2 }\n", "3: unknown class \"CDoorTest\" in class CPenTest\n"},
      {"  CGateTst { width 2 }\n",
       "3: unknown class \"CGateTst\" in class CPenTest; did you mean \"CGateTest\"?"},
      {"  CGateTest { width 9 }\n", "3: width 9 is out of range 1..4"},
      {"  CTableTest { a \"b\" }\n",
       "3: class CPenTest keeps no CTableTest block: the game would read it and drop it"},
      {"  capacity\n", "4: capacity in class CPenTest needs a value"},
  };
  for (const Case& c : cases) {
    const std::string issues = Check(std::string("CPenTest {\n  uid x\n") + c.body + "}\n");
    EXPECT_NE(issues.find(c.says), std::string::npos) << c.body << "gave:\n" << issues;
  }
}

TEST(ItxSchemaTest, TheShapeOfTheFileAndRequiredAttributesAreChecked) {
  EXPECT_NE(Check("CPenTest\n{\n  capacity 1\n}\n").find("2: class CPenTest needs the attribute \"uid\""),
            std::string::npos);
  EXPECT_NE(Check("CHutTest { }").find("1: unknown class \"CHutTest\""), std::string::npos);
  EXPECT_NE(Check("CPenTest { uid x\n").find("the block of CPenTest is not closed"), std::string::npos);
  EXPECT_NE(Check("CPenTest { uid x }\nextra").find("2: text after the closing"), std::string::npos);
  EXPECT_NE(Check("").find("empty file"), std::string::npos);
  EXPECT_NE(Check("CTableTest { play }").find("the key \"play\" needs a text"), std::string::npos);
}

TEST(ItxSchemaTest, TheClosestAttributeIsSuggestedWithinTwoEdits) {
  // One changed letter is close enough, and so are the two swapped letters in "nmae". Turning
  // "capacities" into "capacity" takes three edits, one letter changed and two removed, so nothing
  // is suggested.
  EXPECT_EQ(Quorvane::SuggestITXAttribute(kPenClass, "Capacity"), "capacity");
  EXPECT_EQ(Quorvane::SuggestITXAttribute(kPenClass, "nmae"), "name");  // from the base class
  EXPECT_EQ(Quorvane::SuggestITXAttribute(kPenClass, "capacities"), "");
}

// The game reads what it was not given compiled with each mistake logged once, and keeps loading.
TEST(ItxSchemaTest, TheFactoryLogsEachMistakeOnceAndStillLoads) {
  testing_support::FakePlatform fake;
  // FindSchema is expected to return this same address at the end of the test, so a registered
  // schema has to outlive its registration, as the static kPenClass does.
  CITXFactory::Register(kPenClass,
                        [] { return static_cast<Quorvane::CITXResource*>(new testing_support::CProbeRsc); });
  const std::string text = "CPenTest\n{\n  uid x\n  capacty 3\n}\n";
  Quorvane::CITXResource* resource = CITXFactory::LoadFromText(text.data(), text.size(), "pens/test.itx");
  ASSERT_NE(resource, nullptr);
  resource->Release();
  const std::string line =
      "pens/test.itx:4: unknown attribute \"capacty\" in class CPenTest; did you mean \"capacity\"?";
  // Counts the matching lines instead of only looking for one, so a mistake logged twice fails the
  // test.
  EXPECT_EQ(std::count_if(fake.UI().LogLines().begin(), fake.UI().LogLines().end(),
                          [&](const std::string& logged) { return logged.find(line) != std::string::npos; }),
            1);
  EXPECT_EQ(CITXFactory::FindSchema("CPenTest"), &kPenClass);
}

}  // namespace
