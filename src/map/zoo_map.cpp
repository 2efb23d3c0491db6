#include "map/zoo_map.h"

#include "map/path_finder.h"

void CZooMap::Initialize() {
  CIsoMap::Initialize();
  NewPark();
}

void CZooMap::NewPark() {
  Shut();
  m_Grid.Initialize(kNewParkSide, kNewParkSide);
  SetPathFinder(new CPathFinder(&m_Grid));
  if (const CGridElement* middle = m_Grid.GetElementAt(kNewParkSide / 2, kNewParkSide / 2))
    SetCameraPosition(*middle);
}

void CZooMap::Start() {
  CIsoMap::Start();
  if (m_Grid.GetWidth() == 0) Initialize();
}

void CZooMap::Draw() {
  CIsoMap::Draw();
  DrawGrid();
}

void CZooMap::End(const char* /*next*/) {}
