/*
 * Keeps a walking character's tile, path, facing and decision clock. StartWalk has the map's path
 * finder fill m_Path, MoveForward takes one tile off its front per step, and UpdateDirection turns
 * the character toward the tile that is then in front. Update sums the frame time that
 * DoLowPriorityUpdate hands out in larger portions, so a derived class calls the base Update first
 * and then asks for a decision. Of all this, only the current tile is stored.
 */
#include "objects/gp_ai_object.h"

#include <algorithm>

#include "base/chunk_fast_parser.h"
#include "base/system.h"
#include "map/iso_map.h"
#include "map/path_finder.h"
#include "objects/gp_record_rows.h"
#include "platform/platform.h"

CGpAiObject::CGpAiObject(CIsoMap* map) : CGpObject(map) {
  ResetThrottle();
}

void CGpAiObject::ResetThrottle() {
  // The low three bits of the id spread the first decisions over eight slots, so characters
  // created together do not all decide in one frame: id 13 gives 5, hence 5.1 s.
  m_DecisionThreshold = float(uint32_t(m_InstanceId) & 7u) + 0.1f;
  m_AccumulatedTime = 0;
}

int CGpAiObject::RandomInt(int lo, int hi) {
  platform::SharedRandom* random = platform::P().random;
  return random ? random->Int(lo, hi) : lo;
}

float CGpAiObject::RandomReal(float lo, float hi) {
  platform::SharedRandom* random = platform::P().random;
  return random ? random->Real(lo, hi) : lo;
}

void CGpAiObject::Update() {
  UpdateDirection();
  // Taken before a derived class can change the behaviour in this frame, so a later draw can be
  // compared with what was running.
  m_LastBehavior = m_Behavior;
  m_AccumulatedTime += Quorvane::g_System.GetGameStep();
}

bool CGpAiObject::DoLowPriorityUpdate(float& elapsed) {
  if (m_AccumulatedTime < m_DecisionThreshold) return false;
  elapsed = m_AccumulatedTime;
  // A late decision shortens the next wait: reached at 0.6 s with a threshold of 0.5, the next one
  // is 0.5 + 0.5 - 0.6 = 0.4. After a very long frame it turns negative and the next call decides
  // at once.
  m_DecisionThreshold = m_DecisionThreshold + kDecisionPeriod - elapsed;
  m_AccumulatedTime = 0;
  return true;
}

void CGpAiObject::UpdateDirection() {
  if (m_Behavior != BEHAVIOR_WALK || !m_CurrentPlace || !m_Map) return;
  const CGridElement* next = GetNextPlace();
  if (!next) return;
  CGrid& grid = m_Map->GetGrid();
  // The path holds grid elements, so comparing addresses is enough; a next tile that is no direct
  // neighbour leaves the facing as it was.
  if (next == grid.Up(m_CurrentPlace)) {
    m_Direction = CMapObject::ORIENTATION_UP;
  } else if (next == grid.Down(m_CurrentPlace)) {
    m_Direction = CMapObject::ORIENTATION_DOWN;
  } else if (next == grid.Left(m_CurrentPlace)) {
    m_Direction = CMapObject::ORIENTATION_LEFT;
  } else if (next == grid.Right(m_CurrentPlace)) {
    m_Direction = CMapObject::ORIENTATION_RIGHT;
  }
}

const CGridElement* CGpAiObject::GetNextPlace() const {
  return m_Path.empty() ? nullptr : m_Path.front();
}

void CGpAiObject::MoveForward() {
  if (m_Path.empty()) return;
  m_CurrentPlace = m_Path.front();
  m_Path.pop_front();
  // Called last, so the call-back sees the new tile and the shortened path.
  if (m_TileChange) m_TileChange(m_TileChangeData, *this);
}

bool CGpAiObject::IsOnPath(const CGridElement* tile) const {
  return tile && std::find(m_Path.begin(), m_Path.end(), tile) != m_Path.end();
}

void CGpAiObject::SetCurrentPlace(const CGridElement* tile) {
  m_CurrentPlace = tile;
  // The old path led on from the old tile and would make the next step a jump.
  m_Path.clear();
}

void CGpAiObject::Unplace() {
  CGpObject::Unplace();
  SetCurrentPlace(nullptr);
}

void CGpAiObject::SetBehavior(Behavior behavior) {
  m_Behavior = behavior;
  m_Timer = kBehaviorTime;
}

bool CGpAiObject::StartWalk(const CGridElement* tile) {
  CPathFinder* finder = m_Map ? m_Map->GetPathFinder() : nullptr;
  if (!finder || !m_CurrentPlace || !tile) return false;
  finder->FindPath(m_CurrentPlace, tile, &m_Path, m_AllowedTypes, true);
  if (m_Path.empty()) return false;
  // A found path starts with the origin: this first step only consumes it.
  MoveForward();
  // When the origin was the whole path, the character is now walking with an empty path;
  // CGpAnimal::Update ends such a walk.
  SetBehavior(BEHAVIOR_WALK);
  return true;
}

void CGpAiObject::SetDestination(const CGridElement* tile) {
  StartWalk(tile);
}

const CGridElement* CGpAiObject::Neighbour(Orientation direction) const {
  if (!m_Map || !m_CurrentPlace) return nullptr;
  CGrid& grid = m_Map->GetGrid();
  switch (direction) {
    case CMapObject::ORIENTATION_LEFT:
      return grid.Left(m_CurrentPlace);
    case CMapObject::ORIENTATION_UP:
      return grid.Up(m_CurrentPlace);
    case CMapObject::ORIENTATION_DOWN:
      return grid.Down(m_CurrentPlace);
    case CMapObject::ORIENTATION_RIGHT:
      return grid.Right(m_CurrentPlace);
    default:
      return nullptr;
  }
}

bool CGpAiObject::FaceRandomNeighbour(CGrid::Type type) {
  static constexpr Orientation kOrder[] = {CMapObject::ORIENTATION_LEFT, CMapObject::ORIENTATION_RIGHT,
                                           CMapObject::ORIENTATION_UP, CMapObject::ORIENTATION_DOWN};
  Orientation candidates[4];
  int count = 0;
  for (Orientation direction : kOrder) {
    const CGridElement* next = Neighbour(direction);
    if (next && next->m_Type == type) candidates[count++] = direction;
  }
  if (count == 0) return false;
  m_Direction = candidates[RandomInt(0, count - 1)];
  return true;
}

CGpObject* CGpAiObject::RoadUnder() const {
  if (!m_Map || !m_CurrentPlace) return nullptr;
  // The map's answer already holds the tile.
  return m_Map->GetGpFromElem(m_CurrentPlace, GP_ROAD);
}

void CGpAiObject::GetBounds(uint32_t& minX, uint32_t& minY, uint32_t& maxX, uint32_t& maxY) const {
  if (!m_CurrentPlace) {
    // An inverted box: merged by minimum and maximum with another one, it leaves that one
    // unchanged.
    minX = minY = 0xFFFFFFFFu;
    maxX = maxY = 0;
    return;
  }
  minX = maxX = m_CurrentPlace->m_X;
  minY = maxY = m_CurrentPlace->m_Y;
}

const TGpClassRecord<CGpAiObject>& CGpAiObject::ClassRecord() {
  using Record = TGpClassRecord<CGpAiObject>;
  static const Record record{
      {"place", Record::SCustom{[](const CGpAiObject& character, Quorvane::CChunkFastParser& parser) {
                                  const CGridElement* place = character.m_CurrentPlace;
                                  parser.S32(place ? place->m_X : 0);
                                  parser.S32(place ? place->m_Y : 0);
                                },
                                [](CGpAiObject& character, Quorvane::CChunkFastParser& parser, bool) {
                                  // Taken as unsigned so that a negative stored value wraps the same
                                  // way on every compiler.
                                  const uint32_t x = uint32_t(parser.S32()) % 256u;
                                  // Both coordinates end up in 0 to 255: -1 becomes 255 and 256
                                  // becomes 0.
                                  const uint32_t y = uint32_t(parser.S32()) % 256u;
                                  CIsoMap* map = character.m_Map;
                                  character.SetCurrentPlace(map ? map->GetGrid().GetElementAt(int(x), int(y))
                                                                : nullptr);
                                  return Quorvane::EFieldRead::Whole;
                                }}},
  };
  return record;
}

void CGpAiObject::Serialize(Quorvane::CChunkFastParser& parser) const {
  CGpObject::Serialize(parser);
  ClassRecord().Write(*this, parser);
}

bool CGpAiObject::Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  // Reads in the order Serialize writes, base first; when the base fails, the tile is not read.
  return CGpObject::Deserialize(parser, skipTiles) && ClassRecord().Read(*this, parser, skipTiles);
}
