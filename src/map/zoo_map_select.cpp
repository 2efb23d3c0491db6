// What a tap on the park selects, the object menu it opens and that menu's actions, and the
// placement menu's buttons.
#include <string>

#include "base/system.h"
#include "map/drawables/map_road.h"
#include "map/map_drawable.h"
#include "map/zoo_map.h"
#include "objects/gp_decoration.h"
#include "objects/gp_employee.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_locked_zone.h"
#include "objects/gp_road.h"
#include "sim/building_logic_rsc.h"
#include "ui/ui_handler.h"

namespace {

// Sell for cash with the value shown when the object has a cash price, else store it.
uint32_t SaleFlags(const CGpObject& object) {
  // An object without logic counts as unpriced, so it is stored and never sold for cash.
  const bool priced = object.GetLogic() && object.GetLogic()->GetPriceWeak() != 0;
  return priced ? CZooMap::MENU_SELL | CZooMap::MENU_VALUE : CZooMap::MENU_STORE;
}

bool IsEntrance(const CGpObject& object) {
  const auto* logic = dynamic_cast<const CBuildingLogicRsc*>(object.GetLogic());
  return logic && logic->GetBuildingType() == BUILDING_ENTRANCE;
}

}  // namespace

// Runs the tap through its gates, then through the hit tests. A locked zone is only tried when
// HitObject finds nothing under the finger.
void CZooMap::UpdateSelection() {
  if (IsInputHeld() || (m_Hud && m_Hud->IsInfoPanelVisible())) return;
  if (Quorvane::g_System.GetTouchManager().GetLastTouchCount() >= 2) return;
  Vec2f tap;
  if (!ReadTap(tap)) return;
  // With a menu open, a tap only closes it; selecting another object takes a second tap.
  if (m_Hud && m_Hud->IsObjectMenuVisible() && (m_SelectedObject || m_SelectedDrawable)) {
    DeselectObject();
    m_Hud->HideObjectMenu();
    return;
  }
  if (m_Hud && m_Hud->IsObjectMenuBusy()) return;
  // A selection can outlive its menu, or have none, as with a visitor. It is dropped before the
  // hit test so that its highlight and the scroll lock go with it.
  DeselectObject();
  CMapDrawable* drawable = nullptr;
  if (CGpObject* object = HitObject(tap, drawable))
    SelectionMenu(*object, drawable);
  else if (CGpLockedZone* zone = HitLockedZone(tap))
    SelectLockedZone(*zone);
}

// Searches in three passes: object drawables, then pen ground, then road pieces. The hit parameter
// is filled only for a road; for the rest it stays null, which makes SelectObject light the whole
// object.
CGpObject* CZooMap::HitObject(const Vec2f& position, CMapDrawable*& hit) {
  hit = nullptr;
  const DrawableList& objects = GetObjectDrawables();
  // Walked from the back, so where several drawables contain the point, the last in the list wins.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    CMapDrawable* drawable = *it;
    if (drawable->IsCulling() || !drawable->GetOwner() || !drawable->Contains(position)) continue;
    const int32_t kind = drawable->GetKind();
    if (kind == CMapDrawable::KIND_DECORATION && m_ParkMode != PARK_OWN) continue;
    // A range test that leans on the order of the KIND values: a kind inserted between the fence
    // and the animal becomes tappable here.
    if (kind >= CMapDrawable::KIND_FENCE && kind <= CMapDrawable::KIND_ANIMAL) return drawable->GetOwner();
  }
  // A pen's ground inside its fence is the pen too: the player taps where the animals live.
  if (const CGridElement* tile = ScreenToMap(position))
    for (CGpObject* object : GetObjects())
      if (object->GetType() == CGpObject::GP_ENCLOSURE && object->Collide(tile, false)) return object;
  if (m_ParkMode != PARK_OWN) return nullptr;
  for (CMapDrawable* drawable : GetGroundDrawables()) {
    CGpObject* owner = drawable->GetOwner();
    if (!owner || !drawable->Contains(position)) continue;
    // Buying zones belongs to the zones' own rules; here only roads are taken from the ground.
    if (owner->GetType() == CGpObject::GP_ROAD) {
      hit = drawable;
      return owner;
    }
  }
  return nullptr;
}

// Picks the menu's flags and value by object type, then selects and shows the menu at the end.
// Cases that need no menu select the object themselves and return early.
void CZooMap::SelectionMenu(CGpObject& object, CMapDrawable* drawable) {
  const bool visited = m_ParkMode != PARK_OWN;
  uint32_t flags = 0;
  int32_t value = object.GetArgus();
  switch (object.GetType()) {
    case CGpObject::GP_ENCLOSURE: {
      const auto& pen = static_cast<const CGpEnclosure&>(object);
      flags = visited ? MENU_INFO : MENU_ADD_ANIMAL | MENU_INFO | MENU_MOVE;
      if (!visited) {
        // A priced pen always shows its value, but MENU_SELL is left out while a borrowed or lent
        // animal lives in it.
        const bool priced = pen.GetLogic() && pen.GetLogic()->GetPriceWeak() != 0;
        if (priced)
          flags |= MENU_VALUE | (pen.ContainsBorrowedOrLentAnimal() ? 0u : uint32_t(MENU_SELL));
        else
          flags |= MENU_STORE;
      }
      break;
    }
    case CGpObject::GP_DECORATION:
      // There is no test for a visited park because HitObject passes over decorations there.
      flags = MENU_MOVE | SaleFlags(object);
      if (object.GetLogic() && object.GetLogic()->IsAlive()) flags |= MENU_WATER;
      break;
    case CGpObject::GP_BUILDING:
      if (IsEntrance(object)) {
        // For the entrance the menu's number is the ticket price, not the sale value.
        value = GetSimulator().GetTicketPrice();
        flags = visited ? MENU_VALUE : MENU_TICKET_DOWN | MENU_TICKET_UP | MENU_VALUE;
      } else if (m_ParkMode == PARK_FRIEND) {
        flags = MENU_INFO;
      } else {
        flags = MENU_INFO | MENU_MOVE | SaleFlags(object);
        // Strips what only the owner may do: INFO, MOVE, SELL and VALUE become INFO and VALUE,
        // while INFO, MOVE and STORE become INFO alone.
        if (visited) flags &= MENU_INFO | MENU_VALUE;
      }
      break;
    case CGpObject::GP_ANIMAL:
      PlayCharacterSound(object);
      // A friend's request to borrow this animal is answered before anything else.
      if (object.GetLoanRequest() && object.GetLoanState() != CGpObject::LOAN_LENT && m_Loans) {
        SelectObject(&object, drawable);
        m_Loans->OpenLoanResponse(object);
        return;
      }
      if (m_ParkMode == PARK_FRIEND)
        flags = object.GetLoanState() == CGpObject::LOAN_NONE ? MENU_BORROW | MENU_INFO : MENU_INFO;
      else if (visited || object.GetLoanState() == CGpObject::LOAN_LENT)
        flags = MENU_INFO;
      else {
        flags = MENU_HEAL | MENU_INFO | MENU_FEED | MENU_MOVE;
        // An animal not bought with cash can only be stored. One bought with cash is sold only
        // while it is in no loan, otherwise it gets neither button.
        if (object.GetAcquisition() != CGpObject::ACQUIRED_CASH)
          flags |= MENU_STORE;
        else if (object.GetLoanState() == CGpObject::LOAN_NONE)
          flags |= MENU_SELL | MENU_VALUE;
      }
      break;
    case CGpObject::GP_GUIDE:
    case CGpObject::GP_GUARDIAN:
    case CGpObject::GP_GARDENER:
      PlayCharacterSound(object);
      flags = visited ? MENU_INFO : MENU_INFO | MENU_FIRE;
      break;
    case CGpObject::GP_VISITOR:
      // A visitor tells how it feels at once, without a menu.
      SelectObject(&object, drawable);
      ShowObjectInfo(object);
      return;
    case CGpObject::GP_ROAD:
      flags = SaleFlags(object);
      break;
    default:
      return;
  }
  SelectObject(&object, drawable);
  m_MenuFlags = flags;
  m_MenuValue = value;
  if (m_Hud) m_Hud->ShowObjectMenu(flags, value);
}

// Does not clear an earlier selection, so callers run DeselectObject first. Scrolling and zooming
// stay off until DeselectObject turns them on again.
void CZooMap::SelectObject(CGpObject* object, CMapDrawable* drawable) {
  m_SelectedObject = object;
  m_SelectedDrawable = drawable;
  // A road is lit only on the tile it was selected through.
  if (auto* piece = dynamic_cast<CMapRoad*>(drawable))
    piece->SetHighlight(true);
  else if (object && !drawable)
    object->SetSelected(true);
  SetScrollEnabled(false);
  SetZoomEnabled(false);
}

void CZooMap::DeselectObject() {
  if (m_SelectedObject) m_SelectedObject->SetSelected(false);
  if (auto* piece = dynamic_cast<CMapRoad*>(m_SelectedDrawable)) piece->SetHighlight(false);
  m_SelectedObject = nullptr;
  m_SelectedDrawable = nullptr;
  m_MenuFlags = 0;
  SetScrollEnabled(true);
  SetZoomEnabled(true);
}

// The flags are tested in a fixed order and the first match wins, so a click that carries several
// actions runs just one.
void CZooMap::HandleContextMenuClick(uint32_t flags) {
  CGpObject* object = m_SelectedObject;
  if (!object || (flags & MENU_CLOSE)) {
    if (m_Hud) m_Hud->HideObjectMenu();
    DeselectObject();
    return;
  }
  if ((flags & MENU_BUY) && object->GetType() == CGpObject::GP_LOCKED_ZONE) {
    BuySelectedZone();
    return;
  }
  if (flags & MENU_MOVE) {
    StartMoving(object);
    return;
  }
  if (flags & (MENU_SELL | MENU_STORE)) {
    if (m_Hud) m_Hud->HideObjectMenu();
    // A road tapped through a piece loses only that tile; SellObject would be given the whole
    // road.
    if (object->GetType() == CGpObject::GP_ROAD && m_SelectedDrawable)
      SellRoadTile();
    else
      SellObject(object);
    return;
  }
  if ((flags & (MENU_TICKET_DOWN | MENU_TICKET_UP)) && IsEntrance(*object)) {
    const bool up = flags & MENU_TICKET_UP;
    GetSimulator().IncTicketPrice(up ? 1 : -1);
    // Read back from the simulator rather than counted here, so the menu shows the price actually
    // in force.
    m_MenuValue = GetSimulator().GetTicketPrice();
    Play(up ? "sfx_plus" : "sfx_minus");
    if (m_Hud) m_Hud->ShowObjectMenu(m_MenuFlags, m_MenuValue);
    return;
  }
  if ((flags & MENU_ADD_ANIMAL) && object->GetType() == CGpObject::GP_ENCLOSURE && m_Hud) {
    // The pen stays selected while the shop is open, since a new animal goes into the selected
    // pen.
    m_Hud->OpenShop(1);
    return;
  }
  if ((flags & MENU_INFO) && !IsEntrance(*object)) {
    if (m_Hud) m_Hud->HideObjectMenu();
    ShowObjectInfo(*object);
    return;
  }
  if (flags & (MENU_FEED | MENU_HEAL)) {
    CareForAnimal(*object, (flags & MENU_HEAL) != 0);
    return;
  }
  if ((flags & MENU_FIRE) && dynamic_cast<CGpEmployee*>(object)) {
    // The worker is not removed here; he is only marked as fired and let go from the selection,
    // and saving skips him from then on.
    static_cast<CGpEmployee*>(object)->Fire();
    if (m_Hud) m_Hud->HideObjectMenu();
    DeselectObject();
    return;
  }
  if ((flags & MENU_BORROW) && object->GetType() == CGpObject::GP_ANIMAL && m_ParkMode == PARK_FRIEND) {
    if (m_Loans)
      m_Loans->AskLoan(m_OwnerId.c_str(), std::to_string(object->GetInstanceId()).c_str(),
                       object->GetLogicName());
    object->HandleLoan(true);
    if (m_Hud) m_Hud->HideObjectMenu();
    DeselectObject();
    return;
  }
  if ((flags & MENU_WATER) && object->GetType() == CGpObject::GP_DECORATION && object->GetLogic()) {
    const int32_t price = int32_t(object->GetLogic()->GetPriceDaily());
    // When the expense is refused, nothing is watered or counted, and the menu stays open with the
    // decoration selected.
    if (!GetSimulator().AddExpenses(price)) return;
    AddStat(IZooStats::kDecorations, price);
    static_cast<CGpDecoration*>(object)->Water();
    Blink(IZooHud::BLINK_CASH);
    if (m_Hud) m_Hud->HideObjectMenu();
    DeselectObject();
  }
}

void CZooMap::SellRoadTile() {
  const CGpObject* road = m_SelectedObject;
  // The tile is the one of the piece the road was selected through.
  const auto* piece = dynamic_cast<const CMapRoad*>(m_SelectedDrawable);
  // The tile must be taken before DeselectObject, which clears the selected drawable.
  const CGridElement* tile = piece ? piece->GetTile() : nullptr;
  DeselectObject();
  if (!tile || !road->Collide(tile, false)) return;
  if (CGridElement* writable = m_Grid.GetElementAt(tile->m_X, tile->m_Y))
    m_Grid.SetType(*writable, CGrid::TILE_FREE);
  // Payment reads the value and popularity through the road pointer, so it comes before the roads
  // are rebuilt.
  PayForRoadTile(static_cast<const CGpRoad&>(*road));
  RebuildRoads();
}

// Close cancels the placement and flip keeps it going; any other flags, even zero, confirm it.
void CZooMap::HandleContextMenuClickFlat(uint32_t flags) {
  if (m_Hud) m_Hud->OpenEditMode(false);
  if (flags & MENU_CLOSE) {
    Play("sfx_cancel");
    CancelEdit();
  } else if (flags & MENU_FLIP) {
    if (m_EditObject) {
      m_EditObject->SetFlip(!m_EditObject->IsFlipped());
      RefreshDrawables(*m_EditObject);
      MoveObject(m_EditObject, 0, 0);
    }
  } else {
    Play("sfx_touch");
    EndEdit();
  }
}

// The pointer must have been registered as a CZooMap, as the cast cannot check it. The result is
// true even when the click led to no action.
bool CZooMap::ContextMenuCallback(void* map, uint32_t flags) {
  if (!map) return false;
  static_cast<CZooMap*>(map)->HandleContextMenuClick(flags);
  return true;
}

bool CZooMap::ContextMenuCallbackFlat(void* map, uint32_t flags) {
  if (!map) return false;
  static_cast<CZooMap*>(map)->HandleContextMenuClickFlat(flags);
  return true;
}
