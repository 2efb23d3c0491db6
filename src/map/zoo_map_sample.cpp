// A small ready park for a first look without the shop: every piece is placed as the player
// places it (taps on tiles, then confirmed), taken free as if from the inventory.
#include <utility>

#include "map/zoo_map.h"
#include "objects/gp_enclosure.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"
#include "shop/shop_item_rsc.h"

namespace {

// The park's layout on the new 42 x 42 grid: one road east from the entrance at (1, 21) to the
// edge of the open land (x 20; the zone from x 21 is still locked), a pen on either side of it,
// the stand, the toilets and plants along it.
struct SSamplePiece {
  const char* m_Uid;
  std::initializer_list<std::pair<int, int>> m_Taps;
};

}  // namespace

bool CZooMap::PlaceSampleItem(const char* uid, std::initializer_list<std::pair<int, int>> taps) {
  const std::string folder = CRscManager::UID2CatalogPath(uid);
  auto* item = dynamic_cast<CShopItemRsc*>(g_RscManager.GetRsc(folder.c_str(), "shopitem", "CShopItemRsc"));
  if (!item) return false;
  ShopItemInput(item, INPUT_INVENTORY, nullptr);
  for (auto [x, y] : taps) {
    m_ScriptedTap = m_Grid.GetElementAt(x, y);
    if (m_Mode == MODE_PLACING && m_ScriptedTap) UpdateInput();
  }
  m_ScriptedTap = nullptr;
  CGpObject* placed = m_EditObject;
  const bool confirmed = placed && (placed->IsValid() || item->GetItemType() == ITEM_EMPLOYEE);
  EndEdit();
  // A decoration offers the next one at once; the sample takes only one.
  CancelEdit();
  return confirmed;
}

bool CZooMap::BuildSamplePark() {
  if (m_Mode == MODE_NO_PARK || m_ParkMode != PARK_OWN) return false;
  static const SSamplePiece kPieces[] = {
      {"roads_road", {{1, 21}, {20, 21}}}, {"pens_savanna", {{10, 20}}},
      {"pens_plain", {{10, 26}}},          {"buildings_hamburger", {{14, 20}}},
      {"buildings_toilets", {{17, 20}}},   {"decorations_palm", {{14, 22}}},
      {"decorations_flowers", {{16, 22}}}, {"decorations_bush", {{18, 22}}},
      {"employees_guardian", {}},          {"employees_gardener", {}},
  };
  bool whole = true;
  for (const SSamplePiece& piece : kPieces) whole = PlaceSampleItem(piece.m_Uid, piece.m_Taps) && whole;

  // The animals go into the pens as the player adds them: the pen selected, then the animal.
  static const std::pair<std::pair<int, int>, const char*> kAnimals[] = {{{8, 18}, "animals_zebra"},
                                                                         {{8, 18}, "animals_zebra"},
                                                                         {{8, 24}, "animals_goat"},
                                                                         {{8, 24}, "animals_sheep"}};
  for (const auto& [tile, uid] : kAnimals) {
    CGpEnclosure* pen = GetEnclosureAt(m_Grid.GetElementAt(tile.first, tile.second));
    if (!pen) {
      whole = false;
      continue;
    }
    SelectObject(pen, nullptr);
    whole = PlaceSampleItem(uid, {}) && whole;
    DeselectObject();
  }
  // The view opens on the pens.
  if (const CGridElement* view = m_Grid.GetElementAt(10, 21)) SetCameraPosition(*view);
  if (!whole)
    if (platform::ISystemUI* ui = platform::P().ui)
      ui->Log("Sample park: some pieces are missing from the data");
  return whole;
}
