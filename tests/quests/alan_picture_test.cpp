// Alan's picture: the landscape of the animal's pen, or the collection's picture, rising from the
// bottom of the screen to its place.
#include "quests/alan_picture.h"

#include <gtest/gtest.h>

#include "resources/rsc_manager.h"
#include "sim/logic_resources.h"
#include "ui/ui_fixture.h"

namespace {

class AlanPicture : public ui_test::UIFixture {
 protected:
  // The catalogue lists the penguin's logic file and the file gives it the polar pen. Both are
  // written before the manager is initialised and preloaded, so that Show can find the pen by the
  // animal's id.
  void SetUp() override {
    UIFixture::SetUp();
    RegisterLogicResources();
    m_Fake.WritePackageFile(
        "catalog.dat", R"({ "animals": { "penguin": { "files": [ {"file": "logic", "type": "anl"} ] } } })");
    m_Fake.WritePackageFile("notc/480/animals/penguin/logic.anl",
                            "CAnimalLogicRsc { uid animals_penguin alan polar }");
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    m_Alan = new CUIAlan;
    m_Alan->BuildUI();
    AddRoot(m_Alan);
  }
  CUIAlan* m_Alan = nullptr;
};

TEST_F(AlanPicture, RisesWithThePenOfTheAnimal) {
  m_Alan->Show("animals_penguin");
  EXPECT_STREQ(m_Alan->GetPortrait(), "alan_polar");
  EXPECT_FLOAT_EQ(m_Alan->GetY(), CUIAlan::kStartY);
  // (0.8333 - 0.1708) / 0.36 = 1.84 s.
  for (int i = 0; i < 108; ++i) Frame();
  EXPECT_GT(m_Alan->GetY(), CUIAlan::kAnimalY);
  // 1.84 s is about 110.4 frames at 60 a second: after 108 the picture is still below its place,
  // after 112 it must stand exactly on it, without overshooting.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_FLOAT_EQ(m_Alan->GetY(), CUIAlan::kAnimalY);
  EXPECT_EQ(m_Alan->GetY(), m_Alan->FindDisplayParam()->m_PosY);
  EXPECT_NEAR(m_Alan->GetX(), 0.23 * 800, 1);

  // None of these ids has a pen in the catalogue, so each falls back to the collection's picture.
  // The target is checked because no frame has run to move the picture there.
  for (const char* other : {"decorations_collection", "animals_unknown", "nothing"}) {
    m_Alan->Show(other);
    EXPECT_STREQ(m_Alan->GetPortrait(), "alan_collection") << other;
    EXPECT_FLOAT_EQ(m_Alan->GetTargetY(), CUIAlan::kCollectionY) << other;
  }
  m_Alan->Hide();
  EXPECT_FALSE(m_Alan->GetVisible());
}

}  // namespace
