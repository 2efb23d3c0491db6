// The tiles of a placed object: adding, placing, moving, flipping and the geometric questions of
// placement.
#include "objects/gp_object.h"

#include <algorithm>

#include "base/json/json_value.h"
#include "map/grid.h"
#include "map/iso_map.h"
#include "objects/gp_road.h"
#include "objects/map_object_rsc.h"
#include "sim/logic_rsc.h"

uint64_t CGpObject::s_INTANCE_COUNTER = 0;
CGpObject::DeserializeFunc CGpObject::s_DeserializeFunc = nullptr;

// The counter is raised before use, so from its start at 0 the first object gets id 1.
CGpObject::CGpObject(CIsoMap* map) : m_Map(map), m_InstanceId(++s_INTANCE_COUNTER) {
  m_Neighbors.reserve(8);
}

// Gives back the resources and loan data but leaves the grid alone: tile types stay as written
// unless ReleaseOccupation was called before.
CGpObject::~CGpObject() {
  SetResources(nullptr, nullptr);
  if (m_LoanRequest) m_LoanRequest->Release();
  if (m_LoanDetails) m_LoanDetails->Release();
}

// Answers null for short lists or without a map, and callers then walk the list. An existing index
// is kept only while the tile version, the grid's first element and the grid's size all match,
// since a new grid would make its pointers stale.
const CGpObject::STileIndex* CGpObject::TileIndex() const {
  if (m_Tiles.size() < kIndexFrom || !m_Map) return nullptr;
  CGrid& grid = m_Map->GetGrid();
  const CGridElement* base = grid.GetElementAt(0, 0);
  STileIndex* index = m_TileIndex.get();
  if (index && index->m_Version == m_TilesVersion && index->m_GridBase == base &&
      index->m_Width == grid.GetWidth() && index->m_Height == grid.GetHeight())
    return index;
  if (!index) m_TileIndex = std::make_unique<STileIndex>();
  index = m_TileIndex.get();
  index->m_Version = m_TilesVersion;
  index->m_GridBase = base;
  index->m_Width = grid.GetWidth();
  index->m_Height = grid.GetHeight();
  // One byte per grid cell: on a grid 64 wide, tile (3, 2) is at 2 * 64 + 3 = 131.
  index->m_Owned.assign(size_t(index->m_Width) * size_t(index->m_Height), 0);
  index->m_Outside = 0;
  index->m_Order.assign(m_Tiles.begin(), m_Tiles.end());
  // A tile outside the grid has no cell in the table, so it is only counted; Owns and Collide
  // check that count before trusting the table alone.
  for (const CGridElement* own : m_Tiles) {
    if (grid.Contains(own))
      index->m_Owned[size_t(own->m_Y) * size_t(index->m_Width) + own->m_X] = 1;
    else
      ++index->m_Outside;
  }
  return index;
}

bool CGpObject::Owns(const CGridElement* tile) const {
  if (!tile) return false;
  if (const STileIndex* index = TileIndex()) {
    if (m_Map->GetGrid().Contains(tile))
      return index->m_Owned[size_t(tile->m_Y) * size_t(index->m_Width) + tile->m_X];
    // The tile is outside the grid and so are none of ours, which settles it without walking the
    // list.
    if (index->m_Outside == 0) return false;
  }
  return std::find(m_Tiles.begin(), m_Tiles.end(), tile) != m_Tiles.end();
}

const CGridElement* CGpObject::GetTileAt(size_t index) const {
  if (index >= m_Tiles.size()) return nullptr;
  if (const STileIndex* indexed = TileIndex()) return indexed->m_Order[index];
  return *std::next(m_Tiles.begin(), static_cast<std::ptrdiff_t>(index));
}

// Keeps the list free of duplicates and nulls, which the counting methods below rely on. Owns also
// brings a due index up to date, so the growth further down starts from a matching one.
bool CGpObject::AppendTile(const CGridElement* tile) {
  if (!tile) return false;
  if (Owns(tile)) return true;
  // A road grows a tile at a time: its index grows with it instead of being made again.
  STileIndex* index = m_TileIndex.get();
  // Must be worked out before the push, because TilesChanged moves the version on and the index
  // would then look stale.
  const bool current = index && index->m_Version == m_TilesVersion && m_Tiles.size() >= kIndexFrom;
  m_Tiles.push_back(tile);
  TilesChanged();
  if (current) {
    // Takes over the new version, or the next lookup would build the whole index again.
    index->m_Version = m_TilesVersion;
    index->m_Order.push_back(tile);
    if (m_Map->GetGrid().Contains(tile))
      index->m_Owned[size_t(tile->m_Y) * size_t(index->m_Width) + tile->m_X] = 1;
    else
      ++index->m_Outside;
  }
  return false;
}

bool CGpObject::AddGridElement(const CGridElement* tile) {
  return AppendTile(tile);
}

// Tiles are held as const; this fetches the writable element at the same coordinates.
CGridElement* CGpObject::GridTile(const CGridElement* tile) const {
  if (!m_Map || !tile || !m_Map->GetGrid().Contains(tile)) return nullptr;
  return m_Map->GetGrid().GetElementAt(tile->m_X, tile->m_Y);
}

void CGpObject::SetTileTypes(uint32_t type) {
  for (const CGridElement* tile : m_Tiles)
    if (CGridElement* writable = GridTile(tile))
      m_Map->GetGrid().SetType(*writable, static_cast<CGrid::Type>(type));
}

// Works from the current list, so call it before Unplace, Place or Move: tiles already let go of
// would keep their old type.
void CGpObject::ReleaseOccupation() {
  SetTileTypes(CGrid::TILE_FREE);
}

void CGpObject::Unplace() {
  m_Tiles.clear();
  // These point into the grid as well, so they go with the tiles.
  m_Neighbors.clear();
  TilesChanged();
}

void CGpObject::BackupOccupation() {
  m_MoveOffsetX = 0;
  m_MoveOffsetY = 0;
  m_SavedFlip = m_Flipped;
}

void CGpObject::Place(const CGridElement* tile) {
  if (!m_MapObject || !m_Map || !tile || tile->m_Type == CGrid::TILE_EMPTY) return;
  CGrid& grid = m_Map->GetGrid();
  const int width = m_MapObject->GetGridWidth(), height = m_MapObject->GetGridHeight();
  // A footprint larger than the grid has nowhere to go.
  if (width > grid.GetWidth() || height > grid.GetHeight()) return;
  // A footprint 3 wide placed at x = 62 on a grid 64 wide starts at 61 and covers 61 to 63.
  const int x0 = tile->m_X + width < grid.GetWidth() ? tile->m_X : grid.GetWidth() - width;
  const int y0 = tile->m_Y + height < grid.GetHeight() ? tile->m_Y : grid.GetHeight() - height;
  m_Tiles.clear();
  TilesChanged();
  for (int x = x0; x < x0 + width; ++x) {
    for (int y = y0; y < y0 + height; ++y) {
      const CGridElement* at = grid.GetElementAt(x, y);
      if (!at) return;
      // AppendTile rather than AddGridElement, whose overrides may write types: positioning an
      // object must not mark the grid.
      AppendTile(at);
    }
  }
}

void CGpObject::GetBounds(uint32_t& minX, uint32_t& minY, uint32_t& maxX, uint32_t& maxY) const {
  minX = minY = 0xFFFFFFFFu;
  maxX = maxY = 0;
  for (const CGridElement* tile : m_Tiles) {
    minX = std::min<uint32_t>(minX, tile->m_X);
    minY = std::min<uint32_t>(minY, tile->m_Y);
    maxX = std::max<uint32_t>(maxX, tile->m_X);
    maxY = std::max<uint32_t>(maxY, tile->m_Y);
  }
}

// Both corners are included, and the minimum extents are differences: 3 columns have an extent of
// 2. Every check comes before the clear, so a refusal leaves the tiles as they were.
bool CGpObject::SetBounds(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t minXExtent,
                          int32_t minYExtent) {
  if (!m_Map) return false;
  CGrid& grid = m_Map->GetGrid();
  if (x0 < 0 || y0 < 0 || x0 > x1 || y0 > y1) return false;
  if (x1 - x0 < minXExtent || y1 - y0 < minYExtent) return false;
  if (x1 > grid.GetWidth() - 1 || y1 > grid.GetHeight() - 1) return false;
  m_Tiles.clear();
  TilesChanged();
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y) AppendTile(grid.GetElementAt(x, y));
  return true;
}

// Swaps the two extents, keeping the (maxX, maxY) corner. Tiles x 4 to 6 at y 5 have dx = 2 and dy
// = 0, and become x 6 at y 3 to 5. The result is a full rectangle, so gaps in the old shape are
// filled.
void CGpObject::SetFlip(bool flip) {
  if (flip == m_Flipped || m_Tiles.empty()) return;
  uint32_t minX, minY, maxX, maxY;
  GetBounds(minX, minY, maxX, maxY);
  const int32_t dx = static_cast<int32_t>(maxX - minX), dy = static_cast<int32_t>(maxY - minY);
  int32_t x1 = static_cast<int32_t>(maxX), y1 = static_cast<int32_t>(maxY);
  int32_t x0 = x1 - dy, y0 = y1 - dx;
  // Against the top or left edge the turned footprint is anchored at 0; the shift counts as a move.
  if (x0 < 0) {
    m_MoveOffsetX += dy - x1;
    x0 = 0;
    x1 = dy;
  }
  if (y0 < 0) {
    // With dx = 2 and y1 = 1 the top would be at -1: the offset grows by 1 and the rows become 0
    // to 2.
    m_MoveOffsetY += dx - y1;
    y0 = 0;
    y1 = dx;
  }
  // Refused when the turned rectangle passes the far edges; the flip then stays as it was.
  if (SetBounds(x0, y0, x1, y1, dy, dx)) m_Flipped = flip;
}

void CGpObject::Move(int32_t& dx, int32_t& dy) {
  if (!m_Map || m_Tiles.empty()) {
    // Written back so that the caller sees that nothing moved.
    dx = dy = 0;
    return;
  }
  CGrid& grid = m_Map->GetGrid();
  uint32_t minX, minY, maxX, maxY;
  GetBounds(minX, minY, maxX, maxY);
  // The shift is held so that every tile stays inside the grid (none when nothing fits).
  auto hold = [](int32_t d, int32_t low, int32_t high) { return low > high ? 0 : std::clamp(d, low, high); };
  // On a grid 10 wide, tiles from x 2 to 4 may shift by -2 to 5, so a request of -6 becomes -2.
  dx = hold(dx, -static_cast<int32_t>(minX), grid.GetWidth() - 1 - static_cast<int32_t>(maxX));
  dy = hold(dy, -static_cast<int32_t>(minY), grid.GetHeight() - 1 - static_cast<int32_t>(maxY));
  // Adds up over repeated moves until BackupOccupation sets it back to zero.
  m_MoveOffsetX += dx;
  m_MoveOffsetY += dy;
  // The number of tiles stays the same but their positions do not, so the index has to be made
  // again.
  TilesChanged();
  for (const CGridElement*& tile : m_Tiles)
    if (const CGridElement* moved = grid.GetElementAt(tile->m_X + dx, tile->m_Y + dy)) tile = moved;
}

bool CGpObject::Collide(const CGridElement* tile, bool adjacent) const {
  if (!tile) return false;
  if (!adjacent) return Owns(tile);
  if (const STileIndex* index = TileIndex();
      index && index->m_Outside == 0 && m_Map->GetGrid().Contains(tile)) {
    // Adjacency is by coordinates: the owned tiles beside this one in the grid.
    const int x = tile->m_X, y = tile->m_Y, w = index->m_Width, h = index->m_Height;
    auto owned = [&](int at, int row) { return index->m_Owned[size_t(row) * size_t(w) + size_t(at)] != 0; };
    // The edge tests keep a lookup inside its row: at width 64, the cell before (0, 2) is 127,
    // which belongs to (63, 1).
    return owned(x, y) || (x > 0 && owned(x - 1, y)) || (x + 1 < w && owned(x + 1, y)) ||
           (y > 0 && owned(x, y - 1)) || (y + 1 < h && owned(x, y + 1));
  }
  for (const CGridElement* own : m_Tiles)
    if (own == tile || (adjacent && own->IsAdjacentTo(*tile))) return true;
  return false;
}

// Stops at the first hit and asks the virtual tile test, so a class overriding that one changes
// this answer too.
bool CGpObject::Collide(const CGpObject& other, bool adjacent) const {
  if (&other == this) return false;
  for (const CGridElement* theirs : other.m_Tiles)
    if (Collide(theirs, adjacent)) return true;
  return false;
}

// Compares coordinates only: a tile in line with an edge counts even when it is far from the
// object or not part of it.
bool CGpObject::IsBound(const CGridElement& tile) const {
  uint32_t minX, minY, maxX, maxY;
  GetBounds(minX, minY, maxX, maxY);
  return tile.m_X == minX || tile.m_X == maxX || tile.m_Y == minY || tile.m_Y == maxY;
}

// Null in gives null out, here and in the three below, so that GetNeighbors can chain them.
CGridElement* CGpObject::Up(const CGridElement* tile) const {
  if (!tile || !m_Map) return nullptr;
  CGridElement* next = m_Map->GetGrid().Up(tile);
  return Owns(next) ? next : nullptr;
}

CGridElement* CGpObject::Down(const CGridElement* tile) const {
  if (!tile || !m_Map) return nullptr;
  CGridElement* next = m_Map->GetGrid().Down(tile);
  return Owns(next) ? next : nullptr;
}

CGridElement* CGpObject::Left(const CGridElement* tile) const {
  if (!tile || !m_Map) return nullptr;
  CGridElement* next = m_Map->GetGrid().Left(tile);
  return Owns(next) ? next : nullptr;
}

CGridElement* CGpObject::Right(const CGridElement* tile) const {
  if (!tile || !m_Map) return nullptr;
  CGridElement* next = m_Map->GetGrid().Right(tile);
  return Owns(next) ? next : nullptr;
}

// Fills eight entries, with nulls for gaps. A corner is reached by one route only: when the tile
// above is not ours, the upper left entry is null even if the object owns that corner.
const std::vector<CGridElement*>& CGpObject::GetNeighbors(const CGridElement* tile) {
  m_Neighbors.clear();
  m_Neighbors.push_back(Left(tile));
  m_Neighbors.push_back(Left(Up(tile)));
  m_Neighbors.push_back(Up(tile));
  m_Neighbors.push_back(Up(Right(tile)));
  m_Neighbors.push_back(Right(tile));
  m_Neighbors.push_back(Down(Right(tile)));
  m_Neighbors.push_back(Down(tile));
  m_Neighbors.push_back(Down(Left(tile)));
  return m_Neighbors;
}

bool CGpObject::IsConnectedToRoad() const {
  const CGpRoad* road = m_Map ? m_Map->GetRoad() : nullptr;
  if (!road) return false;
  CGrid& grid = m_Map->GetGrid();
  // Asks the grid for neighbours, since the object's own GetNeighbors would never leave its tiles.
  for (const CGridElement* tile : m_Tiles)
    for (const CGridElement* next : grid.GetNeighbors(tile))
      if (road->HasTile(next)) return true;
  return false;
}

int CGpObject::CountOverlaps(const CGpObject& other) const {
  int count = 0;
  for (const CGridElement* own : m_Tiles)
    count += static_cast<int>(std::count(other.m_Tiles.begin(), other.m_Tiles.end(), own));
  return count;
}

// Adds to out without clearing it, as GetDirectAdjacentTiles does too.
void CGpObject::GetOverlappingTiles(const CGpObject& other, TileList& out) const {
  for (const CGridElement* own : m_Tiles)
    for (const CGridElement* theirs : other.m_Tiles)
      if (own == theirs) out.push_back(own);
}

// Counts pairs of tiles, diagonals included: one tile beside the middle of a row of three gives 3,
// where CountDirectAdjacent gives 1.
int CGpObject::CountAdjacent(const CGpObject& other) const {
  if (!m_Map) return 0;
  CGrid& grid = m_Map->GetGrid();
  int count = 0;
  for (const CGridElement* own : m_Tiles) {
    const std::vector<CGridElement*>& around = grid.GetNeighbors(own);
    for (const CGridElement* theirs : other.m_Tiles)
      if (theirs != own && std::find(around.begin(), around.end(), theirs) != around.end()) ++count;
  }
  return count;
}

int CGpObject::CountDirectAdjacent(const CGpObject& other) const {
  TileList tiles;
  GetDirectAdjacentTiles(other, tiles);
  return static_cast<int>(tiles.size());
}

void CGpObject::GetDirectAdjacentTiles(const CGpObject& other, TileList& out) const {
  // Lists our tile once for each of their tiles beside it, so one touching two of them appears
  // twice. Tiles that both objects own are left out on their side.
  for (const CGridElement* own : m_Tiles)
    for (const CGridElement* theirs : other.m_Tiles)
      if (!Owns(theirs) && own->IsAdjacentTo(*theirs)) out.push_back(own);
}

// A full rectangle has one tile that fits; in an irregular shape several can, and the list order
// decides. Null without tiles.
const CGridElement* CGpObject::GetPrioTile() const {
  for (const CGridElement* tile : m_Tiles)
    if (!Up(tile) && !Right(tile)) return tile;
  return nullptr;
}

const CGridElement* CGpObject::GetAnchorTile() const {
  for (const CGridElement* tile : m_Tiles)
    if (!Down(tile) && !Right(tile)) return tile;
  return nullptr;
}
