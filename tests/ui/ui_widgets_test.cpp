/*
 * Draws sprites, buttons, nine patches and labels on a fake platform and compares the draw records
 * with worked numbers. A typical test makes a node at a pixel rectangle, adds it as a root, runs a
 * frame and reads the records of that frame, so a change to a node shows only after the next
 * Frame. Touches reach a button either through the UI handler or by calling the button's own
 * callbacks directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_nine_patch.h"
#include "ui/ui_sprite.h"
#include "ui_fixture.h"

namespace {

using Quorvane::CUIButton;
using Quorvane::CUIDisplayParam;
using Quorvane::CUILabel;
using Quorvane::CUINinePatch;
using Quorvane::CUIObject;
using Quorvane::CUISprite;
using testing_support::DrawRecord;
using ui_test::Make;
using ui_test::MakeAt;

struct SBounds {
  float left, top, right, bottom;  // screen pixels, y down
};

// Finds the box round a draw by widening one that starts inside out, so the first vertex sets all
// four sides. Records count y upwards on a 480 pixel high screen: a vertex at 430 becomes 480 -
// 430 = 50 from the top. Without vertices the box stays inside out and cannot match a real
// rectangle.
SBounds ScreenBounds(const DrawRecord& record) {
  SBounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (platform::Vec2 p : record.TransformedPositions()) {
    const float y = 480 - p.y;
    b = {std::min(b.left, p.x), std::min(b.top, y), std::max(b.right, p.x), std::max(b.bottom, y)};
  }
  return b;
}

// Widens the same way but needs no flip, as v is already 0 at the top of the picture.
SBounds UVBounds(const DrawRecord& record) {
  SBounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const platform::Vertex& v : record.vertices)
    b = {std::min(b.left, v.u), std::min(b.top, v.v), std::max(b.right, v.u), std::max(b.bottom, v.v)};
  return b;
}

void ExpectBounds(const SBounds& b, float left, float top, float right, float bottom) {
  EXPECT_NEAR(b.left, left, 1e-3);
  EXPECT_NEAR(b.top, top, 1e-3);
  EXPECT_NEAR(b.right, right, 1e-3);
  EXPECT_NEAR(b.bottom, bottom, 1e-3);
}

class UIWidgets : public ui_test::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // Expected values depend on these sizes: a quarter of the 64 pixel frame gives the 16 pixel
    // border in the nine patch tests.
    m_Fake.AddImage("ui/pic.png", 64, 32);
    m_Fake.AddImage("ui/frame.png", 64, 64);
    m_Fake.AddImage("ui/on.png", 16, 16);
    m_Fake.AddImage("ui/pressed.png", 16, 16);
  }
  template <typename T>
  T* Show(T* node) {
    AddRoot(node);
    return node;
  }
};

TEST_F(UIWidgets, SpriteFillsItsRectangle) {
  auto* sprite = Show(MakeAt<CUISprite>(100, 50, 200, 100));
  sprite->SetTexture("ui/pic");
  Frame();
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_EQ(Drawn()[0].TexturePath(), "ui/pic.png");
  ExpectBounds(ScreenBounds(Drawn()[0]), 100, 50, 300, 150);
  ExpectBounds(UVBounds(Drawn()[0]), 0, 0, 1, 1);

  // The picture follows the node only at layout passes.
  sprite->Move(0, 0);
  Frame();
  ExpectBounds(ScreenBounds(Drawn()[0]), 0, 0, 200, 100);
}

TEST_F(UIWidgets, SpriteSubRectangleOfAWholePicture) {
  auto* sprite = Show(MakeAt<CUISprite>(0, 0, 100, 100));
  sprite->SetTexture("ui/pic", Quorvane::SUISubRect{0, 0, 0.5f, 1});
  Frame();
  ASSERT_EQ(Drawn().size(), 1u);
  ExpectBounds(UVBounds(Drawn()[0]), 0, 0, 0.5f, 1);
}

TEST_F(UIWidgets, SpriteDrawsNothingWithoutAPictureOrAnArea) {
  struct SCase {
    const char* name;
    const char* picture;
    int x, y, w, h;
  } cases[] = {
      {"missing picture", "ui/nowhere", 0, 0, 50, 50}, {"no picture", nullptr, 0, 0, 50, 50},
      {"zero width", "ui/pic", 0, 0, 0, 50},           {"zero height", "ui/pic", 0, 0, 50, 0},
      {"off screen", "ui/pic", 800, 0, 50, 50},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* sprite = MakeAt<CUISprite>(c.x, c.y, c.w, c.h);
    sprite->SetTexture(c.picture);
    AddRoot(sprite);
    Frame();
    EXPECT_TRUE(Drawn().empty());
    // The node leaves the root list before its reference is dropped, so the next case's frame has
    // only its own node to visit.
    m_Roots.clear();
    sprite->Release();
  }
}

TEST_F(UIWidgets, SpriteTakesTheAnimationsColour) {
  auto* sprite = Show(MakeAt<CUISprite>(0, 0, 10, 10));
  EXPECT_FALSE(sprite->HasSprite());
  sprite->SetTexture("ui/pic");
  ASSERT_TRUE(sprite->HasSprite());
  sprite->SetSpriteColor(10, 20, 30, 255);
  // Replaces the alpha of 255 set just before: 0.5 * 255 = 127.5, cut down to 127.
  sprite->SetSpriteAlpha(0.5f);
  Frame();
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_EQ(Drawn()[0].vertices[0].color.r, 10);
  EXPECT_EQ(Drawn()[0].vertices[0].color.a, 127);
}

TEST_F(UIWidgets, ButtonWithOnlyTheNormalPictureShowsItInEveryState) {
  auto* button = Show(MakeAt<CUIButton>(0, 0, 50, 50));
  Frame();
  EXPECT_TRUE(Drawn().empty());  // no picture yet
  // A pressed picture alone leaves the button in STATE_NONE; it takes the normal picture to bring
  // it to STATE_ON.
  button->SetTexture(CUIButton::STATE_PRESSED, "ui/pressed");
  EXPECT_EQ(button->m_State, CUIButton::STATE_NONE);
  button->SetTexture(CUIButton::STATE_ON, "ui/on");
  EXPECT_EQ(button->m_State, CUIButton::STATE_ON);
  // With the pressed picture gone, each number tried below has to fall back on the normal one.
  button->DeleteSprite(CUIButton::STATE_PRESSED);
  button->Invalidate(true);
  for (int state : {0, 1, 2, 3, 7}) {
    button->m_State = state;
    Frame();
    ASSERT_EQ(Drawn().size(), 1u) << state;
    EXPECT_EQ(Drawn()[0].TexturePath(), "ui/on.png") << state;
  }
}

TEST_F(UIWidgets, ButtonShowsItsPressedPictureWhileTheFingerIsOnIt) {
  auto* button = Show(MakeAt<CUIButton>(100, 100, 100, 50));
  button->SetTexture(CUIButton::STATE_ON, "ui/on");
  button->SetTexture(CUIButton::STATE_PRESSED, "ui/pressed");
  Quorvane::CUIHandler::Get()->RegisterUI(button, 0);
  Frame();
  EXPECT_EQ(Drawn()[0].TexturePath(), "ui/on.png");

  // Relative to the button this is (150 - 100) / 100 = 0.5 across and (120 - 100) / 50 = 0.4 down,
  // inside the active area.
  Down(150, 120);
  Frame();
  EXPECT_EQ(button->m_State, CUIButton::STATE_PRESSED);
  EXPECT_EQ(Drawn()[0].TexturePath(), "ui/pressed.png");
  MoveTo(400, 120);  // off the button: it pops back up
  Frame();
  EXPECT_EQ(button->m_State, CUIButton::STATE_ON);
  Up(400, 120);
  Frame();

  // The left edge (rx = 0) is outside the default active area.
  Down(100, 120);
  Frame();
  EXPECT_EQ(button->m_State, CUIButton::STATE_ON);
  EXPECT_EQ(Quorvane::CUIHandler::Get()->GetActiveNode(), nullptr);
}

// Plays the button's owner. The counters show whether the owner was asked at all, which the
// returned answer alone cannot tell.
struct SButtonUser {
  int touches = 0, releases = 0;
  bool touchAnswer = true, releaseAnswer = false;
};

bool UserTouch(void* user, CUIObject*, int32_t, int32_t) {
  auto* u = static_cast<SButtonUser*>(user);
  ++u->touches;
  return u->touchAnswer;
}
// When it claims the release it also turns the button off, so the test can see that the button
// keeps a state set by its owner. Answering false leaves the state alone and hands the release
// back to the button.
bool UserRelease(void* user, CUIObject* node, int32_t, int32_t) {
  auto* u = static_cast<SButtonUser*>(user);
  ++u->releases;
  if (u->releaseAnswer) static_cast<CUIButton*>(node)->m_State = CUIButton::STATE_OFF;
  return u->releaseAnswer;
}

TEST_F(UIWidgets, ButtonStatesAndTheOwnersCallbacks) {
  auto* button = MakeAt<CUIButton>(0, 0, 100, 100);
  // This button never becomes a root, so no Frame reaches it: Update is called directly, and the
  // test drops its own reference at the end.
  button->Update();
  // Copies of the button's own callbacks. They stay in use after an owner registers, because the
  // button consults the owner from inside them instead of being replaced by it.
  const auto touch = button->GetOnTouch();
  const auto release = button->GetOnRelease();
  ASSERT_TRUE(touch);
  EXPECT_TRUE(button->IsTouchEnabled());

  // Highlighted stays highlighted through a press and a release inside.
  button->m_State = CUIButton::STATE_HIGHLIGHTED;
  EXPECT_TRUE(touch(button, 50, 50));
  EXPECT_TRUE(release(button, 50, 50));
  EXPECT_EQ(button->m_State, CUIButton::STATE_HIGHLIGHTED);
  EXPECT_FALSE(release(button, 500, 50));
  EXPECT_EQ(button->m_State, CUIButton::STATE_HIGHLIGHTED);

  // Off refuses everything.
  button->m_State = CUIButton::STATE_OFF;
  EXPECT_FALSE(touch(button, 50, 50));
  EXPECT_FALSE(release(button, 50, 50));
  EXPECT_EQ(button->m_State, CUIButton::STATE_OFF);

  // The owner's touch answers for the button and leaves the state alone.
  SButtonUser user;
  button->RegisterOnTouch(&user, &UserTouch);
  button->RegisterOnRelease(&user, &UserRelease);
  EXPECT_EQ(button->GetOnTouch().m_Function, touch.m_Function);  // still the button's own
  button->m_State = CUIButton::STATE_ON;
  user.touchAnswer = false;
  EXPECT_FALSE(touch(button, 50, 50));
  EXPECT_EQ(button->m_State, CUIButton::STATE_ON);
  EXPECT_FALSE(touch(button, 0, 50));  // outside: the owner is not asked
  EXPECT_EQ(user.touches, 1);

  // A release that the owner handles keeps the state the owner left.
  user.releaseAnswer = true;
  EXPECT_TRUE(release(button, 50, 50));
  EXPECT_EQ(button->m_State, CUIButton::STATE_OFF);
  // When the owner declines, the button finishes the release itself: it answers true and goes from
  // pressed back to on.
  button->m_State = CUIButton::STATE_PRESSED;
  user.releaseAnswer = false;
  EXPECT_TRUE(release(button, 50, 50));
  EXPECT_EQ(button->m_State, CUIButton::STATE_ON);
  EXPECT_EQ(user.releases, 2);

  // A narrower active area; a button without area takes nothing.
  button->m_ActiveLeft = 0.5f;
  button->m_ActiveWidth = 0.5f;
  EXPECT_FALSE(touch(button, 40, 50));
  button->Resize(0, 0);
  EXPECT_FALSE(touch(button, 0, 0));
  button->Release();
}

TEST_F(UIWidgets, NinePatchKeepsCornersAndStretchesTheRest) {
  auto* patch = Show(MakeAt<CUINinePatch>(10, 10, 200, 100));
  // The zone is x, y, width and height as parts of the picture, so the border is 0.25 * 64 = 16
  // pixels. The centre then starts at 10 + 16 = 26 and measures 200 - 32 = 168 by 100 - 32 = 68.
  patch->SetTexture("ui/frame", Quorvane::SUIRect<float>{0.25f, 0.25f, 0.5f, 0.5f});
  Frame();
  const auto& centre = patch->GetCentre();
  EXPECT_EQ(centre.x, 26);
  EXPECT_EQ(centre.y, 26);
  EXPECT_EQ(centre.width, 168);
  EXPECT_EQ(centre.height, 68);

  ASSERT_EQ(Drawn().size(), 9u);
  // Listed in drawing order: four corners, then the top, bottom, left and right edges, the centre
  // last. The right column starts at 210 - 16 = 194 and the lower row at 110 - 16 = 94. The uv
  // table follows the same order, so the two must change together.
  const SBounds expected[9] = {
      {10, 10, 26, 26},   {194, 10, 210, 26}, {10, 94, 26, 110},  {194, 94, 210, 110}, {26, 10, 194, 26},
      {26, 94, 194, 110}, {10, 26, 26, 94},   {194, 26, 210, 94}, {26, 26, 194, 94},
  };
  const SBounds uv[9] = {
      {0, 0, 0.25f, 0.25f},     {0.75f, 0, 1, 0.25f},     {0, 0.75f, 0.25f, 1},
      {0.75f, 0.75f, 1, 1},     {0.25f, 0, 0.75f, 0.25f}, {0.25f, 0.75f, 0.75f, 1},
      {0, 0.25f, 0.25f, 0.75f}, {0.75f, 0.25f, 1, 0.75f}, {0.25f, 0.25f, 0.75f, 0.75f},
  };
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Drawn()[i].TexturePath(), "ui/frame.png");
    EXPECT_EQ(Drawn()[i].triangles.blend, platform::BlendFunc::Disabled);
    const SBounds& e = expected[i];
    ExpectBounds(ScreenBounds(Drawn()[i]), e.left, e.top, e.right, e.bottom);
    ExpectBounds(UVBounds(Drawn()[i]), uv[i].left, uv[i].top, uv[i].right, uv[i].bottom);
  }
}

TEST_F(UIWidgets, NinePatchTooNarrowKeepsACentreOfTwoPixels) {
  auto* patch = Show(MakeAt<CUINinePatch>(10, 10, 20, 100));
  patch->SetTextureCorners("ui/frame", 0.25f, 0.25f, 0.75f, 0.75f);
  Frame();
  EXPECT_EQ(patch->GetCentre().x, 26);
  // The borders need 32 pixels and the node has 20, which would leave -12 for the centre. It is
  // held at 2, so the right column starts at 26 + 2 = 28.
  EXPECT_EQ(patch->GetCentre().width, 2);
  EXPECT_FLOAT_EQ(patch->GetPiece(CUINinePatch::PIECE_TOP_RIGHT).GetPosition().x, 28);
}

TEST_F(UIWidgets, NinePatchChildrenSitInTheCentre) {
  auto* patch = Show(MakeAt<CUINinePatch>(10, 10, 200, 100));
  // An integer zone is in picture pixels and gets divided by the picture's size: 16 / 64 = 0.25
  // and 32 / 64 = 0.5.
  patch->SetTexture("ui/frame", Quorvane::SUIRect<int32_t>{16, 16, 32, 32});
  EXPECT_FLOAT_EQ(patch->GetZone().x, 0.25f);
  EXPECT_FLOAT_EQ(patch->GetZone().width, 0.5f);
  CUIObject* child = Make();
  child->AddDisplayParam(CUIDisplayParam::FillParent(CUIDisplayParam::ALL_FLAGS));
  patch->AddChild(child);
  // The patch holds its own reference by now, so the child stays valid for the checks below.
  child->Release();
  Frame();
  EXPECT_EQ(child->GetX(), 26);
  EXPECT_EQ(child->GetWidth(), 168);
  EXPECT_EQ(patch->GetX(), 10);
  EXPECT_EQ(patch->GetWidth(), 200);

  patch->m_ChildrenInCentre = false;
  // The switch takes effect during layout, so the child moves only after a new pass.
  patch->Invalidate(true);
  Frame();
  EXPECT_EQ(child->GetX(), 10);
  EXPECT_EQ(child->GetHeight(), 100);
}

TEST_F(UIWidgets, NinePatchWithoutItsPictureDrawsNothing) {
  auto* patch = Show(MakeAt<CUINinePatch>(10, 10, 200, 100));
  // A missing picture has no size to divide this pixel zone by; the child must still get a usable
  // rectangle, the whole node.
  patch->SetTexture("ui/nowhere", Quorvane::SUIRect<int32_t>{4, 4, 8, 8});
  CUIObject* child = Make();
  child->AddDisplayParam(CUIDisplayParam::FillParent(CUIDisplayParam::ALL_FLAGS));
  patch->AddChild(child);
  child->Release();
  Frame();
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(child->GetWidth(), 200);  // a picture without pixels has no border

  patch->SetTexture("ui/frame", Quorvane::SUIRect<float>{0.25f, 0.25f, 0.5f, 0.5f});
  patch->Resize(0, 100);
  Frame();
  EXPECT_TRUE(Drawn().empty());
  patch->Cleanup();
  EXPECT_FALSE(patch->HasPicture());
  Frame();
  EXPECT_TRUE(Drawn().empty());
}

class UILabel : public ui_test::UIFixture {
 protected:
  // The size of 20 matters: characters are then 10 pixels wide here, which the width checks rely
  // on.
  CUILabel* Label(int x, int y, int w, int h, const char* text) {
    auto* label = MakeAt<CUILabel>(x, y, w, h);
    label->SetFont("fonts/game.ttf", 20);
    label->SetText(text);
    AddRoot(label);
    return label;
  }
  // The reference points into the records of the latest frame, so ask again after each Frame
  // instead of keeping it.
  const platform::TextCommand& OnlyText() {
    EXPECT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].kind, DrawRecord::Kind::Text);
    return Drawn()[0].text;
  }
};

TEST_F(UILabel, AScaledLabelStaysCentredOnItsNode) {
  // The node's centre is 100, 40. At scale 1.5 the text covers 150 x 30, so it starts at 100 - 75
  // = 25 and 40 - 15 = 25, recorded as 480 - 25 because y points up. The box itself stays
  // unscaled.
  CUILabel* label = Label(50, 30, 100, 20, "Hi");
  label->m_Scale = 1.5f;
  label->m_Color = {255, 0, 0, 160};
  Frame();
  const platform::TextCommand& text = OnlyText();
  EXPECT_FLOAT_EQ(text.topLeft.x, 25);
  EXPECT_FLOAT_EQ(text.topLeft.y, 480 - 25);
  EXPECT_FLOAT_EQ(text.scale, 1.5f);
  EXPECT_FLOAT_EQ(text.box.w, 100);
  EXPECT_FLOAT_EQ(text.box.h, 20);
  EXPECT_EQ(text.color.r, 255);
  EXPECT_EQ(text.color.a, 160);

  // Multiplies the label's own scale, 1.5 * 2 = 3. The value is static and shared by labels, so it
  // must go back to 1 or later tests would draw at double size.
  CUILabel::s_GlobalScale = 2;
  Frame();
  EXPECT_FLOAT_EQ(OnlyText().scale, 3);
  CUILabel::s_GlobalScale = 1;
}

TEST_F(UILabel, LongTextIsCutAtTheFrameOrShrunkIntoIt) {
  // 20 characters of 10 pixels at size 20: 200 pixels in a 100 x 25 frame.
  CUILabel* label = Label(0, 0, 100, 25, "abcdefghijklmnopqrst");
  Frame();
  EXPECT_TRUE(OnlyText().clip);
  EXPECT_FLOAT_EQ(OnlyText().fontSize, 20);
  EXPECT_FLOAT_EQ(OnlyText().box.w, 100);

  label->m_ShrinkToFit = true;
  Frame();
  const platform::TextCommand& text = OnlyText();
  EXPECT_LT(text.fontSize, 20);
  // Shrinking must satisfy both directions: each line ends within 100 pixels, and the lines
  // together stay within 25.
  for (const platform::TextLine& line : text.lines) EXPECT_LE(line.x + line.width, 100);
  EXPECT_LE(text.lines.size() * text.lineHeight, 25);
}

TEST_F(UILabel, ALabelWithoutAreaOrEngineLabelDrawsNothing) {
  struct SCase {
    const char* name;
    const char* font;
    int w, h;
  } cases[] = {
      {"zero width", "fonts/game.ttf", 0, 20},       {"zero height", "fonts/game.ttf", 100, 0},
      {"negative", "fonts/game.ttf", -100, 20},      {"unknown extension", "fonts/game.xyz", 100, 20},
      {"bitmap font", "fonts/game.bmfont", 100, 20},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* label = MakeAt<CUILabel>(10, 10, c.w, c.h);
    label->SetFont(c.font, 20);
    label->SetText("text");
    AddRoot(label);
    Frame();
    EXPECT_TRUE(Drawn().empty());
    m_Roots.clear();
    label->Release();
  }
}

TEST_F(UILabel, FontNamesWithoutExtensionFindTheirFile) {
  m_Fake.WritePackageFile("fonts/round.ttf", "");
  m_Fake.WritePackageFile("fonts/pixel.bmfont", "");
  // A name without extension is matched against the package files; Sans matches none and is passed
  // on unchanged. The last name already has an extension, in capitals, and is kept as written.
  struct SCase {
    const char* name;
    bool label;
    const char* file;
  } cases[] = {
      {"fonts/round", true, "fonts/round.ttf"},
      {"fonts/pixel", false, ""},  // bitmap fonts make no label on this engine
      {"Sans", true, "Sans"},      // a system font
      {"fonts/ROUND.TTF", true, "fonts/ROUND.TTF"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* label = MakeAt<CUILabel>(0, 0, 100, 20);
    // Text set before an engine label exists must be kept and handed over once SetFont makes one.
    label->SetText("ab");
    label->SetFont(c.name, 16);
    EXPECT_EQ(label->GetEngineLabel() != nullptr, c.label);
    AddRoot(label);
    Frame();
    if (c.label) {
      EXPECT_EQ(OnlyText().fontFile, c.file);
      EXPECT_EQ(OnlyText().text, "ab");
    }
    m_Roots.clear();
    label->Release();
  }
}

TEST_F(UILabel, TextAndAlignmentReachTheEngineLabel) {
  auto* label = MakeAt<CUILabel>(0, 0, 100, 100);
  EXPECT_EQ(label->GetLinesCount(), 1);
  label->SetText(nullptr);
  EXPECT_STREQ(label->GetText().GetData(), "");
  // Set before the font as well, so the alignment has to be remembered until the engine label is
  // made.
  label->SetTextAlign(platform::HAlign::Left, platform::VAlign::Top);
  label->SetFont("fonts/game.ttf", 20);
  label->SetText("one\ntwo");
  AddRoot(label);
  Frame();
  EXPECT_EQ(label->GetLinesCount(), 2);
  const platform::TextCommand& text = OnlyText();
  ASSERT_EQ(text.lines.size(), 2u);
  EXPECT_FLOAT_EQ(text.lines[0].x, 0);
  EXPECT_FLOAT_EQ(text.lines[0].top, 0);
  label->SetTextAlign(platform::HAlign::Right, platform::VAlign::Bottom);
  Frame();
  // The three characters of "one" take 3 * 10 = 30 pixels, so right alignment starts them at 70.
  EXPECT_FLOAT_EQ(OnlyText().lines[0].x, 100 - 30);
}

}  // namespace
