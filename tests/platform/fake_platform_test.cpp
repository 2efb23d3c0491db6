// The fake engine's scripted input, time, HTTP, audio and host bridge.
#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include "platform/os_tools.h"

namespace {

using platform::TouchPhase;
using testing_support::FakePlatform;

// Writes each event as one line into a log shared between listeners, so a test can compare the
// order across them as well as the content. Only the first touch is recorded, so the list must not
// be empty.
struct Recorder : platform::IInputListener {
  Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  std::string name;
  // Not owned: the vector must outlive the listener.
  std::vector<std::string>* log;
  void OnTouches(TouchPhase phase, const std::vector<platform::Touch>& touches) override {
    log->push_back(name + " touch " + std::to_string(int(phase)) + " " + std::to_string(touches[0].id) + " " +
                   std::to_string(int(touches[0].location.y)));
  }
  void OnKey(int code, bool pressed) override {
    log->push_back(name + " key " + std::to_string(code) + (pressed ? " down" : " up"));
  }
  void OnMouseScroll(float, float y) override { log->push_back(name + " wheel " + std::to_string(int(y))); }
};

TEST(FakePlatformInput, DeliveredAtTheNextStepByPriority) {
  FakePlatform fake;
  fake.App().SetWindowSize({800, 480});
  std::vector<std::string> log;
  Recorder late("late", &log), early("early", &log);
  // The later one is added first on purpose, so the order in the log can come only from the
  // priority numbers, lowest first.
  platform::P().input->AddListener(late, 5);
  platform::P().input->AddListener(early, 1);
  fake.Touch(TouchPhase::Began, 0, 10, 100);
  fake.Key(platform::key::Back, true);
  fake.Wheel(1);
  EXPECT_TRUE(log.empty());
  fake.Step();
  // Events keep the order they were made in, and each goes to both listeners before the next.
  // Touches arrive with y up, 480 - 100 = 380, and a wheel step of 1 arrives as -1.
  EXPECT_EQ(log, (std::vector<std::string>{"early touch 0 0 380", "late touch 0 0 380", "early key 6 down",
                                           "late key 6 down", "early wheel -1", "late wheel -1"}));
}

TEST(FakePlatformInput, FocusedEditBoxTakesKeysAndItsTouches) {
  FakePlatform fake;
  fake.App().SetWindowSize({800, 480});
  std::vector<std::string> log;
  Recorder listener("game", &log);
  platform::P().input->AddListener(listener, 1);
  auto box = platform::P().ui->CreateEditBox({200, 40}, "black.png");
  box->SetFrame({100, 400}, {200, 40});
  box->SetMaxLength(5);
  box->SetVisible(true);
  auto& fakeBox = *fake.UI().EditBoxes().at(0);
  // Typing takes effect at once, while keys and taps wait for Step. The accented letter is two
  // bytes but counts once, so the limit of 5 is reached at the first "o" and " world" is dropped.
  fakeBox.Type("h\x01\xC3\xA9llo world");
  EXPECT_EQ(box->Text(), "h\xC3\xA9llo");  // 5 code points, control characters dropped
  fake.KeyPress(platform::key::Backspace);
  fake.Tap(150, 100);  // inside the box (y down 100 = y up 380)
  fake.Step();
  EXPECT_EQ(box->Text(), "h\xC3\xA9ll");
  // An empty log shows that the box kept both the Backspace and the tap from the game.
  EXPECT_TRUE(log.empty());
  // The tap has to come before the Back key: while the box holds the focus, it takes the keys.
  fake.Tap(10, 10);  // outside: focus leaves, the game hears it
  fake.KeyPress(platform::key::Back);
  fake.Step();
  EXPECT_FALSE(box->HasFocus());
  // The tap and the key press each make two events, a start and an end, so the game hears four.
  EXPECT_EQ(log.size(), 4u);
}

TEST(FakePlatformHttp, AnswersAtTheNextStepAndCancelSuppresses) {
  FakePlatform fake;
  // Counts the callbacks of the first two requests; the third changes only the code, so it cannot
  // hide a cancelled callback that still ran.
  int calls = 0;
  long code = 0;
  auto* http = platform::P().http;
  platform::HttpRequest request;
  request.url = "https://example.com/rpc";
  auto a = http->SendImmediate(request,
                               [&](const platform::HttpResponse* r) { ++calls, code = r ? r->code : -1; });
  auto b = http->SendImmediate(request, [&](const platform::HttpResponse*) { ++calls; });
  auto c = http->SendImmediate(request, [&](const platform::HttpResponse* r) { code = r ? r->code : -1; });
  EXPECT_EQ(fake.Http().Pending().size(), 3u);
  fake.Http().Respond(a, 500, "{}");
  fake.Http().Respond(b, 200, "late");
  // The answer is already queued, so Cancel must also stop a callback that is waiting to run. If
  // it did not, the count after Step would be 2.
  http->Cancel(b);  // answered but not yet run
  EXPECT_EQ(calls, 0);
  fake.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(code, 500);
  fake.Http().Fail(c);
  fake.Step();
  EXPECT_EQ(code, -1);
  EXPECT_EQ(fake.Http().Requests().at(0).request.url, "https://example.com/rpc");
}

TEST(FakePlatformServices, ClockAudioUrlsAndMessageBoxes) {
  FakePlatform fake;
  fake.SetWall(1000);
  // 61 frames are a little over one second, and WallSeconds gives whole seconds: 1000 becomes
  // 1001. Adding 3600 then gives 4601.
  fake.Step(61);
  EXPECT_EQ(platform::P().clock->WallSeconds(), 1001);
  fake.AdvanceWall(3600);
  EXPECT_EQ(platform::P().clock->WallSeconds(), 4601);

  fake.WritePackageFile("sounds/go.wav", "RIFF");
  EXPECT_NE(platform::P().audio->PlayEffect("sounds/go.wav"), 0u);
  // An effect whose file is absent returns id 0, which is never the id of one that started.
  EXPECT_EQ(platform::P().audio->PlayEffect("sounds/none.wav"), 0u);
  EXPECT_EQ(fake.Audio().Calls().at(0), "PlayEffect sounds/go.wav loop=0 pitch=1.00 pan=0.00 gain=1.00");
  fake.SetAudioAvailable(false);
  // Without audio the pointer itself is null, so callers have to test it before use.
  EXPECT_EQ(platform::P().audio, nullptr);

  EXPECT_TRUE(platform::P().app->OpenURL("mailto:help@example.com"));
  EXPECT_FALSE(platform::P().app->OpenURL("file:///etc/passwd"));
  // The refused file URL leaves no record; only the mail link counts as opened.
  EXPECT_EQ(fake.App().OpenedUrls().size(), 1u);
  platform::P().ui->Log("SavePath=%s", "x/");
  EXPECT_TRUE(fake.UI().Logged("SavePath=x/"));
}

TEST(FakePlatformServices, RestoresThePreviousSet) {
  FakePlatform outer;
  {
    // Constructing a fake makes it the current platform, and its destructor puts back the one
    // before, so nested fakes must end in reverse order, as scopes do.
    FakePlatform inner;
    EXPECT_EQ(platform::P().files, &inner.Files());
  }
  EXPECT_EQ(platform::P().files, &outer.Files());
}

TEST(COSTools, BaseDefaults) {
  COSTools base;
  EXPECT_EQ(base.GetUserFirstEmail(), "");
  EXPECT_EQ(base.GetAppVersionString(), "");
  EXPECT_EQ(base.GetPackageName(), "");
  EXPECT_FALSE(base.IsIndeterminateLoadingVisible());
  EXPECT_FALSE(base.IsRetinaEnabled());
  EXPECT_EQ(base.GetDPI(), -1);
  EXPECT_EQ(base.GetXDPI(), -1);
  EXPECT_EQ(base.GetYDPI(), -1);
  EXPECT_EQ(base.StartActivity("a", nullptr, 0), -1);
  EXPECT_FALSE(base.IsScreenLocked());
  // Recognisable start values show that the base class writes to neither output, and the third
  // pointer may be null.
  uint64_t total = 7, available = 8;
  EXPECT_EQ(base.GetMemoryInfo(&total, &available, nullptr), 0);
  EXPECT_EQ(total, 7u);
  EXPECT_EQ(available, 8u);
  EXPECT_EQ(base.GetGoogleUserToken(), "");
  EXPECT_EQ(base.GetDeviceModelName(), "");
  EXPECT_EQ(base.GetLanguageCode(), "");

  CGooglePlayGames games;
  // Each result starts as the opposite of what is expected, so the checks pass only if the
  // callbacks ran before the calls returned.
  bool ok = true;
  std::string message;
  games.Login([&](bool o, const std::string& m) { ok = o, message = m; });
  EXPECT_FALSE(ok);
  EXPECT_EQ(message, "Unsupported platform");
  const char* token = "x";
  games.GetAccessToken([&](const char* t) { token = t; });
  EXPECT_EQ(token, nullptr);
  EXPECT_FALSE(games.IsLoggedIn());
}

TEST(COSTools, LinuxAnswersFromTheEngine) {
  FakePlatform fake;
  fake.App().SetLanguageCode("pt_BR");
  // Drops an instance left by an earlier test, so that GetInstance creates one while this fake is
  // in place.
  COSTools::Destroy();
  COSTools* tools = COSTools::GetInstance();
  EXPECT_EQ(tools, COSTools::GetInstance());
  EXPECT_EQ(tools->GetLanguageCode(), "pt_BR");
  EXPECT_EQ(tools->GetAppVersionString(), MENAGERIE_VERSION);
  EXPECT_EQ(tools->GetPackageName(), MENAGERIE_PACKAGE_NAME);
  tools->ShowOKPopup("Title", "Text");
  ASSERT_EQ(fake.UI().MessageBoxes().size(), 1u);
  EXPECT_EQ(fake.UI().MessageBoxes()[0].title, "Title");
  tools->DisplayIndeterminateLoading("Connecting");
  EXPECT_TRUE(tools->IsIndeterminateLoadingVisible());
  tools->HideIndeterminateLoading();
  EXPECT_FALSE(tools->IsIndeterminateLoadingVisible());

  // Extras are cut to their 128-byte texts; a hand-filled one without terminator is read bounded.
  SActivityExtra extras[2];
  // 300 characters are cut to 127, leaving the last of the 128 bytes for the terminator.
  SetActivityExtra(extras[0], std::string(300, 'k'), "v");
  EXPECT_EQ(std::string(extras[0].key).size(), 127u);
  // Both arrays are full to the last byte, so a reader looking for a terminator would run on into
  // the memory behind them. The log must show exactly 128 of each letter.
  std::fill(std::begin(extras[1].key), std::end(extras[1].key), 'q');
  std::fill(std::begin(extras[1].value), std::end(extras[1].value), 'w');
  EXPECT_EQ(tools->StartActivity("store", extras, 2), -1);
  EXPECT_TRUE(fake.UI().Logged(std::string(128, 'q') + "=" + std::string(128, 'w')));
  COSTools::Destroy();
}

// A test can play another host, such as a phone with its densities.
TEST(COSTools, AnotherHostCanBeInstalled) {
  struct Phone : COSTools {
    int GetDPI() override { return 320; }
  };
  // The instance is handed over through a unique_ptr, so COSTools owns it. Setting null drops it,
  // and the next GetInstance builds the default host.
  COSTools::SetInstance(std::make_unique<Phone>());
  EXPECT_EQ(COSTools::GetInstance()->GetDPI(), 320);
  COSTools::SetInstance(nullptr);
  EXPECT_EQ(COSTools::GetInstance()->GetDPI(), -1);  // the desktop host again
  COSTools::Destroy();
}

}  // namespace
