#pragma once
// The park's rectangle of isometric tiles: what occupies each tile, and coordinate and neighbour
// queries. Positions outside the grid answer the shared empty element rather than null.
#include <cstddef>
#include <cstdint>
#include <vector>

class CGridElement;

class CGrid {
 public:
  // The numbers are stored in park saves; 0 and 7 are never assigned but kept when read.
  enum Type : uint32_t {
    TILE_FREE = 1,
    TILE_FENCE = 2,
    TILE_ENCLOSURE = 3,
    TILE_ROAD = 4,
    TILE_DECORATION = 5,
    TILE_BUILDING = 6,
    TILE_EMPTY = 8,
  };
  static constexpr int kMaxSide = 255;

  CGrid();

  // Replaces any previous tiles with width x height free, unlocked tiles.
  void Initialize(uint8_t width, uint8_t height);
  void Shut();

  uint8_t GetWidth() const { return m_Width; }
  uint8_t GetHeight() const { return m_Height; }

  // Null outside the grid (negative coordinates included).
  CGridElement* GetElementAt(int x, int y);
  // True when tile is one of this grid's own tiles.
  bool Contains(const CGridElement* tile) const;

  // The tile at x-1, y-1, x+1 or y+1; the empty element outside the grid, for a null tile and for
  // the empty element itself. Never null.
  CGridElement* Left(const CGridElement* tile);
  CGridElement* Up(const CGridElement* tile);
  CGridElement* Right(const CGridElement* tile);
  CGridElement* Down(const CGridElement* tile);
  // Left, up-left, up, up-right, right, down-right, down, down-left. The vector is shared and
  // refilled at every call.
  const std::vector<CGridElement*>& GetNeighbors(const CGridElement* tile);

  // Writes one of this grid's tiles' type. Every change of type goes through here, so that what
  // follows the types (the roads' pieces) can tell by the revision whether to look again.
  void SetType(CGridElement& tile, Type type);
  uint64_t GetTypesRevision() const { return m_TypesRevision; }

  // The stored form of the tile types: one little-endian 32-bit value per tile, row by row.
  std::vector<uint8_t> WriteTypes() const;
  // Rebuilds the grid from a stored size and type block. A side above 255 leaves the grid empty;
  // tiles the block does not cover stay free. True when the whole grid was read.
  bool ReadTypes(uint32_t width, uint32_t height, const uint8_t* block, size_t length);

  // Stands for every position outside the grid: type TILE_EMPTY at (0, 0), unlocked.
  static CGridElement s_EmptyElement;

 private:
  CGridElement* At(int x, int y);

  std::vector<CGridElement> m_Tiles;  // row by row: index y * width + x
  uint8_t m_Width = 0;
  uint8_t m_Height = 0;
  std::vector<CGridElement*> m_Neighbors;
  uint64_t m_TypesRevision = 1;
};

class CGridElement {
 public:
  constexpr CGridElement() = default;
  constexpr CGridElement(uint8_t x, uint8_t y, CGrid::Type type) : m_Type(type), m_X(x), m_Y(y) {}

  void Initialize(uint8_t x, uint8_t y, CGrid::Type type);
  // Four-connected: one coordinate differs by exactly 1, the other is equal.
  bool IsAdjacentTo(const CGridElement& other) const;

  CGrid::Type m_Type = CGrid::TILE_FREE;
  uint8_t m_X = 0;
  uint8_t m_Y = 0;
  bool m_Unlocked = true;  // false while a locked zone holds the tile
};

// The lookups the path finder runs for every tile it reaches, inline.
inline CGridElement* CGrid::At(int x, int y) {
  return &m_Tiles[size_t(y) * m_Width + size_t(x)];
}

inline CGridElement* CGrid::GetElementAt(int x, int y) {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return nullptr;
  return At(x, y);
}

inline void CGrid::SetType(CGridElement& tile, Type type) {
  tile.m_Type = type;
  ++m_TypesRevision;
}

inline bool CGrid::Contains(const CGridElement* tile) const {
  if (tile == nullptr || tile->m_X >= m_Width || tile->m_Y >= m_Height) return false;
  return tile == &m_Tiles[size_t(tile->m_Y) * m_Width + tile->m_X];
}
