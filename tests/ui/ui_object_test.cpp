/*
 * Pins down the behaviour of the interface tree's basic node: layout from fractions to pixels,
 * reference counts and parent links, search by name, hit tests, visibility, cloning, drawing order
 * and animation. The usual path is that a display parameter is added, Update turns it into a pixel
 * rectangle, and Move or Resize write pixels back into the parameter. Nodes start with one
 * reference held by the test and gain another from their parent, so each test must release its
 * own. Only the drawing test hands its root to the fixture, which updates, draws and releases it.
 */
#include "ui/ui_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/animation_ui.h"
#include "ui/ui_sprite.h"
#include "ui_fixture.h"

namespace {

using Quorvane::CUIDisplayParam;
using Quorvane::CUIObject;
using ui_test::Make;
using ui_test::MakeAt;

class UIObject : public ui_test::UIFixture {};

struct SRect {
  int x, y, w, h;
};

SRect RectOf(const CUIObject* node) {
  return {node->GetX(), node->GetY(), node->GetWidth(), node->GetHeight()};
}

// A macro, so that a failure is reported at the line of the test that used it. The loop that runs
// once makes it a single statement and keeps r local, so it can be used repeatedly in one test.
#define EXPECT_RECT(node, X, Y, W, H) \
  do {                                \
    const SRect r = RectOf(node);     \
    EXPECT_EQ(r.x, X);                \
    EXPECT_EQ(r.y, Y);                \
    EXPECT_EQ(r.w, W);                \
    EXPECT_EQ(r.h, H);                \
  } while (0)

TEST_F(UIObject, RelativeToParentTruncatesAndMoveKeepsThePlace) {
  CUIObject* parent = MakeAt(100, 40, 301, 200);
  CUIObject* child = Make();
  child->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0.25f, 0.5f, 0.5f, 0.25f, true));
  parent->AddChild(child);
  // The parent's reference keeps the child alive from here on; the pointer stays usable until the
  // parent is released.
  child->Release();
  parent->Update();
  EXPECT_RECT(parent, 100, 40, 301, 200);
  // Fractions are cut, not rounded: 0.25 * 301 = 75.25 gives x 100 + 75, and 0.5 * 301 = 150.5
  // gives width 150.
  EXPECT_RECT(child, 175, 140, 150, 50);

  child->Move(200, 140);
  // Move stores the offset from the parent as a fraction of its size, (200 - 100) / 301. The next
  // Update must bring back exactly 200, so the truncation may not lose a pixel on the way.
  EXPECT_FLOAT_EQ(child->GetDisplayParams()[0].m_PosX, 100.f / 301.f);
  EXPECT_FLOAT_EQ(child->GetDisplayParams()[0].m_PosY, 0.5f);
  EXPECT_FALSE(child->IsLaidOut());
  parent->Update();
  EXPECT_RECT(child, 200, 140, 150, 50);

  child->Resize(301, 100);
  EXPECT_FLOAT_EQ(child->GetDisplayParams()[0].m_SizeX, 1.f);
  EXPECT_FLOAT_EQ(child->GetDisplayParams()[0].m_SizeY, 0.5f);
  parent->Update();
  EXPECT_RECT(child, 200, 140, 301, 100);
  parent->Release();
}

TEST_F(UIObject, WithoutParentARelativeParameterUsesTheScreen) {
  CUIObject* node = Make();
  node->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0.5f, 0.25f, 0.5f, 0.5f, true));
  node->Update();
  // A relative parameter falls back to the 800x480 screen: 0.5 * 800 = 400 and 0.25 * 480 = 120.
  EXPECT_RECT(node, 400, 120, 400, 240);
  node->Release();
}

TEST_F(UIObject, DisplayFlagsChooseTheParameterAndNoneKeepsTheRectangle) {
  CUIObject* node = Make();
  node->AddDisplayParam(CUIDisplayParam(8, 0, 0, 0.5f, 0.5f, false));
  node->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0.5f, 0.5f, 0.25f, 0.25f, false));
  ASSERT_EQ(node->GetCurrentDisplayFlags(), 9u);
  node->Update();
  // Under flags 9 the parameter for 8 alone is passed over, although it was added first, and the
  // one for all flags is used.
  EXPECT_RECT(node, 400, 240, 200, 120);

  // Despite its name this sets the flags; the parameter for 8 now applies.
  node->CurrentDisplayFlags(8);
  node->Invalidate(false);
  node->Update();
  EXPECT_RECT(node, 0, 0, 400, 240);

  node->ResetDisplayParam();
  node->AddDisplayParam(CUIDisplayParam(2, 0, 0, 1, 1, false));
  node->Invalidate(false);
  node->Update();
  // Flag 2 has nothing in common with the current 8, so no parameter is found and the node keeps
  // its last rectangle.
  EXPECT_EQ(node->FindDisplayParam(), nullptr);
  EXPECT_RECT(node, 0, 0, 400, 240);
  node->Release();
}

TEST_F(UIObject, MoveAndResizeAgainstAnEmptyBaseKeepTheFractions) {
  CUIObject* parent = MakeAt(10, 10, 0, 0);
  CUIObject* child = Make();
  child->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0.25f, 0.5f, 0.5f, 0.5f, true));
  parent->AddChild(child);
  child->Release();
  parent->Update();

  child->Move(30, 40);
  child->Resize(5, 6);
  const CUIDisplayParam& param = child->GetDisplayParams()[0];
  // A parent of size 0x0 offers nothing to divide by, so the fractions stay as they were while the
  // pixel rectangle still takes the new values.
  EXPECT_FLOAT_EQ(param.m_PosX, 0.25f);
  EXPECT_FLOAT_EQ(param.m_PosY, 0.5f);
  EXPECT_FLOAT_EQ(param.m_SizeX, 0.5f);
  EXPECT_FLOAT_EQ(param.m_SizeY, 0.5f);
  EXPECT_EQ(child->GetX(), 30);
  EXPECT_EQ(child->GetWidth(), 5);
  parent->Release();
}

TEST_F(UIObject, HugeFractionsFromBadDataSaturate) {
  CUIObject* node = Make();
  node->AddDisplayParam(CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, 0, 0, 1e30f, NAN, false));
  node->Update();
  // 1e30 * 800 is far outside int32_t, and converting such a float, or NaN, to an integer is
  // undefined in C++. Layout must therefore clamp the first to the largest value and turn NaN into
  // 0.
  EXPECT_EQ(node->GetWidth(), INT32_MAX);
  EXPECT_EQ(node->GetHeight(), 0);
  node->Release();
}

TEST_F(UIObject, AddChildMovesOrIgnoresAndKeepsCountsRight) {
  CUIObject* a = Make("a");
  CUIObject* b = Make("b");
  CUIObject* child = Make("child");
  a->AddChild(child);
  // One reference is the test's and one the parent's; adding the same child again must not take a
  // third.
  EXPECT_EQ(child->GetRefCount(), 2u);
  a->AddChild(child);
  EXPECT_EQ(a->GetChildren().size(), 1u);
  EXPECT_EQ(child->GetRefCount(), 2u);

  // Adding to another parent moves the child: a's reference goes and b's comes, so the count stays
  // 2.
  b->AddChild(child);
  EXPECT_TRUE(a->GetChildren().empty());
  EXPECT_EQ(child->GetParent(), b);
  EXPECT_EQ(child->GetRefCount(), 2u);

  // A node never becomes its own descendant.
  child->AddChild(b);
  child->AddChild(child);
  EXPECT_TRUE(child->GetChildren().empty());
  // The refused calls took no reference, so b still has only the test's.
  EXPECT_EQ(b->GetRefCount(), 1u);

  CUIObject* first = Make("first");
  b->InsertChild(first, 0);
  // An index beyond the end appends, which makes the order first, child, a.
  b->InsertChild(a, 99);
  ASSERT_EQ(b->GetChildren().size(), 3u);
  EXPECT_EQ(b->GetChildren()[0], first);
  EXPECT_EQ(b->GetChildren()[2], a);

  b->RemoveChild(first);
  EXPECT_EQ(first->GetParent(), nullptr);
  EXPECT_EQ(first->GetRefCount(), 1u);
  b->RemoveChild(first);  // not a child any more
  EXPECT_EQ(first->GetRefCount(), 1u);

  child->AddRef();
  b->RemoveAllChildren();
  EXPECT_EQ(child->GetParent(), nullptr);
  // Of three references (the test's, b's and the extra one) only b's is dropped. This is why child
  // appears twice in the release list below.
  EXPECT_EQ(child->GetRefCount(), 2u);
  for (CUIObject* node : {first, a, b, child, child}) node->Release();
}

TEST_F(UIObject, FindChildPrefersDirectChildrenThenFirstSubtree) {
  CUIObject* root = Make("root");
  CUIObject* first = Make("first");
  CUIObject* second = Make("second");
  CUIObject* deepInFirst = Make("x");
  CUIObject* deepInSecond = Make("y");
  CUIObject* directX = Make("x");
  CUIObject* deepY = Make("y");
  first->AddChild(deepInFirst);
  second->AddChild(deepInSecond);
  second->AddChild(deepY);
  root->AddChild(first);
  root->AddChild(second);
  root->AddChild(directX);
  // The direct child wins although it was added last and a node of the same name lies in the first
  // subtree.
  EXPECT_EQ(root->FindChild("x"), directX);
  // Both nodes named "y" lie at the same depth under second; the earlier one is returned.
  EXPECT_EQ(root->FindChild("y"), deepInSecond);
  EXPECT_EQ(root->FindChild("second"), second);
  EXPECT_EQ(root->FindChild("X"), nullptr);
  EXPECT_EQ(root->FindChild(nullptr), nullptr);
  // The search covers descendants only, not the node it starts from.
  EXPECT_EQ(root->FindChild("root"), nullptr);
  for (CUIObject* node : {first, second, deepInFirst, deepInSecond, directX, deepY}) node->Release();
  root->Release();
}

TEST_F(UIObject, IntersectPointIncludesEdgesAndNegativeSizes) {
  // Both edges count as inside: width 50 from x 100 covers 100 to 150. A negative width of -50
  // covers 50 to 100, and a zero size still contains its own corner.
  struct SCase {
    int w, h, px, py;
    bool inside;
  } cases[] = {
      {50, 20, 100, 100, true}, {50, 20, 150, 120, true}, {50, 20, 151, 110, false},
      {50, 20, 99, 110, false}, {-50, -20, 50, 80, true}, {-50, -20, 49, 90, false},
      {0, 0, 100, 100, true},   {0, 0, 101, 100, false},
  };
  for (const SCase& c : cases) {
    CUIObject* node = MakeAt(100, 100, 10, 10);
    node->Update();
    // Resize changes the rectangle at once, so the hit test needs no further Update.
    node->Resize(c.w, c.h);
    EXPECT_EQ(node->IntersectPoint(c.px, c.py), c.inside)
        << c.w << "x" << c.h << " at " << c.px << "," << c.py;
    node->Release();
  }
}

TEST_F(UIObject, IntersectScreenNeedsAnOverlap) {
  // Unlike the point test, touching is not enough: a node from -10 to 0 or one starting at 800 is
  // off the screen. The last case runs backwards from 10 to -10 and so overlaps.
  struct SCase {
    int x, y, w, h;
    bool overlaps;
  } cases[] = {
      {0, 0, 10, 10, true},    {-10, 0, 10, 10, false}, {790, 470, 20, 20, true},
      {800, 0, 10, 10, false}, {0, 480, 10, 10, false}, {10, 10, -20, -20, true},
  };
  for (const SCase& c : cases) {
    // Without a display parameter, Move and Resize still set the pixel rectangle directly.
    CUIObject* node = Make();
    node->Move(c.x, c.y);
    node->Resize(c.w, c.h);
    EXPECT_EQ(node->IntersectScreen(), c.overlaps) << c.x << "," << c.y;
    node->Release();
  }
}

TEST_F(UIObject, InvisibleNodesAreNeitherUpdatedNorCountedVisible) {
  CUIObject* root = MakeAt(0, 0, 800, 480);
  CUIObject* child = MakeAt(10, 10, 20, 20);
  CUIObject* grandChild = MakeAt(15, 15, 5, 5);
  child->AddChild(grandChild);
  root->AddChild(child);
  child->SetVisible(false);
  root->Update();
  EXPECT_TRUE(root->IsLaidOut());
  EXPECT_FALSE(child->IsLaidOut());
  // The update stops at the hidden child, so the grandchild was never laid out and has no size
  // yet.
  EXPECT_EQ(grandChild->GetWidth(), 0);
  // GetVisible tells the node's own flag, while IsVisible also takes its ancestors into account.
  EXPECT_TRUE(grandChild->GetVisible());
  EXPECT_FALSE(grandChild->IsVisible());
  child->SetVisible(true);
  root->Update();
  EXPECT_EQ(grandChild->GetWidth(), 5);
  EXPECT_TRUE(grandChild->IsVisible());
  grandChild->Release();
  child->Release();
  root->Release();
}

TEST_F(UIObject, RegisteringACallbackEnablesTouchButAnEmptyOneDoesNotDisable) {
  CUIObject* node = Make();
  EXPECT_FALSE(node->IsTouchEnabled());
  node->RegisterOnLongTouch(nullptr, nullptr);
  EXPECT_FALSE(node->IsTouchEnabled());
  node->RegisterOnDrag(nullptr, [](void*, CUIObject*, int32_t, int32_t, int32_t, int32_t) { return true; });
  EXPECT_TRUE(node->IsTouchEnabled());
  // Registering an empty call-back removes the one for dragging but leaves touch enabled, since
  // others may still rely on it.
  node->RegisterOnDrag(nullptr, nullptr);
  EXPECT_TRUE(node->IsTouchEnabled());
  EXPECT_FALSE(node->GetOnDrag());
  node->Release();
}

TEST_F(UIObject, CloneCopiesGeometryAndChildrenButNotNameOrInput) {
  CUIObject* root = MakeAt(10, 20, 30, 40, "root");
  root->RegisterOnTouch(nullptr, [](void*, CUIObject*, int32_t, int32_t) { return true; });
  CUIObject* child = MakeAt(1, 2, 3, 4, "child");
  root->AddChild(child);
  child->Release();
  root->Update();
  root->SetVisible(false);

  CUIObject* copy = root->Clone(true);
  EXPECT_RECT(copy, 10, 20, 30, 40);
  // The clone takes over the laid-out rectangle and needs no Update of its own.
  EXPECT_TRUE(copy->IsLaidOut());
  EXPECT_FALSE(copy->GetVisible());
  EXPECT_EQ(copy->GetDisplayParams().size(), 1u);
  EXPECT_STREQ(copy->GetName().GetData(), "");
  EXPECT_FALSE(copy->IsTouchEnabled());
  EXPECT_FALSE(copy->GetOnTouch());
  ASSERT_EQ(copy->GetChildren().size(), 1u);
  // The cloned child is held by the copy alone, so releasing the copy frees it; the test has no
  // reference to give back.
  EXPECT_EQ(copy->GetChildren()[0]->GetRefCount(), 1u);
  EXPECT_RECT(copy->GetChildren()[0], 1, 2, 3, 4);

  CUIObject* shallow = root->Clone(false);
  EXPECT_TRUE(shallow->GetChildren().empty());
  shallow->Release();
  copy->Release();
  root->Release();
}

// Removes itself from its parent while the parent walks its children.
class CLeavingNode : public CUIObject {
 public:
  void UpdateBeforeChildren() override {
    // When the tree holds the only reference, this drops it while the node's own method is still
    // running. The parent's walk must therefore keep the node alive until its update is over.
    if (CUIObject* parent = GetParent()) parent->RemoveChild(this);
  }
  void DrawBeforeChildren() override { ++m_Draws; }
  int m_Draws = 0;
};

TEST_F(UIObject, ANodeMayLeaveTheTreeDuringItsUpdate) {
  CUIObject* root = Make();
  auto* leaving = Make<CLeavingNode>();
  root->AddChild(leaving);
  leaving->Release();  // the tree holds the only reference
  // A sibling behind the leaving node, so that the list of children shifts while it is being
  // walked.
  CUIObject* next = MakeAt(0, 0, 5, 5);
  root->AddChild(next);
  next->Release();
  root->Update();
  ASSERT_EQ(root->GetChildren().size(), 1u);
  EXPECT_EQ(root->GetChildren()[0], next);
  root->Release();
}

TEST_F(UIObject, LaterChildrenDrawOverEarlierOnes) {
  m_Fake.AddImage("ui/back.png", 8, 8);
  m_Fake.AddImage("ui/front.png", 8, 8);
  auto* root = MakeAt(0, 0, 800, 480);
  auto* back = MakeAt<Quorvane::CUISprite>(0, 0, 50, 50);
  auto* front = MakeAt<Quorvane::CUISprite>(0, 0, 50, 50);
  back->SetTexture("ui/back");
  front->SetTexture("ui/front");
  root->AddChild(back);
  root->AddChild(front);
  back->Release();
  front->Release();
  AddRoot(root);
  Frame();
  const int b = testing_support::FindByTexture(Drawn(), "ui/back.png");
  const int f = testing_support::FindByTexture(Drawn(), "ui/front.png");
  ASSERT_GE(b, 0);
  // The indices follow the order of drawing, so the higher one lies on top. This check also fails
  // if the front sprite was not drawn, since b is at least 0.
  EXPECT_GT(f, b);

  root->SetVisible(false);
  Frame();
  // Hiding the root suppresses its sprites as well, though their own flags are unchanged.
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(UIObject, AnInterfaceAnimationMovesTheNodeThroughItsDisplayParameter) {
  CUIObject* node = MakeAt(0, 0, 100, 100);
  node->Update();
  {
    // The animation holds a reference to the node for its lifetime. The enclosing block ends it
    // before the count is checked again.
    Quorvane::CUIAnim anim(node, {800, 480}, false);
    EXPECT_EQ(node->GetRefCount(), 2u);
    // Keys at time 0 give the first Update a value without any time having to pass.
    anim.GetPositionChannel().AddFrame(0, {200, 120});
    anim.GetSizeChannel().AddFrame(0, {400, 240});
    anim.SetDuration(1);
    anim.Start();
    anim.Update();
    // The animation only changes the parameter and leaves the layout outdated; the node's own
    // Update then computes the rectangle.
    EXPECT_FALSE(node->IsLaidOut());
    node->Update();
    EXPECT_RECT(node, 200, 120, 400, 240);
  }
  EXPECT_EQ(node->GetRefCount(), 1u);
  node->Release();
}

}  // namespace
