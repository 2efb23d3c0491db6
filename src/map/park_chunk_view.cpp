/*
 * Walks a saved park chunk field by field and either judges it or writes it out as text. Check and
 * Dump run the same walker, Check without a stream. The grid's size and tile block come first,
 * then object records until the chunk is used up, with an enclosure's animals right behind its own
 * record. One parser carries the position through all of it, so a field must be read in its turn
 * even when its value is dropped. The first fault ends the walk.
 */
#include "map/park_chunk_view.h"

#include <bit>
#include <map>
#include <sstream>
#include <string>

#include "base/chunk_fast_parser.h"
#include "base/save_dump.h"
#include "map/grid.h"
#include "map/zoo_map.h"
#include "objects/gp_object.h"
#include "sim/legacy_keys.h"

namespace {

using Parser = Quorvane::CChunkFastParser;

// Null marks a type that is no object's, which Walk uses as its test for a valid entry.
const char* TypeName(uint32_t type) {
  switch (type) {
    case CGpObject::GP_ENCLOSURE:
      return "enclosure";
    case CGpObject::GP_ANIMAL:
      return "animal";
    case CGpObject::GP_ROAD:
      return "road";
    case CGpObject::GP_DECORATION:
      return "decoration";
    case CGpObject::GP_BUILDING:
      return "building";
    case CGpObject::GP_GUIDE:
      return "guide";
    case CGpObject::GP_LOCKED_ZONE:
      return "locked zone";
    case CGpObject::GP_GUARDIAN:
      return "guardian";
    case CGpObject::GP_GARDENER:
      return "gardener";
    default:
      return nullptr;
  }
}

// An unlisted tile type is no fault: it is merely counted as "unknown".
const char* TileName(uint32_t type) {
  switch (type) {
    case CGrid::TILE_FREE:
      return "free";
    case CGrid::TILE_FENCE:
      return "fence";
    case CGrid::TILE_ENCLOSURE:
      return "enclosure";
    case CGrid::TILE_ROAD:
      return "road";
    case CGrid::TILE_DECORATION:
      return "decoration";
    case CGrid::TILE_BUILDING:
      return "building";
    case CGrid::TILE_EMPTY:
      return "empty";
    default:
      return "unknown";
  }
}

// Walks the chunk as the park's reader does, writing what it finds to out (when given); answers
// the first fault ("" when whole).
class CWalker {
 public:
  CWalker(const Quorvane::SSaveChunk& chunk, uint32_t version, std::ostream* out)
      : m_Parser(&chunk), m_Version(version), m_Out(out) {}

  std::string Walk() {
    m_Width = m_Parser.U32();
    m_Height = m_Parser.U32();
    uint32_t length = 0;
    const auto* block = static_cast<const uint8_t*>(m_Parser.Object(&length));
    if (m_Width < CZooMap::kMinStoredWidth || m_Height < CZooMap::kMinStoredHeight ||
        m_Width > CGrid::kMaxSide || m_Height > CGrid::kMaxSide)
      return "the grid of " + std::to_string(m_Width) + " x " + std::to_string(m_Height) + " is not a park's";
    // The product is taken in 64 bits so that it cannot wrap before the comparison. Each tile
    // takes four bytes: a grid of 50 x 60 would need 12000.
    if (!block || uint64_t{length} != uint64_t{m_Width} * m_Height * 4)
      return "the tile block holds " + std::to_string(length) + " bytes, not " +
             std::to_string(uint64_t{m_Width} * m_Height * 4);
    if (m_Out) {
      std::map<std::string, uint32_t> counts;
      for (uint32_t i = 0; i < m_Width * m_Height; ++i)
        ++counts[TileName(Quorvane::ReadU32LE(block + 4 * i))];
      *m_Out << "  grid " << m_Width << " x " << m_Height << ", tiles:";
      for (const auto& [name, count] : counts) *m_Out << " " << count << " " << name;
      *m_Out << "\n";
    }
    for (uint32_t index = 0; m_Parser.Remaining() > 0; ++index) {
      if (m_Parser.Remaining() < 4)
        return "the last " + std::to_string(m_Parser.Remaining()) + " bytes are cut";
      const uint32_t type = m_Parser.U32();
      const char* name = TypeName(type);
      // An animal has a name but is refused at this level, because its record belongs behind that
      // of its enclosure.
      if (!name || type == CGpObject::GP_ANIMAL)
        return "entry " + std::to_string(index) + " has the type " + std::to_string(type) +
               ", which is not stored";
      const std::string fault = Record(type, "  ", index);
      // Each level puts its place in front of the fault, as in "entry 3 (enclosure): animal 1: the
      // record is cut". Both numbers count from 0.
      if (!fault.empty()) return "entry " + std::to_string(index) + " (" + name + "): " + fault;
    }
    if (m_Out) *m_Out << "  " << m_Objects << " objects\n";
    return "";
  }

 private:
  // One object's record, the class's own fields included.
  std::string Record(uint32_t type, const char* indent, uint32_t index) {
    uint32_t block = 0;
    // Only the length of this block is tested; its bytes are not compared with the type already
    // read.
    if (!m_Parser.Object(&block) || block != 4) return "the record has no type block";
    const uint64_t id = m_Parser.U64();
    const uint32_t loan = m_Parser.U32();
    m_Parser.F32();
    const uint32_t paid = m_Parser.U32();
    std::string uid;
    if (m_Version == 1 || m_Version == 2) {
      const uint32_t key = m_Parser.U32();
      const char* known = key ? LegacyKeyToUid(key) : nullptr;
      // A key without a known uid is shown as text and does not make the record faulty; key 0
      // gives an empty uid.
      uid = known ? known : key ? "unknown key " + std::to_string(key) : "";
    } else {
      uid = m_Parser.String();
    }
    const uint32_t count = m_Parser.U32();
    // Tested before the loop, so a damaged count cannot keep it running far beyond the grid's
    // size.
    if (count > m_Width * m_Height)
      return "it claims " + std::to_string(count) + " tiles on a grid of " +
             std::to_string(m_Width * m_Height);
    std::ostringstream tiles;
    for (uint32_t i = 0; i < count; ++i) {
      // The initialisers of one declaration run left to right, so x is read before y. As two
      // arguments of one call they would have no fixed order.
      const uint32_t x = m_Parser.U32(), y = m_Parser.U32();
      if (m_Parser.WasCut()) return "the record is cut in its tiles";
      if (x >= m_Width || y >= m_Height)
        return "its tile (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the grid";
      tiles << " (" << x << ", " << y << ")";
    }
    // Version 1 records hold no such field; reading one would shift everything after it.
    const bool flipped = m_Version == 1 ? false : m_Parser.Bool();
    std::ostringstream extra;
    uint32_t animals = 0;
    switch (type) {
      case CGpObject::GP_ENCLOSURE:
        animals = m_Parser.U32();
        // At most one animal per tile: on 12 tiles 12 animals pass and 13 are a fault. This also
        // bounds the loop that reads them.
        if (animals > count)
          return "it holds " + std::to_string(animals) + " animals on " + std::to_string(count) + " tiles";
        extra << ", " << animals << " animals";
        break;
      case CGpObject::GP_DECORATION: {
        const float health = m_Parser.F32(), water = m_Parser.F32();
        extra << ", health " << health << ", water " << water;
        break;
      }
      case CGpObject::GP_LOCKED_ZONE:
        extra << (m_Parser.Bool() ? ", locked" : ", unlocked");
        break;
      case CGpObject::GP_ANIMAL:
      case CGpObject::GP_GUIDE:
      case CGpObject::GP_GUARDIAN:
      case CGpObject::GP_GARDENER: {
        const int32_t x = m_Parser.S32(), y = m_Parser.S32();
        extra << ", standing on (" << x << ", " << y << ")";
        if (type == CGpObject::GP_ANIMAL) {
          const float health = m_Parser.F32(), happiness = m_Parser.F32();
          const bool sick = m_Parser.Bool();
          // This value and the next are not shown, but must be read to reach the following record.
          m_Parser.U32();
          m_Parser.F32();
          extra << ", health " << health << ", happiness " << happiness << (sick ? ", sick" : "");
        }
        break;
      }
      default:
        break;
    }
    // Covers the reads since the tile loop, and comes before the output so that a cut record is
    // never printed.
    if (m_Parser.WasCut()) return "the record is cut";
    if (m_Out) {
      *m_Out << indent << (type == CGpObject::GP_ANIMAL ? "animal" : "object " + std::to_string(index))
             << ": " << TypeName(type) << " " << Quorvane::QuotedForDump(uid) << " id " << id;
      if (loan) *m_Out << ", loan " << loan;
      if (paid != CGpObject::ACQUIRED_CASH) *m_Out << ", paid by " << paid;
      if (flipped) *m_Out << ", flipped";
      *m_Out << extra.str() << ", " << count << " tiles:" << tiles.str() << "\n";
    }
    if (type != CGpObject::GP_ANIMAL) ++m_Objects;
    // The nesting ends after one level, since an animal's own record leaves this count at 0.
    for (uint32_t i = 0; i < animals; ++i) {
      const std::string fault = Record(CGpObject::GP_ANIMAL, "    ", i);
      if (!fault.empty()) return "animal " + std::to_string(i) + ": " + fault;
    }
    return "";
  }

  Parser m_Parser;
  uint32_t m_Version;
  std::ostream* m_Out;
  uint32_t m_Width = 0;
  uint32_t m_Height = 0;
  uint32_t m_Objects = 0;
};

}  // namespace

const char* CParkChunkView::GetChunkName() const {
  return CZooMap::kChunkName;
}

std::string CParkChunkView::Check(const Quorvane::SSaveChunk& chunk, uint32_t version) const {
  return CWalker(chunk, version, nullptr).Walk();
}

// What was printed before the fault stays, so a damaged chunk still shows its readable beginning.
void CParkChunkView::Dump(const Quorvane::SSaveChunk& chunk, uint32_t version, std::ostream& out) const {
  const std::string fault = CWalker(chunk, version, &out).Walk();
  if (!fault.empty()) out << "  damaged: " << fault << "\n";
}

// Built on the first call and then shared; it holds no state, each walk having its own CWalker.
const CParkChunkView& CParkChunkView::Get() {
  static const CParkChunkView inspector;
  return inspector;
}
