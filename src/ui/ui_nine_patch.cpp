/*
 * Cuts a picture into nine sprites and spreads them over the node's rectangle. Setting a texture
 * fixes which part of it each sprite shows; their places are worked out in the first update after
 * an invalidation, once the node's rectangle is known. While the children update, the node's
 * rectangle can be replaced by the centre, because children place themselves by their parent's
 * rectangle. The two update hooks must therefore run as a pair.
 */
#include "ui/ui_nine_patch.h"

#include "graphics/sprite_texture.h"
#include "ui/ui_math.h"
#include "ui/ui_textures.h"

namespace Quorvane {

namespace {

// The picture's size in pixels: its region of the texture.
void PixelSize(const SSpriteData& data, float& width, float& height) {
  // Without a texture both sizes come out 0. A region from 0.25 to 0.5 of a 256 pixel wide texture
  // is 64 pixels wide.
  const float textureWidth = data.m_Texture ? static_cast<float>(data.m_Texture->GetWidth()) : 0.f;
  const float textureHeight = data.m_Texture ? static_cast<float>(data.m_Texture->GetHeight()) : 0.f;
  width = textureWidth * (data.m_Right - data.m_Left);
  height = textureHeight * (data.m_Bottom - data.m_Top);
}

void Place(CSprite& piece, float x, float y, float width, float height) {
  piece.SetPosition(x, y);
  piece.SetSize(width, height);
  piece.SetDirty();
}

}  // namespace

void CUINinePatch::SetTexture(const char* name, const SUIRect<float>& zone) {
  Cleanup();
  // With a null name the node is left without a picture: it draws no frame, and its children use
  // the whole node.
  if (name) {
    m_Picture = std::make_unique<SSpriteData>();
    GetUISpriteData(name, *m_Picture);
    m_Zone = zone;
    CutPieces();
  }
  Invalidate(true);
}

void CUINinePatch::SetTexture(const char* name, const SUIRect<int32_t>& zone) {
  SSpriteData picture;
  GetUISpriteData(name, picture);
  float width, height;
  PixelSize(picture, width, height);
  // A picture without pixels (missing) keeps the whole picture as its centre.
  SUIRect<float> fractions{0, 0, 1, 1};
  if (width > 0 && height > 0)
    fractions = {static_cast<float>(zone.x) / width, static_cast<float>(zone.y) / height,
                 static_cast<float>(zone.width) / width, static_cast<float>(zone.height) / height};
  SetTexture(name, fractions);
}

void CUINinePatch::SetTextureCorners(const char* name, float x0, float y0, float x1, float y1) {
  SetTexture(name, SUIRect<float>{x0, y0, x1 - x0, y1 - y0});
}

void CUINinePatch::Cleanup() {
  m_Picture.reset();
  m_Pieces.fill(CSprite());
}

void CUINinePatch::CutPieces() {
  const SSpriteData& p = *m_Picture;
  const float l = p.m_Left, t = p.m_Top, r = p.m_Right, b = p.m_Bottom;
  // The zone is a fraction of the picture, not of the texture: for a region from 0.5 to 1, zone x
  // 0.25 and width 0.5 put the cuts at 0.625 and 0.875.
  const float cx0 = l + (r - l) * m_Zone.x, cx1 = cx0 + (r - l) * m_Zone.width;
  const float cy0 = t + (b - t) * m_Zone.y, cy1 = cy0 + (b - t) * m_Zone.height;
  // Must keep the order of EPiece, by which LayOutPieces picks the sprites.
  const float regions[PIECE_COUNT][4] = {
      {l, t, cx0, cy0},   {cx1, t, r, cy0},   {l, cy1, cx0, b},   {cx1, cy1, r, b},     {cx0, t, cx1, cy0},
      {cx0, cy1, cx1, b}, {l, cy0, cx0, cy1}, {cx1, cy0, r, cy1}, {cx0, cy0, cx1, cy1},
  };
  for (int i = 0; i < PIECE_COUNT; ++i) {
    // Frames are drawn without blending.
    SSpriteData piece;
    piece.SetTexture(p.m_Texture);
    piece.m_BlendMode = BLEND_OPAQUE;
    piece.m_Left = regions[i][0];
    piece.m_Top = regions[i][1];
    piece.m_Right = regions[i][2];
    piece.m_Bottom = regions[i][3];
    m_Pieces[i].SetAutoSize(false);
    m_Pieces[i].SetData(piece);
  }
}

void CUINinePatch::LayOutPieces() {
  const float x = static_cast<float>(m_X), y = static_cast<float>(m_Y);
  const float w = static_cast<float>(m_Width), h = static_cast<float>(m_Height);
  float pw, ph;
  PixelSize(*m_Picture, pw, ph);
  // A 64 pixel wide picture with zone x 0.25 and width 0.5 has side columns of 16. On a node at x
  // 100, 200 wide, the centre runs from 116 to 284. On one 20 wide, rx would be 104, so it becomes
  // 118 and the right column ends at 134, past the node's edge at 120.
  const float lw = pw * m_Zone.x, rw = pw * (1 - m_Zone.x - m_Zone.width);
  const float th = ph * m_Zone.y, bh = ph * (1 - m_Zone.y - m_Zone.height);
  const float cx = x + lw, cy = y + th;
  float rx = x + w - rw, by = y + h - bh;
  // Too small for its corners: a centre of 2 pixels, and the far corners stick out.
  if (rx + 2 < cx) rx = cx + 2;
  if (by + 2 < cy) by = cy + 2;
  m_Centre = {TruncateToPixel(cx), TruncateToPixel(cy), TruncateToPixel(rx - cx), TruncateToPixel(by - cy)};

  Place(m_Pieces[PIECE_TOP_LEFT], x, y, lw, th);
  Place(m_Pieces[PIECE_TOP_RIGHT], rx, y, rw, th);
  Place(m_Pieces[PIECE_BOTTOM_LEFT], x, by, lw, bh);
  Place(m_Pieces[PIECE_BOTTOM_RIGHT], rx, by, rw, bh);
  Place(m_Pieces[PIECE_TOP], cx, y, rx - cx, th);
  Place(m_Pieces[PIECE_BOTTOM], cx, by, rx - cx, bh);
  Place(m_Pieces[PIECE_LEFT], x, cy, lw, by - cy);
  Place(m_Pieces[PIECE_RIGHT], rx, cy, rw, by - cy);
  Place(m_Pieces[PIECE_CENTRE], cx, cy, rx - cx, by - cy);
}

void CUINinePatch::UpdateBeforeChildren() {
  if (!m_Picture) return;
  // CUIObject::Update sets m_LaidOut only after UpdateAfterChildren, so here it still tells
  // whether the rectangle has changed.
  if (!m_LaidOut) LayOutPieces();
  if (!m_ChildrenInCentre) return;
  m_Saved = {m_X, m_Y, m_Width, m_Height};
  m_X = m_Centre.x;
  m_Y = m_Centre.y;
  m_Width = m_Centre.width;
  m_Height = m_Centre.height;
  m_CentreSwapped = true;
}

void CUINinePatch::UpdateAfterChildren() {
  // Tests the flag set at the swap, because m_ChildrenInCentre or the picture may have changed
  // while the children were updated.
  if (!m_CentreSwapped) return;
  m_X = m_Saved.x;
  m_Y = m_Saved.y;
  m_Width = m_Saved.width;
  m_Height = m_Saved.height;
  m_CentreSwapped = false;
}

void CUINinePatch::DrawBeforeChildren() {
  if (!m_Visible || !m_Picture || !IntersectScreen() || m_Width == 0 || m_Height == 0) return;
  for (CSprite& piece : m_Pieces) piece.Draw();
}

}  // namespace Quorvane
