/*
 * Shows the friends' parks on a sideways-scrolling map and acts as the host of the
 * CSocialMapSession it owns. Start builds the UI and then starts the session, which calls back
 * into OnFriendsChanged to lay out the entries. Button releases become session requests when Idle
 * allows it, and the answers return through the host methods. Update moves everything by m_Scroll
 * before Draw paints it. Leaving only raises m_Done; End does the clearing up, and both Update and
 * Draw do nothing once m_Root is null.
 */
#include "online/ui/social_map.h"

#include <algorithm>
#include <cstdio>

#include "base/system.h"
#include "graphics/sprite_texture_manager.h"
#include "hud/bonus.h"
#include "hud/main_ui.h"
#include "map/zoo_map.h"
#include "online/social_map_session.h"
#include "online/ui/ui_gift.h"
#include "platform/input.h"
#include "platform/os_tools.h"
#include "platform/platform.h"
#include "quests/actor_dialog.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shop/item_catalog.h"
#include "shop/shop_parts.h"
#include "sim/logic_rsc.h"
#include "sim/simulator.h"
#include "ui/dialog_box.h"
#include "ui/dialog_input.h"
#include "ui/dialog_style.h"
#include "ui/screen.h"
#include "ui/ui_adapt.h"
#include "ui/ui_button.h"
#include "ui/ui_handler.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

using Quorvane::CUIDisplayParam;
using Quorvane::g_System;

namespace {

constexpr uint32_t kRootPriority = 1;
constexpr uint32_t kAdvisorPriority = 10;
constexpr uint32_t kGiftPriority = 2;

// Falls back to the key itself when no texts are loaded, so callers never get null for want of a
// game object.
const char* Text(const char* key) {
  Quorvane::CLocalisedText* texts = g_GamePtr ? g_GamePtr->GetLocalisedText() : nullptr;
  return texts ? texts->Get(key) : key;
}

void SetPicture(Quorvane::CSprite& sprite, const char* name) {
  Quorvane::SSpriteData data;
  if (Quorvane::CSpriteTextureManager* textures = g_System.GetSpriteTextureManager())
    textures->GetSpriteData(g_RscManager.GetRscPath(name).c_str(), data);
  sprite.SetData(data);
  sprite.SetAutoSize(true);
}

CUIDisplayParam Param(float x, float y, float width, float height, bool relative = true) {
  return CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, x, y, width, height, relative);
}

// The name is what OnButtonRelease tells buttons apart by. map is cast back there to CSocialMap,
// so it must be passed as a CSocialMap pointer and not as a pointer to one of its bases.
Quorvane::CUIButton* AddButton(Quorvane::CUIObject& parent, const char* name, const char* on,
                               const char* pressed, const CUIDisplayParam& place, void* map) {
  auto* button = Quorvane::AddNamedChild<Quorvane::CUIButton>(parent, name);
  button->SetTexture(Quorvane::CUIButton::STATE_ON, g_RscManager.GetRscPath(on).c_str());
  button->SetTexture(Quorvane::CUIButton::STATE_PRESSED, g_RscManager.GetRscPath(pressed).c_str());
  button->AddDisplayParam(place);
  button->RegisterOnRelease(map, &CSocialMap::OnButtonRelease);
  return button;
}

void AddLabel(Quorvane::CUIObject& parent, const char* name, const std::string& text,
              const CUIDisplayParam& place) {
  auto* label = Quorvane::AddNamedChild<Quorvane::CUILabel>(parent, name);
  if (g_GamePtr) label->SetFont(g_GamePtr->GetFonts()[2]);
  label->m_ShrinkToFit = true;
  label->m_Color = {59, 42, 30, 255};
  label->SetTextAlign(platform::HAlign::Center, platform::VAlign::Center);
  label->SetText(text.c_str());
  label->AddDisplayParam(place);
}

void ShowHud(bool shown) {
  if (CMainUI* hud = g_GamePtr ? g_GamePtr->GetHud() : nullptr) hud->Show(shown, false);
}

}  // namespace

CSocialMap::CSocialMap(CGameServer& server) : m_Server(server) {}

CSocialMap::~CSocialMap() {
  // A root still present means End has not run since the last Start; ReleaseUI sets it to null, so
  // the teardown is not repeated.
  if (m_Root) End(nullptr);
}

void CSocialMap::Start() {
  m_Done = false;
  m_Speed = 0;
  m_Scroll = m_MaxScroll = 0;
  // Goes together with the clearing of m_Decorations in End: restarting the position over a filled
  // list would scatter mountains twice over the same stretch.
  m_NextDecorationX = 350;
  if (platform::P().app) platform::P().app->SetClearColor({0.25882354f, 0.38431373f, 0.1254902f, 1.f});
  const float scale = CScreen::GetScaleRatio();
  SetPicture(m_Beach, "worldmap/bg_beach");
  m_Beach.SetScale(scale, scale);
  m_Tiles.clear();
  for (int row = 0; row < kForestRows; ++row)
    for (int column = 0; column < kForestColumns; ++column) {
      STile tile;
      SetPicture(tile.m_Sprite, "worldmap/bg_forest");
      tile.m_Sprite.SetScale(scale, scale);
      tile.m_Column = column, tile.m_Row = row;
      m_Tiles.push_back(tile);
    }
  SetPicture(m_Mountain, "worldmap/mountain");
  // Must come before the session starts, because OnFriendsChanged returns without laying anything
  // out while m_List is null.
  BuildUI();
  ShowHud(false);
  if (!m_Session)
    m_Session = std::make_unique<CSocialMapSession>(m_Server, this, &CGame::AfterLoadCallback, g_GamePtr);
  // Calls OnFriendsChanged before it returns, so m_Session has to be assigned by now; the three
  // slots appear at once and the friends when the answer comes.
  m_Session->Start();
}

// Creates three separate top-level objects: the root, the advisor and the gift panel. The map
// holds them by raw pointer until ReleaseUI. The advisor is not registered with the handler here;
// ShowAdvisor does that when there is a line to show.
void CSocialMap::BuildUI() {
  m_Root = new Quorvane::CUIObject();
  m_Root->SetName("socialmap");
  m_Root->AddDisplayParam(Param(0, 0, 1, 1, false));
  m_List = Quorvane::AddNamedChild<Quorvane::CUIObject>(*m_Root, "friendslist");
  m_List->AddDisplayParam(Param(0, 0, 1, 1));

  // The home button sits in the top right corner of the 800 x 480 reference screen.
  Quorvane::CUIButton* home = AddButton(*m_Root, "homebtn", "ui/bt_home", "ui/bt_home",
                                        Param(736.f / 800, 0, 64.f / 800, 64.f / 480), this);
  Quorvane::UIDP_ADAPT_VT_OBJ(home);

  auto* code = Quorvane::AddNamedChild<Quorvane::CUISprite>(*m_Root, "friendcode");
  code->SetTexture(g_RscManager.GetRscPath("worldmap/zoo_empty").c_str());
  code->AddDisplayParam(Param(0, 0.80625f, 0.2f, 0.19166666f));
  AddLabel(*code, "codetitle", Text("your_friend_code"),
           Param(0.09166667f, 0.22222222f, 0.80833334f, 0.19753087f));
  const std::string friendCode = g_GamePtr ? g_GamePtr->GetPlayer()->m_FriendCode.GetData() : "";
  AddLabel(*code, "codevalue", friendCode, Param(0.09166667f, 0.45679012f, 0.80833334f, 0.19753087f));
  AddButton(*code, "sharebtn", "worldmap/bt_share_on", "worldmap/bt_share_p",
            Param(0.8333333f, 0.49382716f, 0.33333334f, 0.5432099f), this);

  m_Advisor = new CUIActorDialog();
  if (g_GamePtr) m_Advisor->SetFont(g_GamePtr->GetFonts()[3]);
  const float h = 0.35416666f * (CScreen::s_ScreenAR == 1 ? 0.75f : 1.f);  // lower on 4:3 screens
  m_Advisor->ResetDisplayParam();
  // Starting at 1 - h keeps the foot of the dialog on the bottom edge: a height of 0.354 starts at
  // 0.646, the 4:3 height of 0.266 at 0.734.
  m_Advisor->AddDisplayParam(Param(0.0625f, 1 - h, 0.875f, h, false));
  m_Advisor->SetEndCallback(
      this, [](void* map, CUIActorDialog*, int) { static_cast<CSocialMap*>(map)->EndAfterAdvisor(); });
  m_Advisor->SetVisible(false);

  m_Gift = new CUIGift();
  // SendCash's result is not needed here: it checks the amount against the cash of that moment and
  // sends nothing when it refuses.
  m_Gift->SetSendCallback(this, [](void* map, const std::string& recipient, uint32_t amount) {
    auto* self = static_cast<CSocialMap*>(map);
    if (self->m_Session) self->m_Session->SendCash(recipient, amount);
  });

  Quorvane::CUIHandler::Get()->RegisterUI(m_Root, kRootPriority);
  Quorvane::CUIHandler::Get()->RegisterUI(m_Gift, kGiftPriority);
  m_Root->Invalidate(true);
}

void CSocialMap::End(const char* /*next*/) {
  // The session itself stays: a visit ends the map from inside the session's own answer.
  if (m_Session) m_Session->End();
  // Update no longer reaches UpdateLoading once the root is gone, so an indicator still showing
  // has to be hidden here.
  if (m_Loading) COSTools::GetInstance()->HideIndeterminateLoading();
  m_Loading = false;
  ReleaseUI();
  m_Tiles.clear();
  m_Decorations.clear();
  // The player's own park reads its objects in its own format again.
  if (g_GamePtr) CGame::AfterLoadCallback(g_GamePtr, g_GamePtr->GetSave());
}

// Takes each object out of the handler before releasing it, so the handler is not left with a
// pointer to it. The handler itself may already be gone, which is why Peek is tested for null.
void CSocialMap::ReleaseUI() {
  Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek();
  if (m_Advisor) {
    if (handler && m_AdvisorRegistered) handler->RemoveUI(m_Advisor);
    // The call-back carries this map's address, so it is cut before the map lets go of the dialog.
    m_Advisor->SetEndCallback(nullptr, nullptr);
    m_Advisor->Release();
  }
  m_Advisor = nullptr;
  m_AdvisorRegistered = false;
  if (m_Gift) {
    if (handler) handler->RemoveUI(m_Gift);
    m_Gift->Release();
  }
  m_Gift = nullptr;
  // Runs while m_List is still alive, since the entry nodes are its children and are removed
  // through it.
  ClearEntryNodes();
  if (m_Root) {
    if (handler) handler->RemoveUI(m_Root);
    m_Root->Release();
  }
  // The list is a child of the root and is not released on its own; both pointers are dropped
  // together.
  m_Root = m_List = nullptr;
}

void CSocialMap::ClearEntryNodes() {
  for (SEntry& entry : m_Entries)
    if (m_List && entry.m_Node) m_List->RemoveChild(entry.m_Node);
  // The nodes have just been removed from the list, so the entries pointing at them must not
  // outlive this call.
  m_Entries.clear();
}

// Rebuilds every entry instead of looking for differences. It runs once when the session resets
// its list and again when the friends have arrived, and each rebuild draws the park pictures anew.
void CSocialMap::OnFriendsChanged() {
  if (!m_List || !m_Session) return;
  ClearEntryNodes();
  for (const SFriendEntry& f : m_Session->GetFriends()) AddEntryNode(f.id, f.name, f.score);
  UpdateMaxScroll();
  m_Root->Invalidate(true);
}

// The id decides the kind of entry: the three reserved slot ids get their own buttons and texts,
// any other id is a friend with visit and gift buttons. The buttons are direct children of the
// entry's node, which EntryOf relies on to find the entry again.
void CSocialMap::AddEntryNode(const std::string& id, const std::string& name, int32_t score) {
  SEntry entry;
  entry.m_Id = id;
  auto* node = Quorvane::AddNamedChild<Quorvane::CUISprite>(*m_List, id.c_str());
  CUIDisplayParam place = Param(0, 0, 0.15f, 0.16875f);
  Quorvane::UIDP_ADAPT_HC(place);
  node->AddDisplayParam(place);
  entry.m_Node = node;
  const CUIDisplayParam firstButton = Param(0.8333333f, 0.49382716f, 0.4f, 0.5925926f);
  const CUIDisplayParam title = Param(0.09166667f, 0.22222222f, 0.80833334f, 0.19753087f);
  const CUIDisplayParam scoreLine = Param(0.23333333f, 0.45679012f, 0.65f, 0.19753087f);
  if (id == CSocialMapSession::kAddFriendSlot) {
    node->SetTexture(g_RscManager.GetRscPath("worldmap/zoo_empty").c_str());
    AddButton(*node, "add_btn", "worldmap/bt_add", "worldmap/bt_add_p", firstButton, this);
    AddLabel(*node, "name", Text("add_friend"), title);
  } else if (id == CSocialMapSession::kRandomSlot) {
    node->SetTexture(g_RscManager.GetRscPath("worldmap/zoo_empty").c_str());
    AddButton(*node, "random_btn", "worldmap/bt_random", "worldmap/bt_random_p", firstButton, this);
    AddLabel(*node, "name", Text("visit_random"), title);
  } else if (id == CSocialMapSession::kUserSlot) {
    node->SetTexture(g_RscManager.GetRscPath("worldmap/zoo_info").c_str());
    AddLabel(*node, "name", g_GamePtr ? g_GamePtr->GetPlayer()->m_Nickname.GetData() : "", title);
    AddLabel(*node, "score", std::to_string(OwnParkScore()), scoreLine);
  } else {
    node->SetTexture(g_RscManager.GetRscPath("worldmap/zoo_info").c_str());
    AddButton(*node, "visit_btn", "worldmap/bt_visit", "worldmap/bt_visit_p", firstButton, this);
    AddButton(*node, "gift_btn", "worldmap/bt_gift_on", "worldmap/bt_gift_p",
              Param(0.8333333f, -0.18518518f, 0.4f, 0.5925926f), this);
    AddLabel(*node, "name", name, title);
    AddLabel(*node, "score", std::to_string(score), scoreLine);
  }
  // One of the six park pictures, drawn uniformly.
  uint32_t draw = Random();
  while (draw > 0xFFFFFFFBu) draw = Random();
  char picture[32];
  // Six blocks of 715827882 cover the draws from 0 to 4294967291; the four values above would give
  // a seventh picture and were drawn again. A draw of 2000000000 divides to 2 and picks zoo03.
  std::snprintf(picture, sizeof picture, "worldmap/zoo%02u", draw / 715827882u + 1);
  SetPicture(entry.m_Picture, picture);
  m_Entries.push_back(std::move(entry));
}

void CSocialMap::UpdateMaxScroll() {
  const int32_t width = g_System.GetScreenWidth();
  m_MaxScroll = m_Session ? m_Session->GetMaxScroll(width) : width / 2;
  // Mountains are scattered along the new stretch of the map; those already placed stay.
  for (; m_NextDecorationX < m_MaxScroll; m_NextDecorationX += 280) {
    uint32_t draw = Random();
    while (draw == 0xFFFFFFFFu) draw = Random();
    // Five blocks of 858993459 cover every draw but 0xFFFFFFFF, which is drawn again. Only picks 0
    // and 1 place a mountain, so about two positions in five get one. With a widest scroll of 1200
    // the positions tried are 350, 630, 910 and 1190, and the next call goes on from 1470.
    const uint32_t pick = draw / 858993459u;
    if (pick == 0) m_Decorations.emplace_back(m_NextDecorationX, 340.f);
    if (pick == 1) m_Decorations.emplace_back(m_NextDecorationX, 190.f);
  }
}

// m_RandomState must start non-zero: zero would stay zero and give the same picture each time,
// while no other value ever turns into zero.
uint32_t CSocialMap::Random() {
  // xorshift32: the map's pictures only need to look scattered.
  m_RandomState ^= m_RandomState << 13;
  m_RandomState ^= m_RandomState >> 17;
  m_RandomState ^= m_RandomState << 5;
  return m_RandomState;
}

int32_t CSocialMap::OwnParkScore() const {
  CZooMap* park = g_GamePtr ? g_GamePtr->GetZooMap() : nullptr;
  if (!park) return 0;
  const CSimulator& sim = park->GetParkSimulator();
  // Widening the first term makes the whole sum 64-bit, so large popularities cannot overflow
  // before the clamp brings the result back to 0 to INT32_MAX.
  const int64_t sum = int64_t(sim.GetBasePopularity()) + sim.GetAnimalPopularity() +
                      sim.GetDecorationPopularity() + sim.GetMoodPopularity();
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

// The scroll is settled and clamped first, because the tiles, the entries and the beach are all
// placed from m_Scroll in the same frame.
void CSocialMap::Update() {
  if (!m_Root) return;
  UpdateLoading();
  UpdateScroll();
  UpdateTiling();
  UpdateFriends();
  m_Beach.SetPosition(static_cast<float>(-m_Scroll), 0);
  m_Root->Update();
  if (m_Gift) m_Gift->Update();
  Quorvane::CTouchManager& touches = g_System.GetTouchManager();
  if (touches.IsKeyPressedThisFrame(platform::key::Back) && m_Gift && m_Gift->GetVisible()) {
    // The back key closes the gift panel first.
    m_Gift->Hide();
    touches.Clear();
  } else if (touches.IsKeyPressedThisFrame(platform::key::Back)) {
    // Unlike the home button, the back key leaves even while a request is running; its answer is
    // dropped once End has ended the session's run.
    m_Done = true;
    ShowHud(true);
    touches.Clear();
  }
  if (m_Advisor) m_Advisor->Update();
}

void CSocialMap::UpdateLoading() {
  const bool busy = m_Session && m_Session->GetBusy() == CSocialMapSession::BUSY_REQUEST;
  // Acts only when the session's state has changed, so the indicator is shown once and hidden once
  // per wait and not on every frame.
  if (busy == m_Loading) return;
  m_Loading = busy;
  if (busy) {
    COSTools::GetInstance()->DisplayIndeterminateLoading(Text("loading"));
  } else {
    COSTools::GetInstance()->HideIndeterminateLoading();
    g_System.ClearDeltaTime();
  }
}

void CSocialMap::UpdateScroll() {
  Quorvane::CTouchManager& touches = g_System.GetTouchManager();
  const Quorvane::CTouchManager::STouch* now = touches.GetTouch(0);
  const Quorvane::CTouchManager::STouch* before = touches.GetLastTouch(0);
  const bool handled = Quorvane::CUIHandler::Get()->IsHandled();
  const float width = g_System.GetScreenWidthF();
  // Both samples must be down: on the first frame of a touch there is no earlier position to
  // measure from. Touches the UI has handled do not drag the map.
  if (!handled && now && before && now->down && before->down) {
    // Positive when the finger moves left, which raises the scroll and carries the map left with
    // the finger.
    const int32_t dx = before->x - now->x;
    if (dx != 0) {
      m_Scroll += dx;
      const double elapsed = now->time - before->time;
      // The glide gets a quarter of the finger's speed: 20 pixels in 0.02 seconds is 1000 pixels
      // per second and gives 250. Two samples with practically the same time give 0 instead of a
      // division by zero.
      m_Speed = elapsed > 1e-8 ? static_cast<float>(dx * 0.25 / elapsed) : 0.f;
      // Limited to one screen width per second, and the glide loses that much each second, so it
      // lasts a second at most.
      m_Speed = std::clamp(m_Speed, -width, width);
    }
  } else {
    // The map glides on after the finger lifts, slowing by a screen width per second.
    const float dt = g_System.GetFrameStep();
    m_Scroll += static_cast<int32_t>(m_Speed * dt);
    // Stopping at 0 keeps the slowing from pushing the map back the other way.
    if (m_Speed > 0) m_Speed = std::max(0.f, m_Speed - dt * width);
    if (m_Speed < 0) m_Speed = std::min(0.f, m_Speed + dt * width);
  }
  if (m_Scroll <= 0 || m_Scroll >= m_MaxScroll) m_Speed = 0;
  // The inner max keeps the upper bound from falling below the lower one, for which std::clamp is
  // undefined.
  m_Scroll = std::clamp(m_Scroll, 0, std::max(0, m_MaxScroll));
}

void CSocialMap::UpdateTiling() {
  if (m_Tiles.empty()) return;
  const float scale = CScreen::GetScaleRatio();
  // One size serves for all tiles, since they share one picture and one scale.
  const platform::Size size = m_Tiles.front().m_Sprite.GetSize();
  const float tileWidth = size.w, tileHeight = size.h;  // scaled already
  // The first column in view: a scroll of 600 over tiles 256 wide gives 2. The test on the width
  // avoids dividing by zero when the picture has no size.
  const int32_t start = tileWidth > 1 ? static_cast<int32_t>(m_Scroll / tileWidth) : 0;
  for (STile& tile : m_Tiles) {
    // A column that has left on one side is reused on the other, so a fixed set of tiles covers a
    // map of any length.
    if (tile.m_Column < start) tile.m_Column += kForestColumns;
    if (tile.m_Column >= start + kForestColumns) tile.m_Column -= kForestColumns;
    // Placing tiles one pixel closer than their size makes neighbours overlap, so no seam shows
    // between them.
    tile.m_Sprite.SetPosition(tile.m_Column * (tileWidth - 1) - m_Scroll, tile.m_Row * (tileHeight - 1));
    tile.m_Sprite.SetScale(scale, scale);
  }
}

void CSocialMap::UpdateFriends() {
  const float r = CScreen::GetResizeRatio();
  const float scale = CScreen::GetScaleRatio();
  for (size_t k = 0; k < m_Entries.size(); ++k) {
    SEntry& entry = m_Entries[k];
    // Entries stand 140 reference pixels apart and alternate between two heights. With a resize
    // ratio of 1 and a scroll of 100, the first is at -20, 30, the second at 120, 215 and the
    // third at 260, 30.
    const float x = 80 * r + 140 * r * k - m_Scroll;
    const float y = (k % 2 ? 215 : 30) * r;
    entry.m_Picture.SetPosition(x, y);
    entry.m_Picture.SetScale(scale, scale);
    entry.m_Node->Move(static_cast<int32_t>(x) + static_cast<int32_t>(100 * r), static_cast<int32_t>(y));
  }
}

void CSocialMap::Draw() {
  if (!m_Root) return;
  const float width = g_System.GetScreenWidthF();
  // Later drawing covers earlier: forest, beach, park pictures, mountains, then the interface with
  // the gift panel and the advisor on top.
  for (STile& tile : m_Tiles) tile.m_Sprite.Draw();
  m_Beach.Draw();
  for (SEntry& entry : m_Entries) {
    const float x = entry.m_Picture.GetPosition().x;
    if (x + entry.m_Picture.GetSize().w >= 0 && x < width) entry.m_Picture.Draw();
  }
  const float r = CScreen::GetResizeRatio();
  const float mountainWidth = m_Mountain.GetSize().w;
  for (const auto& [x, y] : m_Decorations) {
    if (x + mountainWidth < m_Scroll || x > m_Scroll + width) continue;
    // One sprite serves every mountain; it is moved to each place in turn and drawn there.
    m_Mountain.SetPosition(x * r - m_Scroll, y * r);
    m_Mountain.SetScale(CScreen::GetScaleRatio(), CScreen::GetScaleRatio());
    m_Mountain.Draw();
  }
  m_Root->Draw();
  if (m_Gift && m_Gift->GetVisible()) m_Gift->Draw();
  if (m_Advisor) m_Advisor->Draw();
}

// Null for an unknown id. The node lasts only until the entries are next rebuilt, so it should not
// be kept.
Quorvane::CUIObject* CSocialMap::FindEntryNode(const std::string& id) const {
  for (const SEntry& entry : m_Entries)
    if (entry.m_Id == id) return entry.m_Node;
  return nullptr;
}

// Null for buttons that stand outside the entries, such as the home and share buttons.
const CSocialMap::SEntry* CSocialMap::EntryOf(const Quorvane::CUIObject* button) const {
  for (const SEntry& entry : m_Entries)
    if (button && button->GetParent() == entry.m_Node) return &entry;
  return nullptr;
}

// The single release handler of all the map's buttons, told apart by node name. Visit and gift
// buttons have the same names in every friend's entry, so they also need the entry to know whose
// park is meant.
bool CSocialMap::OnButtonRelease(void* data, Quorvane::CUIObject* node, int32_t, int32_t) {
  auto* map = static_cast<CSocialMap*>(data);
  const std::string name = node->GetName().GetData();
  const SEntry* entry = map->EntryOf(node);
  if (name == "homebtn") map->OnHome();
  if (name == "add_btn") map->OnAddFriend();
  if (name == "random_btn") map->OnVisitRandom();
  if (name == "visit_btn" && entry) map->OnVisitFriend(entry->m_Id);
  if (name == "gift_btn" && entry) map->OnGift(entry->m_Id);
  if (name == "sharebtn") map->OnShare();
  return true;
}

// False while a request runs and also once the session is offline. With orAdvisor set, a visible
// advisor line blocks the action too; OnHome passes false, so the player can leave while one is
// showing.
bool CSocialMap::Idle(bool orAdvisor) const {
  if (!m_Session || m_Session->GetBusy() != CSocialMapSession::BUSY_IDLE) return false;
  return !(orAdvisor && m_Advisor && m_Advisor->GetVisible());
}

void CSocialMap::OnHome() {
  if (!Idle(false)) return;
  m_Done = true;
  ShowHud(true);
}

void CSocialMap::OnAddFriend() {
  Quorvane::CUIDialogInput* input = g_GamePtr ? g_GamePtr->GetDialogInput() : nullptr;
  if (!Idle(true) || !input) return;
  Quorvane::SInputInfo info;
  info.m_Title = Text("social_enter_friend_code_message");
  info.m_MinLength = 1;
  info.m_MaxLength = 32;
  info.m_Callback = &OnFriendCode;
  info.m_UserData = this;
  input->Show(info);
}

bool CSocialMap::OnFriendCode(void* data, const char* text) {
  auto* map = static_cast<CSocialMap*>(data);
  // The dialog may be confirmed long after it was opened; the session then ignores the code if it
  // is busy or has ended.
  if (map->m_Session && text && *text) map->m_Session->AddFriendByCode(text);
  return true;
}

void CSocialMap::OnVisitRandom() {
  // Idle is false without a session, so m_Session needs no test of its own after it.
  if (Idle(true)) m_Session->VisitRandom();
}

void CSocialMap::OnVisitFriend(const std::string& id) {
  if (Idle(true)) m_Session->VisitFriend(id);
}

void CSocialMap::OnGift(const std::string& id) {
  if (!Idle(true) || !m_Gift) return;
  std::string name;
  if (m_Session)
    for (const SFriendEntry& f : m_Session->GetFriends())
      if (f.id == id) name = f.name;
  Quorvane::CLocalisedText* texts = g_GamePtr ? g_GamePtr->GetLocalisedText() : nullptr;
  // Fills one tag, copies the finished text and clears the tag again, so the value does not linger
  // for other texts using the same tag. Without loaded texts the key is returned.
  const auto tagged = [texts](const char* key, const char* tag, const std::string& value) {
    if (!texts) return std::string(key);
    texts->SetTag(tag, value.c_str());
    std::string text = texts->GetTagged(key).GetData();
    texts->ClearTag(tag);
    return text;
  };
  m_Gift->SetRecipient(tagged("notification_mail_to", "recipient", name).c_str(), id);
  m_Gift->SetObject(
      tagged("notification_mail_object", "object", Text("notification_mail_object_gift")).c_str());
  // This is the cash at the moment the panel opens; it may change before the gift is sent, which
  // is why SendCash asks for it again.
  m_Gift->Show(GetCash());
}

std::string CSocialMap::StoreRedirectLink() const {
  const std::string appId = g_GamePtr ? g_GamePtr->GetConfig().m_GameAppId : "";
  // The path is appended without a separator, so m_WebHost has to end with a slash.
  return m_WebHost + "index/store-redirect/id/" + appId;
}

void CSocialMap::OnShare() {
  if (!Idle(true)) return;
  Quorvane::CLocalisedText* texts = g_GamePtr ? g_GamePtr->GetLocalisedText() : nullptr;
  if (!texts) return;
  // Texts exist only when the game object does, so g_GamePtr can be used directly here. Both tags
  // stay set until both messages have been read.
  texts->SetTag("code", g_GamePtr->GetPlayer()->m_FriendCode.GetData());
  texts->SetTag("name", texts->Get("game_title"));
  const std::string invite = texts->GetTagged("fb_invite_friends_message").GetData();
  const std::string code = texts->GetTagged("facebook_friend_code").GetData();
  texts->ClearTag("code");
  texts->ClearTag("name");
  COSTools::GetInstance()->Share("", invite, code + "\n" + StoreRedirectLink());
}

void CSocialMap::ShowAdvisor(int actor, const std::string& textId) {
  if (!m_Advisor) return;
  // A new line may arrive while an earlier one is still showing; the flag keeps the dialog from
  // being registered twice.
  if (!m_AdvisorRegistered) Quorvane::CUIHandler::Get()->RegisterUI(m_Advisor, kAdvisorPriority);
  m_AdvisorRegistered = true;
  m_Advisor->Show(actor, Text(textId.c_str()));
}

void CSocialMap::EndAfterAdvisor() {
  if (m_AdvisorRegistered) {
    if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) handler->RemoveUI(m_Advisor);
  }
  m_AdvisorRegistered = false;
  // After an offline error the map closes only now, so the player has seen the message first.
  // After any other line the map stays open.
  if (m_Session && m_Session->GetBusy() == CSocialMapSession::BUSY_OFFLINE) {
    m_Done = true;
    ShowHud(true);
  }
}

bool CSocialMap::UnlockFriendItems() {
  CShopParts* shop = g_GamePtr ? g_GamePtr->GetShop() : nullptr;
  if (!shop) return false;
  CItemCatalog& catalog = shop->GetCatalog();
  // The uids first: storing an item may add records to the catalogue being walked.
  std::vector<std::string> unlocked;
  for (const auto& [id, record] : catalog.GetRecords()) {
    // Passes over records without logic, with another kind of lock, or already available, so items
    // the player has are not stored again.
    if (!record->m_Logic || record->m_Logic->GetLockType() != LOCK_FRIEND || record->IsAvailable()) continue;
    record->m_Flags |= CItemCatalog::FLAG_AVAILABLE;
    unlocked.emplace_back(record->m_Logic->GetUID());
  }
  for (const std::string& uid : unlocked) catalog.Store(uid.c_str(), nullptr);
  // The session shows the reward line and the bonus only on true, so nothing is announced when no
  // item was still locked.
  return !unlocked.empty();
}

void CSocialMap::ShowBonus(int kind) {
  if (CMainUI* hud = g_GamePtr ? g_GamePtr->GetHud() : nullptr; hud && hud->GetBonus())
    hud->GetBonus()->ShowBonus(kind, 0);
}

bool CSocialMap::VisitPark(Quorvane::CSave& save, const std::string& ownerId, bool isFriend) {
  // On false the session shows its error line and the map stays open.
  return m_Visits.VisitPark(save, ownerId, isFriend);
}

int64_t CSocialMap::GetCash() {
  CZooMap* park = g_GamePtr ? g_GamePtr->GetZooMap() : nullptr;
  // Without a park the cash is 0, and SendCash then refuses every gift.
  return park ? park->GetParkSimulator().GetCash() : 0;
}

void CSocialMap::AddExpense(int32_t amount) {
  if (CZooMap* park = g_GamePtr ? g_GamePtr->GetZooMap() : nullptr)
    park->GetParkSimulator().AddExpenses(amount, true);
}
