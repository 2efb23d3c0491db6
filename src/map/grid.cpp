/*
 * Stores the map's tiles and answers which tiles lie next to which. Lookups that leave the grid
 * give one shared empty element instead of null, so callers can read a neighbour's type without a
 * test. Replacing or reloading the tiles raises the types revision, by which users such as the
 * road drawables notice that their results are stale.
 */
#include "map/grid.h"

#include <cstdlib>

#include "base/chunk.h"

// Constant-initialised, so it is ready before any other file's static objects use it.
constinit CGridElement CGrid::s_EmptyElement{0, 0, CGrid::TILE_EMPTY};

void CGridElement::Initialize(uint8_t x, uint8_t y, CGrid::Type type) {
  m_X = x;
  m_Y = y;
  m_Type = type;
}

// Only tiles sharing a side count: from (2,3), the tile (3,3) is at distance 1, while (3,4) is at
// 2 and the tile itself at 0.
bool CGridElement::IsAdjacentTo(const CGridElement& other) const {
  int dx = std::abs(int{m_X} - int{other.m_X});
  int dy = std::abs(int{m_Y} - int{other.m_Y});
  return dx + dy == 1;
}

CGrid::CGrid() {
  m_Neighbors.reserve(8);
}

void CGrid::Initialize(uint8_t width, uint8_t height) {
  // The old elements are replaced, so tile pointers taken before this call must not be used again.
  m_Tiles.assign(size_t{width} * height, CGridElement());
  m_Width = width;
  m_Height = height;
  ++m_TypesRevision;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      At(x, y)->Initialize(static_cast<uint8_t>(x), static_cast<uint8_t>(y), TILE_FREE);
    }
  }
}

void CGrid::Shut() {
  m_Tiles.clear();
  m_Tiles.shrink_to_fit();
  m_Width = 0;
  m_Height = 0;
  ++m_TypesRevision;
}

CGridElement* CGrid::Left(const CGridElement* tile) {
  if (!Contains(tile)) return &s_EmptyElement;
  CGridElement* next = GetElementAt(tile->m_X - 1, tile->m_Y);
  return next ? next : &s_EmptyElement;
}

CGridElement* CGrid::Up(const CGridElement* tile) {
  if (!Contains(tile)) return &s_EmptyElement;
  CGridElement* next = GetElementAt(tile->m_X, tile->m_Y - 1);
  return next ? next : &s_EmptyElement;
}

CGridElement* CGrid::Right(const CGridElement* tile) {
  // The empty element carries the coordinates 0, 0; without this test its right side would be
  // taken for the tile (1,0).
  if (!Contains(tile)) return &s_EmptyElement;
  CGridElement* next = GetElementAt(tile->m_X + 1, tile->m_Y);
  return next ? next : &s_EmptyElement;
}

CGridElement* CGrid::Down(const CGridElement* tile) {
  if (!Contains(tile)) return &s_EmptyElement;
  CGridElement* next = GetElementAt(tile->m_X, tile->m_Y + 1);
  return next ? next : &s_EmptyElement;
}

// The returned list is a member that the next call overwrites; copy it to keep it.
const std::vector<CGridElement*>& CGrid::GetNeighbors(const CGridElement* tile) {
  m_Neighbors.clear();
  CGridElement* left = Left(tile);
  CGridElement* up = Up(tile);
  CGridElement* right = Right(tile);
  CGridElement* down = Down(tile);
  m_Neighbors.push_back(left);
  // Diagonals chain two lookups, and a step from the empty element stays empty. The list thus has
  // eight entries, clockwise from the left; for tile (0,0) of a larger grid, only right,
  // down-right and down are real tiles.
  m_Neighbors.push_back(Left(up));
  m_Neighbors.push_back(up);
  m_Neighbors.push_back(Up(right));
  m_Neighbors.push_back(right);
  m_Neighbors.push_back(Down(right));
  m_Neighbors.push_back(down);
  m_Neighbors.push_back(Down(left));
  return m_Neighbors;
}

std::vector<uint8_t> CGrid::WriteTypes() const {
  std::vector<uint8_t> block(m_Tiles.size() * 4);
  for (size_t i = 0; i < m_Tiles.size(); ++i) {
    Quorvane::WriteU32LE(&block[i * 4], m_Tiles[i].m_Type);
  }
  return block;
}

bool CGrid::ReadTypes(uint32_t width, uint32_t height, const uint8_t* block, size_t length) {
  // The grid is emptied first, so sizes that are too large leave it empty, not with its old tiles.
  Shut();
  if (width > kMaxSide || height > kMaxSide) return false;
  Initialize(static_cast<uint8_t>(width), static_cast<uint8_t>(height));
  size_t stored = block ? length / 4 : 0;
  // Tiles beyond a short block stay free and the result is false: for 10 x 10 tiles, 398 bytes
  // hold 99 values. Surplus bytes are ignored.
  size_t count = stored < m_Tiles.size() ? stored : m_Tiles.size();
  // Any stored value is kept, including the unassigned 0 and 7.
  for (size_t i = 0; i < count; ++i) {
    m_Tiles[i].m_Type = static_cast<Type>(Quorvane::ReadU32LE(block + i * 4));
  }
  ++m_TypesRevision;
  return count == m_Tiles.size();
}
