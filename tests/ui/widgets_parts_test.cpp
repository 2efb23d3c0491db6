// The progress bar, the price tag and the menu frame.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "resources/rsc_manager.h"
#include "ui/dialog_style.h"
#include "ui/menu_frame.h"
#include "ui/price_tag.h"
#include "ui/progress_bar.h"
#include "ui/screen.h"
#include "ui/ui_label.h"
#include "ui_fixture.h"

namespace {

using Quorvane::CUIDisplayParam;
using Quorvane::CUIObject;

// Where a picture of the data set is read, whatever data set earlier tests left chosen.
std::string Rsc(const char* picture) {
  return g_RscManager.GetRscPath(picture);
}

class WidgetParts : public ui_test::UIFixture {
 protected:
  void TearDown() override {
    // The aspect setting is static and outlives the fixture, so a value left by one test would
    // change the layout in the next.
    CScreen::s_ScreenAR = 0;
    UIFixture::TearDown();
  }
  // Takes screen pixels and stores them as fractions of 800 x 480: a width of 200 becomes 0.25, a
  // height of 24 becomes 0.05.
  static void PlaceAt(CUIObject* node, float x, float y, float w, float h) {
    node->AddDisplayParam(
        CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, x / 800, y / 480, w / 800, h / 480, false));
  }
  // Gives an empty string when the node is no sprite or has no picture or texture yet, so a
  // comparison fails with a readable message instead of following a null pointer.
  static std::string TextureOf(CUIObject* node) {
    auto* sprite = dynamic_cast<Quorvane::CUISprite*>(node);
    if (!sprite || !sprite->GetSprite() || !sprite->GetSprite()->GetData().m_Texture) return "";
    return sprite->GetSprite()->GetData().m_Texture->GetName().GetData();
  }
};

TEST_F(WidgetParts, ProgressionIsClampedToTheBar) {
  auto* bar = new Quorvane::CUIProgressBar("ui/ingame/bg_gauge", "ui/ingame/gauge");
  PlaceAt(bar, 100, 100, 200, 20);
  AddRoot(bar);
  EXPECT_EQ(TextureOf(bar), Rsc("ui/ingame/bg_gauge"));
  EXPECT_EQ(TextureOf(bar->GetForeground()), Rsc("ui/ingame/gauge"));
  // The bar is 200 wide: 1.7 is cut to 1 and fills it, 0.5 gives 100, and -0.2 gives 0. NaN
  // compares false with every number, so plain range checks can let it through; it must end as an
  // empty bar.
  const struct {
    float fraction;
    int width;
  } cases[] = {{1.7f, 200}, {-0.2f, 0}, {0.5f, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fraction);
    bar->SetProgression(c.fraction);
    bar->Invalidate(true);
    Frame();
    // The left edge stays at the bar's own x whatever the fraction, so the filling grows to the
    // right.
    EXPECT_EQ(bar->GetForeground()->GetX(), 100);
    EXPECT_EQ(bar->GetForeground()->GetWidth(), c.width);
    EXPECT_EQ(bar->GetForeground()->GetHeight(), 20);
  }
  bar->SetFgColor({255, 0, 0, 255});
  EXPECT_EQ(bar->GetForeground()->GetSprite()->GetColor().g, 0);
}

TEST_F(WidgetParts, PriceTagPlacesItsIconAndNumber) {
  Quorvane::SetWidgetFont({"gamefont.ttf", 16});
  auto* price = new Quorvane::CUIPrice();
  PlaceAt(price, 336, 208, 128, 64);
  AddRoot(price);
  price->SetValue(-1250);
  Frame();
  EXPECT_EQ(TextureOf(price), Rsc("ui/ingame/bg_price"));
  // The icon comes first and the number second; the checks below fetch the icon by that position.
  ASSERT_EQ(price->GetChildren().size(), 2u);
  CUIObject* icon = price->GetChildren()[0];
  EXPECT_EQ(TextureOf(icon), Rsc("ui/shop/ico_money"));
  // Offsets are from the tag's corner at (336, 208). The icon covers 8 to 40 across and the label
  // 32 to 112, so the two boxes overlap by 8 pixels.
  EXPECT_EQ(icon->GetX(), 336 + 8);
  EXPECT_EQ(icon->GetY(), 208 + 17);
  EXPECT_EQ(icon->GetWidth(), 32);
  EXPECT_EQ(icon->GetHeight(), 32);
  Quorvane::CUILabel* label = price->GetLabel();
  EXPECT_EQ(label->GetX(), 336 + 32);
  EXPECT_EQ(label->GetY(), 208 + 24);
  EXPECT_EQ(label->GetWidth(), 80);
  EXPECT_EQ(label->GetHeight(), 16);
  EXPECT_TRUE(label->m_ShrinkToFit);
  EXPECT_EQ(label->GetText(), TDynString<>("-1250"));
  EXPECT_GE(testing_support::FindText(Drawn(), "-1250"), 0);
}

TEST_F(WidgetParts, MenuFrameDividerAndPanels) {
  for (const int aspect : {0, 1}) {
    SCOPED_TRACE(aspect);
    // Set before the frame is built and laid out, so that both steps see the same aspect.
    CScreen::s_ScreenAR = aspect;
    auto* frame = new Quorvane::CUIMenuFrame(false);
    AddRoot(frame);
    Frame();
    const auto& children = frame->GetChildren();
    // One picture, five planks and the paper, in that order; the indices below rely on it, with
    // planks at 1 to 5.
    ASSERT_EQ(children.size(), 7u);
    EXPECT_EQ(children.front(), frame->GetPicture());
    EXPECT_EQ(children.back()->GetName(), TDynString<>("paper"));
    EXPECT_EQ(TextureOf(children.back()), Rsc("ui/frame/bg_paper"));
    // Five planks from top to bottom, each overlapping the one above.
    for (int k = 1; k <= Quorvane::CUIMenuFrame::PLANK_COUNT; ++k) {
      EXPECT_EQ(TextureOf(children[k]), Rsc("ui/frame/bg_wood"));
      EXPECT_EQ(children[k]->GetX(), 194);
      EXPECT_EQ(children[k]->GetWidth(), 66);
      // The first plank has no plank above it; the child before it is the picture.
      if (k > 1) {
        EXPECT_LT(children[k]->GetY(), children[k - 1]->GetY() + children[k - 1]->GetHeight());
      }
    }
    // The last plank must reach the bottom of the 480 screen, give or take a pixel lost in
    // rounding.
    EXPECT_GE(children[5]->GetY() + children[5]->GetHeight(), 479);
    // On 4:3 the picture widens, its left edge kept.
    EXPECT_EQ(frame->GetPicture()->GetX(), 0);
    // 4:3 divides widths by 0.75: 218 / 0.75 is about 290.7, which ends as 290 whole pixels.
    EXPECT_EQ(frame->GetPicture()->GetWidth(), aspect == 1 ? 290 : 218);
    EXPECT_TRUE(frame->IsTouchEnabled());
  }
}

}  // namespace
