#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ui/carousel.h"
#include "ui/screen.h"
#include "ui_fixture.h"

namespace {

using Quorvane::CUICarousel;
using Quorvane::CUICarouselItem;
using Quorvane::CUIDisplayParam;

constexpr float TEMPLATE_WIDTH = 0.6054334f;

class WidgetCarousel : public ui_test::UIFixture {
 protected:
  // A carousel over the whole 800 x 480 screen holding count items.
  void Build(int count) {
    m_Carousel = ui_test::MakeAt<CUICarousel>(0, 0, 800, 480);
    AddRoot(m_Carousel);
    Quorvane::CUIHandler::Get()->RegisterUI(m_Carousel, 1);
    for (int i = 0; i < count; ++i) {
      auto* item = ui_test::Make<CUICarouselItem>();
      m_Carousel->AddChild(item);
      item->Release();
    }
  }
  void TearDown() override {
    if (m_Carousel) Quorvane::CUIHandler::Get()->RemoveUI(m_Carousel);
    CScreen::s_ScreenAR = 0;
    UIFixture::TearDown();
  }
  const CUIDisplayParam* Param(int index) {
    const auto& params = m_Carousel->ItemAt(index)->GetDisplayParams();
    return params.empty() ? nullptr : &params.front();
  }
  // Frames until the row rests, at most a few seconds' worth.
  int Settle() {
    for (int frames = 1; frames <= 600; ++frames) {
      Frame();
      if (!m_Carousel->IsScrolling() && !m_Carousel->IsSnapping() && m_Carousel->GetOffset() == 0)
        return frames;
    }
    return -1;
  }

  CUICarousel* m_Carousel = nullptr;
};

TEST_F(WidgetCarousel, ItemsShrinkAwayFromTheCentre) {
  for (const int aspect : {0, 1}) {
    SCOPED_TRACE(aspect);
    CScreen::s_ScreenAR = aspect;
    Build(10);
    m_Carousel->SetCurrentItem(5);
    const float k = aspect == 1 ? 0.75f : 1.0f;
    // The centred item has the template's size and sits in the middle.
    ASSERT_NE(Param(5), nullptr);
    EXPECT_FLOAT_EQ(Param(5)->m_SizeX, TEMPLATE_WIDTH / k);
    EXPECT_FLOAT_EQ(Param(5)->m_SizeY, 1.0f);
    EXPECT_FLOAT_EQ(Param(5)->m_PosX + Param(5)->m_SizeX / 2, 0.5f);
    EXPECT_TRUE(Param(5)->m_RelativeToParent);
    for (const int neighbour : {4, 6}) {
      const float d = (neighbour - 5) * 0.4f / k;
      const float e = std::cos(d * std::numbers::pi_v<float> * 0.4f);
      EXPECT_NEAR(Param(neighbour)->m_SizeX, e * TEMPLATE_WIDTH / k, 1e-6);
      EXPECT_NEAR(Param(neighbour)->m_SizeY, e, 1e-6);
      EXPECT_NEAR(Param(neighbour)->m_PosX + Param(neighbour)->m_SizeX / 2, 0.5f + d, 1e-6);
    }
    EXPECT_NEAR(Param(6)->m_SizeY,
                aspect == 1 ? std::cos(0.4f / 0.75f * 0.4f * std::numbers::pi_v<float>) : 0.876f, 1e-3);
    // Items 2 to 8 are placed; item 9 never was.
    EXPECT_NE(Param(2), nullptr);
    EXPECT_NE(Param(8), nullptr);
    EXPECT_EQ(Param(9), nullptr);
    // Out of range: nothing changes.
    m_Carousel->SetCurrentItem(10);
    m_Carousel->SetCurrentItem(-1);
    EXPECT_EQ(m_Carousel->GetCurrentIndex(), 5);
    Quorvane::CUIHandler::Get()->RemoveUI(m_Carousel);
  }
}

TEST_F(WidgetCarousel, DragVelocityInScreenWidthsPerSecond) {
  Build(3);
  Frame();  // a game step of 1/60 s
  struct {
    int dx;
    float velocity;
    bool dragging;
  } cases[] = {{8, 0.6f, true}, {-8, -0.6f, true}, {2, 0, false}, {400, 2.6f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    EXPECT_TRUE(CUICarousel::OnDragCB(m_Carousel, m_Carousel, 100 + c.dx, 0, 100, 0));
    EXPECT_NEAR(m_Carousel->GetVelocity(), c.velocity, 1e-4);
    EXPECT_EQ(m_Carousel->IsDragging(), c.dragging);
  }
}

TEST_F(WidgetCarousel, AFlingCoastsStepsAndSnaps) {
  Build(10);
  Frame();
  ASSERT_EQ(m_Carousel->GetCurrentIndex(), 0);
  // A quick drag to the left through the handler, then the finger lifts.
  Down(600, 240);
  Frame();
  MoveTo(584, 240);
  Frame();
  EXPECT_TRUE(m_Carousel->IsScrolling());
  Up(584, 240);
  Frame();
  EXPECT_FALSE(m_Carousel->IsTouched());
  EXPECT_GT(Settle(), 0);
  EXPECT_GT(m_Carousel->GetCurrentIndex(), 0);
  EXPECT_EQ(m_Carousel->GetVelocity(), 0);
}

TEST_F(WidgetCarousel, ATapOnANeighbourBringsItToTheCentre) {
  Build(5);
  m_Carousel->SetCurrentItem(2);
  Frame();
  // Item 3 lies right of the centred one, partly off the screen.
  Quorvane::CUIObject* next = m_Carousel->ItemAt(3);
  const int x = 700, y = next->GetY() + next->GetHeight() / 2;
  ASSERT_TRUE(next->IntersectPoint(x, y));
  ASSERT_FALSE(m_Carousel->ItemAt(2)->IntersectPoint(x, y));
  Down(x, y);
  Frame();
  Up(x, y);
  Frame();
  EXPECT_EQ(m_Carousel->GetCurrentIndex(), 3);
  EXPECT_GT(Settle(), 0);
  EXPECT_EQ(m_Carousel->GetCurrentIndex(), 3);
}

TEST_F(WidgetCarousel, ATapOnTheCentredItemBelongsToTheOwner) {
  Build(3);
  m_Carousel->SetCurrentItem(1);
  Frame();
  auto* centre = static_cast<CUICarouselItem*>(m_Carousel->ItemAt(1));
  const int x = centre->GetX() + centre->GetWidth() / 2, y = centre->GetY() + centre->GetHeight() / 2;
  EXPECT_TRUE(CUICarouselItem::OnItemTouchCB(centre, centre, x, y));
  EXPECT_TRUE(centre->IsHighlighted());
  EXPECT_TRUE(m_Carousel->IsTouched());
  EXPECT_TRUE(CUICarouselItem::OnItemReleaseCB(centre, centre, x, y));
  EXPECT_FALSE(centre->IsHighlighted());
  EXPECT_FALSE(m_Carousel->IsTouched());  // the row is free to move again
  EXPECT_EQ(m_Carousel->GetCurrentIndex(), 1);

  // Outside its interactive zone the item does not take the touch.
  centre->SetInteractiveZone(0.25f, 0.25f, 0.5f, 0.5f);
  EXPECT_FALSE(CUICarouselItem::OnItemTouchCB(centre, centre, centre->GetX() + 2, y));
  // With the carousel's touch off, nothing is taken; the items are switched off too.
  m_Carousel->EnableTouch(false);
  EXPECT_FALSE(centre->IsTouchEnabled());
  EXPECT_FALSE(CUICarouselItem::OnItemTouchCB(centre, centre, x, y));
  EXPECT_FALSE(CUICarouselItem::OnItemReleaseCB(centre, centre, x, y));
}

TEST_F(WidgetCarousel, ItemsTakenAwayUnderTheCurrentIndex) {
  Build(6);
  m_Carousel->SetCurrentItem(5);
  Frame();
  while (m_Carousel->GetItemCount() > 2)
    m_Carousel->RemoveChild(m_Carousel->ItemAt(m_Carousel->GetItemCount() - 1));
  // The release highlights nothing beyond the items, and the update brings the index back.
  EXPECT_TRUE(CUICarousel::OnReleaseCB(m_Carousel, m_Carousel, 400, 240));
  EXPECT_EQ(m_Carousel->GetCurrentItem(), nullptr);
  Frame();
  EXPECT_EQ(m_Carousel->GetCurrentIndex(), 1);
  m_Carousel->SetVisible(false);
  m_Carousel->RemoveAllChildren();
  m_Carousel->SetVisible(true);
  Frame();
  EXPECT_EQ(m_Carousel->GetCurrentIndex(), -1);
}

}  // namespace
