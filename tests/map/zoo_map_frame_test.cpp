// The park's frame: the background music's timer and edition, friends' loan requests (from
// another player, so only a free animal of the park receives one), and the back and menu keys.
#include <string>
#include <vector>

#include "base/json/json.h"
#include "map/park_music.h"
#include "objects/gp_animal.h"
#include "objects/gp_building.h"
#include "platform/input.h"
#include "sim/sim_config_rsc.h"
#include "zoo_map_fixture.h"

namespace zoo_test {
namespace {

// Playing a track adds it to the list and sets m_Playing, which stays set until a test clears it;
// a track never ends by itself here.
class CFakeMusic : public IZooMusic {
 public:
  bool CanPlayMusic() const override { return m_Enabled; }
  bool IsMusicPlaying() const override { return m_Playing; }
  void PlayMusic(const char* file) override {
    m_Played.push_back(file);
    m_Playing = true;
  }
  void SetMusicVolume(float volume) override { m_Volume = volume; }

  bool m_Enabled = true;
  bool m_Playing = false;
  float m_Volume = 0;
  std::vector<std::string> m_Played;
};

// One CParkMusic goes through the cases in turn, so each SetEdition has to replace the edition
// before it. The parkmix values fit five equal shares of r: 0.45 times 5 is 2.25, which falls in
// the third share and gives track03. An id with neither ending yields no track.
TEST(ParkMusic, TheEditionChoosesTheTracks) {
  CParkMusic music;
  const struct {
    const char* appId;
    float r;
    const char* track;
  } cases[] = {
      {"org.example.animalpark.parkmusic", 0.9f, "music/theme.ogg"},
      {"org.example.animalpark.parkmix", 0.f, "music/track01.ogg"},
      {"org.example.animalpark.parkmix", 0.999f, "music/track05.ogg"},
      {"org.example.animalpark.parkmix", 0.45f, "music/track03.ogg"},
      {"org.example.animalpark", 0.5f, ""},
  };
  for (const auto& c : cases) {
    music.SetEdition(c.appId);
    EXPECT_EQ(music.ChooseTrack(c.r), c.track) << c.appId << " at " << c.r;
  }
}

class ZooMapFrame : public ZooMapFixture {
 protected:
  void SetUp() override {
    ZooMapFixture::SetUp();
    if (HasFatalFailure()) return;
    // The player and the edition are set before Start, so the park opens with its music already
    // configured.
    m_Map.SetMusicPlayer(&m_Music);
    m_Map.GetMusic().SetEdition("org.example.animalpark.parkmusic");
    m_Map.Start();
  }

  // Frames for that many seconds of game time.
  void Run(float seconds) {
    // The time is rounded up to whole half-second frames: 179.3 seconds take 359 frames, which is
    // 179.5 seconds.
    for (float t = 0; t < seconds; t += 0.5f) map_test::RunMapFrame(m_Fake, m_Map, 0.5);
  }

  CFakeMusic m_Music;
};

TEST_F(ZooMapFrame, MusicWaitsThreeToFiveMinutesThenPlaysTheThemeOnceAtATime) {
  EXPECT_FLOAT_EQ(m_Music.m_Volume, CParkMusic::kVolume);
  // Initialising again precedes the reading of the timer, so the wait is measured from here.
  m_Map.Initialize();
  const float first = m_Map.GetMusic().GetTimer();
  EXPECT_GE(first, 180.f);
  EXPECT_LT(first, 300.f);
  // Stopping a second early leaves room for the rounding in Run, which adds less than half a
  // second.
  Run(first - 1.f);
  EXPECT_TRUE(m_Music.m_Played.empty()) << "music before its wait was over";
  // Two more seconds carry the clock past the wait, whatever the rounding added before.
  Run(2.f);
  ASSERT_EQ(m_Music.m_Played, std::vector<std::string>{"music/theme.ogg"});
  // The next wait lies between 240 and 360 seconds, and up to 2 of them may have passed in the run
  // above.
  EXPECT_GE(m_Map.GetMusic().GetTimer(), 240.f - 2.f);
  EXPECT_LT(m_Map.GetMusic().GetTimer(), 360.f);

  // Nothing more while the track plays, even past the wait.
  Run(400.f);
  // 400 seconds exceed the longest wait of 360, so the playing track is what holds the next one
  // back.
  EXPECT_EQ(m_Music.m_Played.size(), 1u);
  m_Music.m_Playing = false;
  // The playing flag is cleared first, since a track still running would block the forced start as
  // well.
  m_Map.ForceStartMusic();
  Run(0.5f);
  EXPECT_EQ(m_Music.m_Played.size(), 2u) << "switching music on plays at once";

  // Switched off in the options: silence, whatever the timer says.
  m_Music.m_Playing = false;
  m_Music.m_Enabled = false;
  m_Map.ForceStartMusic();
  Run(5.f);
  EXPECT_EQ(m_Music.m_Played.size(), 2u);
}

// Requests as the notification manager holds them: objects whose "data" is escaped JSON text.
class CFakeLoans : public IZooLoanRequests {
 public:
  // The requests still listed are released here; those removed earlier were released on removal.
  ~CFakeLoans() override {
    for (CJSONObject* request : m_Requests) request->Release();
  }
  // The data must arrive with its quotes escaped, which is why the callers use raw strings that
  // keep the backslashes. Releasing the text after the push gives up this function's own hold and
  // leaves it to the request, whose reference the list keeps.
  void Add(const std::string& data) {
    auto* request = new CJSONObject("");
    auto* text = new CJSONString("data", data);
    request->PushMember(text);
    text->Release();
    m_Requests.push_back(request);
  }
  int GetLoanRequestCount() const override { return int(m_Requests.size()); }
  CJSONObject* GetLoanRequest(int index) const override {
    // An index outside the list gives null, whereas RemoveLoanRequest takes its index unchecked.
    return index >= 0 && index < int(m_Requests.size()) ? m_Requests[size_t(index)] : nullptr;
  }
  void RemoveLoanRequest(int index) override {
    // The release comes before the erase, which would drop the pointer. Later requests move down
    // by one, so a loop that removes while counting up would skip some.
    m_Requests[size_t(index)]->Release();
    m_Requests.erase(m_Requests.begin() + index);
  }

  std::vector<CJSONObject*> m_Requests;
};

TEST_F(ZooMapFrame, OnlyAFreeAnimalOfTheParkReceivesALoanRequestAndEveryRequestIsDropped) {
  auto* goat = new CGpAnimal(&m_Map);
  goat->SetInstanceId(777);
  m_Map.AddObject(goat);
  auto* stand = new CGpBuilding(&m_Map);
  stand->SetInstanceId(778);
  m_Map.AddObject(stand);
  CFakeLoans loans;
  // The goat's request comes last, so handling that gave up at a bad one would leave the goat
  // without it. The long number is 2 to the 64th power plus 777, which cut to 64 bits would name
  // the goat.
  for (const char* data : {
           R"({\"instanceId\":\"778\"})",                   // a building
           R"({\"instanceId\":\"18446744073709552393\"})",  // past 64 bits: 777 once wrapped
           R"({\"instanceId\":\"777x\"})",                  // not a number
           R"({\"instanceId\":\"\"})",                      // empty
           R"({\"instanceId":)",                            // not JSON once unescaped
           R"(\\\\\\)",                                     // nothing left at all
           R"({\"instanceId\":\"777\"})",                   // the goat
       })
    loans.Add(data);
  m_Map.SetLoanRequests(&loans);
  map_test::RunMapFrame(m_Fake, m_Map);
  // One frame has to empty the list of seven requests, not one request per frame.
  EXPECT_TRUE(loans.m_Requests.empty()) << "requests should leave the manager in every case";
  ASSERT_NE(goat->GetLoanRequest(), nullptr) << "the goat's own request was lost";
  EXPECT_EQ(stand->GetLoanRequest(), nullptr) << "a building received a loan request";

  // A lent animal takes no new request.
  m_Map.SelectObject(goat, nullptr);
  // The loan acts on the selected goat and clears the selection once the goat is lent.
  m_Map.HandleLoan(true);
  EXPECT_EQ(goat->GetLoanState(), CGpObject::LOAN_LENT);
  EXPECT_EQ(m_Map.GetSelectedObject(), nullptr);
  loans.Add(R"({\"instanceId\":\"777\"})");
  map_test::RunMapFrame(m_Fake, m_Map);
  // Null here shows two things: the accepted request is no longer attached, and the new one was
  // dropped.
  EXPECT_EQ(goat->GetLoanRequest(), nullptr);
  EXPECT_TRUE(loans.m_Requests.empty());
  // The fake is local and dies before the fixture's map, so the map must let go of it first.
  m_Map.SetLoanRequests(nullptr);
}

TEST_F(ZooMapFrame, ABorrowedObjectLeavesWhenItsLoanIsOverAndALentOneComesBack) {
  const float length = CSimConfigRsc::m_LoanLength;
  auto* borrowed = new CGpAnimal(&m_Map);
  borrowed->SetLoanState(CGpObject::LOAN_BORROWED);
  // Start plus length is the end of a loan, so this one ended at 0, while the one started at 0 has
  // a whole length to run.
  borrowed->SetLoanStart(-length);  // its time is up
  m_Map.AddObject(borrowed);
  auto* staying = new CGpAnimal(&m_Map);
  staying->SetLoanState(CGpObject::LOAN_BORROWED);
  staying->SetLoanStart(0.f);
  m_Map.AddObject(staying);
  // The count is compared with itself one frame later, so objects the park already held don't
  // matter.
  const size_t before = m_Map.GetObjects().size();
  m_Map.SelectObject(borrowed, nullptr);
  map_test::RunMapFrame(m_Fake, m_Map);
  EXPECT_EQ(m_Map.GetObjects().size(), before - 1);
  EXPECT_EQ(m_Map.GetSelectedObject(), nullptr) << "the selection pointed at the returned object";
  bool stays = false;
  // Addresses alone are compared, so nothing is read through a pointer to an object that has left.
  for (const CGpObject* object : m_Map.GetObjects()) stays = stays || object == staying;
  EXPECT_TRUE(stays) << "an object whose loan runs on left the park";
}

// One object serves as both HUD and exits, so a test sees the page, the dialog and the leaving in
// one place.
class CFakeFrameHud : public IZooFrameHud, public IZooExits {
 public:
  bool IsShown() const override { return true; }
  int GetPage() const override { return m_Page; }
  void OpenPage(int page) override { m_Page = page; }
  bool IsAdvisorDialogOpen() const override { return m_Advisor; }
  void CloseAdvisorDialog() override { m_Advisor = false; }
  void LeaveToMenu() override { ++m_Left; }

  int m_Page = kMapPage;
  bool m_Advisor = false;
  int m_Left = 0;
};

TEST_F(ZooMapFrame, InTheOwnParkTheHudAnswersTheKeysAndInAVisitedOneTheFrameDoes) {
  CFakeFrameHud hud;
  m_Map.SetFrameHud(&hud);
  m_Map.SetExits(&hud);
  // The release gets a frame of its own, so that the next press of the same key counts as a new
  // one.
  auto press = [&](int key) {
    m_Fake.Key(key, true);
    map_test::RunMapFrame(m_Fake, m_Map);
    m_Fake.Key(key, false);
    map_test::RunMapFrame(m_Fake, m_Map);
  };

  // The own park: the HUD closes what is open and leaves the park itself; the frame stands aside.
  hud.m_Advisor = true;
  hud.m_Page = 2;
  press(platform::key::Back);
  press(platform::key::Menu);
  // With a dialog and a page open, both keys had something to close, so unchanged values prove
  // that the frame ignored them.
  EXPECT_TRUE(hud.m_Advisor);
  EXPECT_EQ(hud.m_Page, 2);
  EXPECT_EQ(hud.m_Left, 0);

  // A visited park: innermost first, and the menu key toggles the options.
  m_Map.SetParkMode(CZooMap::PARK_FRIEND, "friend");
  press(platform::key::Back);
  // The first Back closes the dialog and keeps page 2; it takes a second one to return to the map
  // page.
  EXPECT_FALSE(hud.m_Advisor);
  EXPECT_EQ(hud.m_Page, 2);
  press(platform::key::Back);
  EXPECT_EQ(hud.m_Page, IZooFrameHud::kMapPage);
  press(platform::key::Menu);
  EXPECT_EQ(hud.m_Page, IZooFrameHud::kOptionsPage);
  press(platform::key::Menu);
  EXPECT_EQ(hud.m_Page, IZooFrameHud::kMapPage);
  hud.m_Advisor = true;
  press(platform::key::Menu);
  // Unlike Back, one press of Menu does both: it closes the dialog and opens the options.
  EXPECT_FALSE(hud.m_Advisor);
  EXPECT_EQ(hud.m_Page, IZooFrameHud::kOptionsPage);
  EXPECT_EQ(hud.m_Left, 0) << "a visited park never leaves for the menu";
  m_Map.SetParkMode(CZooMap::PARK_OWN, nullptr);
  // Both pointers lead to the local hud, so they are cleared before it goes out of scope and the
  // map is shut in TearDown.
  m_Map.SetFrameHud(nullptr);
  m_Map.SetExits(nullptr);
}

}  // namespace
}  // namespace zoo_test
