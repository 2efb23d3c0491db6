/*
 * Checks the text entry dialog against a fake engine edit box that records what it is given. Show
 * creates or refills the edit box and lays it over the dialog's input rectangle; the "OK" button
 * or the return key then passes the text to Record. Record's result, taken from m_Accept, decides
 * whether the dialog closes or stays open. While an entry is open a further Show is ignored, so
 * tests that show the dialog repeatedly must hide it in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/dialog_input.h"
#include "ui/dialog_style.h"
#include "ui/ui_label.h"
#include "ui_fixture.h"

namespace {

using Quorvane::CUIDialogInput;
using Quorvane::CUIHandler;
using Quorvane::SInputInfo;
using testing_support::FakeEditBox;

// The "OK" button's centre, and a point on the veil.
constexpr int OK_X = 395, OK_Y = 225;
constexpr int VEIL_X = 50, VEIL_Y = 400;

class WidgetInput : public ui_test::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Quorvane::SetWidgetFont({"gamefont.ttf", 18});
    // The lambda captures nothing, so it converts to a plain function pointer and reaches the
    // counter through the user data. That pointer leads into the fixture, which is why TearDown
    // clears the hook.
    Quorvane::SetDialogCloseHook([](void* closed) { ++*static_cast<int*>(closed); }, &m_Closed);
    m_Box = new CUIDialogInput();
    m_Box->AddRef();
    AddRoot(m_Box);
    CUIHandler::Get()->RegisterUI(m_Box, CUIDialogInput::UI_LAYER);
  }
  void TearDown() override {
    Quorvane::SetDialogCloseHook(nullptr, nullptr);
    CUIHandler::Get()->RemoveUI(m_Box);
    m_Box->Release();
    UIFixture::TearDown();
  }

  // Returning true accepts the text and lets the dialog close; false keeps it open. The text is
  // copied, so the tests do not rely on the pointer after the call.
  static bool Record(void* self, const char* text) {
    auto* test = static_cast<WidgetInput*>(self);
    test->m_Texts.push_back(text);
    return test->m_Accept;
  }

  SInputInfo Info(uint32_t minLength = 0) {
    SInputInfo info;
    info.m_Title = "Your name";
    info.m_Placeholder = "name";
    info.m_InitialText = "Zoe";
    info.m_MinLength = minLength;
    info.m_MaxLength = 5;
    info.m_Callback = &Record;
    info.m_UserData = this;
    return info;
  }

  // Valid only once Show has made the edit box: a failed EXPECT does not stop the test, and
  // front() needs a non-empty list.
  FakeEditBox& EditBox() {
    EXPECT_EQ(m_Fake.UI().EditBoxes().size(), 1u);
    return *m_Fake.UI().EditBoxes().front();
  }
  void Tap(int x, int y) {
    Down(x, y);
    Frame();
    Up(x, y);
    Frame();
  }
  void Retype(const std::string& text) {
    // Type adds to what is there, as in "Zoe" and "s" giving "Zoes", so the initial text is
    // cleared first.
    EditBox().SetText("");
    EditBox().Type(text);
  }

  CUIDialogInput* m_Box = nullptr;
  std::vector<std::string> m_Texts;
  // Set it before submitting, as Record reads it at that moment.
  bool m_Accept = true;
  int m_Closed = 0;
};

TEST_F(WidgetInput, ShowSetsUpTheEngineBoxOverTheInputRectangle) {
  EXPECT_TRUE(m_Fake.UI().EditBoxes().empty());  // made by the first Show
  m_Box->Show(Info());
  FakeEditBox& box = EditBox();
  EXPECT_EQ(box.Background(), "black.png");
  // "input" is (248, 90) (310, 80) of 800 x 480; the engine's y goes up.
  EXPECT_FLOAT_EQ(box.TopLeft().x, 248);
  // The rectangle's top is 90 pixels down, so it lies at 480 - 90 = 390 in the engine.
  EXPECT_FLOAT_EQ(box.TopLeft().y, 390);
  EXPECT_FLOAT_EQ(box.FrameSize().w, 310);
  EXPECT_FLOAT_EQ(box.FrameSize().h, 80);
  EXPECT_FLOAT_EQ(box.FontSize(), 18);
  EXPECT_FLOAT_EQ(box.PlaceholderSize(), 18);
  EXPECT_EQ(box.FontColor().r, 255);
  EXPECT_EQ(box.ReturnTypeValue(), platform::ReturnType::Done);
  EXPECT_EQ(box.Text(), "Zoe");
  EXPECT_EQ(box.Placeholder(), "name");
  EXPECT_EQ(box.MaxLength(), 5);
  EXPECT_EQ(box.InputModeValue(), platform::InputMode::SingleLine);
  EXPECT_EQ(box.InputFlagValue(), platform::InputFlag::InitialCapsWord);
  EXPECT_TRUE(box.IsVisible());
  const auto& nodes = m_Fake.App().Nodes();
  // Compared by address: the very same edit box must be among the application's nodes.
  EXPECT_NE(std::find(nodes.begin(), nodes.end(), &box), nodes.end());
  EXPECT_EQ(m_Box->GetTitleLabel()->GetText(), TDynString<>("Your name"));
}

TEST_F(WidgetInput, OkHandsOverTheTypedTextAndCloses) {
  m_Box->Show(Info());
  Frame();
  Retype("Ann");
  Tap(OK_X, OK_Y);
  ASSERT_EQ(m_Texts.size(), 1u);
  EXPECT_EQ(m_Texts[0], "Ann");
  EXPECT_FALSE(m_Box->IsOpen());
  // Closing hides the edit box but does not destroy it; EditBox still finds exactly one.
  EXPECT_FALSE(EditBox().IsVisible());
  EXPECT_EQ(m_Closed, 1);
}

TEST_F(WidgetInput, TheReturnKeySubmitsToo) {
  m_Box->Show(Info());
  EditBox().Type("s");
  // No frame follows, so the text must be handed over during the key press itself.
  EditBox().PressReturn();
  ASSERT_EQ(m_Texts.size(), 1u);
  EXPECT_EQ(m_Texts[0], "Zoes");
  EXPECT_FALSE(m_Box->IsOpen());
}

TEST_F(WidgetInput, TheMinimumLengthCountsBytes) {
  struct {
    const char* text;
    uint32_t minLength;
    bool submitted;
  } cases[] = {
      {"", 1, false},
      {"a", 2, false},
      {"\xc3\xa9", 2, true},  // one letter, two bytes
      {"", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    m_Texts.clear();
    m_Box->Show(Info(c.minLength));
    Frame();
    Retype(c.text);
    Tap(OK_X, OK_Y);
    EXPECT_EQ(m_Texts.size(), c.submitted ? 1u : 0u);
    EXPECT_EQ(m_Box->IsOpen(), !c.submitted);
    // The refused cases leave the dialog open, and the next Show would then be ignored, keeping
    // the old minimum length.
    m_Box->SetVisible(false);
  }
}

TEST_F(WidgetInput, ARefusedTextKeepsTheBoxOpen) {
  m_Accept = false;
  m_Box->Show(Info());
  Frame();
  Tap(OK_X, OK_Y);
  EXPECT_EQ(m_Texts.size(), 1u);
  EXPECT_TRUE(m_Box->IsOpen());
  EXPECT_TRUE(EditBox().IsVisible());
  // The call-back ran, yet the close hook must not, because the dialog stayed open.
  EXPECT_EQ(m_Closed, 0);
  // A tap on the veil submits nothing.
  Tap(VEIL_X, VEIL_Y);
  EXPECT_EQ(m_Texts.size(), 1u);
}

TEST_F(WidgetInput, ASecondEntryWhileOneIsOpenIsIgnored) {
  m_Box->Show(Info());
  SInputInfo other = Info();
  other.m_Title = "Friend code";
  m_Box->Show(other);
  EXPECT_EQ(m_Box->GetTitleLabel()->GetText(), TDynString<>("Your name"));
  // Neither the title nor the text under way is touched by the second call.
  EXPECT_EQ(EditBox().Text(), "Zoe");
}

TEST_F(WidgetInput, ReleaseTakesTheEditBoxOutOfTheEngine) {
  m_Box->Show(Info());
  m_Box->ReleaseUI();
  // The edit box must leave both the engine's list of edit boxes and the application's nodes.
  EXPECT_TRUE(m_Fake.UI().EditBoxes().empty());
  EXPECT_TRUE(m_Fake.App().Nodes().empty());
  EXPECT_TRUE(m_Box->GetChildren().empty());
  // Shown again, it is made again.
  m_Box->SetVisible(false);
  // The dialog was hidden just before because Show does nothing while an entry is open.
  m_Box->Show(Info());
  EXPECT_EQ(m_Fake.UI().EditBoxes().size(), 1u);
}

}  // namespace
