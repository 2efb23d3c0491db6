/*
 * Checks the money side of park objects: sale and move prices, the water and health of plants,
 * loans and their reference counts, instance ids and the merging of pens. Objects are made with
 * small logic resources and handed to the map, which deletes them. Dates, day length and quest
 * flags come from a hooks object that the tests change directly, so time-based rules can be tried
 * at exact moments. The loan test also keeps its own reference to each JSON object, to see when
 * the park objects let go.
 */
#include <gtest/gtest.h>

#include "base/json/json_value.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_fixture.h"
#include "objects/gp_park_hooks.h"
#include "objects/gp_road.h"

namespace {

// A park whose date, state and flags are plain fields. Frames do not move the date, so a test sets
// it itself.
class CTestHooks : public IGpParkHooks {
 public:
  float GetCurrentDate() const override { return m_Date; }
  bool IsSimulating() const override { return m_Simulating; }
  float GetDayLength() const override { return m_DayLength; }
  uint32_t GetQuestFlags() const override { return m_Flags; }

  float m_Date = 0;
  bool m_Simulating = true;
  float m_DayLength = 100;
  uint32_t m_Flags = 0;
};

// A bare object that only carries the animal type, enough for loans and pen membership without any
// needs or behaviour.
class CTestAnimal : public CGpObject {
 public:
  explicit CTestAnimal(CIsoMap* map) : CGpObject(map) { m_Type = GP_ANIMAL; }
};

class GpMoney : public gp_test::GpFixture {
 protected:
  void SetUp() override {
    GpFixture::SetUp();
    m_Map.GetGrid().Initialize(10, 8);
    m_Map.SetParkHooks(&m_Hooks);
  }

  // Outlives the map's objects: TearDown shuts the map before the members of the test are
  // destroyed.
  CTestHooks m_Hooks;
};

TEST_F(GpMoney, SalesAndMovesArePricedFromTheCashPrice) {
  CLogicRsc* hundred = Logic("buildings_stand", 100);
  auto* stand = Make<CGpBuilding>(hundred);
  auto* road = Make<CGpRoad>(hundred);
  auto* palm = Make<CGpDecoration>(hundred);
  auto* plain = Make<CGpObject>(hundred);
  EXPECT_EQ(stand->GetArgus(), 80);
  EXPECT_EQ(road->GetArgus(), 80);
  EXPECT_EQ(palm->GetArgus(), 80);
  // A decoration sells for 0.1 plus 0.7 times its health, so full health gives 80, half gives 45
  // and none still gives 10.
  palm->SetHealth(0.5f);
  EXPECT_EQ(palm->GetArgus(), 45);
  palm->SetHealth(0);
  EXPECT_EQ(palm->GetArgus(), 10);
  // The health's share is reckoned in 32-bit floats: 0.9 of a hundred sells for 73.
  palm->SetHealth(0.9f);
  EXPECT_EQ(palm->GetArgus(), 73);
  EXPECT_EQ(plain->GetArgus(), 0);
  // Moving costs a tenth of the cash price.
  EXPECT_EQ(stand->GetMovePrice(), 10);
  EXPECT_EQ(Make<CGpBuilding>()->GetArgus(), 0) << "no logic, no price";

  auto* pen = Make<CGpEnclosure>(Logic("pens_savanna", 50, false, "CPenLogicRsc"));
  // The bounds include both ends, so this is 5 by 2 tiles. Ten tiles at 50 are worth 500, of which
  // a sale returns 400 and a move costs 50.
  ASSERT_TRUE(pen->SetBounds(0, 0, 4, 1, 0, 0));
  EXPECT_EQ(pen->GetArgus(), 400);
  EXPECT_EQ(pen->GetMovePrice(), 50);
  // With this quest flag the sale returns the full 500.
  m_Hooks.m_Flags = CGpEnclosure::kFullPenRefundFlag;
  EXPECT_EQ(pen->GetArgus(), 500);
}

TEST_F(GpMoney, PlantsDryOverADayAndRecoverWhenWatered) {
  auto* palm = Make<CGpDecoration>(Logic("decorations_palm", 10, true));
  auto* rock = Make<CGpDecoration>(Logic("decorations_rock", 10, false));
  Frame(10);  // a tenth of a 100-second day
  EXPECT_NEAR(palm->GetWater(), 0.9f, 1e-5);
  EXPECT_FLOAT_EQ(palm->GetHealth(), 1);
  EXPECT_FLOAT_EQ(rock->GetWater(), 1) << "only living decorations need water";

  // Less than the 0.1 that the step dries up, so the water must stop at 0 and not go negative. The
  // dry plant loses 0.1 of health in the same step.
  palm->SetWater(0.05f);
  Frame(10);
  EXPECT_FLOAT_EQ(palm->GetWater(), 0);
  EXPECT_NEAR(palm->GetHealth(), 0.9f, 1e-5);
  palm->Water();
  EXPECT_TRUE(palm->TakeJustWatered());
  EXPECT_FALSE(palm->TakeJustWatered());
  // A hundredth of a day is enough to bring the health from 0.9 back to full.
  Frame(1);
  EXPECT_NEAR(palm->GetHealth(), 1, 1e-5);

  // Outside a running day, or with a day of no length, nothing changes.
  palm->SetWater(0.5f);
  m_Hooks.m_Simulating = false;
  Frame(10);
  // Simulation is switched on again so that the zero day length is tested on its own.
  m_Hooks.m_Simulating = true;
  m_Hooks.m_DayLength = 0;
  Frame(10);
  EXPECT_FLOAT_EQ(palm->GetWater(), 0.5f);
}

TEST_F(GpMoney, LoansRunFromTheDateTheyStart) {
  auto* animal = Make<CTestAnimal>();
  auto* details = new CJSONObject("loan");
  m_Hooks.m_Date = 10.5f;
  animal->SetBorrowed(details);
  // One reference is the test's and one the animal's.
  EXPECT_EQ(details->GetRefCount(), 2u);
  EXPECT_EQ(animal->GetLoanState(), CGpObject::LOAN_BORROWED);
  EXPECT_FALSE(animal->IsBorrowDone(13.4f, 3));
  // The loan starts at the hooks' date of 10.5, so three days end exactly at 13.5.
  EXPECT_TRUE(animal->IsBorrowDone(13.5f, 3));
  // The date is long past, but a borrowed animal is never done being lent.
  EXPECT_FALSE(animal->IsLentDone(20, 3));

  auto* first = new CJSONObject("request");
  auto* second = new CJSONObject("request");
  auto* lent = Make<CTestAnimal>();
  lent->RequestLoan(first);
  lent->RequestLoan(second);
  EXPECT_EQ(lent->GetLoanRequest(), first) << "one request at a time";
  // The refused request gains no reference, so nothing has to be released for it.
  EXPECT_EQ(second->GetRefCount(), 1u);
  m_Hooks.m_Date = 4;
  // Accepting drops the request and starts the loan at date 4, so it is done at 7.
  lent->HandleLoan(true);
  EXPECT_EQ(lent->GetLoanRequest(), nullptr);
  EXPECT_EQ(first->GetRefCount(), 1u);
  EXPECT_EQ(lent->GetLoanState(), CGpObject::LOAN_LENT);
  EXPECT_TRUE(lent->IsLentDone(7, 3));

  // A stored copy takes over id, loan and payment.
  auto* copy = Make<CTestAnimal>();
  animal->SetAcquisition(CGpObject::ACQUIRED_STRONG);
  copy->Copy(*animal);
  EXPECT_EQ(copy->GetInstanceId(), animal->GetInstanceId());
  EXPECT_EQ(copy->GetLoanDetails(), details);
  // The copy shares the same details and takes a reference of its own: the test, the original and
  // the copy.
  EXPECT_EQ(details->GetRefCount(), 3u);
  EXPECT_FLOAT_EQ(copy->GetLoanStart(), 10.5f);
  EXPECT_EQ(copy->GetAcquisition(), CGpObject::ACQUIRED_STRONG);

  lent->RequestLoan(second);
  // Ending the loan also drops a request that is still waiting.
  lent->EndLoan();
  EXPECT_EQ(lent->GetLoanState(), CGpObject::LOAN_NONE);
  EXPECT_EQ(second->GetRefCount(), 1u);
  // Shutting the map here deletes the objects while the test can still read the counts; the last
  // references are released afterwards.
  m_Map.Shut();
  EXPECT_EQ(details->GetRefCount(), 1u) << "deleted objects let go of their loans";
  for (CJSONObject* json : {details, first, second}) json->Release();
}

TEST_F(GpMoney, NewObjectsTakeTheNextInstanceIdAndStartUnpaid) {
  auto* a = Make<CGpBuilding>();
  auto* b = Make<CGpRoad>();
  EXPECT_EQ(b->GetInstanceId(), a->GetInstanceId() + 1);
  // The counter holds the last id given out, not the next one.
  EXPECT_EQ(CGpObject::s_INTANCE_COUNTER, b->GetInstanceId());
  EXPECT_EQ(a->GetAcquisition(), CGpObject::ACQUIRED_UNPAID);
  EXPECT_EQ(a->GetType(), CGpObject::GP_BUILDING);
  EXPECT_EQ(Make<CGpObject>()->GetType(), CGpObject::GP_ANY);
}

TEST_F(GpMoney, PensOfOneKindMergeWhenTheyShareAnEdge) {
  // Loaded from full text because the Logic helper cannot write the pen type that is checked at
  // the end.
  CLogicRsc* savanna = Load<CLogicRsc>("CPenLogicRsc { uid pens_savanna priceweak 50 type savanna }");
  CLogicRsc* polar = Logic("pens_polar", 50, false, "CPenLogicRsc");
  auto* a = Make<CGpEnclosure>(savanna);
  ASSERT_TRUE(a->SetBounds(0, 0, 2, 2, 0, 0));
  auto* diagonal = Make<CGpEnclosure>(savanna);
  // Touches the first pen only at the corner between (2, 2) and (3, 3), which is not a shared
  // edge.
  ASSERT_TRUE(diagonal->SetBounds(3, 3, 5, 5, 0, 0));
  auto* other = Make<CGpEnclosure>(polar);
  // Shares a whole edge with the first pen but is of another kind.
  ASSERT_TRUE(other->SetBounds(3, 0, 5, 2, 0, 0));
  EXPECT_EQ(a->Merge(*diagonal), nullptr);
  EXPECT_EQ(a->Merge(*other), nullptr);

  auto* touching = Make<CGpEnclosure>(savanna);
  ASSERT_TRUE(touching->SetBounds(0, 3, 2, 5, 0, 0));
  auto* animal = new CTestAnimal(&m_Map);
  touching->AddAnimal(animal);
  CGpEnclosure* merged = a->Merge(*touching);
  ASSERT_NE(merged, nullptr);
  // Merge returns a new pen that is not yet in the map's list, so the caller adds it. It has 9
  // tiles from each pen, and the animal has moved over from the old one.
  m_Map.AddObject(merged);
  EXPECT_EQ(merged->GetTileCount(), 18u);
  EXPECT_EQ(merged->GetAnimals(), (std::vector<CGpObject*>{animal}));
  EXPECT_TRUE(touching->GetAnimals().empty());
  EXPECT_EQ(merged->GetLogic(), savanna);
  EXPECT_EQ(merged->GetPenType(), PEN_SAVANNA);
  // The joined pen is fenced as one: the old shared edge is now inside.
  EXPECT_EQ(TypeAt(1, 2), CGrid::TILE_ENCLOSURE);
  EXPECT_EQ(TypeAt(1, 3), CGrid::TILE_ENCLOSURE);
}

}  // namespace
