// Every trigger kind on a small table: what keeps it waiting, what fires it, what keeps it
// triggered and what resolves it; then the texts that make no trigger and the quest-flag words.
#include "quests/trigger.h"

#include <gtest/gtest.h>

#include <functional>

#include "quest_fakes.h"
#include "quests/quest_flags.h"

namespace {

using quest_test::CFakeOwner;
using Step = std::function<void(CFakeOwner&)>;

// One row drives one trigger through its whole life on a single owner, so each step starts from
// whatever the step before left behind. waits and unresolved may be null, which skips their check;
// fires and resolves are called without a test, and an empty std::function throws when called, so
// both must be set.
struct SKindCase {
  // Passed to TRIGGER as it stands and compared with GetDefinition afterwards, so odd casing such
  // as "BUYANIMAL" has to survive creation.
  const char* text;
  Step waits;       // Trigger answers false after this
  Step fires;       // then true after this
  Step unresolved;  // Resolve answers false after this
  Step resolves;    // then true after this
};

// Runs a check without changing the owner, unlike a null step, which drops the check. As fires it
// says that the owner's present state is enough; as resolves, that the trigger resolves on the
// first call after firing.
void Nothing(CFakeOwner&) {}

// The defaults describe an animal with no complaint, so a row names only the trouble it is about.
// An env of 1 is well clear of the "wrongPen" row, where 0.5 still waits and 0.4 fires.
SQuestAnimal Animal(const void* id, bool hungry, bool sick = false, bool scared = false, float env = 1.f) {
  return {id, hungry, sick, scared, env};
}

// Two animals (or plants) the watch lists tell apart.
const int kIds[2] = {};
// Both elements hold the same value, so only their addresses differ; the ids must be compared as
// pointers and never through what they point to.
const void* const kA = &kIds[0];
const void* const kB = &kIds[1];

// The values sit on both sides of each limit, and the limits do not all count alike. "lowCash 300"
// waits at 300 and fires at 299, while "income 50000" fires at exactly 50000. "need salty(0.5)"
// does neither at 0.5: it fires at 0.4 and resolves at 0.51. Rows without a waits step, and those
// that pass Nothing, rely on the defaults of a fresh CFakeOwner, so changing those defaults can
// break rows that never mention the field.
const SKindCase kKinds[] = {
    {"idle", [](CFakeOwner& o) { o.m_Hud.m_DialogOpen = true; },
     [](CFakeOwner& o) { o.m_Hud.m_DialogOpen = false; },
     [](CFakeOwner& o) { o.m_Hud.m_Announcement = true; },
     [](CFakeOwner& o) { o.m_Hud.m_Announcement = false; }},
    {"buyPen", nullptr, Nothing,
     [](CFakeOwner& o) { o.m_Park.m_Pens.push_back({}), o.m_Hud.m_Placing = true; },
     [](CFakeOwner& o) { o.m_Hud.m_Placing = false; }},
    {"BUYANIMAL", nullptr, Nothing, [](CFakeOwner& o) { o.m_Park.m_Pens.push_back({}); },
     [](CFakeOwner& o) { o.m_Park.m_Pens[0].m_HasAnimal = true; }},
    {"buyRoad", nullptr, Nothing,
     [](CFakeOwner& o) {
       // The pen exists but has no road yet, which must not be enough; the next step changes
       // nothing but the connection flag of this same pen.
       o.m_Park.m_Pens.push_back({true, false, 0});
     },
     [](CFakeOwner& o) { o.m_Park.m_Pens[0].m_ConnectedToRoad = true; }},
    {"shopOpened", [](CFakeOwner& o) { o.m_Hud.m_Page = 7; }, [](CFakeOwner& o) { o.m_Hud.m_Page = 0; },
     [](CFakeOwner& o) { o.m_Hud.m_Page = 2; }, [](CFakeOwner& o) { o.m_Hud.m_Page = 7; }},
    {"buildMode", Nothing, [](CFakeOwner& o) { o.m_Park.m_EditMode = 1; },
     [](CFakeOwner& o) { o.m_Park.m_EditMode = 2; }, [](CFakeOwner& o) { o.m_Park.m_EditMode = 0; }},
    {"hungry", [](CFakeOwner& o) { o.m_Park.m_Animals = {Animal(kA, false)}; },
     [](CFakeOwner& o) { o.m_Park.m_Animals = {Animal(kA, true)}; },
     [](CFakeOwner& o) {
       // A second, fed animal must not resolve the trigger while the one that fired it is still
       // hungry. The next step leaves kA alone and fed, and that does resolve it.
       o.m_Park.m_Animals = {Animal(kA, true), Animal(kB, false)};
     },
     [](CFakeOwner& o) { o.m_Park.m_Animals = {Animal(kA, false)}; }},
    {"sick", Nothing, [](CFakeOwner& o) { o.m_Park.m_Animals = {Animal(kA, false, true)}; }, Nothing,
     [](CFakeOwner& o) { o.m_Park.m_Animals = {Animal(kA, false, false)}; }},
    {"fear", Nothing, [](CFakeOwner& o) { o.m_Park.m_Animals = {Animal(kA, false, false, true)}; }, Nothing,
     [](CFakeOwner& o) { o.m_Park.m_Animals = {Animal(kA, false)}; }},
    {"water",
     [](CFakeOwner& o) {
       // Firing and resolving use different levels: 0.75 is too high to fire, yet once the trigger
       // has fired even 0.85 does not resolve it.
       o.m_Park.m_Decorations = {{kA, 0.75f}};
     },
     [](CFakeOwner& o) {
       o.m_Park.m_Decorations = {{kA, 0.5f}};
     },
     [](CFakeOwner& o) {
       // Higher than the 0.75 that kept the trigger waiting, but still unresolved. With a single
       // limit for both directions this step would resolve.
       o.m_Park.m_Decorations = {{kA, 0.85f}};
     },
     [](CFakeOwner& o) {
       o.m_Park.m_Decorations = {{kA, 0.95f}};
     }},
    {"nextDay", Nothing, [](CFakeOwner& o) { o.m_Hud.m_DaySummary = true; }, Nothing,
     [](CFakeOwner& o) { o.m_Hud.m_DaySummary = false; }},
    {"ticketPriceLow", [](CFakeOwner& o) { o.m_Park.m_Ticket = 10; },
     [](CFakeOwner& o) { o.m_Park.m_Ticket = 9; }, Nothing, [](CFakeOwner& o) { o.m_Park.m_Ticket = 10; }},
    // 0.6 x 10 rounds to 6: 6 waits, 5 fires, 9 is not yet enough.
    {"ticketPriceLowWarn", [](CFakeOwner& o) { o.m_Park.m_Ticket = 6; },
     [](CFakeOwner& o) { o.m_Park.m_Ticket = 5; }, [](CFakeOwner& o) { o.m_Park.m_Ticket = 9; },
     [](CFakeOwner& o) { o.m_Park.m_Ticket = 11; }},
    {"hireGardener", [](CFakeOwner& o) { o.m_Park.m_Decorations.assign(9, {}); },
     [](CFakeOwner& o) { o.m_Park.m_Decorations.assign(10, {}); }, Nothing,
     [](CFakeOwner& o) { o.m_Park.m_Gardeners = 1; }},
    {"hireGuardian", [](CFakeOwner& o) { o.m_Park.m_Animals.assign(14, {}); },
     [](CFakeOwner& o) { o.m_Park.m_Animals.assign(15, {}); },
     [](CFakeOwner& o) { o.m_Park.m_Gardeners = 1; }, [](CFakeOwner& o) { o.m_Park.m_Guardians = 1; }},
    {"infoClock", [](CFakeOwner& o) { o.m_Hud.m_DialogOpen = true; },
     [](CFakeOwner& o) { o.m_Hud.m_DialogOpen = false; }, Nothing, [](CFakeOwner& o) { o.m_Park.m_Day = 2; }},
    // A tap on the clock resolves it within the day; taps before the quest started do not.
    {"infoClock", [](CFakeOwner& o) { o.m_Hud.m_DialogOpen = true, o.m_Hud.m_ClockTaps = 3; },
     [](CFakeOwner& o) { o.m_Hud.m_DialogOpen = false; }, Nothing,
     [](CFakeOwner& o) { o.m_Hud.m_ClockTaps = 4; }},
    {"hasInventory", [](CFakeOwner& o) { o.m_Park.m_MapState = true; },
     [](CFakeOwner& o) { o.m_Catalog.m_Inventory = {"decorations_statue"}; }, nullptr, Nothing},
    {"crowdedPen",
     [](CFakeOwner& o) {
       // Just under the limit; the next step shows that 0.9 itself already fires.
       o.m_Park.m_Pens = {{true, true, 0.89f}};
     },
     [](CFakeOwner& o) {
       o.m_Park.m_Pens = {{true, true, 0.9f}};
     },
     [](CFakeOwner& o) { o.m_Park.m_MapState = false; },
     [](CFakeOwner& o) { o.m_Park.m_MapState = true, o.m_Park.m_Pens.clear(); }},
    {"wrongPen", [](CFakeOwner& o) { o.m_Park.m_Animals = {Animal(kA, false, false, false, 0.5f)}; },
     [](CFakeOwner& o) { o.m_Park.m_Animals = {Animal(kA, false, false, false, 0.4f)}; }, Nothing,
     [](CFakeOwner& o) { o.m_Park.m_Animals.clear(); }},
    {"buyItem employees_guide", nullptr, Nothing,
     [](CFakeOwner& o) { o.m_Park.m_Items = {"employees_gardener"}; },
     [](CFakeOwner& o) { o.m_Park.m_Items = {"employees_guide"}; }},
    {"need salty(0.5)", [](CFakeOwner& o) { o.m_Park.m_Satisfaction.m_SaltyFood = 0.5f; },
     [](CFakeOwner& o) { o.m_Park.m_Satisfaction.m_SaltyFood = 0.4f; },
     [](CFakeOwner& o) { o.m_Park.m_Satisfaction.m_SaltyFood = 0.5f; },
     [](CFakeOwner& o) { o.m_Park.m_Satisfaction.m_SaltyFood = 0.51f; }},
    {"need sweet", [](CFakeOwner& o) { o.m_Park.m_Satisfaction.m_SweetFood = 0.8f; },
     [](CFakeOwner& o) { o.m_Park.m_Satisfaction.m_SweetFood = 0.79f; }, Nothing,
     [](CFakeOwner& o) { o.m_Park.m_Satisfaction.m_SweetFood = 0.81f; }},
    {"Popularity 500", [](CFakeOwner& o) { o.m_Hud.m_DialogOpen = true; },
     [](CFakeOwner& o) { o.m_Hud.m_DialogOpen = false; }, [](CFakeOwner& o) { o.m_Park.m_Popularity = 499; },
     [](CFakeOwner& o) { o.m_Park.m_Popularity = 500; }},
    {"day 4", [](CFakeOwner& o) { o.m_Park.m_Day = 3; }, [](CFakeOwner& o) { o.m_Park.m_Day = 4; }, nullptr,
     Nothing},
    {"lowCash 300", [](CFakeOwner& o) { o.m_Park.m_Cash = 300; },
     [](CFakeOwner& o) { o.m_Park.m_Cash = 299; }, nullptr, Nothing},
    {"income 50000", [](CFakeOwner& o) { o.m_Park.m_Income = 49999; },
     [](CFakeOwner& o) { o.m_Park.m_Income = 50000; }, nullptr, Nothing},
    {"setDuration 10", nullptr, Nothing, [](CFakeOwner& o) { o.m_Park.m_Day = 17; },
     [](CFakeOwner& o) { o.m_Park.m_Day = 18; }},
    {"setFlag disableToilets disableSweet", nullptr, Nothing, nullptr, Nothing},
    {"clearFlag alan", nullptr, Nothing, nullptr, Nothing},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SKindCase. Without it a failing row would be printed as the raw bytes of the struct instead of
// its text.
void PrintTo(const SKindCase& kind, std::ostream* out) {
  *out << '"' << kind.text << '"';
}

class TriggerKinds : public ::testing::TestWithParam<SKindCase> {};

// The owner and the trigger are created here and not in the fixture, so no row sees another's
// state. Within a row the order is fixed: Trigger until it answers true, then Resolve until it
// answers true, with GetState checked after each phase.
TEST_P(TriggerKinds, WaitsFiresAndResolves) {
  const SKindCase& kind = GetParam();
  CFakeOwner owner;
  std::unique_ptr<ITrigger> trigger = TRIGGER(kind.text);
  // TRIGGER answers null for a text it does not accept, so the test has to stop here before the
  // pointer is used.
  ASSERT_NE(trigger, nullptr) << kind.text;
  EXPECT_EQ(trigger->GetDefinition(), kind.text);
  if (kind.waits) {
    kind.waits(owner);
    EXPECT_FALSE(trigger->Trigger(owner)) << kind.text;
    EXPECT_EQ(trigger->GetState(), ITrigger::STATE_WAITING);
  }
  kind.fires(owner);
  // Fatal, because the Resolve checks below mean nothing for a trigger that has not fired.
  ASSERT_TRUE(trigger->Trigger(owner)) << kind.text;
  EXPECT_EQ(trigger->GetState(), ITrigger::STATE_TRIGGERED);
  if (kind.unresolved) {
    kind.unresolved(owner);
    EXPECT_FALSE(trigger->Resolve(owner)) << kind.text;
  }
  kind.resolves(owner);
  EXPECT_TRUE(trigger->Resolve(owner)) << kind.text;
  EXPECT_EQ(trigger->GetState(), ITrigger::STATE_RESOLVED);
}

// Each row becomes a test of its own, named by its index and not by its text. That lets
// "infoClock" appear twice, but inserting a row renumbers the tests after it.
INSTANTIATE_TEST_SUITE_P(EveryKind, TriggerKinds, ::testing::ValuesIn(kKinds));

// Kind names match whole and without regard to case, while GetName gives back the kind's own
// spelling: "socialmap" comes back as "socialMap". Extra spaces before the parameter are accepted.
// A missing parameter, or one given to a kind that takes none, makes no trigger.
TEST(TriggerText, NamesParametersAndFlags) {
  struct SCase {
    const char* text;
    const char* name;  // null: no trigger
    uint32_t flags;
  };
  const SCase cases[] = {
      {"popularity 500", "popularity", 0},
      {"POPULARITY   500", "popularity", 0},
      {"popularity", nullptr, 0},  // the kind needs its parameter
      {"popularity ", nullptr, 0},
      {"popular 500", nullptr, 0},
      {"idle", "idle", 0},
      {"Idle", "idle", 0},
      {"idle now", nullptr, 0},
      {"shopOpened", "shopOpened", ITrigger::kEvaluateAlways},
      {"socialmap", "socialMap", ITrigger::kEvaluateAlways},
      {"buildMode", "buildMode", ITrigger::kEvaluateAlways},
      {"ac_pop 10", nullptr, 0},  // the achievements make their own
      {"", nullptr, 0},
      {"teleport", nullptr, 0},
  };
  for (const SCase& c : cases) {
    std::unique_ptr<ITrigger> trigger = TRIGGER(c.text);
    // A null name marks a text that must be refused; there is no trigger to question, so the loop
    // moves on.
    if (!c.name) {
      EXPECT_EQ(trigger, nullptr) << '"' << c.text << '"';
      continue;
    }
    ASSERT_NE(trigger, nullptr) << c.text;
    EXPECT_EQ(trigger->GetName(), c.name);
    EXPECT_EQ(trigger->GetFlags(), c.flags) << c.text;
  }
  EXPECT_EQ(TRIGGER(nullptr), nullptr);
}

// The words are matched whole and without regard to case, and their bits are combined. Unknown
// words add nothing and do not stop the rest: "alanx disableDecorations" still gives 0x200.
TEST(TriggerText, QuestFlagWords) {
  EXPECT_EQ(GetQuestFlagFromStr("tuto"), 0x1u);
  EXPECT_EQ(GetQuestFlagFromStr("tutorial"), 0x1u);
  EXPECT_EQ(GetQuestFlagFromStr("tut"), 0u);
  EXPECT_EQ(GetQuestFlagFromStr("disableToilets disableSweet"), 0xC00u);
  // 0x2 for alan and 0x1000 for disablesalty, with the spaces around and between them ignored.
  EXPECT_EQ(GetQuestFlagFromStr("  ALAN    disablesalty  "), 0x1002u);
  EXPECT_EQ(GetQuestFlagFromStr("alanx disableDecorations"), 0x200u);
  EXPECT_EQ(GetQuestFlagFromStr(""), 0u);
  EXPECT_EQ(GetQuestFlagFromStr(nullptr), 0u);
}

// The side effects of the kinds: flags, side menu, shop, unlocks, the simulator.
TEST(TriggerEffects, FlagsSideMenuAndUnlocks) {
  // One owner serves the whole test, so flags, locks and the side-menu record carry over from
  // block to block unless they are set again.
  CFakeOwner owner;
  // For kinds that fire and resolve at once: each call makes a new trigger, and only its effects
  // on the owner outlive it.
  auto fireAndResolve = [&](const char* text) {
    std::unique_ptr<ITrigger> trigger = TRIGGER(text);
    EXPECT_TRUE(trigger->Trigger(owner)) << text;
    EXPECT_TRUE(trigger->Resolve(owner)) << text;
  };
  fireAndResolve("setFlag disableToilets disableSweet");
  EXPECT_EQ(owner.m_Flags, 0xC00u);
  // Starts with other bits set beside alan's 0x2, to show that clearFlag removes just the named
  // one: 0x1E03 becomes 0x1E01.
  owner.m_Flags = 0x1E03;
  fireAndResolve("clearFlag alan");
  EXPECT_EQ(owner.m_Flags, 0x1E01u);
  EXPECT_EQ(owner.m_SideMenu, "0+* ");

  // Emptied first, because the record only grows and the next check compares it as one string,
  // order included.
  owner.m_SideMenu.clear();
  EXPECT_TRUE(TRIGGER("buyPen")->Trigger(owner));
  EXPECT_EQ(owner.m_SideMenu, "2- 1- 3- 0+* ");

  // Two locked items: the need must unlock the first on firing, and the second shows that it does
  // not unlock everything.
  owner.m_Catalog.m_Locked = {"buildings_frenchfries", "buildings_toilets"};
  owner.m_Park.m_Satisfaction.m_SaltyFood = 0.1f;
  EXPECT_TRUE(TRIGGER("need salty(0.5)")->Trigger(owner));
  EXPECT_EQ(owner.m_Catalog.m_Locked.count("buildings_frenchfries"), 0u);
  EXPECT_EQ(owner.m_Catalog.m_Locked.count("buildings_toilets"), 1u);

  // The "setDuration 10" row resolves on day 18 but not on day 17. Here the trigger also fires on
  // day 18, so only the time of day can still hold it back: 5 % of 150 s is 7.5 s, which 10
  // exceeds and 1 does not.
  owner.m_Park.m_Day = 18;
  owner.m_Park.m_Time = 10;  // 10 of 150 s is past the first 5 % of the day
  std::unique_ptr<ITrigger> duration = TRIGGER("setDuration 10");
  ASSERT_TRUE(duration->Trigger(owner));
  EXPECT_FALSE(duration->Resolve(owner));
  owner.m_Park.m_Time = 1;
  EXPECT_TRUE(duration->Resolve(owner));
  EXPECT_EQ(owner.m_Park.m_Duration, 20.f);
}

TEST(TriggerEffects, TimersWatchListsAndLoading) {
  CFakeOwner owner;
  // "decorate" waits 3 s of frames, and not while a dialog is open; loading skips both.
  owner.m_Seconds = 1.f;
  owner.m_Catalog.m_Known = {"decorations_palm"};
  // The same trigger is kept for all four calls so that its seconds add up. At 1 s a call the
  // first two are too early, the third is refused for the open dialog and the fourth fires.
  std::unique_ptr<ITrigger> decorate = TRIGGER("decorate");
  EXPECT_FALSE(decorate->Trigger(owner));
  EXPECT_FALSE(decorate->Trigger(owner));
  owner.m_Hud.m_DialogOpen = true;
  EXPECT_FALSE(decorate->Trigger(owner));
  owner.m_Hud.m_DialogOpen = false;
  EXPECT_TRUE(decorate->Trigger(owner));
  EXPECT_NE(owner.m_Hud.m_Log.find("scroll:decorations_palm"), std::string::npos);
  // The palm still locked: the offer waits.
  owner.m_Loading = true;
  // Loading skips the timer but not the lock: a new trigger is refused while the palm is locked
  // and fires on its first call once it is not.
  owner.m_Catalog.m_Locked = {"decorations_palm"};
  EXPECT_FALSE(TRIGGER("decorate")->Trigger(owner));
  owner.m_Catalog.m_Locked.clear();
  EXPECT_TRUE(TRIGGER("decorate")->Trigger(owner));

  // An unknown need never fires, except while loading (and unlocks nothing then).
  std::unique_ptr<ITrigger> unknownNeed = TRIGGER("need music(0.9)");
  owner.m_Loading = false;
  EXPECT_FALSE(unknownNeed->Trigger(owner));
  owner.m_Loading = true;
  EXPECT_TRUE(unknownNeed->Trigger(owner));
  // Loading lets an unknown need fire, but does not make it resolve.
  EXPECT_FALSE(unknownNeed->Resolve(owner));

  // "hungry" forgets its watch list on Reset: an animal hungry before no longer counts.
  owner.m_Loading = false;
  std::unique_ptr<ITrigger> hungry = TRIGGER("hungry");
  owner.m_Park.m_Animals = {Animal(kA, true)};
  ASSERT_TRUE(hungry->Trigger(owner));
  // The same object is used again on purpose; a new trigger would start with an empty list and
  // prove nothing about Reset.
  hungry->Reset();
  owner.m_Park.m_Animals = {Animal(kA, false)};
  EXPECT_FALSE(hungry->Trigger(owner));

  // "nextDay" hurries the day until its summary is pending.
  owner.m_Park.m_Time = 10;
  // Trigger answers false and still changes the park: the time jumps from 10 to 0.91 x 150 = 136.5
  // s.
  EXPECT_FALSE(TRIGGER("nextDay")->Trigger(owner));
  EXPECT_FLOAT_EQ(owner.m_Park.m_Time, 0.91f * 150);

  // "gatcha" gives one token once its timer ran, and takes it back when a save is read.
  owner.m_Seconds = 6;
  std::unique_ptr<ITrigger> gatcha = TRIGGER("gatcha");
  EXPECT_TRUE(gatcha->Trigger(owner));
  EXPECT_EQ(owner.m_Park.m_Tokens, 1);
  owner.m_Loading = true;
  // A second trigger on the same owner, this time while loading: it fires too, but the count must
  // stay at 1 and not reach 2.
  EXPECT_TRUE(TRIGGER("gatcha")->Trigger(owner));
  EXPECT_EQ(owner.m_Park.m_Tokens, 1);
}

TEST(TriggerEffects, NumbersThatDoNotParse) {
  CFakeOwner owner;
  owner.m_Park.m_Popularity = 0;
  // "abc" reads as 0, so any popularity resolves; a number beyond 32 bits is held to the limit.
  std::unique_ptr<ITrigger> zero = TRIGGER("popularity abc");
  ASSERT_TRUE(zero->Trigger(owner));
  EXPECT_TRUE(zero->Resolve(owner));
  std::unique_ptr<ITrigger> huge = TRIGGER("popularity 99999999999999999999");
  ASSERT_TRUE(huge->Trigger(owner));
  // One below the limit of 2147483647, so the trigger must stay unresolved. Had the huge number
  // wrapped round or been read as 0, this popularity would resolve it.
  owner.m_Park.m_Popularity = INT32_MAX - 1;
  EXPECT_FALSE(huge->Resolve(owner));
  // A uid without a known prefix never fires.
  EXPECT_FALSE(TRIGGER("buyItem guide")->Trigger(owner));
  EXPECT_FALSE(TRIGGER("buyItem spaceships_rocket")->Trigger(owner));
}

}  // namespace
