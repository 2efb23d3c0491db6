// What the park needs before harm is done: a sick or hungry animal and a plant drying out each
// put up their side notification, which says what fixes it and goes once the need is met.
#include "hud/care_watch.h"

#include <gtest/gtest.h>

#include "hud/hud_notice.h"
#include "hud/side_notif.h"
#include "map/zoo_map_fixture.h"
#include "objects/gp_animal.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"

namespace {

class CareWatch : public zoo_test::ZooMapFixture {
 protected:
  CGpAnimal* PenWithAGoat() {
    m_Map.ShopItemInput(Item("pens/plain"), CZooMap::INPUT_CASH, nullptr);
    TapTile(12, 12);
    m_Map.EndEdit();
    CGpEnclosure* pen = m_Map.GetEnclosureAt(m_Map.GetGrid().GetElementAt(10, 10));
    if (!pen) return nullptr;
    m_Map.SelectObject(pen, nullptr);
    m_Map.ShopItemInput(Item("animals/goat"), CZooMap::INPUT_CASH, nullptr);
    m_Map.EndEdit();
    return pen->GetAnimals().empty() ? nullptr : static_cast<CGpAnimal*>(pen->GetAnimals().front());
  }
};

TEST_F(CareWatch, ASickAnimalPutsUpItsNotificationUntilHealed) {
  CGpAnimal* goat = PenWithAGoat();
  ASSERT_NE(goat, nullptr);
  auto* notifs = new CUISideNotif();
  auto* notice = new CUIHudNotice();
  CCareWatch watch;

  watch.Update(m_Map.GetObjects(), CCareWatch::kCheckSeconds, *notifs, notice);
  EXPECT_EQ(notifs->Count(NOTIF_ANIMAL), 0) << "a fed, healthy goat needs nothing";
  EXPECT_EQ(CCareWatch::AnimalTextKey(watch.GetNeeds()), nullptr);

  goat->SetSick(true);
  watch.Update(m_Map.GetObjects(), CCareWatch::kCheckSeconds, *notifs, notice);
  EXPECT_EQ(watch.GetNeeds().m_Sick, 1);
  EXPECT_STREQ(CCareWatch::AnimalTextKey(watch.GetNeeds()), "care_animals_sick");
  EXPECT_EQ(notifs->Count(NOTIF_ANIMAL), 1);
  watch.Update(m_Map.GetObjects(), CCareWatch::kCheckSeconds, *notifs, notice);
  EXPECT_EQ(notifs->Count(NOTIF_ANIMAL), 1) << "one notification, however long the need lasts";

  // The ended day's summary comes first; the need shows again once it has been read.
  notifs->AddNotif(
      NOTIF_DAY_SUMMARY, [](void*, void*) { return true; }, nullptr, nullptr);
  watch.Update(m_Map.GetObjects(), CCareWatch::kCheckSeconds, *notifs, notice);
  EXPECT_EQ(notifs->Count(NOTIF_ANIMAL), 0) << "the day's summary should wait alone";
  notifs->RemoveAllNotif();
  watch.Update(m_Map.GetObjects(), CCareWatch::kCheckSeconds, *notifs, notice);
  EXPECT_EQ(notifs->Count(NOTIF_ANIMAL), 1);

  goat->SetSick(false);
  watch.Update(m_Map.GetObjects(), CCareWatch::kCheckSeconds / 2, *notifs, notice);
  EXPECT_EQ(notifs->Count(NOTIF_ANIMAL), 1) << "checked once a second, not every frame";
  watch.Update(m_Map.GetObjects(), CCareWatch::kCheckSeconds / 2, *notifs, notice);
  EXPECT_EQ(notifs->Count(NOTIF_ANIMAL), 0) << "healed, the notification goes";
  notice->Release();
  notifs->Release();
}

TEST_F(CareWatch, OnlyLivingPlantsAskForWater) {
  // The palm of this data set is not alive: however dry, it needs nothing.
  m_Map.ShopItemInput(Item("decorations/palm"), CZooMap::INPUT_CASH, m_Map.GetGrid().GetElementAt(8, 8));
  m_Map.EndEdit();
  m_Map.CancelEdit();
  CGpDecoration* palm = nullptr;
  for (CGpObject* object : m_Map.GetObjects())
    if (object->GetType() == CGpObject::GP_DECORATION) palm = static_cast<CGpDecoration*>(object);
  ASSERT_NE(palm, nullptr);
  palm->SetWater(0);
  EXPECT_EQ(CCareWatch::Find(m_Map.GetObjects()).m_Thirsty, 0);
  EXPECT_EQ(CCareWatch::PlantTextKey(CCareWatch::Find(m_Map.GetObjects())), nullptr);
  CCareWatch::SNeeds thirsty;
  thirsty.m_Thirsty = 2;
  EXPECT_STREQ(CCareWatch::PlantTextKey(thirsty), "care_plants_thirsty");
}

}  // namespace
