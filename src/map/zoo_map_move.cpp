// Moving an object with the finger, selling it and taking it off the map.
#include <vector>

#include "base/system.h"
#include "map/drawables/map_sprite_drawable.h"
#include "map/map_drawable.h"
#include "map/zoo_map.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_pen_animals.h"
#include "objects/gp_road.h"
#include "sim/logic_rsc.h"

// An object standing in the park is picked up and moved by finger, sold, or taken out. StartMoving
// locks the simulator, frees the object's tiles and makes it the edit object; UpdateInput then
// hands it to UpdateMove, which turns drags and taps into tile steps. MoveObject applies a step,
// lets FollowMove bring the pictures along and has the place checked again. SellObject relies on
// RemoveObjectFromPark to undo the links to simulator, map and tiles; that method does not delete
// the object it is given, so the caller still owns it.
void CZooMap::StartMoving(CGpObject* object) {
  if (!object || m_Mode != MODE_NORMAL) return;
  m_EditCheck = SPlaceCheck::Done();
  GetSimulator().Lock();
  // A move is paid in cash, whatever the last placement used.
  m_InputMethod = INPUT_CASH;
  m_ShopItem = nullptr;
  m_EditCost = object->GetMovePrice();
  m_EditPopularity = 0;
  const bool footprint =
      object->GetType() == CGpObject::GP_DECORATION || object->GetType() == CGpObject::GP_BUILDING;
  ShowPlacement(footprint && HasSquareFootprint(*object));
  // The occupation is backed up before it is released, since afterwards there would be nothing
  // left to record.
  object->BackupOccupation();
  object->ReleaseOccupation();
  object->SetBeingPlaced(true);
  object->SetSelected(false);
  m_EditObject = object;
  if (m_Hud) m_Hud->HideObjectMenu();
  DeselectObject();
  m_Mode = MODE_MOVING;
  CheckEditObject();
}

// A drag takes two frames with the finger down: the first only tests whether the previous point
// lies on the object and takes hold, the following ones move it. Without a drag, a tap brings the
// object to the tapped tile.
void CZooMap::UpdateMove(CGpObject* object) {
  Quorvane::CTouchManager& touches = Quorvane::g_System.GetTouchManager();
  const Quorvane::CTouchManager::STouch* now = touches.GetTouch(0);
  const Quorvane::CTouchManager::STouch* last = touches.GetLastTouch(0);
  const bool down = now && now->down;
  if (m_Dragging && !down) {
    m_Dragging = false;
    // Scrolling was switched off when the object was taken, so it must come back here. The return
    // keeps the release that ends a drag from also counting as a tap.
    SetScrollEnabled(true);
    return;
  }
  if (down && last && last->down) {
    const Vec2f previous{float(last->x), float(last->y)};
    if (!m_Dragging) {
      for (CMapDrawable* drawable : GetDrawables(object))
        if (drawable->Contains(previous)) m_Dragging = true;
      // Without a picture the object's own tiles are what the finger takes.
      if (!m_Dragging) {
        const CGridElement* tile = ScreenToMap(previous);
        m_Dragging = tile && object->Collide(tile, false);
      }
      if (m_Dragging) SetScrollEnabled(false);
      return;
    }
    // The step is the difference between the tiles under the last two touch points: from (10, 7)
    // to (11, 7) it is (1, 0). If either point has no tile, the frame moves nothing.
    const CGridElement* a = ScreenToMap(previous);
    const CGridElement* b = ScreenToMap({float(now->x), float(now->y)});
    if (a && b) MoveObject(object, int32_t(b->m_X) - a->m_X, int32_t(b->m_Y) - a->m_Y);
    return;
  }
  if (m_Dragging || IsInputHeld()) return;
  if (const CGridElement* tile = TappedTile()) {
    uint32_t minX, minY, maxX, maxY;
    object->GetBounds(minX, minY, maxX, maxY);
    // The lowest corner of the bounds lands on the tapped tile: bounds starting at (4, 6) and a
    // tap on (9, 5) give a step of (5, -1).
    MoveObject(object, int32_t(tile->m_X) - int32_t(minX), int32_t(tile->m_Y) - int32_t(minY));
  }
}

void CZooMap::MoveObject(CGpObject* object, int32_t dx, int32_t dy) {
  if (!object) return;
  object->Move(dx, dy);
  FollowMove(*object, dx, dy);
  m_AutoPlaceStep = {};
  CheckEditObject();
}

// Must run after the object itself has moved: a building or decoration reads its new position and
// sorting from its own tiles, while the pieces of a pen are shifted by dx and dy from the tile
// each still holds.
void CZooMap::FollowMove(const CGpObject& object, int32_t dx, int32_t dy) {
  const std::vector<CMapDrawable*> drawables = GetDrawables(&object);
  const CGpObject::GpType type = object.GetType();
  if (type == CGpObject::GP_BUILDING || type == CGpObject::GP_DECORATION) {
    const CGridElement* anchor = object.GetAnchorTile();
    const CGridElement* prio = object.GetPrioTile();
    if (drawables.empty() || !anchor || !prio) return;
    drawables.front()->SetMapPosition(MapToScreen(*anchor));
    drawables.front()->SetPriority(uint32_t(GetPriority(*prio)));
    return;
  }
  // Fences and grounds keep their pictures: the shape stays the one the pen had when it stood,
  // whatever its bounding rectangle. Each piece keeps its key above its tile's (a soft edge +1).
  for (CMapDrawable* drawable : drawables) {
    const int32_t kind = drawable->GetKind();
    if (kind != CMapDrawable::KIND_ENCLOSURE_GROUND && kind != CMapDrawable::KIND_FENCE) continue;
    auto* piece = static_cast<CMapSpriteDrawable*>(drawable);
    const CGridElement* from = piece->GetTile();
    const CGridElement* to = from ? m_Grid.GetElementAt(from->m_X + dx, from->m_Y + dy) : nullptr;
    if (!to) continue;
    // Taken before SetTile, while the old tile is known: a piece at 501 over a tile of 500 keeps 1
    // and becomes 621 on a tile of 620. The signed 64-bit type also holds a negative difference.
    const int64_t above = int64_t(piece->GetPriority()) - GetPriority(*from);
    piece->SetTile(to);
    piece->SetMapPosition(MapToScreen(*to));
    piece->SetPriority(uint32_t(GetPriority(*to) + above));
  }
}

void CZooMap::SellObject(CGpObject* object) {
  if (!object) return;
  // Only a purchase in cash earns income and counts as a sale; anything else goes back to the
  // inventory unpaid.
  if (object->GetAcquisition() != CGpObject::ACQUIRED_CASH) {
    RemoveObjectFromPark(object);
    // The inventory keeps the object with its state; without a catalogue it is gone.
    if (!m_Catalog || !m_Catalog->StoreItem(object->GetLogicName(), object)) delete object;
    return;
  }
  const int32_t value = object->GetArgus();
  GetSimulator().AddIncome(value);
  Blink(IZooHud::BLINK_CASH);
  AddStat(IZooStats::kSales, value);
  RemoveObjectFromPark(object);
  delete object;
}

void CZooMap::RemoveObjectFromPark(CGpObject* object) {
  if (!object) return;
  IZooSimulator& simulator = GetSimulator();
  const int32_t popularity = object->GetLogic() ? int32_t(object->GetLogic()->GetPopularity()) : 0;
  switch (object->GetType()) {
    case CGpObject::GP_ENCLOSURE: {
      CGpEnclosure* pen = static_cast<CGpEnclosure*>(object);
      int64_t lost = int64_t(popularity) * int64_t(pen->GetTileCount());
      // A copy, because taking an animal out changes the pen's own list during the loop.
      const std::vector<CGpObject*> animals = pen->GetAnimals();
      for (CGpObject* animal : animals) {
        // Through the animal, so that one stored in the inventory keeps no hold on the pen.
        if (CGpEnclosure::GetPenAnimals())
          CGpEnclosure::GetPenAnimals()->SetEnclosure(*animal, nullptr);
        else
          pen->RemoveAnimal(animal);
        simulator.RemoveObject(*animal);
        DeleteDrawables(*animal);
        if (animal->GetLogic()) lost += animal->GetLogic()->GetPopularity();
        if (!m_Catalog || !m_Catalog->StoreItem(animal->GetLogicName(), animal)) delete animal;
      }
      // A pen of 25 tiles with popularity 2 and animals of 10 and 15 loses 75. The sum is capped
      // before the sign changes, so it fits 32 bits.
      simulator.AddPopularity(int32_t(-std::min<int64_t>(lost, INT32_MAX)));
      break;
    }
    case CGpObject::GP_ANIMAL:
      if (CGpEnclosure::GetPenAnimals()) CGpEnclosure::GetPenAnimals()->SetEnclosure(*object, nullptr);
      simulator.RemoveObject(*object);
      simulator.AddPopularity(-popularity);
      break;
    case CGpObject::GP_DECORATION:
    case CGpObject::GP_BUILDING:
      simulator.RemoveObject(*object);
      simulator.AddPopularity(-popularity);
      break;
    default:
      break;
  }
  CIsoMap::RemoveObject(object);
  // The caller may delete the road next, so the map must not keep a pointer to it.
  if (m_Road == object) m_Road = nullptr;
  DeleteDrawables(*object);
  object->ReleaseOccupation();
  DeselectObject();
}
