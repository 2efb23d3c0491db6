#include "shell/script_probe.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/system.h"
#include "hud/main_ui.h"
#include "hud/side_notif.h"
#include "map/grid.h"
#include "map/zoo_map.h"
#include "objects/gp_locked_zone.h"
#include "objects/gp_object.h"
#include "online/notification_manager.h"
#include "online/online_services.h"
#include "online/social_map_session.h"
#include "online/ui/social_map.h"
#include "platform/platform.h"
#include "quests/actor_dialog.h"
#include "quests/quest_manager.h"
#include "quests/quest_rsc.h"
#include "resources/rsc_manager.h"
#include "shell/game.h"
#include "shell/game_state_controller.h"
#include "shop/daily_reward.h"
#include "sim/simulator.h"
#include "ui/ui_handler.h"
#include "ui/ui_object.h"

using Quorvane::CUIObject;
using Answer = platform::IScriptProbe::Answer;

namespace {

Answer YesIf(bool yes) {
  return yes ? Answer::Yes : Answer::No;
}

platform::IScriptProbe::Box BoxOf(const CUIObject& node) {
  return {float(node.GetX()), float(node.GetY()), float(node.GetWidth()), float(node.GetHeight())};
}

bool Overlap(const platform::IScriptProbe::Box& a, const platform::IScriptProbe::Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every node below (and with) the root whose name is the name, in tree order.
void Named(CUIObject* root, const std::string& name, std::vector<CUIObject*>& out) {
  if (!root) return;
  if (name == root->GetName().GetData()) out.push_back(root);
  for (CUIObject* child : root->GetChildren()) Named(child, name, out);
}

CSimulator* Park() {
  CZooMap* map = g_GamePtr ? g_GamePtr->GetZooMap() : nullptr;
  return map && map->GetMode() != CZooMap::MODE_NO_PARK ? &map->GetParkSimulator() : nullptr;
}

CMainUI* Hud() {
  return g_GamePtr ? g_GamePtr->GetHud() : nullptr;
}

}  // namespace

Answer CGameScriptProbe::Holds(const std::string& event, const std::string& argument, bool first) {
  CMainUI* hud = Hud();
  CUIActorDialog* dialog = hud ? hud->GetActorDialog() : nullptr;
  NoteQuests();
  if (event == "state") {
    CGameStateController* states = CGameStateController::Peek();
    if (!states || !states->FindState(argument.c_str())) return Answer::Unknown;
    return YesIf(states->IsCurrentState(argument.c_str()));
  }
  if (event == "quest" || event == "done") return Quest(argument, event == "done");
  if (event == "dialog") return YesIf(dialog && dialog->IsReadyForTaps());
  if (event == "nodialog") return YesIf(!(hud && hud->IsActorDialogOpened()));
  if (event == "page") {
    char* end = nullptr;
    const long page = std::strtol(argument.c_str(), &end, 10);
    if (argument.empty() || *end) return Answer::Unknown;
    return YesIf(hud && long(hud->GetCurrentPage()) == page);
  }
  if (event == "day") {
    CSimulator* park = Park();
    if (first) m_DayAtStart = park ? park->GetDay() : 0;
    return YesIf(park && park->GetDay() > m_DayAtStart);
  }
  if (event == "uncovered") return DialogUncovered();
  if (event == "prompt") {
    // The quest was done within half a minute of game time after its instruction.
    if (!g_RscManager.GetRsc(CQuestRsc::kFolder, argument.c_str(), CQuestRsc::kClassName))
      return Answer::Unknown;
    const auto started = m_StartedAt.find(argument), finished = m_DoneAt.find(argument);
    return YesIf(started != m_StartedAt.end() && finished != m_DoneAt.end() &&
                 finished->second - started->second <= kPromptSeconds);
  }
  if (event == "selected") {
    // "selected pen": a pen is; "selected none": nothing is.
    CZooMap* map = g_GamePtr ? g_GamePtr->GetZooMap() : nullptr;
    const CGpObject* object = map ? map->GetSelectedObject() : nullptr;
    if (argument == "none") return YesIf(!object);
    if (argument == "pen") return YesIf(object && object->GetType() == CGpObject::GP_ENCLOSURE);
    if (argument == "zone") return YesIf(object && object->GetType() == CGpObject::GP_LOCKED_ZONE);
    return Answer::Unknown;
  }
  if (event == "forsale") return ZoneForSale(argument);
  if (event == "gift") return YesIf(CDailyReward::Get()->IsWindowVisible());
  // The advisor's words or the day's gift, whichever asks for a tap first: which one comes first
  // on entering a park depends on how soon the gift window's picture is ready.
  if (event == "popup")
    return YesIf((dialog && dialog->IsReadyForTaps()) || CDailyReward::Get()->IsWindowVisible());
  if (event == "social") {
    // The social map shows with the server's answers in, and no advisor over its buttons.
    CSocialMap* map = g_GamePtr ? g_GamePtr->GetSocialMap() : nullptr;
    CGameStateController* states = CGameStateController::Peek();
    const bool shown = map && states && states->IsCurrentState(CSocialMap::kStateName);
    const CSocialMapSession* session = shown ? map->GetSession() : nullptr;
    return YesIf(session && session->GetBusy() == CSocialMapSession::BUSY_IDLE &&
                 !(map->GetAdvisor() && map->GetAdvisor()->GetVisible()));
  }
  if (event == "mail") {
    // A mail waits on the bell's list, and the list is closed (not about to open or close by
    // itself), so that a tap on the bell opens it.
    CUISideNotif* notes = hud ? hud->GetSideNotif() : nullptr;
    return YesIf(notes && notes->Count(NOTIF_MAIL) > 0 && !notes->IsShown() && notes->GetAutoClose() <= 0);
  }
  if (event == "acked") {
    // Every mail opened so far is acknowledged by the server.
    COnlineServices* online = g_GamePtr ? g_GamePtr->GetOnline() : nullptr;
    return YesIf(online && online->GetNotifications().GetUnacknowledged().empty() &&
                 online->GetNotifications().GetState() != CNotificationManager::STATE_ACKNOWLEDGING);
  }
  return Answer::Unknown;
}

// "forsale X/Y": the locked zone over that tile can be bought now.
Answer CGameScriptProbe::ZoneForSale(const std::string& tile) {
  char* end = nullptr;
  const long x = std::strtol(tile.c_str(), &end, 10);
  if (end == tile.c_str() || *end != '/') return Answer::Unknown;
  const char* yText = end + 1;
  const long y = std::strtol(yText, &end, 10);
  if (end == yText || *end) return Answer::Unknown;
  CZooMap* map = Park() ? g_GamePtr->GetZooMap() : nullptr;
  if (!map) return Answer::No;
  for (CGpObject* object : map->GetObjects()) {
    if (object->GetType() != CGpObject::GP_LOCKED_ZONE) continue;
    auto* zone = static_cast<CGpLockedZone*>(object);
    uint32_t minX, minY, maxX, maxY;
    zone->GetBounds(minX, minY, maxX, maxY);
    if (zone->IsLocked() && x >= long(minX) && x <= long(maxX) && y >= long(minY) && y <= long(maxY))
      return YesIf(map->CanUnlockZone(zone));
  }
  return Answer::No;
}

// Every ask notes the quests on the list, so that one rewarded (and gone) later counts as done, and
// the game time each one started (its instruction given) and was done.
void CGameScriptProbe::NoteQuests() {
  CQuestManager* quests = g_GamePtr ? g_GamePtr->GetQuests() : nullptr;
  if (!quests) return;
  const double now = Quorvane::g_System.GetGameTime();
  std::set<std::string> listed;
  for (const auto& quest : quests->GetQuests()) {
    if (!quest->m_Rsc || !quest->m_Rsc->GetName()) continue;
    const std::string uid = quest->m_Rsc->GetName();
    listed.insert(uid);
    m_SeenQuests.insert(uid);
    if (quest->m_State == CQuestManager::QUEST_STARTED) m_StartedAt.emplace(uid, now);
    if (quest->m_State >= CQuestManager::QUEST_FINISHED) m_DoneAt.emplace(uid, now);
  }
  for (const std::string& uid : m_SeenQuests)
    if (!listed.count(uid)) m_DoneAt.emplace(uid, now);
}

Answer CGameScriptProbe::Quest(const std::string& uid, bool done) {
  if (!g_RscManager.GetRsc(CQuestRsc::kFolder, uid.c_str(), CQuestRsc::kClassName)) return Answer::Unknown;
  CQuestManager* quests = g_GamePtr ? g_GamePtr->GetQuests() : nullptr;
  const CQuestManager::SQuestData* quest = quests ? quests->FindQuestFromUID(uid.c_str()) : nullptr;
  // Started: its instruction is given. Done: rewarded, or gone from the list after it was seen.
  if (!done) return YesIf(quest && quest->m_State == CQuestManager::QUEST_STARTED);
  if (quest) return YesIf(quest->m_State >= CQuestManager::QUEST_FINISHED);
  return YesIf(m_SeenQuests.count(uid) > 0);
}

// Neither the park's focus (the object selected or just built) nor a tutorial arrow on screen, nor
// the button it points at, lies under the advisor's dialog.
Answer CGameScriptProbe::DialogUncovered() {
  CMainUI* hud = Hud();
  CUIActorDialog* dialog = hud ? hud->GetActorDialog() : nullptr;
  if (!dialog || !dialog->IsVisible()) return Answer::Yes;
  const Box covered = BoxOf(*dialog);
  Quorvane::Vec2f focus;
  if (hud->GetParkFocus(focus) && Overlap(covered, {focus.x - 1, focus.y - 1, 2, 2})) return Answer::No;
  std::vector<CUIObject*> arrows;
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek())
    for (CUIObject* root : handler->GetRoots()) Named(root, "arrow", arrows);
  for (CUIObject* arrow : arrows) {
    if (!arrow->IsVisible()) continue;
    if (Overlap(covered, BoxOf(*arrow))) return Answer::No;
    if (arrow->GetParent() && Overlap(covered, BoxOf(*arrow->GetParent()))) return Answer::No;
  }
  return Answer::Yes;
}

// "tile/X/Y": the park's tile, as a small box around the point a tap picks it by; No while that
// point is off screen (the script pans the park first).
Answer CGameScriptProbe::Tile(const std::vector<std::string>& names, Box& box) {
  CZooMap* map = g_GamePtr ? g_GamePtr->GetZooMap() : nullptr;
  if (names.size() != 3 || !map || map->GetMode() == CZooMap::MODE_NO_PARK) return Answer::Unknown;
  char* endX = nullptr;
  char* endY = nullptr;
  const long x = std::strtol(names[1].c_str(), &endX, 10), y = std::strtol(names[2].c_str(), &endY, 10);
  if (*endX || *endY || names[1].empty() || names[2].empty()) return Answer::Unknown;
  CGridElement* tile = map->GetGrid().GetElementAt(int(x), int(y));
  if (!tile) return Answer::Unknown;
  const CIsoMap::Vec2f corner = map->ToScreen(map->MapToScreen(*tile));
  const CIsoMap::Vec2f size = map->GetTileSize();
  const float zoom = map->GetZoom();
  const CIsoMap::Vec2f middle{corner.x + size.x * zoom / 2, corner.y + size.y * zoom * 0.6f};
  const platform::Size window = platform::P().app ? platform::P().app->WindowSize() : platform::Size{};
  box = {middle.x - 2, middle.y - 2, 4, 4};
  const bool shown = middle.x >= 0 && middle.y >= 0 && middle.x < window.w && middle.y < window.h &&
                     map->ScreenToMap(middle) == tile;
  return YesIf(shown);
}

Answer CGameScriptProbe::FindNode(const std::string& path, Box& box) {
  std::vector<std::string> names;
  for (size_t at = 0; at <= path.size();) {
    const size_t slash = std::min(path.find('/', at), path.size());
    names.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  if (names[0] == "tile") return Tile(names, box);
  std::vector<CUIObject*> found;
  if (Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Peek()) {
    for (CUIObject* root : handler->GetRoots()) {
      std::vector<CUIObject*> level;
      // "hud" is the park's HUD, whatever its node is called.
      if (names[0] == "hud")
        level = root == Hud() ? std::vector<CUIObject*>{root} : std::vector<CUIObject*>{};
      else
        Named(root, names[0], level);
      for (size_t i = 1; i < names.size() && !level.empty(); ++i) {
        std::vector<CUIObject*> below;
        for (CUIObject* node : level)
          for (CUIObject* child : node->GetChildren()) Named(child, names[i], below);
        level = below;
      }
      found.insert(found.end(), level.begin(), level.end());
    }
  }
  if (found.empty()) return Answer::Unknown;
  for (CUIObject* node : found)
    if (node->IsVisible() && node->GetWidth() > 0 && node->GetHeight() > 0) {
      box = BoxOf(*node);
      return Answer::Yes;
    }
  return Answer::No;
}
