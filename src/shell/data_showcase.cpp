/*
 * Draws a strip along the bottom of the screen with a logo, walking animals, two texts and a
 * button. The constructor loads the pictures, texts and button tree; after that Update advances
 * the animations and the button tree, and Draw places the strip again from the current screen
 * size. Releasing the button opens the nickname input, whose callback stores the name and saves
 * the profile. The callbacks ignore their self pointer and work through g_GamePtr and g_System.
 * m_Root stays null when the constructor returns early, so later code tests it first.
 */
#include "shell/data_showcase.h"

#include <cstring>

#include "base/system.h"
#include "graphics/sprite_anim_rsc.h"
#include "graphics/sprite_texture.h"
#include "graphics/sprite_texture_manager.h"
#include "platform/platform.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shell/player.h"
#include "ui/dialog_box.h"
#include "ui/dialog_input.h"
#include "ui/dialog_style.h"
#include "ui/screen.h"
#include "ui/ui_button.h"
#include "ui/ui_handler.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"

using Quorvane::g_System;

namespace {

constexpr const char* kAnimalFolder = "/animals/redpanda";
constexpr const char* kAnimalSheet = "animals/redpanda/redpanda";
// The panda's five walking directions: the two drawn views and their mirror images, then a rest.
struct SWalkerPose {
  const char* animation;
  bool mirrored;
};
constexpr SWalkerPose kPoses[] = {
    {"Walk_SN", true}, {"Walk_WE", false}, {"Idle", false}, {"Walk_WE", true}, {"Walk_SN", false}};
// The text shown beside the pictures above the player's nickname, in the player's language.
constexpr const char* kTitleKey = "game_title";
constexpr uint32_t kMenuLayer = 0;
constexpr uint32_t kMaxNicknameBytes = 20;

Quorvane::CLocalisedText* Texts() {
  return g_GamePtr ? g_GamePtr->GetLocalisedText() : nullptr;
}
const char* Text(const char* key) {
  return Texts() ? Texts()->Get(key) : "";
}

// Pixels per unit of the 480-high layout: at a screen height of 960 this is 2, and the 96-unit
// strip is 192 high.
float Ref() {
  return CScreen::s_ScreenSizeF.height / 480.f;
}

}  // namespace

CDataShowcase::CDataShowcase() {
  Quorvane::CSpriteTextureManager* textures = g_System.GetSpriteTextureManager();
  if (!textures) return;
  Quorvane::SSpriteData data;
  textures->GetSpriteData("white.png", data);
  m_Panel.SetData(data);
  m_Panel.SetColor({255, 243, 212, 255});
  m_Panel.SetBlending(Quorvane::BLEND_ALPHA);
  m_Panel.SetAlpha(0.9f);

  textures->GetSpriteData(g_RscManager.GetRscPath("splash/logo_quorvane").c_str(), data);
  m_Logo.SetData(data);

  auto* anims = dynamic_cast<Quorvane::CSpriteAnimRsc*>(
      g_RscManager.GetRsc(kAnimalFolder, "animation", "CSpriteAnimRsc"));
  Quorvane::CSpriteTexture* sheet =
      textures->GetTexture(g_RscManager.GetRscPath(kAnimalSheet).c_str(), false);
  if (anims) m_Sheet.LoadSheet(sheet, anims->GetColumns(), anims->GetRows());
  sheet->Release();
  for (const SWalkerPose& pose : kPoses) {
    const Quorvane::CSpriteAnimation::SpriteAnimData* animation =
        anims ? anims->GetData(pose.animation) : nullptr;
    // A missing animation is left out, and the animals after it move up one place in the strip.
    if (!animation) continue;
    auto walker = std::make_unique<SWalker>();
    // The animation is given the address of m_Sheet, which is declared before m_Walkers and so is
    // destroyed after them.
    walker->m_Animation.Initialize(&m_Sheet, *animation);
    walker->m_Mirrored = pose.mirrored;
    walker->m_Sprite.SetBlending(Quorvane::BLEND_ALPHA);
    m_Walkers.push_back(std::move(walker));
  }

  // The labels and the button need the texts and the text service; the pictures above are set up
  // without them.
  if (!Texts() || !platform::P().text) return;
  m_TitleLabel = platform::P().text->CreateTtf(g_GamePtr->GetFonts()[3], Text(kTitleKey));
  m_PlayerLabel = platform::P().text->CreateTtf(g_GamePtr->GetFonts()[2], "");
  for (platform::Label* label : {m_TitleLabel.get(), m_PlayerLabel.get()})
    if (label) label->SetTextColor({74, 47, 31, 255});

  // The "Play" button, on an 800 x 480 layout like every screen of the game.
  m_Root = new Quorvane::CUIObject();
  // The button spans 650 to 780 across and 412 to 460 down, inside the strip that begins at 480 -
  // 96 = 384. Its label is a sibling, inset by 2 on each side.
  Quorvane::CUILayout layout(800, 480);
  const uint32_t all = Quorvane::CUIDisplayParam::ALL_FLAGS;
  layout.Add("screen", all, 0, 0, 800, 480, false);
  layout.Add("btplay", all, 650, 412, 130, 48, false);
  layout.Add("lbplay", all, 652, 414, 126, 44, false);
  auto* screen = Quorvane::AddNamedChild<Quorvane::CUIObject>(*m_Root, "screen");
  auto* button = Quorvane::AddNamedChild<Quorvane::CUIButton>(*screen, "btplay");
  button->SetTexture(Quorvane::CUIButton::STATE_ON,
                     g_RscManager.GetRscPath("ui/onlineshop/bt_freecoins").c_str());
  button->RegisterOnRelease(this, &OnPlayReleased);
  auto* label = Quorvane::AddNamedChild<Quorvane::CUILabel>(*screen, "lbplay");
  Quorvane::SetButtonLabelFont(*label);
  label->m_ShrinkToFit = true;
  label->SetText(Text("play"));
  layout.Apply(m_Root);
  m_Root->Invalidate(true);
  Quorvane::CUIHandler::Get()->RegisterUI(m_Root, kMenuLayer);
}

CDataShowcase::~CDataShowcase() {
  if (!m_Root) return;
  // Unregistered before the release, while this object still holds its reference.
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_Root);
  m_Root->Release();
}

void CDataShowcase::Update() {
  for (auto& walker : m_Walkers) walker->m_Animation.Update();
  if (m_Root) m_Root->Update();

  Quorvane::CUIDialogBox* box = g_GamePtr ? g_GamePtr->GetDialogBox() : nullptr;
  // The question is raised only while the box is closed, so pressing Back again does not show it
  // twice.
  if (box && !box->IsOpen() && g_System.GetTouchManager().IsKeyPressedThisFrame(platform::key::Back)) {
    Quorvane::SDialogInfo question;
    question.m_Message = Text("question_quit_game");
    question.m_ButtonLabels = {Text("answer_no"), Text("answer_yes")};
    question.m_Callback = &OnQuitAnswered;
    question.m_UserData = this;
    box->Show(question);
  }
}

bool CDataShowcase::OnPlayReleased(void* /*self*/, Quorvane::CUIObject* /*node*/, int32_t, int32_t) {
  Quorvane::CUIDialogInput* input = g_GamePtr ? g_GamePtr->GetDialogInput() : nullptr;
  if (!input || input->IsOpen()) return true;
  Quorvane::SInputInfo ask;
  ask.m_Title = Text("choose_a_nickname");
  ask.m_InitialText = g_GamePtr->GetPlayer()->m_Nickname.GetData();
  ask.m_MinLength = 1;
  ask.m_MaxLength = kMaxNicknameBytes;
  ask.m_Callback = &OnNicknameEntered;
  input->Show(ask);
  return true;
}

bool CDataShowcase::OnNicknameEntered(void* /*self*/, const char* nickname) {
  // The limit counts bytes, not letters: 20 pass, 21 are refused with nothing changed, and ten
  // two-byte letters fill it.
  if (!g_GamePtr || !nickname || std::strlen(nickname) > kMaxNicknameBytes) return false;
  CPlayer* player = g_GamePtr->GetPlayer();
  player->m_Nickname = nickname;
  // CGame::PostDzInit sets the same tag from the saved profile, so a name entered later has to be
  // set here as well.
  if (Texts()) Texts()->SetTag("player", nickname);
  g_GamePtr->SaveProfile();
  return true;
}

void CDataShowcase::OnQuitAnswered(void* /*self*/, const Quorvane::SDialogInfo& /*info*/, int32_t button) {
  // The buttons read "no", "yes".
  if (button == 1) g_System.Quit();
}

void CDataShowcase::Draw() {
  const float w = CScreen::s_ScreenSizeF.width, h = CScreen::s_ScreenSizeF.height, ref = Ref();
  const float top = h - 96 * ref;
  m_Panel.SetPosition(0, top);
  m_Panel.SetSize(w, 96 * ref);
  m_Panel.Draw();

  m_Logo.SetPosition(8 * ref, top + 8 * ref);
  m_Logo.SetSize(80 * ref, 80 * ref);
  m_Logo.Draw();

  // Each walker takes 68 units, so with all five the loop ends at 100 + 5 * 68 = 440 and the texts
  // start at 452.
  float x = 100 * ref;
  for (auto& walker : m_Walkers) {
    // Without a current frame the sprite keeps its last picture.
    if (const Quorvane::SSpriteData* frame = walker->m_Animation.GetCurrentFrameData())
      walker->m_Sprite.SetData(*frame);
    walker->m_Sprite.SetMirrorX(walker->m_Mirrored);
    walker->m_Sprite.SetPosition(x, top + 16 * ref);
    walker->m_Sprite.SetSize(64 * ref, 64 * ref);
    walker->m_Sprite.Draw();
    x += 68 * ref;
  }

  platform::IRenderer* renderer = g_System.GetRenderer();
  // Read again at each draw, so a newly entered name shows without further notice.
  if (m_PlayerLabel && g_GamePtr) m_PlayerLabel->SetString(g_GamePtr->GetPlayer()->m_Nickname.GetData());
  float y = top + 20 * ref;
  for (platform::Label* label : {m_TitleLabel.get(), m_PlayerLabel.get()}) {
    if (!renderer || !label) continue;
    // Labels measure height from the bottom, sprites from the top, hence h - y: on a 480-high
    // screen the first label has y = 384 + 20 = 404 and is placed at 76.
    label->SetPosition({x + 12 * ref, h - y});
    label->Draw(*renderer, platform::Mat4::Identity());
    y += label->LineHeight() + 4 * ref;
  }
  // Drawn last so that the button lies over the panel.
  if (m_Root) m_Root->Draw();
}
