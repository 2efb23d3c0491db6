// The drawables of the objects being edited, and the ends of a pen (joining pens of its kind) and
// of a road (joining the park's road network).
#include <vector>

#include "map/map_drawable.h"
#include "map/park_builder.h"
#include "map/zoo_map.h"
#include "objects/fence_rsc.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_road.h"
#include "objects/road_rsc.h"

void CZooMap::DeleteDrawables(const CGpObject& object) {
  const std::vector<CMapDrawable*> drawables = GetDrawables(&object);
  for (CMapDrawable* drawable : drawables) {
    if (drawable == m_SelectedDrawable) m_SelectedDrawable = nullptr;
    // The grass of a tile stays; it only forgets the object.
    if (drawable->GetKind() == CMapDrawable::KIND_GROUND) {
      drawable->SetOwner(nullptr);
      continue;
    }
    RemoveDrawable(drawable);
    delete drawable;
  }
}

void CZooMap::RefreshDrawables(CGpObject& object) {
  // Characters draw themselves; the park rebuilds the pictures of what lies on the tiles.
  switch (object.GetType()) {
    case CGpObject::GP_ENCLOSURE:
      DeleteDrawables(object);
      m_Builder->RefreshEnclosure(static_cast<CGpEnclosure&>(object), nullptr);
      break;
    case CGpObject::GP_ROAD:
      // The pieces of a road being laid are the builder's preview until it is confirmed.
      if (object.IsBeingPlaced()) break;
      DeleteDrawables(object);
      m_Builder->RefreshRoad(static_cast<CGpRoad&>(object), nullptr);
      break;
    case CGpObject::GP_BUILDING:
      DeleteDrawables(object);
      m_Builder->RefreshBuilding(static_cast<CGpBuilding&>(object), nullptr);
      break;
    case CGpObject::GP_DECORATION:
      DeleteDrawables(object);
      m_Builder->RefreshDecoration(static_cast<CGpDecoration&>(object), nullptr);
      break;
    default:
      break;
  }
}

void CZooMap::EndEnclosureInput(CGpEnclosure& pen) {
  m_EditObject = m_Builder->EndEnclosure(&pen, dynamic_cast<CFence*>(ItemDrawable("CFence")));
}

void CZooMap::EndRoadInput(CGpRoad& road) {
  m_EditObject = m_Builder->EndRoad(&road, dynamic_cast<CRoad*>(ItemDrawable("CRoad")));
}

void CZooMap::RebuildRoads() {
  m_Builder->RebuildRoads();
  m_EditObject = nullptr;
}
