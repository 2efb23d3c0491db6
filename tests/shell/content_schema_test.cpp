/*
 * Holds the attribute tables of the ITX classes against the parsers in both directions, then loads
 * the built content through the same factory. SetUp registers the classes, Sample writes a value
 * for an attribute's kind, and Parses gives it to a new resource and reports whether it was taken.
 * A table entry the parser ignores and a name the parser takes without a table entry both fail.
 * Inherited attributes count, as the loops follow m_Base from a class to its last ancestor.
 */
#include "shell/content_schema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "graphics/graphics_resources.h"
#include "objects/map_object_resources.h"
#include "quests/achievement_rsc.h"
#include "quests/quest_rsc.h"
#include "race/race_config_rsc.h"
#include "resources/itx_factory.h"
#include "resources/itx_parser.h"
#include "resources/localised_text_rsc.h"
#include "shop/shop_item_rsc.h"
#include "sim/logic_resources.h"
#include "support/fake_platform.h"
#include "ui/ui_resources.h"

namespace {

namespace fs = std::filesystem;
using Quorvane::CITXFactory;
using Quorvane::EITXKind;
using Quorvane::SITXAttribute;
using Quorvane::SITXClass;

class ContentSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Quorvane::RegisterGraphicsResources();
    RegisterLocalisedResources();
    RegisterMapObjectResources();
    RegisterLogicResources();
    Quorvane::RegisterUIResources();
    RegisterShopResources();
    RegisterRaceResources();
    RegisterQuestResources();
    RegisterAchievementResources();
  }
  // A member, so it exists before SetUp registers anything; its log gathers the lines that the
  // last test turns into failures.
  testing_support::FakePlatform fake;
};

// A value of the attribute's kind, as the content writes it.
std::string Sample(const SITXAttribute& attribute) {
  switch (attribute.m_Kind) {
    case EITXKind::kWord:
    case EITXKind::kWordAnyCase: {
      const std::string choices = attribute.m_Choices ? attribute.m_Choices : "x";
      // Takes the first choice: "a|b" gives "a". Without a bar find returns npos and substr keeps
      // the whole string.
      return choices.substr(0, choices.find('|'));
    }
    case EITXKind::kInteger:
    case EITXKind::kBool:
      return "1";
    case EITXKind::kNumbers:
    case EITXKind::kIntegers:
      return "{ 1, 1 }";
    case EITXKind::kDate:
    case EITXKind::kDateOrInteger:
      return "24/12/2026";
    case EITXKind::kGroup:
      return "{ \"walk\", {0, 1}, {100, 100} }";
    case EITXKind::kString:
      break;
  }
  return "\"x\"";
}

// True when the class's own parser takes the attribute; the parser must then have read exactly the
// value the table describes.
bool Parses(const SITXClass& cls, const char* name, const std::string& value) {
  // END marks where the value stops: a parser that reads too little or too much finds another
  // token there. The name is handed over separately, so the text starts at the value.
  const std::string text = value + " END";
  Quorvane::CITXParser parser(text.data(), text.size());
  Quorvane::CITXResource* resource = CITXFactory::CreateInstance(cls.m_Name);
  EXPECT_NE(resource, nullptr) << cls.m_Name;
  if (!resource) return false;
  const bool taken = resource->ParseAttribute(parser, name);
  resource->Release();
  if (taken) {
    const char* next = parser.ParseToken();
    EXPECT_STREQ(next, "END") << cls.m_Name << " " << name << " read other than " << value;
  }
  return taken;
}

TEST_F(ContentSchemaTest, EveryClassIsRegisteredWithItsTable) {
  std::set<std::string> names;
  for (const SITXClass* cls : kContentClasses) {
    EXPECT_TRUE(names.insert(cls->m_Name).second) << cls->m_Name << " listed twice";
    // Compares addresses: the factory must know the very table in the list, not an equal copy.
    EXPECT_EQ(CITXFactory::FindSchema(cls->m_Name), cls) << cls->m_Name;
    EXPECT_EQ(FindContentClass(cls->m_Name), cls);
  }
}

// The parsers are written by hand: the table must list exactly what each accepts.
TEST_F(ContentSchemaTest, EachParserTakesExactlyTheAttributesOfItsTable) {
  // These extra strings are offered to every class that neither lists them nor takes any key.
  std::set<std::string> everyName{"nmae", "pricedayly", "Texture", "ZONE", "Alan", "Name"};
  for (const SITXClass* cls : kContentClasses)
    for (const SITXClass* level = cls; level; level = level->m_Base)
      for (const SITXAttribute& attribute : level->m_Attributes) everyName.insert(attribute.m_Name);
  for (const SITXClass* cls : kContentClasses) {
    for (const SITXClass* level = cls; level; level = level->m_Base)
      for (const SITXAttribute& attribute : level->m_Attributes)
        EXPECT_TRUE(Parses(*cls, attribute.m_Name, Sample(attribute)))
            << cls->m_Name << " does not parse its table's " << attribute.m_Name;
    // Such a class takes names outside its table, so the refusals below don't hold for it.
    if (cls->m_AnyKey) continue;
    for (const std::string& name : everyName) {
      if (Quorvane::FindITXAttribute(*cls, name.c_str())) continue;
      EXPECT_FALSE(Parses(*cls, name.c_str(), "1"))
          << cls->m_Name << " parses " << name << ", not in its table";
    }
  }
}

// Every ITX file the content build ships loads through the real factory with nothing to report.
TEST_F(ContentSchemaTest, EveryShippedFileLoadsThroughTheFactoryWithoutAMistake) {
  const std::set<std::string> itxTypes{".itx", ".san", ".anl", ".shi", ".bld", ".dec",
                                       ".emp", ".grd", ".fce", ".rad", ".vtr"};
  const fs::path dataSet = fs::path(MENAGERIE_DATA_DIR) / "notc/480";
  // Without the folder the directory iterator would throw; this stops with a hint.
  ASSERT_TRUE(fs::is_directory(dataSet)) << dataSet << ": build the content first";
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dataSet)) {
    if (!entry.is_regular_file() || !itxTypes.count(entry.path().extension().string())) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The inner parentheses keep this from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string origin = entry.path().string();
    Quorvane::CITXResource* resource = CITXFactory::LoadFromText(text.data(), text.size(), origin.c_str());
    ASSERT_NE(resource, nullptr) << origin;
    EXPECT_NE(CITXFactory::FindSchema(resource->GetClassName().GetData()), nullptr)
        << origin << ": class " << resource->GetClassName().GetData() << " has no attribute table";
    resource->Release();
    ++files;
  }
  // Without a match the loop would pass having checked nothing.
  EXPECT_GT(files, 0);
  // A file can give a resource and still have logged a mistake, so the log is checked as well.
  for (const std::string& line : fake.UI().LogLines()) ADD_FAILURE() << line;
}

}  // namespace
