// The panels of the way in on their own: the options' switches act and are saved, the credits
// reader survives any text, and the loading row shows its progress.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/system.h"
#include "resources/rsc_manager.h"
#include "shell/credits_text.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shell/load_menu.h"
#include "shell/nickname.h"
#include "shell/ui_credits.h"
#include "shell/ui_options.h"
#include "support/fake_platform.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"

namespace {

using testing_support::FakePlatform;

// Runs each test against a started game on the fake platform. The platform outlives the game, so a
// test can call Start() again to act as a restart and see what the previous run saved.
class OptionsTest : public ::testing::Test {
 protected:
  void Start() {
    game = std::make_unique<CGame>();
    game->Initialize("mainmenu");
    platform.App().RunScene(*game);
  }
  void SetUp() override {
    // A build of the music edition, which has the music switch.
    platform.WritePackageFile("customize.dat", "{\"game_appid\": \"org.example.parkmusic\"}");
    // Comes after the package file is written, so the game starts with the identifier that gives
    // the options panel its music switch.
    Start();
  }
  void TearDown() override {
    // The panel goes before the game it was built under. A test that releases the panel itself
    // must also set the pointer to null, or it would be released a second time here.
    if (options) options->Release();
    game.reset();
  }
  // Builds the panel on first use, so a test can change or restart the game beforehand. Once the
  // pointer is cleared, the next call builds a fresh panel.
  CUIOptions& Options() {
    if (!options) options = new CUIOptions();
    return *options;
  }

  FakePlatform platform;
  std::unique_ptr<CGame> game;
  CUIOptions* options = nullptr;
};

// The server the player opted in to shows in the panel, whose switch leaves it for good; an
// offline game shows no such line.
TEST_F(OptionsTest, TheChosenServerShowsAndCanBeLeft) {
  // Looks the child up on every call, so it follows whichever panel Options() currently holds,
  // including the one built after the restart below.
  const auto line = [&] { return Options().FindChild("serverlb"); };
  Options().SetVisible(true);
  EXPECT_FALSE(line()->GetVisible()) << "offline there is no server to show";
  options->Release();
  options = nullptr;
  game.reset();
  game = std::make_unique<CGame>();
  // The server is set before Initialize, and the game is then expected to come up online.
  game->SetServerUrl("https://play.example.org");
  game->Initialize("mainmenu");
  platform.App().RunScene(*game);
  ASSERT_EQ(game->GetConfig().m_Online, 1);
  CUIOptions& panel = Options();
  panel.SetVisible(true);
  ASSERT_TRUE(line()->GetVisible());
  EXPECT_STREQ(dynamic_cast<Quorvane::CUILabel*>(line())->GetText().GetData(),
               "Online: https://play.example.org");
  CUIOptions::OnServerOffRelease(&panel, nullptr, 0, 0);
  EXPECT_EQ(game->GetConfig().m_Online, 0);
  EXPECT_FALSE(line()->GetVisible());
  options->Release();
  options = nullptr;
  // Start() sets no server URL, so being online here could only come from what the previous run
  // left behind.
  Start();
  EXPECT_EQ(game->GetConfig().m_Online, 0) << "the next start is offline too";
}

TEST_F(OptionsTest, SoundSwitchActsAtOnceAndSurvivesARestart) {
  CUIOptions& panel = Options();
  panel.SetVisible(true);
  // The state names read backwards: the switch is STATE_HIGHLIGHTED while sound is on and STATE_ON
  // once it is off, as the check after the restart shows.
  EXPECT_EQ(panel.GetSoundToggle()->m_State, Quorvane::CUIButton::STATE_HIGHLIGHTED);
  CUIOptions::OnSFXRelease(&panel, nullptr, 0, 0);
  EXPECT_EQ(game->GetOptions().m_SoundOn, 0);
  EXPECT_FALSE(game->GetSoundManager().m_SoundsEnabled);
  // Effects are silent at once.
  platform.Audio().ClearCalls();
  game->PlaySFX("sfx_cancel");
  EXPECT_TRUE(platform.Audio().Calls().empty());

  // The old panel is dropped first, so the switch checked below belongs to a new panel that had to
  // take its state from the saved option.
  panel.Release();
  options = nullptr;
  Start();
  EXPECT_EQ(game->GetOptions().m_SoundOn, 0);
  CUIOptions& again = Options();
  again.SetVisible(true);
  EXPECT_EQ(again.GetSoundToggle()->m_State, Quorvane::CUIButton::STATE_ON);
  CUIOptions::OnSFXRelease(&again, nullptr, 0, 0);
  Start();
  EXPECT_EQ(game->GetOptions().m_SoundOn, 1);  // twice is on again, and saved each time
}

TEST_F(OptionsTest, MusicSwitchStopsTheMusicAtOnce) {
  CUIOptions& panel = Options();
  ASSERT_NE(panel.GetMusicToggle(), nullptr);  // the build's identifier names a music edition
  // Music must be playing before the switch is used, otherwise the silence checked at the end
  // would prove nothing.
  game->GetSoundManager().PlayMusic("music/theme.wav", true);
  panel.SetVisible(true);
  CUIOptions::OnMusicRelease(&panel, nullptr, 0, 0);
  EXPECT_EQ(game->GetOptions().m_MusicOn, 0);
  EXPECT_FALSE(platform.Audio().IsMusicPlaying());
}

TEST_F(OptionsTest, BackInTheParkAsksTheHudToClose) {
  CUIOptions& panel = Options();
  IHudPage& page = panel;
  page.OnPageOpen(0);
  EXPECT_FALSE(page.WantsClose());
  CUIOptions::OnBackRelease(&panel, nullptr, 0, 0);
  EXPECT_TRUE(page.WantsClose());
  page.OnPageClose();
  // A close request must not outlast the visit: if it were still set on reopening, the page would
  // ask to close again straight away.
  page.OnPageOpen(0);
  EXPECT_FALSE(page.WantsClose());
}

TEST_F(OptionsTest, TheHudsOptionsPageIsOneForTheRun) {
  CUIOptions* page = game->GetOptionsPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(game->GetOptionsPage(), page);
  EXPECT_EQ(&static_cast<IHudPage*>(page)->GetPageUI(), page);
}

TEST_F(OptionsTest, SupportMailIsPercentEncoded) {
  // Space, ampersand, equals sign and line break become %20, %26, %3D and %0A, while ~._- pass
  // unchanged. A bare & or = would be read as a separator in the mail link's query.
  EXPECT_EQ(CUIOptions::PercentEncode("a b&c=d\n~._-"), "a%20b%26c%3Dd%0A~._-");
  const std::string url = CUIOptions::SupportMailUrl("help@example.org");
  // Searching backwards from position 0 can only match at the start, so this is a prefix check.
  EXPECT_EQ(url.rfind("mailto:help@example.org?subject=", 0), 0u);
  EXPECT_EQ(url.find(' '), std::string::npos);
  EXPECT_EQ(url.find('\n'), std::string::npos);
}

TEST(CreditsText, EveryLineHasATypeAndBrokenTextEnds) {
  struct Case {
    const char* text;
    std::vector<std::pair<SCreditsLine::EType, std::string>> lines;
  };
  // A line's text runs from its closing bracket to a line break or the next opening bracket, and
  // an unknown type counts as PLAIN. In "[[title1]]x" the type read is "[title1", which is
  // unknown, leaving "]x" as text.
  const Case cases[] = {
      {"[title1]Menagerie\n[line]\n[title2]Art[line]Us",
       {{SCreditsLine::TITLE1, "Menagerie"},
        {SCreditsLine::PLAIN, ""},
        {SCreditsLine::TITLE2, "Art"},
        {SCreditsLine::PLAIN, "Us"}}},
      {"[line]the last line has no break", {{SCreditsLine::PLAIN, "the last line has no break"}}},
      {"[title1", {}},  // a bracket never closed
      {"no brackets at all", {}},
      {"", {}},
      {"[a-type-far-longer-than-any-type-the-file-knows]x", {{SCreditsLine::PLAIN, "x"}}},
      {"[[title1]]x", {{SCreditsLine::PLAIN, "]x"}}},
  };
  for (const Case& c : cases) {
    const std::vector<SCreditsLine> lines = ReadCredits(c.text);
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].m_Type, c.lines[i].first) << c.text;
      EXPECT_EQ(lines[i].m_Text, c.lines[i].second) << c.text;
    }
  }
  EXPECT_EQ(CreditsStyle(SCreditsLine::TITLE1).m_FontSetting, 4);
  EXPECT_EQ(CreditsStyle(SCreditsLine::TITLE2).m_Green, 180);
  EXPECT_EQ(CreditsStyle(SCreditsLine::PLAIN).m_Spacing, 4);
}

TEST_F(OptionsTest, CreditsScrollUpAndAMissingFileHidesThePanel) {
  auto* credits = new CUICredits();
  credits->SetVisible(true);
  // The fake package has no credits file: nothing to show, and the panel hides itself.
  credits->Update();
  EXPECT_FALSE(credits->GetVisible());

  // Showing the panel again has to read the file anew, since the first attempt found none.
  platform.WritePackageFile(g_RscManager.GetRscPath(CUICredits::kCreditsFile), "[title1]Menagerie\n[line]Us");
  credits->SetVisible(true);
  ASSERT_EQ(credits->GetLineCount(), 2u);
  const float height = Quorvane::g_System.GetScreenHeightF();
  EXPECT_FLOAT_EQ(credits->GetOffset(), 0.55f * height);
  // Sixty frames make one second, so the offset should go from 0.55 to 0.45 of the height. The
  // tolerance of 0.01 is worth about six frames.
  for (int frame = 0; frame < 60; ++frame) {
    platform.Step(1);
    credits->Update();
  }
  EXPECT_NEAR(credits->GetOffset(), 0.45f * height, 0.01f * height);  // a tenth of the screen a second
  credits->Release();
}

TEST(Nickname, CleaningDropsWhatCannotBeShown) {
  // Quotes inside a name become spaces, while tabs, line breaks and control characters vanish. The
  // double space in "l ours  brun" is the typed space plus the opening quote; the closing quote's
  // space is trimmed off the end.
  const std::pair<const char*, const char*> cases[] = {
      {"  Zoe  ", "Zoe"},
      {"\t\n'\"Zoe", "Zoe"},
      {"Zo\te\nK", "ZoeK"},
      {"l'ours \"brun\"", "l ours  brun"},
      {"Zo\x01\x1f\x7f"
       "e",
       "Zoe"},
      {"   ", ""},
  };
  for (const auto& [typed, cleaned] : cases) EXPECT_EQ(nickname::Clean(typed), cleaned) << typed;
  // Both limits are inclusive: 2 and 20 letters pass, 1 and 21 do not.
  EXPECT_EQ(nickname::Judge("Z"), nickname::EVerdict::TooShort);
  EXPECT_EQ(nickname::Judge("Zo"), nickname::EVerdict::Accepted);
  EXPECT_EQ(nickname::Judge(std::string(20, 'a')), nickname::EVerdict::Accepted);
  EXPECT_EQ(nickname::Judge(std::string(21, 'a')), nickname::EVerdict::TooLong);
  // Twenty accented letters are twenty letters, though they take forty bytes.
  std::string accented;
  for (int i = 0; i < 20; ++i) accented += "\xC3\xA9";
  EXPECT_EQ(nickname::Judge(accented), nickname::EVerdict::Accepted);
}

TEST(LoadMenu, TheFirstFootprintAlwaysShows) {
  CLoadMenu menu;
  EXPECT_EQ(menu.GetVisibleFootprints(), 1);
  EXPECT_FALSE(menu.NextTexture());  // an empty list: nothing to do, and no crash
}

}  // namespace
