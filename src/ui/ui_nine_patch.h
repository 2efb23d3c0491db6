#pragma once
// A stretchable frame: one picture cut into corners that keep their pixel size, edges that
// stretch along one axis and a centre that stretches along both; children sit in the centre.
#include <array>
#include <cstdint>
#include <memory>

#include "graphics/sprite.h"
#include "ui/ui_object.h"

namespace Quorvane {

// A rectangle as left, top, width, height.
template <typename T>
struct SUIRect {
  T x = 0, y = 0, width = 0, height = 0;
};

class CUINinePatch : public CUIObject {
 public:
  enum EPiece {
    PIECE_TOP_LEFT,
    PIECE_TOP_RIGHT,
    PIECE_BOTTOM_LEFT,
    PIECE_BOTTOM_RIGHT,
    PIECE_TOP,
    PIECE_BOTTOM,
    PIECE_LEFT,
    PIECE_RIGHT,
    PIECE_CENTRE,
    PIECE_COUNT
  };

  // zone: the stretchable centre in fractions of the picture.
  void SetTexture(const char* name, const SUIRect<float>& zone);
  // zone in pixels of the picture.
  void SetTexture(const char* name, const SUIRect<int32_t>& zone);
  // The centre from (x0, y0) to (x1, y1), in fractions of the picture.
  void SetTextureCorners(const char* name, float x0, float y0, float x1, float y1);
  void Cleanup();

  bool HasPicture() const { return m_Picture != nullptr; }
  const CSprite& GetPiece(EPiece piece) const { return m_Pieces[piece]; }
  const SUIRect<int32_t>& GetCentre() const { return m_Centre; }
  const SUIRect<float>& GetZone() const { return m_Zone; }

  void UpdateBeforeChildren() override;
  void UpdateAfterChildren() override;
  void DrawBeforeChildren() override;

  // Children are laid out in the centre instead of the whole node.
  bool m_ChildrenInCentre = true;

 protected:
  ~CUINinePatch() override = default;

 private:
  void CutPieces();
  void LayOutPieces();

  std::unique_ptr<SSpriteData> m_Picture;
  std::array<CSprite, PIECE_COUNT> m_Pieces;
  SUIRect<float> m_Zone{0, 0, 1, 1};
  SUIRect<int32_t> m_Centre;
  SUIRect<int32_t> m_Saved;
  bool m_CentreSwapped = false;
};

}  // namespace Quorvane
