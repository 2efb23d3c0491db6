/*
 * Parses short ITX texts into the logic resource classes and checks what their getters return,
 * from prices, locks and dates to pen, building and employee types. Every test but the last goes
 * through Parse; the last writes a small data set and finds the same classes through CRscManager.
 * SetUp registers the classes before a text names one. The simulator constants are static members
 * shared by all tests in the process, so TearDown puts their defaults back.
 */
#include "sim/logic_rsc.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "objects/map_object_resources.h"
#include "objects/road_rsc.h"
#include "objects/sprite_object_rsc.h"
#include "resources/itx_factory.h"
#include "resources/rsc_manager.h"
#include "sim/animal_logic_rsc.h"
#include "sim/building_logic_rsc.h"
#include "sim/employee_logic_rsc.h"
#include "sim/logic_resources.h"
#include "sim/pen_logic_rsc.h"
#include "sim/sim_config_rsc.h"
#include "support/fake_platform.h"
#include "support/itx_text.h"

namespace {

using Quorvane::CITXFactory;
using Quorvane::CITXResource;

using testing_support::TRsc;

// Gives the expected value of a date lock: the start of that day in the machine's time zone.
// std::tm counts months from 0 and years from 1900, so 31, 12, 2015 becomes tm_mday 31, tm_mon 11
// and tm_year 115. With tm_isdst at -1 mktime works out daylight saving itself; a fixed 0 would
// put summer dates an hour off in zones that use it.
int64_t LocalMidnight(int day, int month, int year) {
  std::tm local{};
  local.tm_mday = day;
  local.tm_mon = month - 1;
  local.tm_year = year - 1900;
  local.tm_isdst = -1;
  return int64_t(std::mktime(&local));
}

class LogicRscTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLogicResources(); }
  void TearDown() override { CSimConfigRsc::ResetDefaults(); }

  // T is the type the test reads through and className the class named in the text. They need not
  // match: a CAnimalLogicRsc can be read as a CLogicRsc.
  template <class T>
  TRsc<T> Parse(const char* className, const std::string& body) {
    return testing_support::ParseItx<T>(className, body);
  }

  testing_support::FakePlatform fake;
};

TEST_F(LogicRscTest, EveryClassIsMadeByName) {
  struct Case {
    const char* name;
    bool (*isType)(CITXResource*);
  } cases[] = {
      {"CAnimalLogicRsc", [](CITXResource* r) { return dynamic_cast<CAnimalLogicRsc*>(r) != nullptr; }},
      {"CPenLogicRsc", [](CITXResource* r) { return dynamic_cast<CPenLogicRsc*>(r) != nullptr; }},
      {"CBuildingLogicRsc", [](CITXResource* r) { return dynamic_cast<CBuildingLogicRsc*>(r) != nullptr; }},
      {"CLogicRsc", [](CITXResource* r) { return dynamic_cast<CLogicRsc*>(r) != nullptr; }},
      {"CEmployeeLogicRsc", [](CITXResource* r) { return dynamic_cast<CEmployeeLogicRsc*>(r) != nullptr; }},
      {"CSimConfigRsc", [](CITXResource* r) { return dynamic_cast<CSimConfigRsc*>(r) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRsc<CITXResource> rsc = Parse<CITXResource>(c.name, "name \"x\"");
    ASSERT_NE(rsc, nullptr);
    // A cast to CLogicRsc also succeeds for the classes derived from it, so this check alone would
    // let an animal pass as plain logic. The class name compared next settles which class was
    // made.
    EXPECT_TRUE(c.isType(rsc.get()));
    EXPECT_STREQ(rsc->GetClassName().GetData(), c.name);
    EXPECT_STREQ(rsc->GetName(), "x");
  }
}

TEST_F(LogicRscTest, CommonAttributesAndDefaults) {
  // Every kind of logic reads the common attributes.
  for (const char* name :
       {"CLogicRsc", "CAnimalLogicRsc", "CBuildingLogicRsc", "CEmployeeLogicRsc", "CPenLogicRsc"}) {
    SCOPED_TRACE(name);
    TRsc<CLogicRsc> logic = Parse<CLogicRsc>(name, R"(
      name "decorations_palm" uid "decorations_palm"
      priceweak 500 pricestrong 12 pricedaily 7 popularity 30 alive TRUE lock quest)");
    ASSERT_NE(logic, nullptr);
    const CITXResource* base = logic.get();
    EXPECT_STREQ(base->GetUID(), "decorations_palm");
    EXPECT_STREQ(logic->GetName(), "decorations_palm");
    EXPECT_EQ(logic->GetPriceWeak(), 500u);
    EXPECT_EQ(logic->GetPriceStrong(), 12u);
    EXPECT_EQ(logic->GetPriceDaily(), 7u);
    EXPECT_EQ(logic->GetPopularity(), 30u);
    EXPECT_TRUE(logic->IsAlive());
    EXPECT_EQ(logic->GetLockType(), LOCK_QUEST);
  }

  TRsc<CLogicRsc> bare = Parse<CLogicRsc>("CLogicRsc", "");
  ASSERT_NE(bare, nullptr);
  EXPECT_STREQ(bare->GetUID(), "");
  EXPECT_EQ(bare->GetPriceWeak(), 0u);
  EXPECT_EQ(bare->GetPriceStrong(), 0u);
  EXPECT_EQ(bare->GetPriceDaily(), 0u);
  EXPECT_EQ(bare->GetPopularity(), 0u);
  EXPECT_EQ(bare->GetLockType(), LOCK_NONE);
  EXPECT_EQ(bare->GetLockStart(), 0);
  EXPECT_EQ(bare->GetLockStop(), 0);
  EXPECT_EQ(bare->GetDiscount(), 0.0f);
  EXPECT_FALSE(bare->IsAlive());

  // 300 characters go in and the first 255 come out: a long uid is cut, not refused, so two uids
  // that differ only after that point would read the same.
  const std::string longUid(300, 'u');
  TRsc<CLogicRsc> longer = Parse<CLogicRsc>("CLogicRsc", "uid " + longUid);
  ASSERT_NE(longer, nullptr);
  EXPECT_EQ(std::string(longer->GetUID()), longUid.substr(0, 255)) << "the uid buffer holds 255 characters";
}

// Prices are returned as uint32_t but held to 0 to 2147483647, so converting one to int32_t cannot
// turn it negative. Values outside are clamped, not wrapped: 4294967295 gives 2147483647 and -5
// gives 0. 99999999999 does not even fit in 32 bits, so the limit must be applied before the value
// is narrowed.
TEST_F(LogicRscTest, PricesStayInTheSignedRange) {
  struct Case {
    const char* value;
    uint32_t price;
  } cases[] = {
      {"2147483647", 2147483647u},
      {"2147483648", 2147483647u},
      {"4294967295", 2147483647u},
      {"99999999999", 2147483647u},
      {"-5", 0u},
      {"1250", 1250u},
  };
  for (const Case& c : cases) {
    const std::string value = c.value;
    TRsc<CLogicRsc> logic = Parse<CLogicRsc>(
        "CLogicRsc", "priceweak " + value + " pricestrong " + value + " pricedaily " + value);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetPriceWeak(), c.price) << c.value;
    EXPECT_EQ(logic->GetPriceStrong(), c.price) << c.value;
    EXPECT_EQ(logic->GetPriceDaily(), c.price) << c.value;
  }
}

// Lock words ignore case and are not matched by prefix: fri and popular are not taken for friend
// and popularity. An unrecognised word gives LOCK_LIMITED, not the LOCK_NONE of a resource without
// a lock attribute, so a misspelt lock still locks. The loop checks the conversion function and
// the parser with the same words.
TEST_F(LogicRscTest, LockKeywords) {
  struct Case {
    const char* word;
    ELockType type;
  } cases[] = {
      {"none", LOCK_NONE},        {"NONE", LOCK_NONE},
      {"pop", LOCK_POPULARITY},   {"POPULARITY", LOCK_POPULARITY},
      {"Quest", LOCK_QUEST},      {"daily", LOCK_DAILY},
      {"Friends", LOCK_FRIEND},   {"friend", LOCK_FRIEND},
      {"crossgame", LOCK_CROSS},  {"CROSS", LOCK_CROSS},
      {"date", LOCK_DATE},        {"limited", LOCK_LIMITED},
      {"reserved", LOCK_LIMITED}, {"fri", LOCK_LIMITED},
      {"popular", LOCK_LIMITED},  {"anything", LOCK_LIMITED},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CLogicRsc::GetLockTypeFromString(c.word), c.type) << c.word;
    TRsc<CLogicRsc> logic = Parse<CLogicRsc>("CLogicRsc", std::string("lock ") + c.word);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetLockType(), c.type) << c.word;
  }
}

TEST_F(LogicRscTest, LockDatesAndThresholds) {
  // lock_start takes a plain number or a date: 3000 stays 3000 here, while the lock below gets the
  // time of a local midnight. Dates are day first, so 1/12/2015 is 1 December.
  TRsc<CLogicRsc> pop = Parse<CLogicRsc>("CLogicRsc", "lock pop lock_start 3000");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->GetLockStart(), 3000);

  TRsc<CLogicRsc> dated =
      Parse<CLogicRsc>("CLogicRsc", "lock date lock_start \"1/12/2015\" lock_stop 31/12/2015");
  ASSERT_NE(dated, nullptr);
  EXPECT_EQ(dated->GetLockStart(), LocalMidnight(1, 12, 2015));
  EXPECT_EQ(dated->GetLockStop(), LocalMidnight(31, 12, 2015));

  TRsc<CLogicRsc> big = Parse<CLogicRsc>("CLogicRsc", "lock_start 5000000000");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->GetLockStart(), 5000000000) << "lock start is 64-bit";

  // A stop is always a date: a plain number or a malformed date leaves it unset.
  for (const char* body :
       {"lock_stop 3000", "lock_stop 1/12", "lock_stop 1/12/2015x", "lock_start 1//2015",
        "lock_stop 1/1/-2147483648", "lock_stop 1/-2147483647/2015", "lock_stop 32/13/2015"}) {
    // Each body sets one attribute and the other keeps its default of 0, so both getters can be
    // checked. Ranges must be tested before mktime, which normalises odd fields instead of
    // failing: 32/13/2015 would come out as 1 February 2016. The extreme year has to be refused
    // before 1900 is taken from it, as that would overflow an int.
    TRsc<CLogicRsc> odd = Parse<CLogicRsc>("CLogicRsc", body);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetLockStop(), 0) << body;
    EXPECT_EQ(odd->GetLockStart(), 0) << body;
  }
}

TEST_F(LogicRscTest, AnimalAttributes) {
  TRsc<CAnimalLogicRsc> lion = Parse<CAnimalLogicRsc>("CAnimalLogicRsc", R"(
    uid "animals_lion" priceweak 2500 size 5.9 fertility 3 auth_slots 2
    pen "savanna" pen JUNGLE ALAN "Polar" predator true lock pop lock_start 1500)");
  ASSERT_NE(lion, nullptr);
  EXPECT_EQ(lion->GetSize(), 5.0f) << "single floats read as whole numbers";
  EXPECT_EQ(lion->GetFertility(), 3u);
  EXPECT_EQ(lion->GetAuthSlots(), 2u);
  // Each pen word sets its own entry to 100, so savanna and JUNGLE fill two entries and neither
  // replaces the other. The alan word sets only the advisor's pen: Polar does not make the polar
  // pen suitable.
  const int32_t suitability[PEN_TYPE_COUNT] = {0, 100, 0, 0, 100, 0};
  for (int32_t pen = 0; pen < PEN_TYPE_COUNT; ++pen)
    EXPECT_EQ(lion->GetPenSuitability(pen), suitability[pen]);
  EXPECT_EQ(lion->GetPenSuitability(PEN_NONE), 0);
  // PEN_TYPE_COUNT is one past the last pen, so the getter has to check its argument before it
  // indexes anything.
  EXPECT_EQ(lion->GetPenSuitability(PEN_TYPE_COUNT), 0);
  EXPECT_EQ(lion->GetAdvisorPen(), PEN_POLAR);
  EXPECT_TRUE(lion->IsPredator());
  EXPECT_EQ(lion->GetPriceWeak(), 2500u);
  EXPECT_EQ(lion->GetLockType(), LOCK_POPULARITY);
  EXPECT_EQ(lion->GetLockStart(), 1500);

  // Unknown pen words mean the plain pen.
  TRsc<CAnimalLogicRsc> odd = Parse<CAnimalLogicRsc>("CAnimalLogicRsc", "pen \"desert\" alan \"moon\"");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->GetPenSuitability(PEN_PLAIN), 100);
  EXPECT_EQ(odd->GetAdvisorPen(), PEN_PLAIN);
  EXPECT_EQ(odd->GetSize(), 0.0f);
  EXPECT_FALSE(odd->IsPredator());
  EXPECT_EQ(CAnimalLogicRsc::GetPenType("Swamp"), PEN_SWAMP);
  EXPECT_EQ(CAnimalLogicRsc::GetPenType("mountain"), PEN_MOUNTAIN);
  EXPECT_EQ(CAnimalLogicRsc::GetPenType("volcano"), PEN_PLAIN);
}

// On an animal a friend lock becomes a popularity lock, and lock_start is rewritten with it: 5
// turns into 10500. The stop date is kept. Cross locks on animals and friend locks on plain logic
// keep both type and number, so the change belongs to this one pairing of class and lock.
TEST_F(LogicRscTest, FriendLocksOnAnimalsBecomePopularityLocks) {
  TRsc<CAnimalLogicRsc> animal =
      Parse<CAnimalLogicRsc>("CAnimalLogicRsc", "lock friendship lock_start 5 lock_stop 1/1/2020");
  ASSERT_NE(animal, nullptr);
  EXPECT_EQ(animal->GetLockType(), LOCK_POPULARITY);
  EXPECT_EQ(animal->GetLockStart(), 10500);
  EXPECT_EQ(animal->GetLockStop(), LocalMidnight(1, 1, 2020));

  TRsc<CLogicRsc> decoration = Parse<CLogicRsc>("CLogicRsc", "lock friend lock_start 5");
  ASSERT_NE(decoration, nullptr);
  EXPECT_EQ(decoration->GetLockType(), LOCK_FRIEND);
  EXPECT_EQ(decoration->GetLockStart(), 5);

  TRsc<CAnimalLogicRsc> cross = Parse<CAnimalLogicRsc>("CAnimalLogicRsc", "lock cross lock_start 5");
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(cross->GetLockType(), LOCK_CROSS);
  EXPECT_EQ(cross->GetLockStart(), 5);
}

TEST_F(LogicRscTest, BuildingAttributesAndTypes) {
  TRsc<CBuildingLogicRsc> fries = Parse<CBuildingLogicRsc>(
      "CBuildingLogicRsc", "type \"salty\" income -3 capacity 120 needs 50 bonus 4 priceweak 800");
  ASSERT_NE(fries, nullptr);
  EXPECT_EQ(fries->GetBuildingType(), BUILDING_SALTY);
  EXPECT_EQ(fries->GetIncome(), -3);
  EXPECT_EQ(fries->GetCapacity(), 120u);
  EXPECT_EQ(fries->GetNeeds(), 50u);
  EXPECT_EQ(fries->GetBonus(), 4u);
  EXPECT_EQ(fries->GetPriceWeak(), 800u);

  struct Case {
    const char* body;
    EBuildingType type;
  } cases[] = {
      {"", BUILDING_UNTYPED},
      {"type road", BUILDING_ROAD},
      {"type shop", BUILDING_SHOP},
      {"type sweet", BUILDING_SWEET},
      {"type toilets", BUILDING_TOILETS},
      {"type hospital", BUILDING_HOSPITAL},
      {"type entrance", BUILDING_ENTRANCE},
      {"type ad", BUILDING_AD},
      {"type Salty", BUILDING_UNTYPED},             // keywords compare with case
      {"type toilets type bar", BUILDING_TOILETS},  // an unknown word leaves the type
  };
  for (const Case& c : cases) {
    TRsc<CBuildingLogicRsc> rsc = Parse<CBuildingLogicRsc>("CBuildingLogicRsc", c.body);
    ASSERT_NE(rsc, nullptr);
    EXPECT_EQ(rsc->GetBuildingType(), c.type) << c.body;
  }
}

TEST_F(LogicRscTest, EmployeeAndPenTypes) {
  // gptype follows the same rule as the building type: the case must match and an unknown word
  // changes nothing. Guardian therefore leaves the starting 11, and gardener followed by cook
  // stays 9.
  struct EmployeeCase {
    const char* body;
    int32_t gpType;
  } employees[] = {
      {"", 11},
      {"gptype guide", 6},
      {"gptype guardian", 8},
      {"gptype gardener", 9},
      {"gptype Guardian", 11},
      {"gptype gardener gptype cook", 9},
  };
  for (const EmployeeCase& c : employees) {
    TRsc<CEmployeeLogicRsc> rsc = Parse<CEmployeeLogicRsc>("CEmployeeLogicRsc", c.body);
    ASSERT_NE(rsc, nullptr);
    EXPECT_EQ(rsc->GetGpType(), c.gpType) << c.body;
  }
  TRsc<CEmployeeLogicRsc> guardian =
      Parse<CEmployeeLogicRsc>("CEmployeeLogicRsc", "gptype guardian capacity 10 pricedaily 50");
  ASSERT_NE(guardian, nullptr);
  EXPECT_EQ(guardian->GetCapacity(), 10u);
  EXPECT_EQ(guardian->GetPriceDaily(), 50u);

  // Pen types ignore case, unlike building and employee types. An unknown word keeps the current
  // type, so desert alone leaves PEN_NONE, and swamp followed by desert stays PEN_SWAMP. An
  // animal's pen word behaves differently: there desert means PEN_PLAIN.
  struct PenCase {
    const char* body;
    EPenType type;
  } pens[] = {
      {"", PEN_NONE},
      {"type plain", PEN_PLAIN},
      {"type \"Savanna\"", PEN_SAVANNA},
      {"type POLAR", PEN_POLAR},
      {"type swamp type desert", PEN_SWAMP},
      {"type desert", PEN_NONE},
  };
  for (const PenCase& c : pens) {
    TRsc<CPenLogicRsc> rsc = Parse<CPenLogicRsc>("CPenLogicRsc", c.body);
    ASSERT_NE(rsc, nullptr);
    EXPECT_EQ(rsc->GetPenType(), c.type) << c.body;
  }
}

// A rate must be above 0 and at most 1; otherwise ApplyDiscount returns false and changes nothing.
// A refusal does not use up the single discount, so 0.2 still works after three of them: 1250 less
// 20% is 1000. The second argument decides which prices drop: 1 lowers the weak price and leaves
// the strong one at 30, while 3 lowers both.
TEST_F(LogicRscTest, PromotionDiscountComesOffOnce) {
  TRsc<CLogicRsc> logic = Parse<CLogicRsc>("CLogicRsc", "priceweak 1250 pricestrong 30");
  ASSERT_NE(logic, nullptr);
  EXPECT_FALSE(logic->ApplyDiscount(0.0f, 3));
  EXPECT_FALSE(logic->ApplyDiscount(1.5f, 3)) << "more than the whole price";
  EXPECT_FALSE(logic->ApplyDiscount(-0.2f, 3));
  EXPECT_EQ(logic->GetDiscount(), 0.0f);
  EXPECT_TRUE(logic->ApplyDiscount(0.2f, 1));
  EXPECT_EQ(logic->GetPriceWeak(), 1000u);
  EXPECT_EQ(logic->GetPriceStrong(), 30u);
  EXPECT_FLOAT_EQ(logic->GetDiscount(), 0.2f);
  EXPECT_FALSE(logic->ApplyDiscount(0.5f, 3)) << "at most once";
  EXPECT_EQ(logic->GetPriceWeak(), 1000u);

  // At a rate of 1.0 even the largest price must reach exactly 0. 2147483647 has no exact float
  // and rounds to 2147483648, so this is where careless float arithmetic would show.
  TRsc<CLogicRsc> free = Parse<CLogicRsc>("CLogicRsc", "priceweak 2147483647 pricestrong 9");
  ASSERT_NE(free, nullptr);
  EXPECT_TRUE(free->ApplyDiscount(1.0f, 3));
  EXPECT_EQ(free->GetPriceWeak(), 0u);
  EXPECT_EQ(free->GetPriceStrong(), 0u);
}

TEST_F(LogicRscTest, SimulatorConstants) {
  CSimConfigRsc::m_LoanLength = 99;
  CSimConfigRsc::m_PenWrongWarning = 99;
  TRsc<CSimConfigRsc> config = Parse<CSimConfigRsc>("CSimConfigRsc", R"(
    name "simulator"
    decos_visitors_coeff 4 animals_variety_coeff 11 mood_decos_pop 3 loan_length 12.7
    pen_crowded_warning 0.9 Loan_Length 5 visitors_popularity_coeff 20)");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(CSimConfigRsc::m_DecosVisitorCoeff, 4.0f);
  EXPECT_EQ(CSimConfigRsc::m_AnimalsVarietyCoeff, 11.0f);
  EXPECT_EQ(CSimConfigRsc::m_MoodDecorationPopularity, 3.0f);
  // Loan_Length 5 comes later in the body, so it would leave 5 here if it were accepted.
  EXPECT_EQ(CSimConfigRsc::m_LoanLength, 12.0f) << "whole numbers; keywords compare with case";
  // The default is 0.9 as well, so a 0 proves that the text was read and lost its fraction, not
  // that it was skipped.
  EXPECT_EQ(CSimConfigRsc::m_PenCrowdedWarning, 0.0f) << "0.9 reads as 0";
  EXPECT_EQ(CSimConfigRsc::m_VisitorForPopCoeff, 20.0f);
  EXPECT_FLOAT_EQ(CSimConfigRsc::m_PenWrongWarning, 0.6f) << "reset before the file was read";

  // A second resource starts again from every default.
  TRsc<CSimConfigRsc> second = Parse<CSimConfigRsc>("CSimConfigRsc", "mood_toilets_min 1");
  ASSERT_NE(second, nullptr);
  // The first resource's values must be gone: 4 is back to 3, 12 to 10 and 0 to 0.9. Entry 11 is
  // the 1 that the body sets.
  const float defaults[] = {3.0f, 10.0f, 50.0f, 10.0f, 20.0f, 0.2f, 0.1f, 0.0f, 0.5f,
                            1.0f, 0.0f,  1.0f,  2.0f,  0.0f,  0.6f, 2.0f, 0.0f, 0.6f,
                            2.0f, 2.0f,  0.1f,  12.0f, 10.0f, 0.9f, 0.6f};
  // The loop compares by index and takes its length from defaults, so both arrays need the same 25
  // entries in the same order. A new constant goes into both at the same place.
  const float actual[] = {CSimConfigRsc::m_DecosVisitorCoeff,
                          CSimConfigRsc::m_DecosVarietyCoeff,
                          CSimConfigRsc::m_AnimalsVisitorCoeff,
                          CSimConfigRsc::m_AnimalsVarietyCoeff,
                          CSimConfigRsc::m_BuildingsVarietyCoeff,
                          CSimConfigRsc::m_BuildingsNeedsMargin,
                          CSimConfigRsc::m_MoodUpdatePercent,
                          CSimConfigRsc::m_MoodDecorationNeed,
                          CSimConfigRsc::m_MoodDecorationMin,
                          CSimConfigRsc::m_MoodDecorationPopularity,
                          CSimConfigRsc::m_MoodToiletsNeed,
                          CSimConfigRsc::m_MoodToiletsMin,
                          CSimConfigRsc::m_MoodToiletsPopularity,
                          CSimConfigRsc::m_MoodSaltyNeed,
                          CSimConfigRsc::m_MoodSaltyMin,
                          CSimConfigRsc::m_MoodSaltyPopularity,
                          CSimConfigRsc::m_MoodSweetNeed,
                          CSimConfigRsc::m_MoodSweetMin,
                          CSimConfigRsc::m_MoodSweetPopularity,
                          CSimConfigRsc::m_MoodAnimalsPopularity,
                          CSimConfigRsc::m_MoodPopularityLimit,
                          CSimConfigRsc::m_VisitorForPopCoeff,
                          CSimConfigRsc::m_LoanLength,
                          CSimConfigRsc::m_PenCrowdedWarning,
                          CSimConfigRsc::m_PenWrongWarning};
  for (size_t i = 0; i < std::size(defaults); ++i) EXPECT_FLOAT_EQ(actual[i], defaults[i]) << i;
}

// The classes as the game finds them: loaded from the data set by the resource manager.
TEST_F(LogicRscTest, FoundThroughTheCatalogue) {
  // Adds the map object classes to the logic ones from SetUp, which must happen before Preload
  // builds the CAnimal and CRoad drawables.
  RegisterMapObjectResources();
  fake.WritePackageFile("catalog.dat", R"({
    "animals": { "lion": { "files": [ {"file": "logic", "type": "anl"}, {"file": "drawable", "type": "itx"},
                                      {"file": "lion", "type": "texture"} ] } },
    "roads": { "road": { "files": [ {"file": "logic", "type": "itx"}, {"file": "drawable", "type": "rad"} ] } },
    "config": { "files": [ {"file": "simulator", "type": "itx"} ] }
  })");
  // The path joins the two Initialize arguments with the catalogue's own levels: notc, 480,
  // animals, lion, then the file name with its type as the extension.
  fake.WritePackageFile("notc/480/animals/lion/logic.anl",
                        "CAnimalLogicRsc { name animals_lion uid animals_lion pen savanna lock friend }");
  fake.WritePackageFile("notc/480/animals/lion/drawable.itx", "CAnimal { texture lion offset {17, -34} }");
  fake.WritePackageFile("notc/480/roads/road/logic.itx", "CBuildingLogicRsc { uid roads_road type road }");
  fake.WritePackageFile("notc/480/roads/road/drawable.rad", "CRoad { center plaza north_south ns }");
  fake.WritePackageFile("notc/480/config/simulator.itx", "CSimConfigRsc { loan_length 7 }");
  CRscManager manager;
  manager.Initialize(480, "notc");
  manager.Preload(nullptr, true);

  auto* lion = dynamic_cast<CAnimalLogicRsc*>(manager.GetLogicRsc("animals_lion"));
  ASSERT_NE(lion, nullptr);
  EXPECT_EQ(lion->GetLockType(), LOCK_POPULARITY);
  EXPECT_EQ(manager.GetRscFromClass(nullptr, "CAnimalLogicRsc", true).size(), 1u);
  // Logic and drawable share a folder, so the logic's folder key leads to the look, and the look's
  // own folder key turns its short texture name into a full path.
  auto* look = dynamic_cast<CAnimal*>(manager.GetRsc(lion->GetFolderKey(), "drawable", "CAnimal"));
  ASSERT_NE(look, nullptr);
  EXPECT_STREQ(manager.GetTexturePath(look->GetFolderKey(), look->GetTexture()), "/animals/lion/lion");

  auto* roadLogic = dynamic_cast<CBuildingLogicRsc*>(manager.GetLogicRsc("roads_road"));
  ASSERT_NE(roadLogic, nullptr);
  EXPECT_EQ(roadLogic->GetBuildingType(), BUILDING_ROAD);
  auto* road = dynamic_cast<CRoad*>(manager.GetRsc("/roads/road/drawable", "CRoad"));
  ASSERT_NE(road, nullptr);
  // North and south together have their own texture, ns. North alone has none in the file and
  // falls back to the center one, plaza.
  EXPECT_STREQ(road->GetTexture(CRoad::ROAD_N | CRoad::ROAD_S), "ns");
  EXPECT_STREQ(road->GetTexture(CRoad::ROAD_N), "plaza");

  EXPECT_NE(manager.GetRsc("/config/simulator", "CSimConfigRsc"), nullptr);
  EXPECT_EQ(CSimConfigRsc::m_LoanLength, 7.0f);
  manager.Shut();
}

}  // namespace
