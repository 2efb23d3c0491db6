/*
 * Drives visitors over a small park road, with hooks standing in for the park's date, figures and
 * coins. The first test adds a bare visitor to the map, while the others fill a pool with
 * BuildPools and let SpawnVisitor bring visitors in at the entrance tile. Tests then push time
 * forward with Frame or Run, or shift the hook date directly, and compare behavior, timer, path
 * and pool count. Whoever leaves the walking list must turn up in the pool again, so several tests
 * check both numbers.
 */
#include "objects/gp_visitor.h"

#include <gtest/gtest.h>

#include <set>

#include "character_fixture.h"
#include "objects/character_hooks.h"
#include "objects/gp_employee.h"

namespace {

// Counts the coins a visitor pays; no figures of its own.
class CCountingHooks : public ICharacterHooks {
 public:
  void SpawnCoins(const CGridElement& /*tile*/) override { ++m_Coins; }
  bool GetVisitorSatisfaction(CGpVisitor::Satisfaction& /*out*/) const override { return false; }
  int m_Coins = 0;
};

// The entrance road along row 6, a pen above it and one below, touching it at x 4 to 6.
class GpVisitorTest : public chars_test::CharacterFixture {
 protected:
  // The upper pen spans x 3 to 6 and ends at row 5, the lower spans x 4 to 7 and starts at row 7.
  // A stop at (5, 6) therefore has a fence on both sides and one at (2, 6) has none; moving a pen
  // breaks the tests that rely on those two tiles.
  void SetUp() override {
    CharacterFixture::SetUp();
    m_Road = Road(Run(1, 6, 10, 6));
    Pen(3, 2, 6, 5);
    Pen(4, 7, 7, 10);
  }

  // Every visitor and employee walking stands on a road and heads for one.
  void ExpectOnRoads() {
    // Mostly called from the callbacks given to Run. A failing ASSERT returns from this helper
    // alone, so the test around it carries on and may report the same fault again.
    for (CGpObject* object : m_Map.GetObjects()) {
      auto* walker = dynamic_cast<CGpAiObject*>(object);
      if (!walker) continue;
      // Checked for null first, since the lines below read the tile's type.
      const CGridElement* tile = walker->GetCurrentPlace();
      ASSERT_NE(tile, nullptr) << "a walking character stands nowhere";
      ASSERT_EQ(tile->m_Type, CGrid::TILE_ROAD) << "a character of type " << object->GetType()
                                                << " stands on " << Where(tile) << ", which is no road";
      for (const CGridElement* ahead : walker->GetPath())
        ASSERT_EQ(ahead->m_Type, CGrid::TILE_ROAD) << "a character means to walk over " << Where(ahead);
    }
  }

  // Kept so that tests can cut the entrance road with SplitRoad.
  CGpRoad* m_Road = nullptr;
};

TEST_F(GpVisitorTest, AStopBesideFencesWatchesOneOfThemAndPaysOnce) {
  CCountingHooks hooks;
  auto* visitor = new CGpVisitor(&m_Map);
  m_Map.AddObject(visitor);
  visitor->SetHooks(&hooks);
  std::set<int> faced;
  Frame(8.0);  // past the first decision of any phase
  for (int i = 0; i < 20; ++i) {
    // Reset each round, so that the count of 1 below belongs to this watch and not to a sum over
    // the rounds.
    hooks.m_Coins = 0;
    visitor->SetCurrentPlace(At(5, 6));
    visitor->SetBehavior(CGpAiObject::BEHAVIOR_WALK);
    Frame(0.5);
    ASSERT_EQ(visitor->GetBehavior(), CGpAiObject::BEHAVIOR_WORK)
        << "fences above and below: it should watch";
    // The full watch time is still there: the half second of the frame that starts the watch is
    // not taken off it.
    EXPECT_FLOAT_EQ(visitor->GetTimer(), CGpVisitor::kWatchTime);
    EXPECT_EQ(hooks.m_Coins, 1) << "coins once per watch";
    // With an even draw, twenty rounds all facing the same way would happen about once in 500,000
    // runs (2 / 2^20), so a missing direction points to the choice and not to luck.
    faced.insert(visitor->GetDirection());
  }
  EXPECT_EQ(faced, (std::set<int>{CMapObject::ORIENTATION_UP, CMapObject::ORIENTATION_DOWN}))
      << "it should face either fence, drawn at random";

  // One long frame carries the visitor past the end of its watch. The rest timer then holds its
  // full value, so time left over from the frame is not charged to the rest.
  Frame(4.5);
  EXPECT_EQ(visitor->GetBehavior(), CGpAiObject::BEHAVIOR_IDLE);
  EXPECT_FLOAT_EQ(visitor->GetTimer(), CGpVisitor::kRestAfterWatch);
  EXPECT_EQ(hooks.m_Coins, 1) << "no coins after the watch";

  // No fence beside (2, 6): a stop without a view.
  visitor->SetCurrentPlace(At(2, 6));
  visitor->SetBehavior(CGpAiObject::BEHAVIOR_WALK);
  Frame(0.5);
  // The idle time tells the two stops apart: kBehaviorTime here, kRestAfterWatch after a watch.
  EXPECT_EQ(visitor->GetBehavior(), CGpAiObject::BEHAVIOR_IDLE);
  EXPECT_FLOAT_EQ(visitor->GetTimer(), CGpAiObject::kBehaviorTime);
}

// Looks take turns over the 64 visitors; a look without its picture or its animation makes no
// visitor, rather than one that walks the park unseen.
TEST_F(GpVisitorTest, ALookWithoutItsPictureOrAnimationMakesNoVisitor) {
  // The lady has an animation but no drawable, the man a drawable but no animation, so each lacks
  // one of the two parts.
  m_Fake.WritePackageFile("notc/480/visitors/lady/anim.itx", "CSpriteAnimRsc { slices {4, 4} }");
  m_Fake.WritePackageFile("notc/480/visitors/man/drawable.itx", "CVisitor { }");
  BuildPools(R"({ "visitors": {
      "kid": { "files": [ {"file": "drawable", "type": "itx"}, {"file": "anim", "type": "itx"} ] },
      "lady": { "files": [ {"file": "anim", "type": "itx"} ] },
      "man": { "files": [ {"file": "drawable", "type": "itx"} ] } } })");
  // The kid has every third place of 64: 0, 3, ..., 63.
  EXPECT_EQ(m_Characters.GetPooledVisitorCount(), 22u);
  // Thirty requests against a pool of 22 also run it dry, so at least eight of them find nobody to
  // send.
  for (int i = 0; i < 30; ++i) m_Characters.SpawnVisitor(m_Satisfaction);
  for (const CGpVisitor* visitor : Visitors()) EXPECT_NE(visitor->GetMapObject(), nullptr);
}

TEST_F(GpVisitorTest, AVisitorCopiesTheParksFiguresAtMostEveryThreeHundredthsOfADay) {
  BuildPools();
  m_Characters.SpawnVisitor(m_Satisfaction);
  CGpVisitor* visitor = Visitors().front();
  EXPECT_EQ(visitor->GetSatisfaction().m_Animals, 1.f) << "it comes in with the figures it is given";
  // Changed after the visitor came in; that it still reports 1 shows it holds a copy and not a
  // reference to these figures.
  m_Satisfaction.m_Animals = 0.25f;
  m_Hooks.m_Date += 0.029f;
  visitor->SatisfactionUpdate();
  EXPECT_EQ(visitor->GetSatisfaction().m_Animals, 1.f) << "too soon for a new copy";
  // Now 0.031 since the last copy. The refused update at 0.029 must not restart the interval, or
  // these 0.002 would again be too soon.
  m_Hooks.m_Date += 0.002f;
  visitor->SatisfactionUpdate();
  EXPECT_EQ(visitor->GetSatisfaction().m_Animals, 0.25f) << "the park's figures of now";
}

TEST_F(GpVisitorTest, AVisitStrollsTheRoadsAndEndsAtTheEntranceAfterThreeQuartersOfADay) {
  BuildPools();
  ASSERT_EQ(m_Characters.GetPooledVisitorCount(), 64u);
  m_Hooks.m_Date = 2.5f;
  m_Characters.SpawnVisitor(m_Satisfaction);
  ASSERT_EQ(Visitors().size(), 1u);
  CGpVisitor* visitor = Visitors().front();
  EXPECT_EQ(visitor->GetCurrentPlace(), Spawn());
  // The limit itself is tested: 2.5 + 0.75 is 3.25, exact in a float, and at that date the visitor
  // may not leave yet.
  for (auto [now, canLeave] : {std::pair{3.2f, false}, {3.25f, false}, {3.26f, true}}) {
    m_Hooks.m_Date = now;
    EXPECT_EQ(visitor->CanLeave(), canLeave) << "arrived at 2.5, now " << now;
  }
  // Back to the arrival date, so that the run below covers the visit from its start.
  m_Hooks.m_Date = 2.5f;

  std::set<const CGridElement*> visited;
  int watches = 0;
  bool wasWatching = false;
  Run(m_Hooks.m_DayLength * 0.75f, [&] {
    ExpectOnRoads();
    ASSERT_EQ(Visitors().size(), 1u) << "the visit ended before three quarters of a day";
    visited.insert(visitor->GetCurrentPlace());
    const bool watching = visitor->GetBehavior() == CGpAiObject::BEHAVIOR_WORK;
    // Adds one when a watch begins, not for each frame it lasts.
    watches += watching && !wasWatching;
    wasWatching = watching;
  });
  EXPECT_GT(visited.size(), 4u) << "the visitor should stroll along the road";
  EXPECT_GT(watches, 0) << "stops beside the pens should be watched";

  // The last quarter of the day is the time allowed for walking back to the entrance.
  Run(m_Hooks.m_DayLength * 0.25f, [&] { ExpectOnRoads(); });
  EXPECT_TRUE(Visitors().empty()) << "the visitor should have walked back to the entrance and left";
  EXPECT_EQ(m_Characters.GetPooledVisitorCount(), 64u);
  EXPECT_EQ(m_Characters.CountWalkingVisitors(), 0u);
}

TEST_F(GpVisitorTest, ARoadThatMissesTheEntranceKeepsItsVisitorWandering) {
  BuildPools();
  // Row 11 lies beyond the lower pen, which ends at row 10, so this road has no link to the one at
  // the entrance.
  Road(Run(2, 11, 9, 11));
  m_Characters.SpawnVisitor(m_Satisfaction);
  CGpVisitor* visitor = Visitors().front();
  visitor->SetCurrentPlace(At(2, 11));
  m_Hooks.m_Date += 5.f;  // long past its visit
  std::set<const CGridElement*> visited;
  Run(40.f, [&] {
    ExpectOnRoads();
    visited.insert(visitor->GetCurrentPlace());
  });
  EXPECT_FALSE(visitor->IsLeaving());
  EXPECT_EQ(Visitors().size(), 1u);
  EXPECT_GT(visited.size(), 2u) << "it keeps wandering its own road";
  // ExpectOnRoads alone would accept a jump to row 6, which is road too; the row shows that the
  // visitor stayed on its own.
  for (const CGridElement* tile : visited) EXPECT_EQ(tile->m_Y, 11) << "it left its road for " << Where(tile);
}

TEST_F(GpVisitorTest, ASoldRoadTileSendsVisitorsHomeAndEmployeesToTheEntrance) {
  BuildPools();
  for (int i = 0; i < 6; ++i) {
    m_Characters.SpawnVisitor(m_Satisfaction);
    Run(1.f);
  }
  CGpEmployee* guardian = m_Characters.AddEmployee(CGpObject::GP_GUARDIAN, nullptr, nullptr);
  m_Map.AddObject(guardian);
  guardian->SetCurrentPlace(At(5, 6));
  Run(10.f, [&] { ExpectOnRoads(); });

  std::vector<CGpVisitor*> visitors = Visitors();
  ASSERT_EQ(visitors.size(), 6u);
  CGridElement* sold = At(5, 6);
  // Three relations to the sold tile (5, 6): this visitor stands on it, the next has it as its
  // very next step, and the third, walking from (8, 6) to (2, 6), has it further along its path.
  CGpVisitor* onIt = visitors[0];
  onIt->SetCurrentPlace(sold);
  CGpVisitor* steppingOn = visitors[1];
  steppingOn->SetCurrentPlace(At(4, 6));
  steppingOn->SetDestination(At(7, 6));
  CGpVisitor* passing = visitors[2];
  passing->SetCurrentPlace(At(8, 6));
  passing->SetDestination(At(2, 6));
  ASSERT_TRUE(passing->IsOnPath(sold));
  ASSERT_EQ(steppingOn->GetNextPlace(), sold);

  // The park's sale of one road tile: the road is cut there, and the characters are told.
  if (CGpRoad* cut = m_Road->SplitRoad(sold)) m_Map.AddObject(cut);
  ASSERT_EQ(sold->m_Type, CGrid::TILE_FREE);
  // Told after the split, when the tile is already free and no longer road.
  m_Characters.RemoveVisitor(*sold);

  const std::vector<CGpVisitor*> walking = Visitors();
  for (CGpVisitor* visitor : {onIt, steppingOn}) {
    EXPECT_EQ(visitor->GetCurrentPlace(), nullptr) << "a visitor on or stepping onto the sold tile goes home";
    EXPECT_EQ(std::count(walking.begin(), walking.end(), visitor), 0) << "and leaves the park's objects";
  }
  // Counted from the list and not fixed at 62, because the other three visitors have strolled
  // freely and may be affected by the sale as well.
  EXPECT_EQ(m_Characters.GetPooledVisitorCount(), 64u - walking.size()) << "back in the pool";
  EXPECT_TRUE(passing->GetPath().empty()) << "a visitor meaning to cross the tile stops to choose again";
  EXPECT_EQ(passing->GetBehavior(), CGpAiObject::BEHAVIOR_IDLE);
  EXPECT_EQ(guardian->GetCurrentPlace(), Spawn()) << "the guardian on the sold tile goes to the entrance";

  // Characters choose new ways after the sale; ExpectOnRoads also rejects a path that still
  // crosses the sold tile, since it is no longer road.
  Run(30.f, [&] {
    ExpectOnRoads();
    for (CGpVisitor* visitor : Visitors()) ASSERT_NE(visitor->GetCurrentPlace(), sold);
  });
}

TEST_F(GpVisitorTest, NoVisitorEntersWithoutARoadAtTheEntranceOrWhenThePoolIsEmpty) {
  BuildPools();
  for (int i = 0; i < 65; ++i) m_Characters.SpawnVisitor(m_Satisfaction);
  EXPECT_EQ(Visitors().size(), 64u) << "the 65th visitor has no one to send";
  EXPECT_EQ(m_Characters.CountWalkingVisitors(), 64u);

  // The pool is emptied and built anew, so that the missing road, and not the lack of visitors, is
  // what keeps the park empty below.
  m_Characters.Unload();
  m_Road->SplitRoad(Spawn());
  BuildPools();
  m_Characters.SpawnVisitor(m_Satisfaction);
  EXPECT_TRUE(Visitors().empty()) << "the entrance tile is no road";
}

}  // namespace
