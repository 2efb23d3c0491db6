#pragma once
// The common base of everything that stands on the park map: the footprint, in tiles, that a
// placed object covers. The picture is added by the concrete classes.
#include <cstdint>

#include "resources/itx_resource.h"

class CMapObject : public Quorvane::CITXResource {
 public:
  // The facing direction of a character, named after the grid's neighbours.
  enum Orientation : int32_t {
    ORIENTATION_LEFT = 0,   // the tile at x - 1
    ORIENTATION_UP = 1,     // the tile at y - 1
    ORIENTATION_FRONT = 2,  // the viewer: no walking direction
    ORIENTATION_DOWN = 3,   // the tile at y + 1
    ORIENTATION_RIGHT = 4,  // the tile at x + 1
  };

  // "gridWidth" and "gridHeight", then the base's "name".
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  uint8_t GetGridWidth() const { return m_GridWidth; }
  uint8_t GetGridHeight() const { return m_GridHeight; }

 protected:
  ~CMapObject() override = default;

 private:
  uint8_t m_GridWidth = 1;
  uint8_t m_GridHeight = 1;
};
