#include "ui/ui_handler.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

using Quorvane::CUIHandler;
using Quorvane::CUIObject;
using ui_test::MakeAt;

using Log = std::vector<std::string>;

// What a node's call-backs answer, and where they write what they saw.
struct SProbe {
  std::string name;
  Log* log;
  bool touch = true, release = true, drag = false;
};

std::string Event(const char* kind, const SProbe* probe, int x, int y) {
  return std::string(kind) + " " + probe->name + " " + std::to_string(x) + "," + std::to_string(y);
}

bool OnTouch(void* user, CUIObject*, int32_t x, int32_t y) {
  auto* probe = static_cast<SProbe*>(user);
  probe->log->push_back(Event("touch", probe, x, y));
  return probe->touch;
}
bool OnRelease(void* user, CUIObject*, int32_t x, int32_t y) {
  auto* probe = static_cast<SProbe*>(user);
  probe->log->push_back(Event("release", probe, x, y));
  return probe->release;
}
bool OnLongTouch(void* user, CUIObject*, int32_t x, int32_t y) {
  auto* probe = static_cast<SProbe*>(user);
  probe->log->push_back(Event("long", probe, x, y));
  return true;
}
bool OnClick(void* user, CUIObject*, int32_t x, int32_t y) {
  auto* probe = static_cast<SProbe*>(user);
  probe->log->push_back(Event("click", probe, x, y));
  return true;
}
bool OnDrag(void* user, CUIObject*, int32_t x, int32_t y, int32_t, int32_t) {
  auto* probe = static_cast<SProbe*>(user);
  probe->log->push_back(Event("drag", probe, x, y));
  return probe->drag;
}

class UIHandler : public ui_test::UIFixture {
 protected:
  // A node at that rectangle with touch and release call-backs (and the others on request).
  CUIObject* Node(const char* name, int x, int y, int w, int h, CUIObject* parent = nullptr) {
    CUIObject* node = MakeAt(x, y, w, h, name);
    SProbe& probe = m_Probes.emplace_back(SProbe{name, &m_Log});
    node->RegisterOnTouch(&probe, &OnTouch);
    node->RegisterOnRelease(&probe, &OnRelease);
    if (parent) {
      parent->AddChild(node);
      node->Release();
    }
    return node;
  }
  SProbe& ProbeOf(CUIObject* node) { return *static_cast<SProbe*>(node->GetOnTouch().m_UserData); }
  // A root covering the screen, updated by every frame and registered under priority.
  CUIObject* Tree(uint32_t priority) {
    CUIObject* root = MakeAt(0, 0, 800, 480);
    AddRoot(root);
    CUIHandler::Get()->RegisterUI(root, priority);
    return root;
  }
  Log TakeLog() { return std::exchange(m_Log, {}); }

  Log m_Log;
  std::deque<SProbe> m_Probes;
};

TEST_F(UIHandler, HigherPriorityTreesAreOfferedThePressFirst) {
  CUIObject* low = Tree(9);
  CUIObject* high = Tree(2048);
  CUIObject* hud = Node("hud", 100, 100, 200, 200, low);
  CUIObject* dialog = Node("dialog", 150, 150, 200, 200, high);
  Frame();  // lay out

  Down(160, 160);
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"touch dialog 160,160"}));
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), dialog);
  EXPECT_TRUE(CUIHandler::Get()->IsHandled());
  Up(160, 160);
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"release dialog 160,160"}));
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), nullptr);

  ProbeOf(dialog).touch = false;
  Down(170, 170);
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"touch dialog 170,170", "touch hud 170,170"}));
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), hud);
}

TEST_F(UIHandler, EqualPrioritiesKeepTheirRegistrationOrder) {
  CUIObject* first = Tree(1);
  CUIObject* second = Tree(1);
  Node("first", 0, 0, 100, 100, first);
  Node("second", 0, 0, 100, 100, second);
  ProbeOf(first->GetChildren()[0]).touch = false;
  Frame();
  Down(50, 50);
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"touch first 50,50", "touch second 50,50"}));
}

TEST_F(UIHandler, DeeperAndLaterNodesComeFirstAndInvisibleOnesNever) {
  CUIObject* root = Tree(0);
  CUIObject* parent = Node("parent", 0, 0, 400, 400, root);
  Node("child", 50, 50, 100, 100, parent);
  Node("sibling", 50, 50, 100, 100, root);
  CUIObject* hidden = Node("hidden", 0, 0, 400, 400, parent);
  Node("under-hidden", 0, 0, 400, 400, hidden);
  hidden->SetVisible(false);
  for (SProbe& probe : m_Probes) probe.touch = false;
  Frame();
  Down(60, 60);
  Frame();
  // The child (depth 2) first; among depth 1 the later sibling before the parent.
  EXPECT_EQ(TakeLog(), (Log{"touch child 60,60", "touch sibling 60,60", "touch parent 60,60"}));
  EXPECT_FALSE(CUIHandler::Get()->IsHandled());
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), nullptr);
}

TEST_F(UIHandler, ChildRefusingPassesThePressToItsParentInTheSameFrame) {
  CUIObject* root = Tree(0);
  CUIObject* parent = Node("parent", 0, 0, 400, 400, root);
  CUIObject* child = Node("child", 50, 50, 100, 100, parent);
  Frame();
  Down(60, 60);
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"touch child 60,60"}));
  Up(60, 60);
  Frame();
  TakeLog();

  ProbeOf(child).touch = false;
  Down(60, 60);
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"touch child 60,60", "touch parent 60,60"}));
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), parent);
}

TEST_F(UIHandler, LongTouchFiresOnceAfterSevenTenthsAndMovingReArmsIt) {
  CUIObject* root = Tree(0);
  CUIObject* node = Node("n", 0, 0, 200, 200, root);
  node->RegisterOnLongTouch(&ProbeOf(node), &OnLongTouch);
  Frame();
  Down(10, 10);
  Frame(0.1);
  TakeLog();
  for (int i = 0; i < 5; ++i) Frame(0.1);  // 0.6 s since the press
  EXPECT_TRUE(TakeLog().empty());
  Frame(0.15);
  EXPECT_EQ(TakeLog(), (Log{"long n 10,10"}));
  for (int i = 0; i < 20; ++i) Frame(0.1);
  EXPECT_TRUE(TakeLog().empty());

  // The press time stays: once moved, the next still frame fires again.
  MoveTo(12, 10);
  Frame(0.1);
  EXPECT_TRUE(TakeLog().empty());
  Frame(0.1);
  EXPECT_EQ(TakeLog(), (Log{"long n 12,10"}));
}

TEST_F(UIHandler, ReleaseGetsTheLiftPositionAndAClickNeedsTheFingerOverTheNode) {
  CUIObject* root = Tree(0);
  CUIObject* button = Node("b", 100, 100, 100, 100, root);
  button->RegisterOnReleaseAfterTouch(&ProbeOf(button), &OnClick);
  Node("cover", 150, 150, 50, 50, root);
  ProbeOf(root->GetChildren()[1]).touch = false;
  Frame();

  Down(120, 120);
  Frame();
  MoveTo(160, 160);  // onto a node that refuses, still over the button
  Frame();
  EXPECT_TRUE(CUIHandler::Get()->IsHandled());
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), button);
  Up(160, 160);
  Frame();
  // The click fires under the cover: whatever lies over the node.
  EXPECT_EQ(TakeLog(),
            (Log{"touch b 120,120", "touch cover 160,160", "release b 160,160", "click b 160,160"}));
}

TEST_F(UIHandler, SlidingOffCancelsThePressAndComingBackTakesItAgain) {
  CUIObject* root = Tree(0);
  CUIObject* button = Node("b", 100, 100, 100, 100, root);
  button->RegisterOnReleaseAfterTouch(&ProbeOf(button), &OnClick);
  Frame();
  Down(120, 120);
  Frame();
  MoveTo(300, 300);
  Frame();
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), nullptr);
  EXPECT_FALSE(CUIHandler::Get()->IsHandled());
  Up(300, 300);
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"touch b 120,120", "release b 300,300"}));

  // The node that took the first frame of the press may take it again, and then clicks.
  Down(120, 120);
  Frame();
  MoveTo(300, 300);
  Frame();
  MoveTo(130, 130);
  Frame();
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), button);
  Up(130, 130);
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"touch b 120,120", "release b 300,300", "touch b 130,130", "release b 130,130",
                            "click b 130,130"}));
}

TEST_F(UIHandler, AClickNeedsThePressInTheFrameTheFingerWentDown) {
  CUIObject* root = Tree(0);
  CUIObject* button = Node("b", 100, 100, 100, 100, root);
  button->RegisterOnReleaseAfterTouch(&ProbeOf(button), &OnClick);
  Frame();
  Down(10, 10);
  Frame();
  MoveTo(120, 120);  // slides on: not a click candidate, so it cannot take over
  Frame();
  Up(120, 120);
  Frame();
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(UIHandler, APressOutsideEveryNodeCanSlideOntoOne) {
  CUIObject* root = Tree(0);
  Node("n", 100, 100, 100, 100, root);
  Frame();
  Down(10, 10);
  Frame();
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), nullptr);
  EXPECT_TRUE(CUIHandler::Get()->IsPressed());
  MoveTo(150, 150);
  Frame();
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), root->GetChildren()[0]);
  MoveTo(160, 150);
  Frame();
  Up(160, 150);
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"touch n 150,150", "release n 160,150"}));
}

TEST_F(UIHandler, ADragThatIsHandledKeepsTheActiveNode) {
  CUIObject* root = Tree(0);
  CUIObject* slider = Node("s", 100, 100, 100, 100, root);
  slider->RegisterOnDrag(&ProbeOf(slider), &OnDrag);
  ProbeOf(slider).drag = true;
  Frame();
  Down(150, 150);
  Frame();
  MoveTo(400, 150);
  Frame();
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), slider);
  ProbeOf(slider).drag = false;
  MoveTo(420, 150);
  Frame();
  EXPECT_EQ(CUIHandler::Get()->GetActiveNode(), nullptr);
  EXPECT_EQ(TakeLog(), (Log{"touch s 150,150", "drag s 400,150", "drag s 420,150", "release s 420,150"}));
}

TEST_F(UIHandler, APressWhileAnotherFingerIsDownIsIgnored) {
  CUIObject* root = Tree(0);
  Node("n", 0, 0, 400, 400, root);
  Frame();
  Down(300, 300, 1);
  Frame();
  Down(10, 10, 0);
  Frame();
  Frame();
  EXPECT_FALSE(CUIHandler::Get()->IsPressed());
  Up(300, 300, 1);  // the finger left alone does not start a press
  Frame();
  MoveTo(12, 10, 0);
  Frame();
  EXPECT_FALSE(CUIHandler::Get()->IsPressed());
  Up(12, 10, 0);
  Frame();
  // Both fingers at once.
  Down(10, 10, 0);
  Down(20, 20, 1);
  Frame();
  Up(10, 10, 0);
  Up(20, 20, 1);
  Frame();
  EXPECT_TRUE(TakeLog().empty());

  Down(10, 10);
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"touch n 10,10"}));
}

TEST_F(UIHandler, RegistrationsHoldTheirRootOnceAndRemovingTwiceIsSafe) {
  CUIObject* root = MakeAt(0, 0, 10, 10);
  CUIHandler* handler = CUIHandler::Get();
  handler->RegisterUI(root, 5);
  handler->RegisterUI(root, 7);
  handler->RegisterUI(nullptr, 7);
  EXPECT_EQ(root->GetRefCount(), 2u);
  EXPECT_TRUE(handler->IsRegistered(root));
  handler->RemoveUI(root);
  handler->RemoveUI(root);
  handler->RemoveUI(nullptr);
  EXPECT_EQ(root->GetRefCount(), 1u);
  EXPECT_FALSE(handler->IsRegistered(root));
  root->Release();
}

// Empties the tree it belongs to from inside its own call-backs.
bool ClearTree(void* user, CUIObject*, int32_t, int32_t) {
  static_cast<CUIObject*>(user)->RemoveAllChildren();
  return false;
}

TEST_F(UIHandler, CallbacksMayTearDownTheTreeTheyArePartOf) {
  CUIObject* root = Tree(0);
  CUIObject* a = Node("a", 0, 0, 100, 100, root);
  Node("b", 0, 0, 100, 100, root);
  Frame();
  // "b" is offered first and removes both nodes; "a" must not be called through a freed node.
  root->GetChildren()[1]->RegisterOnTouch(root, &ClearTree);
  (void)a;
  Down(50, 50);
  Frame();
  EXPECT_TRUE(root->GetChildren().empty());
  EXPECT_TRUE(TakeLog().empty());
  Up(50, 50);
  Frame();
}

TEST_F(UIHandler, TheActiveNodeOutlivesItsRemovedTree) {
  CUIObject* root = Tree(0);
  CUIObject* node = Node("n", 0, 0, 100, 100, root);
  Frame();
  Down(50, 50);
  Frame();
  EXPECT_EQ(node->GetRefCount(), 3u);  // its parent, the active node and the click candidate
  CUIHandler::Get()->RemoveUI(root);
  m_Roots.clear();
  root->Release();
  EXPECT_EQ(node->GetRefCount(), 2u);
  // The tree is gone from the handler, so nothing routes the lift; destroying the handler frees it.
  CUIHandler::Destroy();
}

// Engines may hand out a new id for every touch: a slot whose finger was lifted a frame ago or more
// serves the next new id, while a finger still down, or lifted this very frame, keeps its slot.
TEST_F(UIHandler, TouchIdsBeyondTheTenthReuseTheSlotsOfLiftedFingers) {
  Quorvane::CTouchManager& touches = Quorvane::g_System.GetTouchManager();
  Frame();
  Down(400, 40, 400);  // held through every tap below
  Frame();
  for (int n = 0; n < 15; ++n) {
    const int id = 100 + n;
    Down(10 + n, 20, id);
    Frame();
    ASSERT_TRUE(touches.IsTouchDown(id))
        << "touch id " << id << " (new touch " << n + 1 << ") got no slot: reuse the slot of a lifted finger";
    EXPECT_EQ(touches.GetTouch(id)->x, 10 + n);
    Up(10 + n, 20, id);
    Frame();
  }
  ASSERT_TRUE(touches.IsTouchDown(400)) << "a finger still down lost its slot to a new touch";
  EXPECT_EQ(touches.GetTouch(400)->x, 400);

  // Lifted in the frame a new finger lands: the lifted finger keeps its slot for that frame.
  Down(30, 30, 500);
  Frame();
  Up(30, 30, 500);
  Down(60, 60, 501);
  Frame();
  EXPECT_TRUE(touches.IsTouchDown(501));
  EXPECT_EQ(touches.GetTouch(501)->x, 60);
  EXPECT_EQ(touches.GetTouch(500)->x, 30)
      << "the slot of a finger lifted this frame was given to another touch";
  EXPECT_EQ(touches.GetTouchCount(), 2);
}

}  // namespace

namespace {

// A trackpad's tap-to-click or a quick finger: the press and the release both arrive before one
// frame. The frame sees the press (a click on the button), the next one the release; keys alike.
TEST_F(UIHandler, APressAndReleaseBeforeOneFrameAreStillAClick) {
  Quorvane::CTouchManager& touches = Quorvane::g_System.GetTouchManager();
  CUIObject* root = Tree(0);
  CUIObject* button = Node("b", 100, 100, 100, 100, root);
  button->RegisterOnReleaseAfterTouch(&ProbeOf(button), &OnClick);
  Frame();
  for (int round = 0; round < 2; ++round) {
    Down(120, 130);
    Up(120, 130);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"touch b 120,130"})) << "round " << round << ": the frame never saw the press";
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"release b 120,130", "click b 120,130"})) << "round " << round;
    EXPECT_FALSE(touches.IsTouchDown(0)) << "round " << round;
  }

  const int code = 'a';
  m_Fake.Key(code, true);
  m_Fake.Key(code, false);
  m_Fake.Step(1, 1.0 / 60);  // hands both events over
  EXPECT_TRUE(touches.IsKeyPressedThisFrame(code));
  touches.EndFrame();
  EXPECT_TRUE(touches.IsKeyReleasedThisFrame(code));
  EXPECT_EQ(touches.GetKeyboardKeyState(code), 0);
  touches.EndFrame();
  // A key held over a frame and then let go is released at once.
  m_Fake.Key(code, true);
  m_Fake.Step(1, 1.0 / 60);
  touches.EndFrame();
  m_Fake.Key(code, false);
  m_Fake.Step(1, 1.0 / 60);
  EXPECT_TRUE(touches.IsKeyReleasedThisFrame(code));
}

}  // namespace
