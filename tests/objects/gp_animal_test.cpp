/*
 * Drives pen animals and bare walking characters through the fake park and checks their decision
 * timing, needs, loans, strolls, sounds and stored records. The fixture gives each test a fresh
 * pen and one kind of goat. Tests of the needs set health, meal and sickness by hand, run one long
 * step of park time and compare the result with a daily rate. Hunger is judged from the park's
 * date, so a step has to move the date as well as the frame clock. The record tests write through
 * a chunk parser and read back into a second object, or compare raw bytes, so they also pin the
 * layout of saves.
 */
#include "objects/gp_animal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/chunk_fast_parser.h"
#include "character_fixture.h"
#include "record_bytes.h"

namespace {

class GpAnimalTest : public chars_test::CharacterFixture {
 protected:
  // The base set-up comes first because the pen needs the map's grid and the kinds need the
  // registered resource types.
  void SetUp() override {
    CharacterFixture::SetUp();
    m_Pen = Pen(2, 2, 7, 7);  // inner tiles 3..6
    m_Goat = AnimalKind("animals_goat", "plain");
  }

  // One decision step of exactly that many seconds, the park's date moving with it.
  void Step(float seconds) {
    // The date moves before the frame, so a decision made in it already sees the new date: with a
    // day of 100 seconds, Step(10) takes 1.0 to 1.1. The step must also outlast the wait set by
    // the animal's id, 5.1 s for phase 5, or no decision would fall in it.
    m_Hooks.m_Date += seconds / m_Hooks.m_DayLength;
    Frame(seconds);
  }

  // The map's object list holds the pen and the fixture releases the goat's resource, so neither
  // is freed here.
  CGpEnclosure* m_Pen = nullptr;
  CAnimalLogicRsc* m_Goat = nullptr;
};

TEST_F(GpAnimalTest, DecisionsComeAfterTheIdPhaseThenEveryHalfSecond) {
  // Set after SetUp, which has already used up ids for its own objects. The next object gets the
  // counter plus one, so the fifth index is id 13, and 13 modulo 8 gives phase 5.
  CGpObject::s_INTANCE_COUNTER = 7;  // ids 8 to 15
  std::vector<std::unique_ptr<CGpAiObject>> characters;
  for (int i = 0; i < 8; ++i) characters.push_back(std::make_unique<CGpAiObject>(&m_Map));
  ASSERT_EQ(characters[5]->GetInstanceId(), 13u);
  std::vector<std::vector<int>> decisions(characters.size());
  for (int frame = 1; frame <= 12 * 60; ++frame) {
    // The characters were never added to the map, so the frame is here for the clock and each one
    // is updated by hand below.
    Frame(1.0 / 60);
    for (size_t i = 0; i < characters.size(); ++i) {
      float elapsed = 0;
      characters[i]->Update();
      if (characters[i]->DoLowPriorityUpdate(elapsed)) decisions[i].push_back(frame);
    }
  }
  const std::vector<int>& id13 = decisions[5];
  // Stops the test before id13[0] could read an empty list. Twelve seconds leave room for about
  // fourteen decisions after the first at 5.1 s.
  ASSERT_GE(id13.size(), 3u);
  // The slack of one and a half frames is there because a decision can only fall on a frame, not
  // at the exact due time.
  EXPECT_NEAR(id13[0] / 60.f, 5.1f, 1.5f / 60)
      << "id 13 is phase 5: its first decision is due 5.1 s after creation";
  for (size_t i = 1; i < id13.size(); ++i)
    EXPECT_NEAR((id13[i] - id13[i - 1]) / 60.f, 0.5f, 1.5f / 60)
        << "then every half second from the first, the overshoot absorbed (step " << i << ")";
}

TEST_F(GpAnimalTest, HealthMovesByHungerPenAndSickness) {
  // The fixture's pen is of type plain, so a lion that likes savanna stands for the wrong pen.
  const CAnimalLogicRsc* lion = AnimalKind("animals_lion", "savanna");
  struct Case {
    const char* name;
    bool hungry, suitable, sick;
    // The rates add up: a meal gives 0.12 a day, hunger takes 0.27, a wrong pen a further 0.12 and
    // sickness 0.33. Hungry in the wrong pen is thus -0.39, which brings 0.5 to 0.461 in a tenth
    // of a day.
    float perDay;
  } cases[] = {
      {"fed, in its pen", false, true, false, 0.12f},
      {"hungry, in its pen", true, true, false, -0.27f},
      {"hungry, wrong pen", true, false, false, -0.39f},
      {"fed, in its pen, sick", false, true, true, 0.12f - 0.33f},
  };
  for (const Case& c : cases) {
    CGpAnimal* animal = Animal(m_Pen, const_cast<CAnimalLogicRsc*>(c.suitable ? m_Goat : lion));
    // The needs go on moving with the AI off, which this and the other need tests rely on.
    animal->SetAiOn(false);
    animal->SetHealth(0.5f);
    animal->SetSick(c.sick);
    const float now = m_Hooks.m_Date;
    // A meal at this very moment lasts through the step. A meal at date 0 is over a day old, since
    // the first hungry case starts at about 1.1.
    animal->SetFed(c.hungry ? 0 : uint32_t(now), c.hungry ? 0.f : now - std::floor(now));
    Step(10.f);  // a tenth of a day
    EXPECT_NEAR(animal->GetHealth(), 0.5f + c.perDay * 0.1f, 1e-4f) << c.name;
    if (!c.suitable) {
      EXPECT_EQ(animal->GetHappiness(), 0.f) << c.name << ": a wrong pen leaves no happiness";
    }
    // Each case needs the pen to itself, because the animals in a pen affect one another's needs.
    Delete(animal);
  }
}

TEST_F(GpAnimalTest, LowHealthMakesSickAndOnlyHealingCures) {
  CGpAnimal* animal = Animal(m_Pen, m_Goat);
  animal->SetAiOn(false);
  animal->SetFed(0, 0);
  // Just above the limit: hunger takes 0.027 in the step, so 0.21 ends near 0.183 and crosses 0.2.
  animal->SetHealth(0.21f);
  Step(10.f);
  EXPECT_TRUE(animal->IsSick()) << "health " << animal->GetHealth() << " is at most 0.2";
  // The date is about 1.1 here, so the meal is put at 1.99 and the animal is surely fed during the
  // next step.
  animal->SetFed(uint32_t(m_Hooks.m_Date), 0.99f);
  Step(10.f);
  EXPECT_TRUE(animal->IsSick()) << "a meal does not cure";

  struct Case {
    float before, after;
  } cases[] = {{0.9f, 0.9f}, {0.3f, 0.75f}};
  for (const Case& c : cases) {
    animal->SetHealth(c.before);
    animal->SetSick(true);
    animal->Heal();
    EXPECT_FLOAT_EQ(animal->GetHealth(), c.after) << "healing at " << c.before;
    EXPECT_FALSE(animal->IsSick());
    EXPECT_TRUE(animal->TakeHealedSignal());
    EXPECT_FALSE(animal->TakeHealedSignal()) << "the signal is one-shot";
  }
}

TEST_F(GpAnimalTest, HungerComesADayAfterTheMealAndALoanMovesIt) {
  CGpAnimal* animal = Animal(m_Pen, m_Goat);
  animal->SetFed(5, 0.5f);
  // Exactly one day after the meal, at 6.5, the animal is still fed; hunger starts only past that.
  for (auto [now, hungry] : {std::pair{6.4f, false}, {6.5f, false}, {6.51f, true}, {9.f, true}}) {
    m_Hooks.m_Date = now;
    EXPECT_EQ(animal->IsHungry(), hungry) << "fed at 5.5, now " << now;
  }
  // The date is still 9 from the last round, when the animal was hungry, so the loan alone
  // explains the change.
  animal->SetLoanState(CGpObject::LOAN_LENT);
  EXPECT_FALSE(animal->IsHungry()) << "a lent animal is fed elsewhere";
  animal->EndLoan();
  // The meal moves from 5.5 to 15.5, so hunger would return only after 16.5. Without that shift
  // the animal would come home starving.
  EXPECT_EQ(animal->GetFedDay(), 15u) << "the default loan of 10 days moves the meal on";
  EXPECT_FALSE(animal->IsHungry());

  // Past 16.5, so the animal is hungry again when it is fed.
  m_Hooks.m_Date = 20.f;
  animal->Feed();
  EXPECT_EQ(animal->GetFedDay(), 20u);
  EXPECT_EQ(animal->GetBehavior(), CGpAiObject::BEHAVIOR_EAT);
  EXPECT_TRUE(animal->TakeFedSignal());
}

TEST_F(GpAnimalTest, PredatorsFrightenTheirPenMatesButNotThemselves) {
  CAnimalLogicRsc* wolf = AnimalKind("animals_wolf", "plain", true);
  CGpAnimal* goat = Animal(m_Pen, m_Goat);
  EXPECT_FALSE(goat->IsFrightened()) << "alone";
  CGpAnimal* wolfAnimal = Animal(m_Pen, wolf);
  EXPECT_TRUE(goat->IsFrightened()) << "a goat beside a wolf";
  EXPECT_FALSE(wolfAnimal->IsFrightened()) << "the wolf itself";
  goat->SetLoanState(CGpObject::LOAN_LENT);
  EXPECT_FALSE(goat->IsFrightened()) << "a lent goat is elsewhere";

  // The goat has to be home again, since a lent animal feels no fear and its needs do not move.
  goat->SetLoanState(CGpObject::LOAN_NONE);
  goat->SetAiOn(false);
  goat->SetHealth(1.f);
  goat->SetFed(uint32_t(m_Hooks.m_Date), 0.99f);
  // Health starts full and the goat is fed, so the meal's 0.012 must be cut off at 1 before fear
  // takes its 0.033; otherwise the result would miss 0.967 by more than the tolerance.
  Step(10.f);
  // Rebuilt from health, then 0.33 a day of fear: a tenth of a day.
  EXPECT_NEAR(goat->GetHappiness(), 1.f - 0.033f, 1e-3f);
}

TEST_F(GpAnimalTest, ALentAnimalSleepsAndItsNeedsStandStill) {
  CGpAnimal* animal = Animal(m_Pen, m_Goat);
  animal->SetLoanState(CGpObject::LOAN_LENT);
  animal->SetHealth(0.6f);
  animal->SetHappiness(0.4f);
  animal->SetFed(0, 0);
  // Repeated because the sleep timer varies from one call to the next, within 2 up to but not
  // including 5 seconds.
  for (int i = 0; i < 20; ++i) {
    animal->SetBehavior(CGpAiObject::BEHAVIOR_EAT);
    ASSERT_EQ(animal->GetBehavior(), CGpAiObject::BEHAVIOR_SLEEP) << "asked to eat, a lent animal sleeps";
    EXPECT_GE(animal->GetTimer(), 2.f);
    EXPECT_LT(animal->GetTimer(), 5.f);
  }
  // At home the unfed animal would lose 0.027 of health here. The comparisons are exact because a
  // lent animal's values must not be touched at all.
  Step(10.f);
  EXPECT_EQ(animal->GetHealth(), 0.6f);
  EXPECT_EQ(animal->GetHappiness(), 0.4f);
}

TEST_F(GpAnimalTest, BadDataAndSavesLeaveTheNeedsFinite) {
  // Size 40 on the 16 inner tiles of the pen gives the load of 2.5.
  CGpAnimal* animal = Animal(m_Pen, AnimalKind("animals_elephant", "plain", false, 40));
  animal->SetAiOn(false);
  animal->SetHealth(0.5f);
  // This setting is shared by the whole program; the fixture's TearDown restores the defaults so
  // that later tests do not see it.
  CSimConfigRsc::m_PenCrowdedWarning = 1.f;  // from the data: no room for crowding
  Step(10.f);
  // A pen packed 2.5 times over, with no room for crowding: no crowding term, only the meal's gain.
  EXPECT_NEAR(animal->GetHealth(), 0.5f + 0.012f, 1e-4f)
      << "a crowding warning of 1 must not divide by zero (happiness " << animal->GetHappiness() << ")";

  // Taken after the first step, which has already changed both values.
  const float health = animal->GetHealth(), happiness = animal->GetHappiness();
  m_Hooks.m_DayLength = 0;  // from a damaged save
  Step(10.f);
  EXPECT_EQ(animal->GetHealth(), health) << "without a day length the needs should wait, not jump";
  EXPECT_EQ(animal->GetHappiness(), happiness);
  EXPECT_FALSE(animal->IsSick());
}

TEST_F(GpAnimalTest, StrollsStayOnTheInnerTilesAndBehavioursChange) {
  CGpAnimal* animal = Animal(m_Pen, m_Goat);
  std::set<int> behaviours;
  int walks = 0;
  // Four minutes at 60 frames a second. The park's date stands still here, so the goat's meal does
  // not grow old meanwhile.
  for (int frame = 0; frame < 60 * 240; ++frame) {
    Frame(1.0 / 60);
    const CGridElement* tile = animal->GetCurrentPlace();
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->m_Type, CGrid::TILE_ENCLOSURE)
        << "the goat stands on " << Where(tile) << ", not inside its pen";
    // The target is checked as well as the tile, so a stroll towards the fence fails when it is
    // chosen, not on arrival. There may be no target at all.
    if (const CGridElement* next = animal->GetNextPlace()) {
      ASSERT_EQ(next->m_Type, CGrid::TILE_ENCLOSURE) << "the goat heads for " << Where(next);
    }
    if (animal->GetBehavior() == CGpAiObject::BEHAVIOR_WALK &&
        animal->GetLastBehavior() != CGpAiObject::BEHAVIOR_WALK)
      ++walks;
    behaviours.insert(animal->GetBehavior());
  }
  EXPECT_GT(walks, 2) << "in four minutes the goat should stroll now and then";
  EXPECT_GE(behaviours.size(), 4u) << "sleep, taunt, eat, idle and walk should all come up";
}

TEST_F(GpAnimalTest, MovingThePenMovesItsAnimalsAndAnAnimalFindsItsPen) {
  CGpAnimal* animal = Animal(m_Pen, m_Goat);
  animal->SetCurrentPlace(At(4, 4));
  animal->SetBehavior(CGpAiObject::BEHAVIOR_SLEEP);
  // Move takes the offsets by reference and writes back what it could do. The pen's last row is 7
  // on a grid ending at 11, so 10 becomes 4 and the goat goes from (4, 4) to (6, 8).
  int32_t dx = 2, dy = 10;
  m_Pen->Move(dx, dy);
  EXPECT_EQ(dy, 4) << "the pen is held inside the grid";
  EXPECT_EQ(animal->GetCurrentPlace(), At(6, 8)) << "the goat moves with the pen's held offsets";
  EXPECT_TRUE(animal->GetTiles().empty());
  EXPECT_EQ(animal->GetBehavior(), CGpAiObject::BEHAVIOR_IDLE);

  // Its inner tiles are 9 to 10 by 1 to 2, clear of the first pen, which now starts at row 6.
  CGpEnclosure* other = Pen(8, 0, 11, 3);
  animal->SetCurrentPlace(At(9, 1));
  animal->AcquireOccupation();
  EXPECT_EQ(animal->GetEnclosure(), other) << "on an inner tile of another pen it joins that pen";
  // Joining a pen must also take the animal off the old pen's list, or it would be counted in
  // both.
  EXPECT_EQ(std::count(m_Pen->GetAnimals().begin(), m_Pen->GetAnimals().end(), animal), 0);
  animal->SetCurrentPlace(At(0, 11));
  animal->AcquireOccupation();
  EXPECT_EQ(animal->GetEnclosure(), other) << "outside any pen nothing changes";
  animal->SetHealth(0.5f);
  EXPECT_EQ(animal->GetArgus(), 45) << "(0.1 + 0.7 x 0.5) of 100";
  animal->SetHealth(0.9f);
  EXPECT_EQ(animal->GetArgus(), 73) << "(0.1 + 0.7 x 0.9) of 100, in 32-bit floats";
}

TEST_F(GpAnimalTest, AnAnimalPlaysOneOfTheSoundsOfItsFolder) {
  m_Fake.WritePackageFile("catalog.dat", R"({ "animals": {
      "goat": { "files": [ {"file": "drawable", "type": "itx"}, {"file": "bleat", "type": "wav"},
                           {"file": "bell", "type": "wav"} ] },
      "fish": { "files": [ {"file": "drawable", "type": "itx"} ] } } })");
  for (const char* file : {"goat/drawable.itx", "fish/drawable.itx"})
    m_Fake.WritePackageFile(std::string("notc/480/animals/") + file, "CAnimal { }");
  m_Fake.WritePackageFile("notc/480/animals/goat/bleat.wav", "");
  m_Fake.WritePackageFile("notc/480/animals/goat/bell.wav", "");
  // The package files have to be in place before the manager preloads them.
  g_RscManager.Initialize(480, "notc");
  g_RscManager.Preload(nullptr, true);
  auto resource = [](const char* folder) {
    return dynamic_cast<CMapObject*>(g_RscManager.GetRsc(folder, "drawable", "CAnimal"));
  };
  CGpAnimal* goat = Animal(m_Pen, m_Goat);
  goat->SetResources(m_Goat, resource("/animals/goat"));
  std::set<std::string> played;
  for (int i = 0; i < 20; ++i) {
    // Cleared on each round so that exactly one recorded call belongs to this play.
    m_Fake.Audio().ClearCalls();
    ASSERT_TRUE(goat->PlayRandomSFX());
    ASSERT_EQ(m_Fake.Audio().Calls().size(), 1u);
    played.insert(m_Fake.Audio().Calls().front());
  }
  EXPECT_EQ(played.size(), 2u) << "either sound of the goat's folder, drawn at random";
  // Both sound names begin with b, so the check holds whichever sorts first in the set.
  EXPECT_NE(played.begin()->find("animals/goat/b"), std::string::npos) << *played.begin();

  CGpAnimal* fish = Animal(m_Pen, m_Goat);
  fish->SetResources(m_Goat, resource("/animals/fish"));
  m_Fake.Audio().ClearCalls();
  EXPECT_FALSE(fish->PlayRandomSFX()) << "no sound in its folder: the park plays another";
  EXPECT_TRUE(m_Fake.Audio().Calls().empty());
  CGpAnimal* bare = Animal(m_Pen, m_Goat);
  EXPECT_FALSE(bare->PlayRandomSFX()) << "no resource at all";
}

TEST_F(GpAnimalTest, TheRecordKeepsTheNeedsAndWrapsStoredTiles) {
  CGpAnimal* animal = Animal(m_Pen, m_Goat);
  animal->SetCurrentPlace(At(4, 5));
  animal->SetHealth(0.25f);
  animal->SetHappiness(0.5f);
  animal->SetSick(true);
  // The stored fractions are exact in binary, so the copy can be compared without a tolerance.
  animal->SetFed(7, 0.125f);
  Quorvane::CChunkFastParser writer("ISOMAP");
  animal->Serialize(writer);

  CGpAnimal copy(&m_Map);
  Quorvane::CChunkFastParser reader(writer.GetChunk());
  ASSERT_TRUE(copy.Deserialize(reader, false));
  EXPECT_EQ(copy.GetCurrentPlace(), At(4, 5));
  EXPECT_EQ(copy.GetHealth(), 0.25f);
  EXPECT_EQ(copy.GetHappiness(), 0.5f);
  EXPECT_TRUE(copy.IsSick());
  EXPECT_EQ(copy.GetFedDay(), 7u);
  EXPECT_EQ(copy.GetFedFraction(), 0.125f);
}

// The bytes a character writes after the base record, spelled out by hand so that a change of the
// stored layout cannot pass unnoticed.
TEST_F(GpAnimalTest, CharacterRecordsKeepTheirByteLayoutAfterTheBaseRecord) {
  CGpAnimal* animal = Animal(m_Pen, m_Goat);
  animal->SetCurrentPlace(At(4, 5));
  animal->SetHealth(0.25f);
  animal->SetHappiness(0.5f);
  animal->SetSick(true);
  animal->SetFed(7, 0.125f);
  CGpAiObject walker(&m_Map);
  walker.SetCurrentPlace(At(3, 9));
  CGpAiObject nowhere(&m_Map);

  // A round trip would still pass if writer and reader changed together; fixed bytes fail at once.
  // A plain character stores only its tile, and an animal puts its needs after that.
  struct Case {
    const char* what;
    const CGpObject* object;
    std::vector<uint8_t> tail;
  } cases[] = {
      {"an animal on (4, 5), health 0.25, happiness 0.5, sick, fed on day 7 at 0.125",
       animal,
       {4,    0,    0,    0,    5,    0,    0,    0,     // its tile
        0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0x3F,  // health, happiness
        1,    0,    0,    0,    7,    0,    0,    0,    0x00, 0x00, 0x00, 0x3E}},
      {"a character on (3, 9)", &walker, {3, 0, 0, 0, 9, 0, 0, 0}},
      {"a character without a tile", &nowhere, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gp_test::ClassRecordBytes(*c.object), c.tail)
        << c.what << ": the character's fields after the base record changed their stored bytes";
}

TEST_F(GpAnimalTest, StoredCoordinatesWrapAsUnsignedAndAMissingTileIsTheCorner) {
  struct Case {
    int32_t x, y;
    const CGridElement* expected;
  } cases[] = {
      {-250, 260, At(6, 4)},  // 2^32 - 250 wraps to 6
      {-1, 3, nullptr},       // 255: off this grid
      {0, 0, At(0, 0)},       // what a character without a tile stores
  };
  for (const Case& c : cases) {
    CGpAiObject stored(&m_Map);
    Quorvane::CChunkFastParser writer("ISOMAP");
    // The base class's writer is named outright to leave out the character's own fields. The
    // coordinates are then added by hand, since a character on the map could not hold values off
    // the grid.
    stored.CGpObject::Serialize(writer);
    writer.S32(c.x);
    writer.S32(c.y);
    CGpAiObject read(&m_Map);
    Quorvane::CChunkFastParser reader(writer.GetChunk());
    ASSERT_TRUE(read.Deserialize(reader, false));
    EXPECT_EQ(read.GetCurrentPlace(), c.expected)
        << "stored (" << c.x << ", " << c.y << ") read as " << Where(read.GetCurrentPlace());
  }
  CGpAiObject nowhere(&m_Map);
  Quorvane::CChunkFastParser writer("ISOMAP");
  nowhere.Serialize(writer);
  CGpAiObject read(&m_Map);
  Quorvane::CChunkFastParser reader(writer.GetChunk());
  // The flag marks an inventory record; both ways of reading give the corner tile.
  ASSERT_TRUE(read.Deserialize(reader, true));
  EXPECT_EQ(read.GetCurrentPlace(), At(0, 0)) << "an inventory record without a tile comes back on (0, 0)";
}

}  // namespace
