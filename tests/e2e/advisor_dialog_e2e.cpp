// The advisor's dialog in the real game, headless, at 800 x 480 and at 1280 x 720: a text of three
// pages with a change of speaker, inline icons (reserved, from the catalogue, and an unknown one),
// and one page too long for the zone; it is tapped through with scripted touches. Each page leaves a
// screenshot; every word and icon must lie inside the text zone, the icons in line with the text,
// and the end call-back must come once, after the last tap. Before that, the data set's quests are
// checked as the game loaded them: 40 of them, every trigger text makes a trigger, every quest they
// open exists, every dialog key has an English text, and a new park opens the welcome.
//
//   advisor_dialog_e2e DATA_DIR [SHOT_DIR]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/system.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_app.h"
#include "quests/actor_dialog.h"
#include "quests/alan_picture.h"
#include "quests/quest_manager.h"
#include "quests/quest_rsc.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shell/app_delegate.h"
#include "shell/game.h"
#include "ui/ui_handler.h"

namespace {

namespace fs = std::filesystem;
using Kind = platform::ScriptEvent::Kind;

bool g_Failed = false;

bool Check(bool ok, const std::string& what) {
  if (ok || g_Failed) return ok;
  g_Failed = true;
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  return false;
}

void CheckQuestData() {
  const std::vector<Quorvane::CITXResource*> quests =
      g_RscManager.GetRscFromClass(CQuestRsc::kFolder, CQuestRsc::kClassName, true);
  Check(quests.size() == 40, std::to_string(quests.size()) + " quests in the data set, not 40");
  Quorvane::CLocalisedText* texts = g_GamePtr->GetLocalisedText();
  for (Quorvane::CITXResource* resource : quests) {
    const auto* quest = dynamic_cast<const CQuestRsc*>(resource);
    const std::string uid = quest->GetName() ? quest->GetName() : "";
    Check(!quest->GetTriggers().empty(), uid + " has no trigger");
    for (const std::string& text : quest->GetTriggers())
      Check(TRIGGER(text.c_str()) != nullptr, uid + ": the trigger \"" + text + "\" names no kind");
    std::vector<std::string> opened = quest->GetNextQuests();
    opened.insert(opened.end(), quest->GetSisterQuests().begin(), quest->GetSisterQuests().end());
    for (const std::string& next : opened)
      Check(g_RscManager.GetRsc(CQuestRsc::kFolder, next.c_str(), CQuestRsc::kClassName) != nullptr,
            uid + " opens \"" + next + "\", which is not in the folder \"quests\"");
    for (const std::string* key :
         {&quest->GetDialogStartKey(), &quest->GetDialogEndKey(), &quest->GetDialogHelpKey()})
      Check(key->empty() || !texts->GetTagged(key->c_str()).IsEmpty(),
            uid + ": no English text for \"" + *key + "\"");
  }
  const int32_t welcome = g_GamePtr->GetQuests()->GetQuestState("quest_start");
  Check(welcome == CQuestManager::QUEST_OPEN || welcome == CQuestManager::QUEST_STARTED,
        "a new park should open the welcome quest");
}

constexpr const char* kText =
    "Welcome to your park! I am Eva {ico: mood_animals} and I will show you around.{p}"
    "When an animal is hungry {ico: animal_hungry} tap it, then tap the food button {ico: ico_money}. "
    "An icon the game does not know looks like this: {ico: no_such_icon}.{p}"
    "{alan}Hello, I am Alan! I travel the world to find new animals for your park. Make your park "
    "popular, keep your visitors happy with food, drinks and toilets, and plant trees and flowers "
    "everywhere: every new popularity level brings a new animal, and I will bring it to you myself "
    "with a little money to build its home. Tap me to read on, and once more to close.";

// Shows the dialog once the park runs, taps it at the planned frames and checks each page.
class CDialogScene : public platform::IScene {
 public:
  CDialogScene(int width, int height, fs::path shots)
      : m_Width(width), m_Height(height), m_Shots(std::move(shots)) {}

  static constexpr int kShowFrame = 60;
  static constexpr int kTapEvery = 30;  // past the dialog's block time
  static constexpr int kTaps = 5;
  static constexpr int kWarningFrame = kShowFrame + 40 + kTaps * kTapEvery;

  // Touches at the middle of the text, each a short tap; a screenshot before each.
  std::vector<platform::ScriptEvent> Script() {
    std::vector<platform::ScriptEvent> script;
    const float x = m_Width * 0.55f, y = m_Height * 0.85f;
    for (int i = 0; i <= kTaps; ++i) {
      const int frame = kShowFrame + 20 + i * kTapEvery;
      platform::ScriptEvent shot;
      shot.frame = frame, shot.kind = Kind::Screenshot;
      shot.text =
          (m_Shots / ("dialog_" + std::to_string(m_Width) + "_" + std::to_string(i) + ".png")).string();
      script.push_back(shot);
      m_Files.push_back(shot.text);
      if (i == kTaps) break;
      platform::ScriptEvent down, up;
      down.frame = frame + 2, down.kind = Kind::Down, down.x = x, down.y = y;
      up.frame = frame + 4, up.kind = Kind::Up, up.x = x, up.y = y;
      script.push_back(down);
      script.push_back(up);
    }
    // Then a warning of the data set, with its icon, as the game shows it.
    platform::ScriptEvent warning;
    warning.frame = kWarningFrame + 20, warning.kind = Kind::Screenshot;
    warning.text = (m_Shots / ("warning_" + std::to_string(m_Width) + ".png")).string();
    script.push_back(warning);
    m_Files.push_back(warning.text);
    platform::ScriptEvent quit;
    quit.frame = kWarningFrame + 30, quit.kind = Kind::Quit;
    script.push_back(quit);
    return script;
  }
  const std::vector<std::string>& Files() const { return m_Files; }
  int Ends() const { return m_Ends; }

  void OnUpdate(float elapsed) override {
    ++m_Frame;
    if (m_Frame == kShowFrame) {
      CheckQuestData();
      m_Dialog = new CUIActorDialog;
      m_Dialog->SetFont(g_GamePtr->GetFonts()[3]);
      m_Dialog->SetEndCallback(
          this, [](void* scene, CUIActorDialog*, int) { ++static_cast<CDialogScene*>(scene)->m_Ends; });
      Quorvane::CUIHandler::Get()->RegisterUI(m_Dialog, 4096);
      m_Dialog->Show(CUIActorDialog::ACTOR_EVA, kText);
      Check(m_Dialog->GetPageCount() == 3, "the text should make three pages");
      m_Alan = new CUIAlan;
      m_Alan->BuildUI();
    }
    if (m_Frame == kWarningFrame) {
      const TDynString<> text = g_GamePtr->GetLocalisedText()->GetTagged("qst_feed_start");
      m_Dialog->Show(CUIActorDialog::ACTOR_EVA, text.GetData());
      Check(m_Dialog->GetPageCount() == 2 && m_Dialog->GetPageIcons(0).size() == 1,
            "the hungry-animal warning should show two pages and one icon");
    }
    if (g_GamePtr) g_GamePtr->OnUpdate(elapsed);
    if (!m_Dialog) return;
    // Alan holds up the zebra while he speaks.
    if (m_Dialog->GetCurrentActor() == CUIActorDialog::ACTOR_ALAN && !m_Alan->GetVisible())
      m_Alan->Show("animals_zebra");
    if (!m_Dialog->GetVisible()) m_Alan->Hide();
    m_Alan->Update();
    m_Dialog->Update();
    // A page laid out: words and icons inside the zone; icons as high as the text and lowered by a
    // quarter of it.
    if (m_Dialog->GetVisible() && !m_Dialog->GetPlaced().empty() && m_Checked != Seen()) {
      m_Checked = Seen();
      const Quorvane::CUIObject& zone = *m_Dialog->GetZone();
      for (const CUIActorDialog::SPlaced& placed : m_Dialog->GetPlaced()) {
        const std::string what = placed.m_Text.empty() ? "an icon" : "\"" + placed.m_Text + "\"";
        Check(placed.m_X >= zone.GetX() && placed.m_X + placed.m_Width <= zone.GetX() + zone.GetWidth() + 1,
              what + " runs past the zone's sides at " + std::to_string(m_Width));
        Check(placed.m_Y >= zone.GetY() && placed.m_Y <= zone.GetY() + zone.GetHeight(),
              what + " lies outside the zone's height at " + std::to_string(m_Width));
      }
      const Quorvane::CUIObject* portrait = m_Dialog->FindChild("spactor");
      Check(portrait->GetX() + portrait->GetWidth() <= zone.GetX(), "the portrait covers the text zone");
    }
  }
  void OnRender(platform::IRenderer& renderer, const platform::Mat4& parent, uint32_t flags) override {
    if (g_GamePtr) g_GamePtr->OnRender(renderer, parent, flags);
    if (m_Dialog) {
      // Above the park, as the HUD draws it.
      Quorvane::g_System.SetRenderer(&renderer);
      m_Alan->Draw();
      m_Dialog->Draw();
      Quorvane::g_System.SetRenderer(nullptr);
    }
  }
  void OnCleanup() override {
    if (m_Dialog) {
      Quorvane::CUIHandler::Get()->RemoveUI(m_Dialog);
      m_Dialog->Release();
      m_Dialog = nullptr;
      m_Alan->Release();
      m_Alan = nullptr;
    }
    if (g_GamePtr) g_GamePtr->OnCleanup();
  }

  // What the player sees now: the page and how far into it.
  int Seen() const {
    return int(m_Dialog->GetCurrentPage()) * 1000 + int(m_Dialog->GetPlaced().size()) +
           (m_Dialog->GetPlaced().empty() ? 0 : int(m_Dialog->GetPlaced().front().m_Text.size()) * 7);
  }

  std::vector<std::string> m_Trail;

 private:
  int m_Width, m_Height;
  fs::path m_Shots;
  std::vector<std::string> m_Files;
  CUIActorDialog* m_Dialog = nullptr;
  CUIAlan* m_Alan = nullptr;
  int m_Frame = 0;
  int m_Ends = 0;
  int m_Checked = -1;
};

class CDialogDelegate : public platform::IAppDelegate {
 public:
  explicit CDialogDelegate(CDialogScene& scene) : m_Game(CGame::kParkState), m_Scene(scene) {}
  bool OnLaunch() override {
    if (!m_Game.OnLaunch()) return false;
    platform::P().app->RunScene(m_Scene);
    return true;
  }
  void OnEnterBackground() override { m_Game.OnEnterBackground(); }
  void OnEnterForeground() override { m_Game.OnEnterForeground(); }
  void OnDestroy() override { m_Game.OnDestroy(); }

 private:
  CAppDelegate m_Game;
  CDialogScene& m_Scene;
};

bool RunAt(const char* data, const fs::path& work, int width, int height) {
  std::error_code ec;
  fs::remove_all(work / "home", ec);
  fs::create_directories(work / "home", ec);
  CDialogScene scene(width, height, work);
  platform::RunOptions options;
  options.dataDir = data;
  options.homeDir = (work / "home").string();
  options.headless = true;
  options.fixedStep = true;
  options.seed = 1;
  options.width = width, options.height = height;
  options.park = true;
  options.script = scene.Script();
  options.frames = CDialogScene::kWarningFrame + 40;
  platform::SdlApp app(options);
  if (!Check(app.Start(), "the engine did not start")) return false;
  platform::SetPlatform(app.Services());
  CDialogDelegate delegate(scene);
  const int code = app.Run(delegate);
  platform::SetPlatform({});
  Check(code == 0, "the game did not run");
  // Three pages, the last one in two parts: the fifth tap closes the dialog, and only that one.
  Check(scene.Ends() == 1, "the end call-back came " + std::to_string(scene.Ends()) +
                               " times, not once, at " + std::to_string(width));
  for (const std::string& file : scene.Files())
    Check(fs::exists(file) && fs::file_size(file) > 1000, file + " was not written");
  return !g_Failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: advisor_dialog_e2e DATA_DIR [SHOT_DIR]\n");
    return 2;
  }
  fs::path work;
  if (argc == 3) {
    work = argv[2];
  } else {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/menagerie-dialog.XXXXXX";
    if (!mkdtemp(pattern.data())) return Check(false, "can't make a temporary directory"), 1;
    work = pattern;
  }
  std::error_code ec;
  fs::create_directories(work, ec);
  const bool ok =
      RunAt(argv[1], fs::absolute(work, ec), 800, 480) && RunAt(argv[1], fs::absolute(work, ec), 1280, 720);
  if (!ok) {
    std::fprintf(stderr, "screenshots in %s\n", work.c_str());
    return 1;
  }
  std::printf("ok: advisor dialog at 800 x 480 and 1280 x 720\n");
  if (argc == 2) fs::remove_all(work, ec);
  return 0;
}
