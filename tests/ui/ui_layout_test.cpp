/*
 * Checks how named layout entries become display parameters on nodes, and how those parameters are
 * scaled and adapted to the screen's aspect class. The layout tests turn reference pixels into
 * fractions, Apply hands them to the nodes of the same name, and a later Invalidate and Update
 * turn them into pixels on the fixture's 800x480 window. The scaling and adaptation tests need no
 * tree at first: they change one parameter in place and compare its four fractions.
 */
#include "ui/ui_layout.h"

#include <gtest/gtest.h>

#include "ui/screen.h"
#include "ui/ui_adapt.h"
#include "ui_fixture.h"

namespace {

using Quorvane::CUIDisplayParam;
using Quorvane::CUILayout;
using Quorvane::CUIObject;
using ui_test::Make;

class UILayout : public ui_test::UIFixture {};

constexpr uint32_t ALL = CUIDisplayParam::ALL_FLAGS;

void ExpectParam(const CUIDisplayParam& p, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(p.m_PosX, x);
  EXPECT_FLOAT_EQ(p.m_PosY, y);
  EXPECT_FLOAT_EQ(p.m_SizeX, w);
  EXPECT_FLOAT_EQ(p.m_SizeY, h);
}

TEST_F(UILayout, ScreenLayoutInReferencePixelsPlacesPanelAndOk) {
  CUILayout layout(800, 480);
  EXPECT_FALSE(layout.IsValid());
  layout.Add("panel", ALL, 200, 120, 400, 240, false);
  layout.Add("ok", ALL, 400, 240, 200, 48, false);
  layout.Add("missing", ALL, 0, 0, 10, 10, false);
  EXPECT_TRUE(layout.IsValid());
  ASSERT_NE(layout.Find("ok"), nullptr);
  // Entries are stored as fractions of the reference size: 400/800, 240/480, 200/800 and 48/480.
  ExpectParam(layout.Find("ok")->m_DisplayParams[0], 0.5f, 0.5f, 0.25f, 0.1f);

  CUIObject* root = Make("root");
  root->AddDisplayParam(CUIDisplayParam::FillParent(ALL));
  CUIObject* panel = Make("panel");
  CUIObject* ok = Make("ok");
  ok->AddDisplayParam(CUIDisplayParam(ALL, 0, 0, 1, 1, false));  // replaced by the layout
  panel->AddChild(ok);
  root->AddChild(panel);
  layout.Apply(root);
  // Still one parameter: Apply replaces what the node had and does not append to it.
  ASSERT_EQ(ok->GetDisplayParams().size(), 1u);
  ExpectParam(ok->GetDisplayParams()[0], 0.5f, 0.5f, 0.25f, 0.1f);

  root->Invalidate(true);
  root->Update();
  EXPECT_EQ(panel->GetX(), 200);
  EXPECT_EQ(panel->GetY(), 120);
  EXPECT_EQ(ok->GetX(), 400);
  EXPECT_EQ(ok->GetY(), 240);
  EXPECT_EQ(ok->GetWidth(), 200);
  EXPECT_EQ(ok->GetHeight(), 48);

  // The same layout relative to the parents: "ok" now sits inside the panel.
  Quorvane::AllDPUseParentBase(layout);
  layout.Apply(root);
  root->Invalidate(true);
  root->Update();
  // The panel is 400x240 at 200,120, so "ok" starts at 200 + 0.5 * 400 = 400, the same place as
  // before. Only its size tells the two bases apart: 0.25 * 400 = 100 and 0.1 * 240 = 24.
  EXPECT_EQ(ok->GetX(), 200 + 400 / 2);
  EXPECT_EQ(ok->GetY(), 120 + 240 / 2);
  EXPECT_EQ(ok->GetWidth(), 100);
  EXPECT_EQ(ok->GetHeight(), 24);
  ok->Release();
  panel->Release();
  root->Release();
}

TEST_F(UILayout, OneNameGathersParametersAndTheirFlags) {
  CUILayout layout(800, 480);
  layout.Add("bar", 1, 0, 0, 800, 48, false);
  layout.AddRel("bar", 8, 0, 0.9f, 1, 0.1f, true);
  ASSERT_EQ(layout.GetParams().size(), 1u);
  const CUILayout::CLayoutParam* bar = layout.GetParam("bar");
  ASSERT_NE(bar, nullptr);
  // The entry's flags are the union of its parameters' flags, 1 | 8.
  EXPECT_EQ(bar->m_Flags, 9u);
  ASSERT_EQ(bar->m_DisplayParams.size(), 2u);
  EXPECT_TRUE(bar->m_DisplayParams[1].m_RelativeToParent);
  ExpectParam(bar->m_DisplayParams[1], 0, 0.9f, 1, 0.1f);
  // Names are matched with regard to case.
  EXPECT_EQ(layout.Find("Bar"), nullptr);

  // Apply neither invalidates nor lays out: the caller does.
  CUIObject* root = Make();
  CUIObject* node = Make("bar");
  root->AddChild(node);
  // Lays the node out beforehand, so that the check after Apply can show the state was left alone.
  root->Update();
  layout.Apply(root);
  EXPECT_TRUE(node->IsLaidOut());
  node->Release();
  root->Release();
}

TEST_F(UILayout, ANonPositiveReferenceSizeIsRefused) {
  CUILayout layout(0, 480);
  EXPECT_FLOAT_EQ(layout.GetReferenceWidth(), 100);
  layout.Add("a", ALL, 50, 50, 100, 100, false);
  // Both axes fall back to 100, although only the width was bad: 50/100 is 0.5 for y too, where
  // 480 would have given about 0.104.
  ExpectParam(layout.Find("a")->m_DisplayParams[0], 0.5f, 0.5f, 1, 1);
}

TEST_F(UILayout, ScaleKeepsTheAnchoredEdge) {
  struct SCase {
    uint32_t anchor;
    float x, y;
  } cases[] = {
      {0, 0.2f, 0.2f},                           // nothing changes
      {Quorvane::UI_ANCHOR_CENTRE, 0.1f, 0.1f},  // half the growth back
      {Quorvane::UI_ANCHOR_LEFT | Quorvane::UI_ANCHOR_TOP, 0.2f, 0.2f},
      {Quorvane::UI_ANCHOR_RIGHT, 0.0f, 0.2f},
      {Quorvane::UI_ANCHOR_BOTTOM, 0.2f, 0.0f},
      {Quorvane::UI_ANCHOR_RIGHT | Quorvane::UI_ANCHOR_BOTTOM, 0.0f, 0.0f},
      {Quorvane::UI_ANCHOR_CENTRE | Quorvane::UI_ANCHOR_RIGHT, 0.1f, 0.1f},  // centre wins
  };
  for (const auto& c : cases) {
    CUIDisplayParam p(ALL, 0.2f, 0.2f, 0.2f, 0.2f, false);
    p.Scale(2, 2, c.anchor);
    EXPECT_FLOAT_EQ(p.m_PosX, c.x) << c.anchor;
    EXPECT_FLOAT_EQ(p.m_PosY, c.y) << c.anchor;
    // Anchor 0 switches scaling off altogether, so the size stays 0.2 too. With any other anchor
    // here the size doubles to 0.4, and the growth of 0.2 is taken from the position wholly, by
    // half or not at all.
    EXPECT_FLOAT_EQ(p.m_SizeX, c.anchor ? 0.4f : 0.2f) << c.anchor;
  }
}

TEST_F(UILayout, AspectAdaptationsActOnlyInTheirClass) {
  using Adapt = void (*)(CUIDisplayParam&);
  // Each case starts from a full-width strip at y 0.8, height 0.2. In class 1 the V functions
  // shrink the height to 0.15: VB keeps the bottom edge (1 - 0.15 = 0.85), VT the top, VC the
  // middle (0.9 - 0.075 = 0.825). The H functions widen to 4/3 in the same manner, so HR starts at
  // 1 - 4/3.
  struct SCase {
    const char* name;
    Adapt adapt;
    int aspectClass;
    float x, y, w, h;
  } cases[] = {
      {"VB 4:3", Quorvane::UIDP_ADAPT_VB, 1, 0, 0.85f, 1, 0.15f},
      {"VB other", Quorvane::UIDP_ADAPT_VB, 0, 0, 0.8f, 1, 0.2f},
      {"VB tall", Quorvane::UIDP_ADAPT_VB, 2, 0, 0.8f, 1, 0.2f},
      {"VT 4:3", Quorvane::UIDP_ADAPT_VT, 1, 0, 0.8f, 1, 0.15f},
      {"VC 4:3", Quorvane::UIDP_ADAPT_VC, 1, 0, 0.825f, 1, 0.15f},
      {"HC 4:3", Quorvane::UIDP_ADAPT_HC, 1, -1.f / 6, 0.8f, 1.3333334f, 0.2f},
      {"HC tall", Quorvane::UIDP_ADAPT_HC, 2, 0.0375f, 0.8f, 0.925f, 0.2f},
      {"HL 4:3", Quorvane::UIDP_ADAPT_HL, 1, 0, 0.8f, 1.3333334f, 0.2f},
      {"HR 4:3", Quorvane::UIDP_ADAPT_HR, 1, -0.3333334f, 0.8f, 1.3333334f, 0.2f},
      {"HR tall", Quorvane::UIDP_ADAPT_HR, 2, 0, 0.8f, 1, 0.2f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set by hand, so that the class comes from the case and not from the fixture's window.
    CScreen::s_ScreenAR = c.aspectClass;
    CUIDisplayParam p(ALL, 0, 0.8f, 1, 0.2f, false);
    c.adapt(p);
    ExpectParam(p, c.x, c.y, c.w, c.h);
  }
}

TEST_F(UILayout, NodeAdaptationsUseTheCurrentParameter) {
  CScreen::s_ScreenAR = 1;
  Quorvane::UIDP_ADAPT_VB_OBJ(nullptr);
  CUIObject* node = Make();
  Quorvane::UIDP_ADAPT_VB_OBJ(node);  // no parameter: nothing
  node->AddDisplayParam(CUIDisplayParam(8, 0, 0, 1, 1, false));
  node->AddDisplayParam(CUIDisplayParam(ALL, 0, 0.8f, 1, 0.2f, false));
  Quorvane::UIDP_ADAPT_VB_OBJ(node);
  // The parameter for flag 8 alone is not the current one and stays untouched, though it comes
  // first in the list.
  ExpectParam(node->GetDisplayParams()[0], 0, 0, 1, 1);
  ExpectParam(node->GetDisplayParams()[1], 0, 0.85f, 1, 0.15f);
  node->Release();
}

}  // namespace
