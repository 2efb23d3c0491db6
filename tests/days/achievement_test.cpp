// Achievements: each goal kind, two goals in either order, unlocked once and kept through the
// "ACHV" chunk, reported again on load when the games service is signed in, and damaged chunks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/chunk_fast_parser.h"
#include "base/hash.h"
#include "base/save.h"
#include "platform/os_tools.h"
#include "platform/platform.h"
#include "quests/achievement_hooks.h"
#include "quests/achievement_rsc.h"
#include "quests/achievements.h"
#include "support/fake_platform.h"
#include "support/itx_text.h"

namespace {

using testing_support::TRsc;

// A park whose figures the tests set directly. CAchievements works on the fixture's own object, so
// assigning a fresh SFakePark resets the figures without making a new park.
struct SFakePark : IAchievementPark {
  bool IsOwnParkRunning() const override { return m_Own; }
  uint32_t GetSpeciesCount() const override { return m_Species; }
  uint32_t GetTotalIncome() const override { return m_Income; }
  int32_t GetPopularity() const override { return m_Popularity; }
  bool m_Own = true;
  uint32_t m_Species = 0, m_Income = 0;
  int32_t m_Popularity = 0;
};

// Declared here because tests use it before its definition further down.
Quorvane::CSave Chunk(uint32_t version, uint32_t count, const std::vector<uint32_t>& words);

class AchievementTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAchievementResources(); }

  // An achievement resource named name with those trigger lines.
  void Define(const std::string& name, const std::vector<std::string>& triggers) {
    // The name also serves as the uid, which is what lets Flags find an achievement by the hash of
    // its name.
    std::string body = "name \"" + name + "\"\nuid \"" + name + "\"\n";
    for (const std::string& trigger : triggers) body += "trigger \"" + trigger + "\"\n";
    body += "gpgid \"gp_" + name + "\"\ngcid \"\"\n";
    m_Resources.push_back(testing_support::ParseItx<CAchievementRsc>("CAchievementRsc", body));
    // On failure this leaves Define only, and the test goes on.
    ASSERT_TRUE(m_Resources.back());
  }
  std::unique_ptr<CAchievements> Make(CGooglePlayGames* games = nullptr) {
    // The resource list is built from m_Resources when the callback is called, so a test must call
    // Define before Make. The pointers in it stay owned by m_Resources.
    auto achievements = std::make_unique<CAchievements>(m_Park, games, [this] {
      std::vector<Quorvane::CITXResource*> list;
      for (auto& resource : m_Resources) list.push_back(resource.get());
      return list;
    });
    // Unlocks are collected as uids in the fixture's vector. Several objects made in one test
    // share it, so a repeated unlock after a load shows up as an extra entry.
    achievements->SetUnlockListener(
        [](void* unlocks, const CAchievements::SAchievement& a) {
          static_cast<std::vector<std::string>*>(unlocks)->push_back(a.m_UID);
        },
        &m_Unlocks);
    achievements->NewGame();
    return achievements;
  }
  static uint32_t Flags(CAchievements& achievements, const char* name) {
    const CAchievements::SAchievement* a = achievements.Find(s3eHashString(name));
    // The value with all bits set marks a missing achievement; no combination of flags expected
    // here equals it.
    return a ? a->m_Flags : 0xFFFFFFFFu;
  }

  testing_support::FakePlatform m_Platform;
  SFakePark m_Park;
  std::vector<TRsc<CAchievementRsc>> m_Resources;
  std::vector<std::string> m_Unlocks;
};

TEST_F(AchievementTest, EachGoalUnlocksWhenItsFigureReachesTheTarget) {
  struct SCase {
    const char* trigger;
    // Sets the figure to the target when the flag is true and to one below it otherwise.
    void (*reach)(SFakePark&, bool);
  };
  // The last row repeats the popularity goal in capitals and with extra spaces, so both must be
  // accepted when a trigger is read.
  const SCase cases[] = {
      {"ac_animals 5", [](SFakePark& p, bool enough) { p.m_Species = enough ? 5 : 4; }},
      {"ac_weak 100000", [](SFakePark& p, bool enough) { p.m_Income = enough ? 100000 : 99999; }},
      {"ac_pop 500", [](SFakePark& p, bool enough) { p.m_Popularity = enough ? 500 : 499; }},
      {"AC_POP   500", [](SFakePark& p, bool enough) { p.m_Popularity = enough ? 500 : 499; }},
  };
  for (const SCase& c : cases) {
    m_Resources.clear();
    m_Unlocks.clear();
    m_Park = SFakePark();
    Define("goal", {c.trigger});
    auto achievements = Make();
    // The target is already met at the first Update, yet the flags must not show an unlock: that
    // call only arms the goal, and later ones compare the figure.
    c.reach(m_Park, true);
    achievements->Update();  // the first look only fires the goal
    EXPECT_EQ(Flags(*achievements, "goal"), CAchievements::FROM_RESOURCE) << c.trigger;
    c.reach(m_Park, false);
    achievements->Update();
    EXPECT_TRUE(m_Unlocks.empty()) << c.trigger << ": unlocked below the target";
    // The figure is at its target again while the player visits another park. Once the own park is
    // back, the same figure must unlock on the next Update.
    m_Park.m_Own = false;
    c.reach(m_Park, true);
    achievements->Update();
    EXPECT_TRUE(m_Unlocks.empty()) << c.trigger << ": unlocked in a visited park";
    m_Park.m_Own = true;
    achievements->Update();
    // A second Update with the target still met would add another entry if unlocking could repeat.
    achievements->Update();
    EXPECT_EQ(m_Unlocks, std::vector<std::string>{"goal"}) << c.trigger << ": unlocked once, when reached";
    EXPECT_EQ(Flags(*achievements, "goal"), CAchievements::FROM_RESOURCE | CAchievements::UNLOCKED);
  }
}

TEST_F(AchievementTest, TwoGoalsUnlockWhenTheSecondResolvesWhicheverItIs) {
  for (bool animalsFirst : {true, false}) {
    m_Resources.clear();
    m_Unlocks.clear();
    m_Park = SFakePark();
    // Popularity stays 0 in this test, so a third goal that counted would be unmet and block the
    // unlock expected below.
    Define("both", {"ac_animals 5", "ac_weak 100000", "ac_pop 1"});  // a third goal is ignored
    EXPECT_EQ(m_Resources.back()->GetTriggerCount(), 2u);
    auto achievements = Make();
    achievements->Update();
    (animalsFirst ? m_Park.m_Species : m_Park.m_Income) = animalsFirst ? 5 : 100000;
    achievements->Update();
    EXPECT_TRUE(m_Unlocks.empty()) << "one goal of two";
    (animalsFirst ? m_Park.m_Income : m_Park.m_Species) = animalsFirst ? 100000 : 5;
    achievements->Update();
    EXPECT_EQ(m_Unlocks.size(), 1u) << (animalsFirst ? "animals first" : "income first");
  }
}

TEST_F(AchievementTest, UnknownGoalsNeverUnlock) {
  // An unknown goal, a known figure without its "ac_" prefix, and a goal without a target. The
  // huge popularity would unlock the last one if a missing target were read as 0.
  Define("nothing", {"ac_lions 3", "popularity 10", "ac_pop"});
  auto achievements = Make();
  m_Park.m_Popularity = 1000000;
  // One Update would prove nothing, since the first only arms goals.
  for (int i = 0; i < 3; ++i) achievements->Update();
  EXPECT_TRUE(m_Unlocks.empty());
}

TEST_F(AchievementTest, UnlockedIsKeptThroughTheSaveAndNotArmedAgain) {
  Define("pop", {"ac_pop 10"});
  Define("species", {"ac_animals 3"});
  auto achievements = Make();
  m_Park.m_Popularity = 10;
  // The first call arms the goals and the second unlocks "pop"; "species" stays locked, so the
  // save holds one of each.
  achievements->Update();
  achievements->Update();
  ASSERT_EQ(m_Unlocks.size(), 1u);
  Quorvane::CSave save(false, 3);
  achievements->Serialize(save);
  // Version and count take 8 bytes and each record another 8, so two achievements give 24. Locked
  // ones are written too.
  EXPECT_EQ(save.FindChunk(CAchievements::kChunkName)->GetSize(), 8u + 2 * 8);

  auto loaded = Make();
  loaded->Deserialize(save);
  EXPECT_EQ(Flags(*loaded, "pop"), CAchievements::FROM_RESOURCE | CAchievements::UNLOCKED);
  EXPECT_EQ(Flags(*loaded, "species"), CAchievements::FROM_RESOURCE);
  m_Park.m_Species = 3;
  // Popularity is still 10, so "pop" would unlock again if the load had armed it. Several updates
  // give that mistake time to show, while "species" must unlock as usual.
  for (int i = 0; i < 3; ++i) loaded->Update();
  EXPECT_EQ(m_Unlocks, (std::vector<std::string>{"pop", "species"})) << "each unlocked once only";
}

TEST_F(AchievementTest, ALoadWhileSignedInReportsEveryUnlockAgain) {
  // Stands in for a signed-in games service and records the ids it is asked to unlock.
  struct SGames : CGooglePlayGames {
    bool IsLoggedIn() override { return true; }
    void UnlockAchievement(const std::string& id) override { m_Reported.push_back(id); }
    std::vector<std::string> m_Reported;
  } games;
  struct SAndroid : testing_support::FakeApplication {
    platform::PlatformCode TargetPlatform() const override { return platform::PlatformCode::Android; }
  } android;
  // The current services are copied and only the application is replaced, so the rest of the fake
  // platform stays in use while the target platform reads as Android.
  platform::Platform services = platform::P();
  services.app = &android;
  platform::SetPlatform(services);
  Define("pop", {"ac_pop 10"});
  Quorvane::CSave save =
      Chunk(1, 1, {s3eHashString("pop"), CAchievements::FROM_RESOURCE | CAchievements::UNLOCKED});
  for (int load = 1; load <= 2; ++load) {
    auto achievements = Make(&games);
    achievements->Deserialize(save);
    // Each load adds one report, so the count equals the number of loads. The flag for a finished
    // report stays unset, and the next load therefore sends it again.
    EXPECT_EQ(games.m_Reported.size(), size_t(load));
    EXPECT_EQ(Flags(*achievements, "pop"), CAchievements::FROM_RESOURCE | CAchievements::UNLOCKED)
        << "a load does not mark the report";
  }
  // Unlocked while signed in: reported at once.
  auto achievements = Make(&games);
  m_Park.m_Popularity = 10;
  achievements->Update();
  achievements->Update();
  // The service receives the id from the resource's gpgid line, not the uid.
  EXPECT_EQ(games.m_Reported.back(), "gp_pop");
  EXPECT_EQ(Flags(*achievements, "pop"),
            CAchievements::FROM_RESOURCE | CAchievements::UNLOCKED | CAchievements::REPORTED);
  // The android object lives on this function's stack, so the platform must point back to the
  // fixture's application before the test ends.
  services.app = &m_Platform.App();
  platform::SetPlatform(services);
}

// The chunk: version, count, then (id, flags) records.
Quorvane::CSave Chunk(uint32_t version, uint32_t count, const std::vector<uint32_t>& words) {
  // The count is given apart from the words, so a test can write a chunk whose header claims more
  // records than it holds.
  Quorvane::CChunkFastParser chunk(CAchievements::kChunkName);
  chunk.U32(version);
  chunk.U32(count);
  for (uint32_t word : words) chunk.U32(word);
  Quorvane::CSave save(false, 3);
  save.AddChunk(chunk.GetChunk(), true);
  return save;
}

}  // namespace

namespace {

TEST_F(AchievementTest, DamagedChunksLoadWhatTheyHold) {
  Define("pop", {"ac_pop 10"});
  Define("species", {"ac_animals 3"});
  const uint32_t pop = s3eHashString("pop"), species = s3eHashString("species");
  struct SCase {
    const char* what;
    Quorvane::CSave save;
    uint32_t popFlags, speciesFlags;
  };
  // In the rows below a saved flag of 1 is the unlocked bit. The resource bit appears in the
  // results even where the record lacks it, because loading sets the flags of achievements that
  // already exist.
  const uint32_t locked = CAchievements::FROM_RESOURCE, unlocked = locked | CAchievements::UNLOCKED;
  // The huge count is followed by a single record, which must still be applied. In the last row
  // 0xFFFFFFFE has every bit except the unlocked one, and of those only the reported bit is kept
  // from the record.
  SCase cases[] = {
      {"version 0 leaves all locked", Chunk(0, 2, {pop, 1, species, 1}), locked, locked},
      {"a count past the chunk stops at its end", Chunk(1, 4000000000u, {pop, 1}), unlocked, locked},
      {"an unknown id is skipped", Chunk(1, 2, {12345, 1, species, 1}), locked, unlocked},
      {"flags a save cannot hold are dropped", Chunk(1, 1, {pop, 0xFFFFFFFEu}),
       locked | CAchievements::REPORTED, locked},
  };
  for (SCase& c : cases) {
    auto achievements = Make();
    achievements->Deserialize(c.save);
    EXPECT_EQ(Flags(*achievements, "pop"), c.popFlags) << c.what;
    EXPECT_EQ(Flags(*achievements, "species"), c.speciesFlags) << c.what;
    // The locked ones are armed: they unlock as their figures are reached.
    m_Park.m_Popularity = 10;
    m_Park.m_Species = 3;
    // One Update arms what is still locked and the next unlocks it. An achievement already
    // unlocked by the load passes the same check, so it holds for each row.
    achievements->Update();
    achievements->Update();
    EXPECT_EQ(Flags(*achievements, "pop") & CAchievements::UNLOCKED, CAchievements::UNLOCKED) << c.what;
    EXPECT_EQ(Flags(*achievements, "species") & CAchievements::UNLOCKED, CAchievements::UNLOCKED) << c.what;
    // Back to zero figures, or the next row would start with both targets already met.
    m_Park = SFakePark();
  }
  Quorvane::CSave none(false, 3);
  auto achievements = Make();
  achievements->Deserialize(none);
  EXPECT_EQ(achievements->GetAchievements().size(), 2u) << "no chunk: a new game";
}

}  // namespace
