/*
 * Submits a fixed set of shapes, pictures and labels whose correct look can be judged by eye. Quad
 * and Arrow build their vertices on the stack, so the renderer must copy them at Submit.
 * Coordinates are in a space where y grows upwards. The picture and labels are created once and
 * kept by the scene, while everything else is rebuilt at each Draw.
 */
#include "platform/test_scene.h"

#include <cmath>

#include "platform/draw_list.h"
#include "platform/platform.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;

// Column-major: m[0] and m[1] are where the x axis lands. A quarter turn gives cos 0 and sin 1, so
// (1, 0) goes to (0, 1), counter-clockwise with y up.
Mat4 Rotation(float radians) {
  Mat4 r = Mat4::Identity();
  r.m[0] = std::cos(radians);
  r.m[1] = std::sin(radians);
  r.m[4] = -std::sin(radians);
  r.m[5] = std::cos(radians);
  return r;
}

void Quad(IRenderer& renderer, const Mat4& transform, float x0, float y0, float x1, float y1, Color4B top,
          Color4B bottom, BlendFunc blend, ITexture* texture = nullptr, bool mirrored = false) {
  static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  // The picture's first row, v = 0, goes to the upper edge y1. Mirroring swaps only u, so the left
  // edge takes 1 and the right edge 0 while the geometry stays the same.
  const float ul = mirrored ? 1.f : 0.f, ur = 1.f - ul;
  const Vertex v[4] = {{x0, y1, 0, top, ul, 0},
                       {x1, y1, 0, top, ur, 0},
                       {x1, y0, 0, bottom, ur, 1},
                       {x0, y0, 0, bottom, ul, 1}};
  TrianglesCommand c;
  c.texture = texture;  // the scene's own
  c.blend = blend;
  c.vertices = v;
  c.vertexCount = 4;
  c.indices = kIndices;
  c.indexCount = 6;
  c.modelView = transform;
  renderer.Submit(c);
}

// An arrow pointing right around the origin: shows at once whether a transform turns or mirrors.
void Arrow(IRenderer& renderer, const Mat4& transform, Color4B tail, Color4B head) {
  // The first six indices are the shaft, the last three the head. Vertices 1 and 4 share a
  // position's x but not its y, so the head, 72 high, stands out from the shaft, 24 high.
  static const uint16_t kIndices[9] = {0, 1, 2, 0, 2, 3, 4, 5, 6};
  const Vertex v[7] = {{-60, -12, 0, tail}, {20, -12, 0, head}, {20, 12, 0, head}, {-60, 12, 0, tail},
                       {20, -36, 0, head},  {60, 0, 0, head},   {20, 36, 0, head}};
  TrianglesCommand c;
  c.vertices = v;
  c.vertexCount = 7;
  c.indices = kIndices;
  c.indexCount = 9;
  c.modelView = transform;
  renderer.Submit(c);
}

}  // namespace

EngineTestScene::EngineTestScene() = default;
EngineTestScene::~EngineTestScene() = default;

void EngineTestScene::Draw(IRenderer& renderer, float timeSeconds) {
  const Platform& p = P();
  // Without an app the scene is laid out for 800x480.
  const Size window = p.app ? p.app->WindowSize() : Size{800, 480};
  const float w = window.w, h = window.h;
  const Mat4 identity = Mat4::Identity();
  // The flag is set whether or not the picture loads, so a missing one isn't looked for at every
  // frame. Until a texture service exists, the attempt stays open.
  if (!m_pictureTried && p.textures) {
    m_pictureTried = true;
    m_picture = p.textures->AddImage("splash/logo_quorvane.png");
  }

  // Opaque backdrop with a vertical gradient, then half-transparent squares overlapping.
  Quad(renderer, identity, 0, 0, w, h * 0.5f, {74, 163, 223, 255}, {255, 243, 212, 255}, BlendFunc::Disabled);
  // At a height of 480 the two squares span y 264 to 424 and 204 to 364, so they overlap in x 120
  // to 200, y 264 to 364, where the later green covers about half of the red.
  Quad(renderer, identity, 40, h * 0.55f, 200, h * 0.55f + 160, {228, 88, 74, 128}, {228, 88, 74, 128},
       BlendFunc::AlphaNonPremultiplied);
  Quad(renderer, identity, 120, h * 0.55f - 60, 280, h * 0.55f + 100, {109, 194, 75, 128},
       {109, 194, 75, 128}, BlendFunc::AlphaNonPremultiplied);
  // Additive: red over green gives yellow where they meet.
  Quad(renderer, identity, 340, h * 0.55f, 500, h * 0.55f + 160, {255, 0, 0, 255}, {255, 0, 0, 255},
       BlendFunc::Additive);
  Quad(renderer, identity, 420, h * 0.55f - 60, 580, h * 0.55f + 100, {0, 255, 0, 255}, {0, 255, 0, 255},
       BlendFunc::Additive);

  // A still arrow, one turning (a quarter turn every second) and a mirrored one.
  const float row = h * 0.25f;
  Arrow(renderer, Mat4::Translation(w * 0.2f, row), {59, 42, 30, 255}, {247, 160, 49, 255});
  // The rotation stands on the right, so it acts first and the arrow spins about its own centre.
  // Swapped, it would swing around the window's corner.
  Arrow(renderer, Mat4::Translation(w * 0.45f, row) * Rotation(timeSeconds * kPi / 2), {59, 42, 30, 255},
        {109, 194, 75, 255});
  // The negative scale also reverses the triangles' winding, so a renderer that drops back faces
  // would lose this arrow.
  Arrow(renderer, Mat4::Translation(w * 0.7f, row) * Mat4::Scale(-1, 1), {59, 42, 30, 255},
        {228, 88, 74, 255});

  if (m_picture) {
    // The package picture as a sprite, turned by 30 degrees, mirrored, and added over itself.
    const float s = 120;
    const Mat4 at = Mat4::Translation(w - 180, h - 200);
    Quad(renderer, at, -s / 2, -s / 2, s / 2, s / 2, {}, {}, BlendFunc::AlphaNonPremultiplied,
         m_picture.get());
    // Turned about the sprite's centre, as the quad is built symmetrically around the origin.
    Quad(renderer, at * Mat4::Translation(0, -150) * Rotation(kPi / 6), -s / 2, -s / 2, s / 2, s / 2, {}, {},
         BlendFunc::AlphaNonPremultiplied, m_picture.get());
    Quad(renderer, at * Mat4::Translation(-150, 0), -s / 2, -s / 2, s / 2, s / 2, {}, {},
         BlendFunc::AlphaNonPremultiplied, m_picture.get(), true);
    Quad(renderer, at * Mat4::Translation(-150, -150), -s / 2, -s / 2, s / 2, s / 2, {255, 255, 255, 128},
         {255, 255, 255, 128}, BlendFunc::Additive, m_picture.get());
  }

  DrawList lines;
  lines.AddLine({20, h * 0.5f + 220}, {w - 20, h * 0.5f + 200}, 2, {59, 42, 30, 255});
  lines.AddDot({w * 0.5f, h * 0.1f}, 12, {74, 163, 223, 255});
  lines.AddSegment({w * 0.6f, h * 0.1f}, {w * 0.9f, h * 0.15f}, 6, {247, 160, 49, 255});
  lines.Draw(renderer, identity);

  // Both labels are made together, so testing m_title below covers m_caption too.
  if (p.text && !m_title) {
    m_title = p.text->CreateSystemFont("Menagerie engine test", "", 40);
    m_title->SetOutline(3, {59, 42, 30, 255});
    m_title->SetAnchorPoint({0.5f, 1});
    m_caption = p.text->CreateSystemFont("alpha, additive, turned, mirrored", "", 20);
    m_caption->SetAnchorPoint({0.5f, 1});
    m_caption->SetTextColor({74, 47, 31, 255});
  }
  if (m_title) {
    // Set at each frame so that the labels follow the window size. The anchor is the middle of the
    // top edge, so the title hangs 20 below the window's top.
    m_title->SetPosition({w / 2, h - 20});
    m_title->Draw(renderer, identity);
    m_caption->SetPosition({w / 2, h * 0.5f - 20});
    m_caption->Draw(renderer, identity);
    // The same label mirrored about its centre.
    m_caption->SetPosition({0, 0});
    // With the position at 0 the anchor lies on the origin, so the flip happens in place. Had it
    // stayed at w / 2, the flip would give -w / 2 and the translation would bring the label to x =
    // 0.
    m_caption->Draw(renderer, Mat4::Translation(w / 2, h * 0.5f - 60) * Mat4::Scale(-1, 1));
  }
}

}  // namespace platform
