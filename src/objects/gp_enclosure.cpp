/*
 * Keeps a pen's tiles split into fence and inner tiles, and owns the animals inside. Any added
 * tile makes AcquireOccupation sort the whole pen again, and GetRandomPlace draws from the inner
 * list this leaves. Animals enter through Adopt, which uses the shared s_PenAnimals module when
 * one is installed. That module must also be installed before a record with animals is read.
 */
#include "objects/gp_enclosure.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/chunk_fast_parser.h"
#include "map/grid.h"
#include "map/iso_map.h"
#include "objects/gp_park_hooks.h"
#include "objects/gp_pen_animals.h"
#include "objects/gp_record_rows.h"
#include "platform/platform.h"
#include "sim/pen_logic_rsc.h"

IPenAnimals* CGpEnclosure::s_PenAnimals = nullptr;

CGpEnclosure::CGpEnclosure(CIsoMap* map) : CGpObject(map) {
  m_Type = GP_ENCLOSURE;
}

CGpEnclosure::~CGpEnclosure() {
  // An animal that must outlive the pen has to be taken out with RemoveAnimal first, as Merge
  // does.
  for (CGpObject* animal : m_Animals) delete animal;
}

void CGpEnclosure::Update() {
  for (CGpObject* animal : m_Animals) animal->Update();
}

bool CGpEnclosure::AddGridElement(const CGridElement* tile) {
  const bool present = CGpObject::AddGridElement(tile);
  AcquireOccupation();
  return present;
}

void CGpEnclosure::Unplace() {
  CGpObject::Unplace();
  m_InnerTiles.clear();
}

void CGpEnclosure::AcquireOccupation() {
  // All tiles are reset first because the next pass reads the neighbours' types: one not yet
  // written would pass for foreign ground.
  SetTileTypes(CGrid::TILE_ENCLOSURE);
  for (const CGridElement* tile : m_Tiles) {
    CGridElement* writable = GridTile(tile);
    if (!writable) continue;
    for (const CGridElement* next : GetNeighbors(tile)) {
      // GetNeighbors gives null where the pen does not reach, so a gap on any of the eight sides
      // makes a fence. TILE_FENCE is accepted too, since this loop has already turned some tiles.
      // A 4 x 4 pen gets 12 fence and 4 inner tiles; one only 2 wide gets no inner tile.
      if (!next || (next->m_Type != CGrid::TILE_FENCE && next->m_Type != CGrid::TILE_ENCLOSURE)) {
        m_Map->GetGrid().SetType(*writable, CGrid::TILE_FENCE);
        break;
      }
    }
  }
  m_InnerTiles.clear();
  for (const CGridElement* tile : m_Tiles)
    if (tile->m_Type == CGrid::TILE_ENCLOSURE) m_InnerTiles.push_back(tile);
}

void CGpEnclosure::Move(int32_t& dx, int32_t& dy) {
  // The base call cuts dx and dy to the shift that fits, so the animals follow the pen's real
  // move. The inner list keeps its old tiles until AcquireOccupation runs again.
  CGpObject::Move(dx, dy);
  for (CGpObject* animal : m_Animals) {
    // Fresh copies, because an animal's Move may write back a shorter shift that must not reach
    // the next animal.
    int32_t ax = dx, ay = dy;
    animal->Move(ax, ay);
  }
}

int CGpEnclosure::GetArgus() const {
  const IGpParkHooks* hooks = GetHooks();
  const bool full = hooks && (hooks->GetQuestFlags() & kFullPenRefundFlag);
  // 20 tiles at a price of 50 give 800, or 1000 with the flag. The sum is made in double and
  // capped, as converting a value beyond int is undefined.
  const double value = static_cast<double>(m_Tiles.size()) * GetPrice() * (full ? 1.0 : 0.8);
  return static_cast<int>(std::min<double>(value, std::numeric_limits<int>::max()));
}

int CGpEnclosure::GetMovePrice() const {
  const double value = GetPrice() * 0.1 * static_cast<double>(m_Tiles.size());
  return static_cast<int>(std::min<double>(value, std::numeric_limits<int>::max()));
}

void CGpEnclosure::AddAnimal(CGpObject* animal) {
  // A second entry for the same animal would make the destructor delete it twice.
  if (animal && std::find(m_Animals.begin(), m_Animals.end(), animal) == m_Animals.end())
    m_Animals.push_back(animal);
}

void CGpEnclosure::RemoveAnimal(CGpObject* animal) {
  std::erase(m_Animals, animal);
}

void CGpEnclosure::Adopt(CGpObject* animal) {
  if (s_PenAnimals) {
    s_PenAnimals->SetEnclosure(*animal, this);
  } else {
    AddAnimal(animal);
  }
}

const CGridElement* CGpEnclosure::GetRandomPlace() const {
  if (m_InnerTiles.empty()) return nullptr;
  platform::SharedRandom* random = platform::P().random;
  const int last = static_cast<int>(m_InnerTiles.size()) - 1;
  return m_InnerTiles[random ? static_cast<size_t>(random->Int(0, last)) : 0];
}

float CGpEnclosure::GetOccupationRate() const {
  if (m_Tiles.empty() || !s_PenAnimals) return 0;
  float sum = 0;
  for (const CGpObject* animal : m_Animals) sum += s_PenAnimals->GetOccupationRate(*animal);
  // Fence tiles count as room too: three animals of rate 4 in 24 tiles give 0.5.
  return sum / static_cast<float>(m_Tiles.size());
}

EPenType CGpEnclosure::GetPenType() const {
  const auto* pen = dynamic_cast<const CPenLogicRsc*>(m_Logic);
  return pen ? pen->GetPenType() : PEN_NONE;
}

bool CGpEnclosure::ContainsBorrowedOrLentAnimal() const {
  return std::any_of(m_Animals.begin(), m_Animals.end(), [](const CGpObject* animal) {
    return animal->GetLoanState() == LOAN_BORROWED || animal->GetLoanState() == LOAN_LENT;
  });
}

CGpEnclosure* CGpEnclosure::Merge(CGpEnclosure& other) {
  // Collide is false for the pen itself, so a pen cannot merge with itself.
  if (!m_Logic || !other.m_Logic || !Collide(other, true)) return nullptr;
  if (std::strcmp(GetLogicName(), other.GetLogicName()) != 0) return nullptr;
  auto* merged = new CGpEnclosure(m_Map);
  merged->SetResources(m_Logic, m_MapObject);
  for (CGpEnclosure* pen : {this, &other}) {
    for (const CGridElement* tile : pen->m_Tiles) merged->AddGridElement(tile);
    // A copy, since RemoveAnimal changes the list being walked. Taking the animal out first also
    // keeps the old pen's destructor from deleting it.
    const std::vector<CGpObject*> animals = pen->m_Animals;
    for (CGpObject* animal : animals) {
      pen->RemoveAnimal(animal);
      merged->Adopt(animal);
    }
  }
  return merged;
}

const TGpClassRecord<CGpEnclosure>& CGpEnclosure::ClassRecord() {
  using Record = TGpClassRecord<CGpEnclosure>;
  using Read = Quorvane::EFieldRead;
  static const Record record{
      // The count, then each animal's whole record.
      {"animals", Record::SCustom{[](const CGpEnclosure& pen, Quorvane::CChunkFastParser& parser) {
                                    parser.U32(static_cast<uint32_t>(pen.m_Animals.size()));
                                    for (const CGpObject* animal : pen.m_Animals) animal->Serialize(parser);
                                  },
                                  [](CGpEnclosure& pen, Quorvane::CChunkFastParser& parser, bool skipTiles) {
                                    return pen.ReadAnimals(parser, skipTiles) ? Read::Whole : Read::Missing;
                                  }}},
  };
  return record;
}

bool CGpEnclosure::ReadAnimals(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  // With skipTiles the pen has no tiles to compare with, so only the general cap on the count
  // applies.
  const uint32_t count = parser.U32();
  if (count == 0) return true;
  // Animal records have no length of their own: without the animals' module they cannot be read.
  if (!s_PenAnimals || count > kMaxRecordTiles || (!skipTiles && count > m_Tiles.size())) return false;
  for (uint32_t i = 0; i < count; ++i) {
    CGpObject* animal = s_PenAnimals->CreateAnimal(m_Map);
    if (!animal) return false;
    if (!animal->Deserialize(parser, skipTiles)) {
      delete animal;
      return false;
    }
    // This animal's record was read to its end, so it can be dropped and the next one still starts
    // at the right place.
    if (animal->GetLogic() && animal->GetMapObject()) {
      Adopt(animal);
    } else {
      delete animal;
    }
  }
  return true;
}

void CGpEnclosure::Serialize(Quorvane::CChunkFastParser& parser) const {
  CGpObject::Serialize(parser);
  ClassRecord().Write(*this, parser);
}

bool CGpEnclosure::Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) {
  // The base part comes first: ReadAnimals checks its count against the tiles read there.
  return CGpObject::Deserialize(parser, skipTiles) && ClassRecord().Read(*this, parser, skipTiles);
}
