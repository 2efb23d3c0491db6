/*
 * Drives a CUIDialogBox with simulated touches and checks which answer reaches the call-back, when
 * the box closes and how its texts are laid out. The fixture registers the box with the UI
 * handler, fills m_Answers from the call-back and counts runs of the close hook in m_Closed. A
 * test describes a message with Info, hands it to Show, runs a frame and then taps fixed screen
 * points. Replacing an open message also produces an answer, so a test that reuses the box has to
 * clear or expect it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dialog_box.h"
#include "ui/dialog_style.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui_fixture.h"

namespace {

using Quorvane::CUIDialogBox;
using Quorvane::CUIHandler;
using Quorvane::SDialogInfo;

// Button centres on the 800 x 480 screen (reference pixels are screen pixels here).
constexpr int LEFT_X = 290, MIDDLE_X = 395, RIGHT_X = 515, BUTTON_Y = 317;
// On the veil, outside the panel.
constexpr int VEIL_X = 50, VEIL_Y = 50;

// One run of the call-back. The tag is copied into a std::string, so it stays readable after the
// SDialogInfo passed to the call-back is gone.
struct SAnswer {
  std::string tag;
  int32_t button;
};

class WidgetDialog : public ui_test::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    for (const char* picture : {"ui/black.png", "ui/dialog/bg_dialbox.png", "ui/onlineshop/bt_freecoins.png"})
      m_Fake.AddImage(picture, 16, 16);
    Quorvane::SetWidgetFont({"gamefont.ttf", 20});
    Quorvane::SetDialogCloseHook(&OnClosed, this);
    m_Box = new CUIDialogBox();
    // The fixture takes a reference of its own, paired with the Release in TearDown, so m_Box does
    // not depend on the handler or the root list keeping it alive.
    m_Box->AddRef();
    AddRoot(m_Box);
    CUIHandler::Get()->RegisterUI(m_Box, CUIDialogBox::UI_LAYER);
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, and gtest destroys the fixture after each test;
    // left in place it would point at a dead object.
    Quorvane::SetDialogCloseHook(nullptr, nullptr);
    CUIHandler::Get()->RemoveUI(m_Box);
    m_Box->Release();
    UIFixture::TearDown();
  }

  static void OnClosed(void* self) { ++static_cast<WidgetDialog*>(self)->m_Closed; }
  static void Record(void* self, const SDialogInfo& info, int32_t button) {
    static_cast<WidgetDialog*>(self)->m_Answers.push_back({info.m_Tag.GetData(), button});
  }

  // The number of labels decides which buttons show, and an empty list gives a message without
  // buttons. Tests that need another receiver overwrite m_Callback and m_UserData on the returned
  // copy.
  SDialogInfo Info(const char* tag, std::vector<const char*> labels) {
    SDialogInfo info;
    info.m_Tag = tag;
    info.m_Title = "Title";
    info.m_Message = "Message";
    for (const char* label : labels) info.m_ButtonLabels.emplace_back(label);
    info.m_Callback = &Record;
    info.m_UserData = this;
    return info;
  }

  // A frame after the press and another after the release let the handler see them as two separate
  // events.
  void Tap(int x, int y) {
    Down(x, y);
    Frame();
    Up(x, y);
    Frame();
  }
  // The index is a place, 0 left, 1 middle and 2 right, not the number the button answers with.
  bool ButtonShown(int index) { return m_Box->GetButton(index)->GetVisible(); }

  CUIDialogBox* m_Box = nullptr;
  std::vector<SAnswer> m_Answers;
  // Counts over the whole test; nothing resets it between messages.
  int m_Closed = 0;
};

// A single label uses the middle button and two use the outer ones. A third goes in the middle, so
// from left to right the answers are 0, 2, 1, and "yes" and "no" keep their places whether or not
// "later" is there.
TEST_F(WidgetDialog, ButtonsFollowTheLabelCountAndAnswerTheirIndex) {
  struct {
    std::vector<const char*> labels;
    bool left, middle, right;
    int tapX;
    int32_t expected;
  } cases[] = {
      {{"OK"}, false, true, false, MIDDLE_X, 0},
      {{"yes", "no"}, true, false, true, LEFT_X, 0},
      {{"yes", "no"}, true, false, true, RIGHT_X, 1},
      {{"yes", "no", "later"}, true, true, true, MIDDLE_X, 2},
      {{"yes", "no", "later"}, true, true, true, RIGHT_X, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tapX);
    m_Answers.clear();
    m_Box->Show(Info("q", c.labels));
    Frame();
    EXPECT_EQ(ButtonShown(0), c.left);
    EXPECT_EQ(ButtonShown(1), c.middle);
    EXPECT_EQ(ButtonShown(2), c.right);
    Tap(c.tapX, BUTTON_Y);
    ASSERT_EQ(m_Answers.size(), 1u);
    EXPECT_EQ(m_Answers[0].tag, "q");
    EXPECT_EQ(m_Answers[0].button, c.expected);
    EXPECT_FALSE(m_Box->IsOpen());
  }
  // The last case leaves its third label, index 2, on the middle button, place 1.
  EXPECT_EQ(m_Box->GetButtonLabel(1)->GetText(), TDynString<>("later"));
  // One close for each of the five cases.
  EXPECT_EQ(m_Closed, 5);
}

TEST_F(WidgetDialog, TapsBesideTheButtons) {
  // With buttons, the veil and the panel take the tap and wait.
  m_Box->Show(Info("q", {"yes", "no"}));
  Frame();
  Tap(VEIL_X, VEIL_Y);
  Tap(400, 200);  // on the panel
  EXPECT_TRUE(m_Box->IsOpen());
  EXPECT_TRUE(m_Answers.empty());

  // Without buttons any tap closes with no button.
  m_Box->Show(Info("note", {}));
  // The "q" message was still open, so showing "note" made it answer NO_BUTTON. That answer is
  // dropped here, and the single one expected below is the note's own.
  m_Answers.clear();
  Frame();
  Tap(VEIL_X, VEIL_Y);
  ASSERT_EQ(m_Answers.size(), 1u);
  EXPECT_EQ(m_Answers[0].button, CUIDialogBox::NO_BUTTON);
  EXPECT_FALSE(m_Box->IsOpen());

  // Without a call-back any tap closes, even beside the buttons.
  SDialogInfo silent = Info("silent", {"OK"});
  // With no call-back nothing is recorded, so only the open state can show that the tap worked.
  silent.m_Callback = nullptr;
  m_Box->Show(silent);
  Frame();
  Tap(VEIL_X, VEIL_Y);
  EXPECT_FALSE(m_Box->IsOpen());
}

TEST_F(WidgetDialog, TheVeilTakesEveryTouchFromTreesBelow) {
  int touched = 0;
  // Covers the whole screen and accepts any touch, so a tap on the veil would be counted here if
  // the box let it through.
  Quorvane::CUIObject* below = ui_test::MakeAt(0, 0, 800, 480);
  below->RegisterOnTouch(&touched, [](void* count, Quorvane::CUIObject*, int32_t, int32_t) {
    ++*static_cast<int*>(count);
    return true;
  });
  AddRoot(below);
  CUIHandler::Get()->RegisterUI(below, 0);
  m_Box->Show(Info("q", {"yes", "no"}));
  Frame();
  Tap(VEIL_X, VEIL_Y);
  EXPECT_EQ(touched, 0);
  // The touch call-back points at the local counter, so the tree leaves the handler before the
  // counter goes out of scope. The checks above are EXPECTs, which do not return early, so this
  // line is reached even when they fail.
  CUIHandler::Get()->RemoveUI(below);
}

TEST_F(WidgetDialog, ANewMessageReplacesTheOpenOneWhichAnswersNoButton) {
  m_Box->Show(Info("first", {"OK"}));
  m_Box->Show(Info("second", {"yes", "no"}));
  // No frame has run since the two calls: the first message is answered inside the second Show.
  ASSERT_EQ(m_Answers.size(), 1u);
  EXPECT_EQ(m_Answers[0].tag, "first");
  EXPECT_EQ(m_Answers[0].button, CUIDialogBox::NO_BUTTON);
  EXPECT_TRUE(m_Box->IsOpen());
  EXPECT_EQ(m_Box->GetInfo().m_Tag, TDynString<>("second"));
  // Replacing is not closing: the HUD's pages stay as they are.
  EXPECT_EQ(m_Closed, 0);
}

// Asks again once: the answer to the first message shows a second one.
void AskAgain(void* self, const SDialogInfo& info, int32_t button) {
  // The user data is the box here, not the fixture as in Record.
  auto* box = static_cast<CUIDialogBox*>(self);
  // Only "first" is answered with a new message, and that one has no call-back, so the chain ends
  // after one step.
  if (info.m_Tag == TDynString<>("first")) {
    SDialogInfo retry;
    retry.m_Tag = "retry";
    retry.m_Title = "Retry?";
    // The label tells the two ways in apart: a tap on "OK" arrives as 0 and gives "again".
    retry.m_ButtonLabels.emplace_back(button == 0 ? "again" : "replaced");
    box->Show(retry);
  }
}

TEST_F(WidgetDialog, AMessageShownFromTheCallBackStaysOpen) {
  SDialogInfo first = Info("first", {"OK"});
  first.m_Callback = &AskAgain;
  first.m_UserData = m_Box;
  m_Box->Show(first);
  Frame();
  // The call-back runs while "first" is being closed, so the rest of that closing must not shut
  // the message it has just opened.
  Tap(MIDDLE_X, BUTTON_Y);
  EXPECT_TRUE(m_Box->IsOpen());
  EXPECT_EQ(m_Box->GetInfo().m_Tag, TDynString<>("retry"));
  EXPECT_EQ(m_Box->GetTitleLabel()->GetText(), TDynString<>("Retry?"));
  Frame();
  // "retry" has one label, which belongs on the middle button; the frame before shows that the
  // message also survives the next update.
  EXPECT_TRUE(m_Box->GetButton(1)->GetVisible());
}

TEST_F(WidgetDialog, AMessageShownWhileBeingReplacedIsReplacedInTurn) {
  // first's answer to being replaced opens "retry" (no call-back); "second" still wins.
  SDialogInfo first = Info("first", {"OK"});
  first.m_Callback = &AskAgain;
  first.m_UserData = m_Box;
  m_Box->Show(first);
  // Two calls are nested here: this Show answers "first", whose call-back calls Show for "retry",
  // and only then does the outer call go on to put up "second".
  m_Box->Show(Info("second", {"OK"}));
  EXPECT_EQ(m_Box->GetInfo().m_Tag, TDynString<>("second"));
  EXPECT_TRUE(m_Box->IsOpen());
}

// Always answers being replaced with a new message of its own.
void Stubborn(void* self, const SDialogInfo&, int32_t) {
  auto* box = static_cast<CUIDialogBox*>(self);
  SDialogInfo again;
  again.m_Tag = "stubborn";
  // Each new message carries this same call-back and the same box, so nothing on this side ends
  // the chain; Show has to.
  again.m_Callback = &Stubborn;
  again.m_UserData = self;
  box->Show(again);
}

TEST_F(WidgetDialog, ACallBackThatAlwaysReopensCannotHoldTheBox) {
  SDialogInfo stubborn;
  stubborn.m_Tag = "stubborn";
  stubborn.m_Callback = &Stubborn;
  stubborn.m_UserData = m_Box;
  m_Box->Show(stubborn);
  // If Show kept answering each message that the call-back puts up, this call would not return.
  m_Box->Show(Info("wanted", {"OK"}));
  EXPECT_EQ(m_Box->GetInfo().m_Tag, TDynString<>("wanted"));
}

TEST_F(WidgetDialog, LongTextsStayInsideTheirFrames) {
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "word" + std::to_string(i) + " ";
  // One unbreakable word on the button; every text differs, to find its command.
  SDialogInfo info = Info("long", {"", "no"});
  // Without a space there is nowhere to wrap, so this text can only be shrunk or clipped.
  info.m_ButtonLabels[0] = std::string(200, 'W').c_str();
  info.m_Title = ("Title " + longText).c_str();
  info.m_Message = longText.c_str();
  m_Box->Show(info);
  Frame();

  int checked = 0;
  for (Quorvane::CUILabel* label :
       {m_Box->GetTitleLabel(), m_Box->GetMessageLabel(), m_Box->GetButtonLabel(0)}) {
    SCOPED_TRACE(label->GetName().GetData());
    const int index = testing_support::FindText(Drawn(), label->GetText().GetData());
    // A negative index means the text was not drawn, and it must not be used to index the list
    // below.
    ASSERT_GE(index, 0);
    const platform::TextCommand& text = Drawn()[index].text;
    // The box is the node's rectangle (y up from the bottom of the 480 screen).
    EXPECT_FLOAT_EQ(text.topLeft.x, static_cast<float>(label->GetX()));
    // A label 100 pixels from the top has its upper edge at 480 - 100 = 380.
    EXPECT_FLOAT_EQ(text.topLeft.y, 480.f - label->GetY());
    EXPECT_FLOAT_EQ(text.box.w, static_cast<float>(label->GetWidth()));
    EXPECT_FLOAT_EQ(text.box.h, static_cast<float>(label->GetHeight()));
    // SetUp chose size 20, so anything below it was reduced to fit.
    EXPECT_LT(text.fontSize, 20.f);  // shrunk
    // A clipped text may run past its box, since the clip cuts it off; the others must fit line by
    // line. The bottom of a line is its top plus the line height.
    if (!text.clip) {
      for (const platform::TextLine& line : text.lines) {
        EXPECT_GE(line.x, 0.f);
        EXPECT_LE(line.x + line.width, text.box.w);
        EXPECT_GE(line.top, 0.f);
        EXPECT_LE(line.top + text.lineHeight, text.box.h);
      }
    }
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

TEST_F(WidgetDialog, ANewFontRebuildsTheBox) {
  m_Box->Show(Info("q", {"OK"}));
  EXPECT_FLOAT_EQ(m_Box->GetMessageLabel()->GetFontSize(), 20.f);
  // The box was built with size 20 by the first Show; the next Show has to notice the change.
  Quorvane::SetWidgetFont({"gamefont.ttf", 26});
  m_Box->Show(Info("q", {"OK"}));
  EXPECT_FLOAT_EQ(m_Box->GetMessageLabel()->GetFontSize(), 26.f);
  // Had the rebuild added new children beside the old ones, the count would be higher.
  EXPECT_EQ(m_Box->GetChildren().size(), 9u);
}

}  // namespace
