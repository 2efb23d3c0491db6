// The advisor's dialog on the fake engine: pages and speakers from the markup, inline icons,
// layouts longer than the zone, and the taps that move through it or close it.
#include "quests/actor_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/sprite.h"
#include "graphics/sprite_texture.h"
#include "resources/rsc_manager.h"
#include "ui/ui_button.h"
#include "ui/ui_fixture.h"

namespace {

using D = CUIActorDialog;

// The dialog stands at (50, 298) 700 x 182 on the 800 x 480 screen: its text, and its "no" button.
constexpr int kTextX = 500, kTextY = 400;
constexpr int kNoX = 600, kNoY = 443;

class ActorDialog : public ui_test::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    m_Fake.WritePackageFile("catalog.dat",
                            R"({ "ui": { "emoticons": { "files": [ {"file": "emoticons", "type": "png"} ] },
      "shop": { "files": [ {"file": "ico_money", "type": "png"} ] } } })");
    for (const char* picture :
         {"notc/480/ui/emoticons/emoticons.png", "notc/480/ui/shop/ico_money.png", "missing.png"})
      m_Fake.AddImage(picture, 64, 64);
    g_RscManager.Initialize(480, "notc");
    m_Dialog = new D;
    m_Dialog->SetFont({"gamefont.ttf", 20});
    m_Dialog->SetEndCallback(this, [](void* self, D*, int) { ++static_cast<ActorDialog*>(self)->m_Ends; });
    m_Dialog->AddRef();
    AddRoot(m_Dialog);
    Quorvane::CUIHandler::Get()->RegisterUI(m_Dialog, 4096);
  }
  void TearDown() override {
    Quorvane::CUIHandler::Get()->RemoveUI(m_Dialog);
    m_Dialog->Release();
    UIFixture::TearDown();
  }
  void Tap(int x = kTextX, int y = kTextY) {
    Down(x, y);
    Frame();
    Up(x, y);
    Frame();
  }
  // Past the dialog's block time.
  void Wait() {
    for (int i = 0; i < 20; ++i) Frame();
  }
  static std::string TextureOf(Quorvane::CUISprite* sprite) {
    const Quorvane::CSpriteTexture* texture =
        sprite->GetSprite() ? sprite->GetSprite()->GetData().m_Texture : nullptr;
    return texture ? texture->GetName().GetData() : "";
  }

  D* m_Dialog = nullptr;
  int m_Ends = 0;
};

TEST_F(ActorDialog, PagesAndSpeakersFromTheMarkup) {
  struct SCase {
    const char* text;
    std::vector<std::pair<int32_t, std::string>> pages;  // speaker and text
  };
  const SCase cases[] = {
      {"Hello{p}{alan}there", {{D::ACTOR_EVA, "Hello"}, {D::ACTOR_ALAN, "there"}}},
      // A speaker change inside a page starts a page of its own.
      {"the explorer.{alan}Hello!", {{D::ACTOR_EVA, "the explorer."}, {D::ACTOR_ALAN, "Hello!"}}},
      {"Hi. {alan}Yo.{eva}Bye.", {{D::ACTOR_EVA, "Hi. "}, {D::ACTOR_ALAN, "Yo."}, {D::ACTOR_EVA, "Bye."}}},
      {"Same {eva}speaker", {{D::ACTOR_EVA, "Same speaker"}}},
      {"Only one{p}", {{D::ACTOR_EVA, "Only one"}}},
      {"{p}{P}Late start", {{D::ACTOR_EVA, "Late start"}}},
      {"{ALAN_HAPPY}Yes!{p}{Eva}No.", {{D::ACTOR_ALAN_HAPPY, "Yes!"}, {D::ACTOR_EVA, "No."}}},
      {"Drop {unknown}this tag", {{D::ACTOR_EVA, "Drop this tag"}}},
      {"Keep {ico: mood_sweet} icons", {{D::ACTOR_EVA, "Keep {ico: mood_sweet} icons"}}},
      {"Broken {ico: mood_sweet and the rest", {{D::ACTOR_EVA, "Broken {ico: mood_sweet and the rest"}}},
      {"", {}},
  };
  for (const SCase& c : cases) {
    m_Dialog->Show(D::ACTOR_EVA, c.text);
    ASSERT_EQ(m_Dialog->GetPageCount(), c.pages.size()) << c.text;
    for (unsigned i = 0; i < c.pages.size(); ++i) {
      EXPECT_EQ(m_Dialog->GetPageActor(i), c.pages[i].first) << c.text << " page " << i;
      EXPECT_EQ(m_Dialog->GetPageText(i), c.pages[i].second) << c.text << " page " << i;
    }
    EXPECT_EQ(m_Dialog->GetNextArrow()->GetVisible(), c.pages.size() > 1) << c.text;
    m_Dialog->Hide();
  }

  // Ten pages keep the first eight; a speaker change on the ninth touches nothing.
  std::string ten;
  for (int i = 0; i < 10; ++i)
    ten += std::string(i == 8 ? "{alan}" : "") + "page " + std::to_string(i) + "{p}";
  m_Dialog->Show(D::ACTOR_EVA, ten.c_str());
  EXPECT_EQ(m_Dialog->GetPageCount(), D::kMaxPages);
  EXPECT_EQ(m_Dialog->GetPageText(7), "page 7");
  EXPECT_EQ(m_Dialog->GetPageActor(7), D::ACTOR_EVA);
}

TEST_F(ActorDialog, IconsInLineWithTheText) {
  m_Dialog->Show(D::ACTOR_EVA, "Hungry {ico: animal_hungry} money {ico:ICO_MONEY} and {ico : no_such_icon}.");
  const std::vector<Quorvane::CUISprite*>& icons = m_Dialog->GetPageIcons(0);
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_EQ(TextureOf(icons[0]), "notc/480/ui/emoticons/emoticons");
  const Quorvane::SSpriteData& cell = icons[0]->GetSprite()->GetData();
  EXPECT_FLOAT_EQ(cell.m_Left, 0.6f);
  EXPECT_FLOAT_EQ(cell.m_Top, 0.5f);
  EXPECT_EQ(TextureOf(icons[1]), "notc/480/ui/shop/ico_money");
  EXPECT_EQ(TextureOf(icons[2]), "missing");

  Frame();
  // Each icon as high as the text, lowered by a quarter of it, after the word before it.
  const std::vector<D::SPlaced>& placed = m_Dialog->GetPlaced();
  ASSERT_FALSE(placed.empty());
  ASSERT_EQ(placed[0].m_Text, "Hungry ");
  ASSERT_GE(placed.size(), 2u);
  EXPECT_TRUE(placed[1].m_Text.empty());
  EXPECT_FLOAT_EQ(placed[1].m_Width, 20.f);
  EXPECT_FLOAT_EQ(placed[1].m_X, placed[0].m_X + placed[0].m_Width);
  EXPECT_FLOAT_EQ(placed[1].m_Y, placed[0].m_Y + 5.f);
  EXPECT_EQ(icons[0]->GetX(), int(placed[1].m_X));
}

TEST_F(ActorDialog, ALongPageContinuesInTheSameZone) {
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "word" + std::to_string(i) + " ";
  m_Dialog->Show(D::ACTOR_ALAN, (longText + "{p}next").c_str());
  Frame();
  ASSERT_TRUE(m_Dialog->HasContinuation());
  const Quorvane::CUIObject& zone = *m_Dialog->GetZone();
  std::string shown;
  for (const D::SPlaced& word : m_Dialog->GetPlaced()) {
    EXPECT_LE(word.m_X + word.m_Width, float(zone.GetX() + zone.GetWidth()) + 1) << word.m_Text;
    EXPECT_LE(word.m_Y + 20.f, float(zone.GetY() + zone.GetHeight())) << word.m_Text;
    shown += word.m_Text;
  }
  Wait();
  // Taps show the rest of the page, then the next page; nothing is lost or shown twice.
  for (int i = 0; i < 10 && m_Dialog->GetCurrentPage() == 0; ++i) {
    Tap();
    if (m_Dialog->GetCurrentPage() == 0)
      for (const D::SPlaced& word : m_Dialog->GetPlaced()) shown += word.m_Text;
  }
  EXPECT_EQ(shown, longText);
  EXPECT_EQ(m_Dialog->GetCurrentPage(), 1u);
  EXPECT_EQ(m_Dialog->GetCurrentActor(), D::ACTOR_ALAN);

  // A zone lower than a line still shows a word per tap, so the taps move on.
  D::s_TextScale = 50;
  m_Dialog->Show(D::ACTOR_EVA, "one two three");
  Frame();
  EXPECT_EQ(m_Dialog->GetPlaced().size(), 1u);
  D::s_TextScale = 1;
}

TEST_F(ActorDialog, TapsLongTouchesAndYesNo) {
  m_Dialog->Show(D::ACTOR_EVA, "first{p}second");
  Tap();  // within the block time: nothing
  EXPECT_EQ(m_Dialog->GetCurrentPage(), 0u);
  Wait();
  Tap();
  EXPECT_EQ(m_Dialog->GetCurrentPage(), 1u);
  EXPECT_FALSE(m_Dialog->GetNextArrow()->GetVisible());
  Tap();
  EXPECT_FALSE(m_Dialog->GetVisible());
  EXPECT_EQ(m_Ends, 1);

  // A long touch skips the rest and ends the dialog once.
  m_Dialog->Show(D::ACTOR_EVA, "a{p}b{p}c");
  Wait();
  Down(kTextX, kTextY);
  for (int i = 0; i < 60; ++i) Frame();
  Up(kTextX, kTextY);
  Frame();
  EXPECT_FALSE(m_Dialog->GetVisible());
  EXPECT_EQ(m_Ends, 2);

  // With yes and no, the text does not advance; "no" answers false and closes.
  static std::vector<bool> answers;
  answers.clear();
  m_Dialog->Show(D::ACTOR_EVA, "Watch an offer?{p}more");
  m_Dialog->RegisterYesNoCB(nullptr, [](void*, Quorvane::CUIObject*, bool yes) { answers.push_back(yes); });
  Wait();
  EXPECT_TRUE(m_Dialog->GetNoButton()->GetVisible());
  Tap();
  EXPECT_EQ(m_Dialog->GetCurrentPage(), 0u);
  Tap(kNoX, kNoY);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(m_Dialog->GetVisible());
  EXPECT_FALSE(m_Dialog->GetNoButton()->GetVisible());
  EXPECT_EQ(m_Ends, 3);
}

}  // namespace
