// The gift panel on its own: amounts the player cannot afford show red and cannot be chosen, the
// stamp marks the choice, and only an affordable choice is sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/ui/ui_gift.h"
#include "shell/game.h"
#include "support/fake_platform.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"

namespace {

// Puts a single panel into a running game. The scene has to run before the panel is built, and the
// panel is released before the game shuts down.
struct GiftPanel : ::testing::Test {
  void SetUp() override {
    game.Initialize("mainmenu");
    platform.App().RunScene(game);
    panel = new CUIGift();
    panel->SetRecipient("To: Bob", "p-bob");
    // The callback gets the fixture back as an untyped pointer and records each sending as text,
    // such as "p-bob:1000".
    panel->SetSendCallback(this, [](void* self, const std::string& to, uint32_t amount) {
      static_cast<GiftPanel*>(self)->sent.push_back(to + ":" + std::to_string(amount));
    });
  }
  void TearDown() override {
    panel->Release();
    game.Shut();
  }
  // A tap lifted on that node, as the UI handler hands it over.
  void Tap(Quorvane::CUIObject* node) {
    panel->Update();  // laid out
    // The handler is called directly at the node's centre. No hit test takes part, so whether the
    // tap would reach this node on screen is not covered here.
    node->GetOnRelease()(node, node->GetX() + node->GetWidth() / 2, node->GetY() + node->GetHeight() / 2);
  }
  bool Red(int index) {
    const platform::Color4B color = panel->GetGiftLabel(index)->m_Color;
    return color.r == 255 && color.g == 0 && color.b == 0;
  }

  testing_support::FakePlatform platform;
  CGame game;
  CUIGift* panel = nullptr;
  std::vector<std::string> sent;
};

TEST_F(GiftPanel, WithLessCashThanAGiftItIsRedAndCannotBeSent) {
  // 1500 covers the first gift of 1000 but neither of the other two.
  panel->Show(1500);
  EXPECT_FALSE(Red(0));
  EXPECT_TRUE(Red(1));
  EXPECT_TRUE(Red(2));
  EXPECT_EQ(panel->GetSelected(), 0) << "the first gift is chosen as the panel opens";
  EXPECT_TRUE(panel->GetStamp()->GetVisible());

  Tap(panel->GetGiftIcon(2));
  // Tapping a gift that is too dear clears the earlier choice instead of keeping it, so a
  // following accept cannot send the first gift by surprise.
  EXPECT_EQ(panel->GetSelected(), CUIGift::kNone);
  EXPECT_FALSE(panel->GetStamp()->GetVisible());
  Tap(panel->GetAcceptButton());
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(panel->GetVisible()) << "accepting without a gift does nothing";

  Tap(panel->GetGiftIcon(0));
  ASSERT_EQ(panel->GetSelected(), 0);
  Tap(panel->GetAcceptButton());
  // One entry only: the earlier tap on accept, made without a choice, has added nothing.
  EXPECT_EQ(sent, std::vector<std::string>{"p-bob:1000"});
  EXPECT_FALSE(panel->GetVisible());
}

TEST_F(GiftPanel, TheStampSitsOnTheRightEdgeOfTheChosenIcon) {
  // Enough cash for all three gifts, so each can be chosen in turn.
  panel->Show(100000);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    Tap(panel->GetGiftIcon(k));
    ASSERT_EQ(panel->GetSelected(), k);
    const auto& icon = panel->GetGiftIcon(k)->GetDisplayParams().front();
    const auto& stamp = panel->GetStamp()->GetDisplayParams().front();
    // The stamp's centre lies on the icon's right edge. With an icon at 100 that is 60 wide and a
    // stamp 20 wide, the stamp starts at 150, since 150 + 10 = 100 + 60.
    EXPECT_FLOAT_EQ(stamp.m_PosX + stamp.m_SizeX / 2, icon.m_PosX + icon.m_SizeX);
  }
  // Opening the panel again must also drop the choice left over from the loop.
  panel->Show(0);
  EXPECT_EQ(panel->GetSelected(), CUIGift::kNone) << "nothing can be chosen without cash";
  Tap(panel->GetRefuseButton());
  EXPECT_FALSE(panel->GetVisible());
  EXPECT_TRUE(sent.empty());
}

}  // namespace
