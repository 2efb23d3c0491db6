/*
 * Builds the title screen from its scene, connects the buttons to member handlers and answers the
 * back and enter keys. Start makes the widget tree and End takes it down, so the handlers work on
 * widgets that live only between the two. Play just raises the done flag, which the owner of the
 * state polls through IsDone. Options and credits are panels inside the same tree, shown and
 * hidden in place, while quitting and errors go through the game's shared dialog box.
 */
#include "shell/main_menu.h"

#include <string>

#include "base/system.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "resources/localised_text.h"
#include "shell/game.h"
#include "shell/nickname.h"
#include "shell/ui_credits.h"
#include "shell/ui_options.h"
#include "ui/dialog_box.h"
#include "ui/ui_button.h"
#include "ui/ui_handler.h"
#include "ui/ui_label.h"
#include "ui/ui_scene.h"

using Quorvane::g_System;

namespace {

// Falls back to the key itself when there is no game or no text table, so a label shows the key
// instead of staying empty.
const char* Text(const char* key) {
  Quorvane::CLocalisedText* texts = g_GamePtr ? g_GamePtr->GetLocalisedText() : nullptr;
  return texts ? texts->Get(key) : key;
}

// The options panel's back button calls a plain function with a void pointer; this turns it back
// into the menu and takes the same path as the back key.
bool HideOptions(void* menu, Quorvane::CUIObject*, int32_t, int32_t) {
  static_cast<CMainMenu*>(menu)->OnOptionsQuit();
  return true;
}

}  // namespace

CMainMenu::~CMainMenu() {
  ReleaseUI();
}

void CMainMenu::Start() {
  if (platform::P().app) platform::P().app->SetClearColor({0, 0, 0, 1});
  m_Done = false;
  m_WaitingForSocial = false;
  // Must come before Update, which searches the root for the play button.
  BuildUI();
  Update();
  Draw();
  if (platform::IAudio* audio = platform::P().audio) audio->SetMusicVolume(1.f);
}

void CMainMenu::BuildUI() {
  // The old tree goes first: its buttons point into m_Calls, which is refilled from slot 0 below.
  ReleaseUI();
  m_CallCount = 0;
  m_Root = Quorvane::LoadScene("mainmenu/main_export_scene", "mainmenu/main_export_layout", "mainmenu");
  // Without its scene the menu still answers the keys: play with the return key, quit with back.
  if (!m_Root) m_Root = new Quorvane::CUIObject();
  m_Root->ResetDisplayParam();
  m_Root->AddDisplayParam(Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));
  Quorvane::CUIHandler::Get()->RegisterUI(m_Root, 0);

  const SGameConfig& config = g_GamePtr->GetConfig();
  ShowButton("btn_play", true, &CMainMenu::OnPlay);
  ShowButton("btn_credits", true, &CMainMenu::OnCredits);
  ShowButton("btn_options", true, &CMainMenu::OnOptions);
  ShowButton("btn_moregames", config.m_Online && config.m_EnableGmg, &CMainMenu::OnMoreGames);
  ShowButton("btn_fb", config.m_EnableFacebook, &CMainMenu::OnFacebook);
  ShowButton("btn_gplus", config.m_EnableGplus, &CMainMenu::OnGoogle);
  ShowButton("btn_ggames", config.m_EnableGplus, &CMainMenu::OnAchievements);

  // A name from an old or edited save is shown as the entry will keep it.
  SetLabel("dummy_playername", nickname::Clean(g_GamePtr->GetPlayer()->m_Nickname.GetData()).c_str(), 1.25f);
  SetLabel("dummy_play", Text("play"), 1.35f);
  SetLabel("dummy_moregames", Text("more_games"), 1.f);
  // This build has neither the social network nor the games service: both show "login".
  SetLabel("dummy_fb", Text("login"), 1.f);
  SetLabel("dummy_gplus", Text("login"), 1.f);

  // The menu keeps its own reference to each panel besides adding it to the root, and ReleaseUI
  // gives both back before the root goes.
  m_Options = new CUIOptions();
  m_Options->SetVisible(false);
  m_Options->GetBackButton()->RegisterOnRelease(this, &HideOptions);
  m_Root->AddChild(m_Options);
  m_Credits = new CUICredits();
  m_Root->AddChild(m_Credits);
  m_Root->Invalidate(true);
}

// A button missing from the scene takes no slot. A hidden one is still connected, so it would work
// if shown later. The limit of seven slots matches the seven calls in BuildUI: an eighth button
// would be shown but do nothing until kButtonCount is raised.
void CMainMenu::ShowButton(const char* name, bool shown, void (CMainMenu::*handler)()) {
  Quorvane::CUIObject* button = m_Root->FindChild(name);
  if (!button) return;
  button->SetVisible(shown);
  if (m_CallCount >= kButtonCount) return;
  // A pointer to a member function can't travel through the void pointer of the callback, so the
  // button gets the address of this record. The array is a fixed member, so that address holds as
  // long as the menu does.
  SButtonCall* call = &m_Calls[m_CallCount++];
  *call = {this, handler};
  button->RegisterOnRelease(call, [](void* data, Quorvane::CUIObject*, int32_t, int32_t) {
    const SButtonCall* target = static_cast<SButtonCall*>(data);
    (target->m_Menu->*target->m_Handler)();
    return true;
  });
}

// Does nothing when the scene lacks the dummy, as with the bare root used when the scene fails to
// load. The sign-in errors call it again for a dummy already filled.
void CMainMenu::SetLabel(const char* dummy, const char* text, float scale) {
  Quorvane::CUILabel* label = Quorvane::InsertTextDummy(m_Root, dummy);
  if (!label) return;
  label->SetFont(g_GamePtr->GetFonts()[3]);
  label->m_Scale = scale;
  label->m_Color = {255, 255, 255, 255};
  label->m_ShrinkToFit = true;
  label->SetText(text ? text : "");
}

void CMainMenu::ReleaseUI() {
  if (m_Options) m_Options->Release();
  if (m_Credits) m_Credits->Release();
  m_Options = nullptr;
  m_Credits = nullptr;
  if (!m_Root) return;
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_Root);
  m_Root->Release();
  m_Root = nullptr;
}

// An open dialog box keeps the back key to itself. Otherwise one press does one thing: it closes
// the options, else the credits, else asks about quitting.
void CMainMenu::Update() {
  Quorvane::CTouchManager& touches = g_System.GetTouchManager();
  Quorvane::CUIDialogBox* box = g_GamePtr->GetDialogBox();
  if (touches.IsKeyReleasedThisFrame(platform::key::Back) && !(box && box->IsOpen())) {
    if (m_Options && m_Options->GetVisible())
      OnOptionsQuit();
    else if (m_Credits && m_Credits->GetVisible())
      m_Credits->SetVisible(false);
    else
      AskQuit();
    // Drops the rest of this frame's input, so the same key release isn't acted on again by code
    // that reads the touches later, including the Enter check below.
    touches.Clear();
  }
  if (!m_Root->FindChild("btn_play") && touches.IsKeyReleasedThisFrame(platform::key::Enter)) OnPlay();
  if (m_Root) m_Root->Update();
}

void CMainMenu::AskQuit() {
  Quorvane::SDialogInfo info;
  info.m_Title = Text("title_warning");
  info.m_Message = Text("question_quit_game");
  // The order matters: OnDialogQuit gets the index of the pressed button, so yes is 0 and no is 1.
  info.m_ButtonLabels = {Text("answer_yes"), Text("answer_no")};
  info.m_Callback = &OnDialogQuit;
  info.m_UserData = this;
  g_GamePtr->GetDialogBox()->Show(info);
}

// Static, because the dialog takes a plain function. It quits on index 0; with another answer the
// menu just carries on.
void CMainMenu::OnDialogQuit(void* /*menu*/, const Quorvane::SDialogInfo& /*info*/, int32_t button) {
  if (button == 0) g_System.Quit();
}

void CMainMenu::Draw() {
  if (m_Root) m_Root->Draw();
}

void CMainMenu::End(const char* /*next*/) {
  ReleaseUI();
}

void CMainMenu::OnOptions() {
  if (m_Options) m_Options->SetVisible(true);
}

// Hides the panel without destroying it, so the next OnOptions shows the same object.
void CMainMenu::OnOptionsQuit() {
  if (m_Options) m_Options->SetVisible(false);
}

void CMainMenu::OnCredits() {
  if (m_Credits) m_Credits->SetVisible(true);
}

void CMainMenu::OnMoreGames() {
  // Shown only online; the game-server's pages are not part of this build.
}

void CMainMenu::OnAchievements() {
  // The games service is not part of this build: its button stays hidden.
}

void CMainMenu::OnGoogle() {
  if (!g_GamePtr->GetConfig().m_EnableGplus) GoogleError("webview_glogin_unavailable");
}

void CMainMenu::OnFacebook() {
  // No social network in this build: the sign-in is unavailable.
  FacebookError("webview_fb_login_unavailable");
}

void CMainMenu::GoogleError(const char* textKey) {
  // Only this bit is added; the player's other flags stay as they were.
  g_GamePtr->GetPlayer()->m_Flags |= CPlayer::kFlagGamesServiceSignedOut;
  SetLabel("dummy_gplus", Text("login"), 1.f);
  Error(textKey);
}

void CMainMenu::FacebookError(const char* textKey) {
  g_GamePtr->GetPlayer()->m_Flags |= CPlayer::kFlagSocialSignedOut;
  SetLabel("dummy_fb", Text("login"), 1.f);
  Error(textKey);
}

// No callback is set, so nothing in the menu runs when the box is closed. The button text is a
// literal and isn't looked up in the text table, unlike the title and the message.
void CMainMenu::Error(const char* textKey) {
  Quorvane::SDialogInfo info;
  info.m_Title = Text("error");
  info.m_Message = Text(textKey);
  info.m_ButtonLabels = {"OK"};
  g_GamePtr->GetDialogBox()->Show(info);
}
