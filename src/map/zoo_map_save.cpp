// The park in the save: the "ISOMAP" chunk of grid and objects, loading a park (or starting a new
// one) with its simulator, pools and drawables, and unloading it again. Parks come from the
// player's own save, older formats and other players, so every size and record is checked: what
// is whole is kept, the rest is skipped with one line in the log.
#include <algorithm>
#include <string>
#include <unordered_set>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "base/save.h"
#include "map/park_builder.h"
#include "map/path_finder.h"
#include "map/zoo_map.h"
#include "objects/gp_building.h"
#include "objects/gp_decoration.h"
#include "objects/gp_employee.h"
#include "objects/gp_enclosure.h"
#include "objects/gp_locked_zone.h"
#include "objects/gp_road.h"
#include "objects/park_characters.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "resources/rsc_manager.h"
#include "sim/simulator.h"

namespace {

template <class... Args>
void Log(const char* format, Args... args) {
  if (platform::ISystemUI* ui = platform::P().ui) ui->Log(format, args...);
}

bool IsStoredType(uint32_t type) {
  switch (type) {
    case CGpObject::GP_ENCLOSURE:
    case CGpObject::GP_ROAD:
    case CGpObject::GP_DECORATION:
    case CGpObject::GP_BUILDING:
    case CGpObject::GP_GUIDE:
    case CGpObject::GP_LOCKED_ZONE:
    case CGpObject::GP_GUARDIAN:
    case CGpObject::GP_GARDENER:
      return true;
    default:
      return false;
  }
}

}  // namespace

CGpObject* CZooMap::CreateStoredObject(uint32_t gpType) {
  if (!IsStoredType(gpType)) return nullptr;
  switch (gpType) {
    case CGpObject::GP_ENCLOSURE:
      return new CGpEnclosure(this);
    case CGpObject::GP_ROAD:
      return new CGpRoad(this);
    case CGpObject::GP_DECORATION:
      return new CGpDecoration(this);
    case CGpObject::GP_BUILDING:
      return new CGpBuilding(this);
    case CGpObject::GP_GUIDE:
      return new CGpGuide(this);
    case CGpObject::GP_LOCKED_ZONE:
      return new CGpLockedZone(this);
    case CGpObject::GP_GUARDIAN:
      return new CGpGuardian(this);
    case CGpObject::GP_GARDENER:
      return new CGpGardener(this);
    default:
      return nullptr;
  }
}

void CZooMap::Serialize(Quorvane::CSave& save) {
  if (m_ParkMode != PARK_OWN || m_Mode == MODE_NO_PARK) return;
  Quorvane::CChunkFastParser parser(kChunkName);
  const uint32_t width = m_Grid.GetWidth(), height = m_Grid.GetHeight();
  parser.U32(width);
  parser.U32(height);
  if (auto* block = static_cast<uint8_t*>(parser.Object(nullptr, width * height * 4))) {
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x)
        Quorvane::WriteU32LE(block + 4 * (y * width + x), m_Grid.GetElementAt(int(x), int(y))->m_Type);
  }
  for (const CGpObject* object : m_Objects) {
    // Visitors are made again on loading; animals are inside their pens' records. A fired worker
    // walking out has left the park: saved, he would come back to work after a restart.
    if (!IsStoredType(object->GetType())) continue;
    if (const auto* employee = dynamic_cast<const CGpEmployee*>(object); employee && employee->IsFired())
      continue;
    parser.U32(object->GetType());
    object->Serialize(parser);
  }
  save.AddChunk(parser.GetChunk(), true);
  save.SetUpgradeFlag();
}

void CZooMap::Deserialize(Quorvane::CSave& save) {
  ReadPark(save);
}

bool CZooMap::ReadPark(const Quorvane::CSave& save) {
  const Quorvane::SSaveChunk* chunk = save.FindChunk(kChunkName);
  if (!chunk) return false;
  Quorvane::CChunkFastParser parser(chunk);
  const uint32_t width = parser.U32(), height = parser.U32();
  uint32_t length = 0;
  const auto* block = static_cast<const uint8_t*>(parser.Object(&length));
  const bool sized = width >= kMinStoredWidth && height >= kMinStoredHeight && width <= CGrid::kMaxSide &&
                     height <= CGrid::kMaxSide;
  if (!sized || !block || uint64_t{length} != uint64_t{width} * height * 4) {
    Log("Park save: the grid (%u x %u with %u bytes of tiles) is damaged; the park is not read", width,
        height, length);
    return false;
  }

  Shut();
  // Every stored tile type is kept, the unassigned ones included.
  m_Grid.ReadTypes(width, height, block, length);

  // Pens read their animals through the park's characters.
  CGpEnclosure::SetPenAnimals(m_ParkCharacters.get());
  uint32_t unknownTypes = 0, dropped = 0, kept = 0;
  bool damaged = false;
  while (parser.Remaining() >= 4) {
    const uint32_t type = parser.U32();
    CGpObject* object = CreateStoredObject(type);
    if (!object) {
      ++unknownTypes;
      continue;
    }
    // Records carry no length: after a damaged one the rest cannot be told apart.
    if (!object->Deserialize(parser, false) || parser.WasCut()) {
      delete object;
      damaged = true;
      break;
    }
    // Every object whose resources are found stays, also one whose tiles all fell outside.
    const bool resources = object->GetLogic() && object->GetMapObject();
    if (type != CGpObject::GP_LOCKED_ZONE && !resources) {
      delete object;
      ++dropped;
      continue;
    }
    AddObject(object);
    ++kept;
  }
  if (parser.Remaining() > 0) damaged = true;

  // New objects get ids above every loaded one, animals included, and no two loaded objects share
  // one: loans and the inventory name objects by id.
  uint64_t largest = FindMaxInstanceId();
  auto visit = [&](auto&& each) {
    for (CGpObject* object : m_Objects) {
      each(*object);
      if (object->GetType() == CGpObject::GP_ENCLOSURE)
        for (CGpObject* animal : static_cast<CGpEnclosure*>(object)->GetAnimals()) each(*animal);
    }
  };
  visit([&](CGpObject& object) { largest = std::max(largest, object.GetInstanceId()); });
  CGpObject::s_INTANCE_COUNTER = largest + 1;
  std::unordered_set<uint64_t> ids;
  uint32_t renumbered = 0;
  visit([&](CGpObject& object) {
    if (ids.insert(object.GetInstanceId()).second) return;
    object.SetInstanceId(++CGpObject::s_INTANCE_COUNTER);
    ids.insert(object.GetInstanceId());
    ++renumbered;
  });

  if (unknownTypes || dropped || damaged || renumbered)
    Log("Park save: kept %u objects; skipped %u unknown type words and %u objects without their content%s%s",
        kept, unknownTypes, dropped, damaged ? ", and the rest after a damaged record" : "",
        renumbered ? "; shared instance ids given new ones" : "");
  m_Mode = MODE_NORMAL;
  return true;
}

bool CZooMap::LoadGame(Quorvane::CSave* save, const char* ownerId, bool isFriend) {
  Shut();
  if (ownerId) {
    m_ParkMode = isFriend ? PARK_FRIEND : PARK_OTHER;
    m_OwnerId = ownerId;
  } else {
    m_OwnerId.clear();
  }
  const bool visited = m_ParkMode != PARK_OWN;
  const bool read = save && save->HasData() && ReadPark(*save);
  // Another player's park is shown as it was saved, or not at all: never as an empty new park.
  if (visited && (!read || !m_ParkSimulator->Deserialize(save, true))) {
    Log("Visited park: its %s does not read; the visit is refused", read ? "simulator" : "grid");
    Shut();
    return false;
  }
  if (read) {
    SetPathFinder(new CPathFinder(&m_Grid));
    if (!visited && !m_ParkSimulator->Deserialize(save, false)) {
      m_ParkSimulator->NewGame();
      m_ParkSimulator->Synchronize();
    }
    if (!visited)
      for (IParkSaveSection* section : {m_CatalogSave, m_QuestSave})
        if (section) section->Deserialize(*save);
  } else {
    NewPark();  // with its path finder
    m_ParkSimulator->NewGame();
    if (!visited)
      for (IParkSaveSection* section : {m_CatalogSave, m_QuestSave})
        if (section) section->NewGame();
  }
  m_Mode = MODE_NORMAL;
  CGpEnclosure::SetPenAnimals(m_ParkCharacters.get());
  // A new park's entrance comes with the gift a repaired park's entrance brings.
  if (m_Builder->BuildMap() && !visited) GiveEntranceGift(CParkBuilder::kEntranceGift);
  m_Builder->CheckEntrance(visited);
  m_ParkCharacters->BuildPools();
  PreloadSounds();
  if (visited) BuildVisitPanel(save);
  return true;
}

void CZooMap::PreloadSounds() {
  UnloadSounds();
  platform::IAudio* audio = platform::P().audio;
  for (const CRscManager::CCatalogEntry* entry : g_RscManager.GetFromType("/sounds", "wav", false)) {
    m_Sounds.push_back(g_RscManager.GetRscPath((entry->GetFullPath() + ".wav").c_str()));
    if (audio) audio->PreloadEffect(m_Sounds.back());
  }
}

void CZooMap::UnloadSounds() {
  if (platform::IAudio* audio = platform::P().audio)
    for (const std::string& sound : m_Sounds) audio->UnloadEffect(sound);
  m_Sounds.clear();
}

void CZooMap::UnloadGame() {
  DeselectObject();
  CancelEdit();
  if (m_Mode != MODE_NO_PARK && m_ParkMode == PARK_OWN && m_SaveHost) m_SaveHost->SaveOwnPark();
  Shut();
}
