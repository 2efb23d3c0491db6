/*
 * Collects a frame's triangle and text commands, then draws them through SDL in order of depth.
 * Submitting copies the data into shared arrays and queues a small record that points into them;
 * flushing walks the records, merges neighbours with the same texture and blend mode into one SDL
 * call, and empties the arrays. Text is drawn from a cache of rendered lines and interrupts the
 * merging. Positions come in with y up and are flipped to SDL's y down on the way out. A finished
 * frame can also be saved as a PNG.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_log.h"
#include "platform/sdl/sdl_textures.h"

namespace platform {

namespace {

// The most rendered lines of text kept as textures; beyond it the one unused for longest is
// dropped.
constexpr size_t kMaxRasters = 512;

float Clamp01(float t) {
  return t < 0 ? 0 : (t > 1 ? 1 : t);
}

// Rounds before it clamps, so 254.6 gives 255 and -0.2 gives 0 instead of wrapping round.
uint8_t ToByte(float c) {
  return static_cast<uint8_t>(std::clamp(std::lround(c), 0l, 255l));
}

SDL_BlendMode BlendMode(BlendFunc blend) {
  switch (blend) {
    case BlendFunc::Disabled:
      return SDL_BLENDMODE_NONE;
    case BlendFunc::Additive:
      return SDL_BLENDMODE_ADD;
    // Both kinds of alpha blending end here.
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

// Exactly 0 and 1 count as inside, so a quad that shows its picture once takes the cheaper path
// without splitting.
bool AnyOutside(const Vertex* v, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    if (v[i].u < 0 || v[i].u > 1 || v[i].v < 0 || v[i].v > 1) return true;
  return false;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TtfFonts& fonts, int viewWidth, int viewHeight)
    : m_renderer(renderer),
      m_fonts(fonts),
      m_viewW(static_cast<float>(viewWidth)),
      m_viewH(static_cast<float>(viewHeight)) {
  SDL_RendererInfo info;
  // If SDL can't describe the renderer, it is treated as hardware and large triangles are not cut.
  m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  m_white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  // All four bytes are the same, so the byte order of the pixel format does not matter.
  const uint32_t white = 0xFFFFFFFFu;
  if (m_white) SDL_UpdateTexture(m_white, nullptr, &white, 4);
}

SdlRenderer::~SdlRenderer() {
  // SDL_DestroyRenderer also destroys its textures, so this object has to go before the SDL
  // renderer does.
  if (m_white) SDL_DestroyTexture(m_white);
  for (Raster& r : m_rasters) SDL_DestroyTexture(r.texture);
}

void SdlRenderer::LogOnce(bool& logged, const char* message) {
  if (!logged) SdlLog("%s", message);
  logged = true;
}

void SdlRenderer::Submit(const TrianglesCommand& c) {
  if (!c.vertices || c.vertexCount == 0) return;
  // Without indices each three vertices make a triangle and leftovers are ignored: 8 vertices give
  // 6 indices.
  const uint32_t indexCount = c.indices ? c.indexCount : c.vertexCount - c.vertexCount % 3;
  if (c.indices)
    for (uint32_t i = 0; i < indexCount; ++i)
      if (c.indices[i] >= c.vertexCount) {
        // Checked here because the drawing code uses the indices without looking at them again.
        // The whole command is dropped before anything of it is queued.
        LogOnce(m_loggedIndices, "a triangles command indexes past its vertices: dropped");
        return;
      }
  // The current array sizes are where this command's data will start, so the record is built
  // before the data is appended. The -1 marks it as triangles, not text.
  Queued q{c.globalDepth, -1,
           c.texture,     c.program,
           c.blend,       static_cast<uint32_t>(m_vertices.size()),
           c.vertexCount, static_cast<uint32_t>(m_indices.size()),
           indexCount,    c.modelView};
  m_vertices.insert(m_vertices.end(), c.vertices, c.vertices + c.vertexCount);
  if (c.indices)
    m_indices.insert(m_indices.end(), c.indices, c.indices + indexCount);
  else
    for (uint32_t i = 0; i < indexCount; ++i) m_indices.push_back(static_cast<uint16_t>(i));
  m_queue.push_back(std::move(q));
}

void SdlRenderer::Submit(const TextCommand& c) {
  if (c.lines.empty()) return;
  // The second field is the index the command gets in m_texts below; 0 or more marks the record as
  // text.
  m_queue.push_back({c.globalDepth,
                     static_cast<int>(m_texts.size()),
                     nullptr,
                     {},
                     BlendFunc::AlphaNonPremultiplied,
                     0,
                     0,
                     0,
                     0,
                     c.modelView});
  m_texts.push_back(c);
}

void SdlRenderer::Flush() {
  auto byDepth = [this](uint32_t a, uint32_t b) { return m_queue[a].depth < m_queue[b].depth; };
  // Equal depths count as sorted, so a frame submitted in order needs no sorting.
  const bool sorted = std::is_sorted(m_queue.begin(), m_queue.end(),
                                     [](const Queued& a, const Queued& b) { return a.depth < b.depth; });
  if (sorted) {
    for (const Queued& q : m_queue) Draw(q);
  } else {
    m_order.resize(m_queue.size());
    for (uint32_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
    // Stable, so commands of equal depth keep the order they were submitted in. Indices are sorted
    // instead of the records: depths 0, 2, 1 give the order 0, 2, 1.
    std::stable_sort(m_order.begin(), m_order.end(), byDepth);
    for (uint32_t i : m_order) Draw(m_queue[i]);
  }
  // The last batch has no later command to push it out, so it is drawn here.
  EndBatch();
  Discard();
}

void SdlRenderer::Discard() {
  // Clearing keeps the capacity of the vectors, so later frames can reuse their memory.
  m_queue.clear();
  m_vertices.clear();
  m_indices.clear();
  m_texts.clear();
  // Textures may be freed now, and a new one may take the same address.
  m_lastTexture = nullptr;
  m_lastSdlTexture = nullptr;
}

void SdlRenderer::Draw(const Queued& q) {
  if (q.text >= 0) {
    // Text goes to SDL at once, so the triangles waiting in the batch must be drawn first to stay
    // behind it.
    EndBatch();
    DrawText(m_texts[q.text]);
    return;
  }
  SdlTexture* texture = nullptr;
  SDL_Texture* native = m_white;
  SDL_BlendMode mode = BlendMode(q.blend);
  if (q.blend == BlendFunc::AlphaPremultiplied)
    LogOnce(m_loggedPremultiplied, "premultiplied blending is drawn as straight alpha blending");
  if (q.texture) {
    // Remembers the result of the last cast, as runs of commands often share a texture. A failed
    // cast is remembered as null too.
    if (q.texture != m_lastTexture) {
      m_lastTexture = q.texture;
      m_lastSdlTexture = dynamic_cast<SdlTexture*>(q.texture);
    }
    texture = m_lastSdlTexture;
    if (!texture) return LogOnce(m_loggedForeign, "a command's texture is not an SDL texture: dropped");
    if (q.program.program == Program::TextureColorAlphaTest) {
      // Texels that fail the test are transparent in the copy, so blending leaves them out.
      native = texture->AlphaTested(q.program.alphaThreshold);
      // The command's own mode is replaced: with blending disabled, the transparent texels would
      // be copied to the screen.
      mode = SDL_BLENDMODE_BLEND;
    } else {
      native = texture->Native();
    }
    if (!native) return;  // a picture that no longer decodes shows nothing
  }
  // One SDL call can carry one texture and one blend mode, so a change of either draws what has
  // gathered so far.
  if (native != m_batchTexture || mode != m_batchMode) {
    EndBatch();
    m_batchTexture = native;
    m_batchMode = mode;
  }
  const bool repeats = texture && (texture->WrapS() == Wrap::Repeat || texture->WrapT() == Wrap::Repeat);
  if (repeats && AnyOutside(&m_vertices[q.firstVertex], q.vertexCount))
    AppendRepeating(q, texture);
  else
    AppendTriangles(q, texture);
}

void SdlRenderer::AppendTriangles(const Queued& q, const SdlTexture*) {
  const Vertex* src = &m_vertices[q.firstVertex];
  const float* m = q.modelView.m;
  const int base = static_cast<int>(m_out.size());
  m_out.resize(m_out.size() + q.vertexCount);
  // Taken after the resize, which may move the array.
  SDL_Vertex* dst = &m_out[base];
  for (uint32_t i = 0; i < q.vertexCount; ++i) {
    const Vertex& v = src[i];
    // The matrix is stored by columns, with the translation in elements 12 and 13. In a view 640
    // high, a y of 600 becomes 40.
    dst[i].position.x = m[0] * v.x + m[4] * v.y + m[12];
    dst[i].position.y = m_viewH - (m[1] * v.x + m[5] * v.y + m[13]);
    dst[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    // SDL refuses a whole call for one coordinate outside [0, 1], even by rounding.
    dst[i].tex_coord.x = Clamp01(v.u);
    dst[i].tex_coord.y = Clamp01(v.v);
  }
  const uint16_t* idx = &m_indices[q.firstIndex];
  const size_t first = m_outIndices.size();
  m_outIndices.resize(first + q.indexCount);
  // A command's indices count from its own first vertex, so they are shifted to its place in the
  // batch: with 8 vertices there already, index 2 becomes 10. The sum is an int, so a batch may
  // pass the 16-bit range.
  for (uint32_t i = 0; i < q.indexCount; ++i) m_outIndices[first + i] = base + idx[i];
}

void SdlRenderer::AppendRepeating(const Queued& q, const SdlTexture* texture) {
  const Vertex* src = &m_vertices[q.firstVertex];
  const uint16_t* idx = &m_indices[q.firstIndex];
  const Mat4& m = q.modelView;
  const bool repeatU = texture->WrapS() == Wrap::Repeat, repeatV = texture->WrapT() == Wrap::Repeat;
  for (uint32_t t = 0; t + 2 < q.indexCount; t += 3) {
    // Corners are put in SDL's screen space first, as the splitter is given the view size to judge
    // what is on screen. Colours travel as floats and are rounded to bytes at the end.
    ClipVertex tri[3];
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = src[idx[t + k]];
      const Vec2 p = m.Apply({v.x, v.y});
      tri[k] = {p.x,
                m_viewH - p.y,
                v.u,
                v.v,
                float(v.color.r),
                float(v.color.g),
                float(v.color.b),
                float(v.color.a)};
    }
    m_split.clear();
    if (!SplitRepeating(tri, m_viewW, m_viewH, repeatU, repeatV, m_split)) {
      // Too many cells on screen: the triangle is drawn with clamped coordinates.
      LogOnce(m_loggedCells, "a repeating texture covers too many cells on screen: drawn clamped");
      // Replaces whatever the splitter had added, so the triangle is not drawn twice.
      m_split.assign(tri, tri + 3);
    }
    for (const ClipVertex& c : m_split) {
      // The pieces share no vertices: each corner gets its own vertex and index.
      m_outIndices.push_back(static_cast<int>(m_out.size()));
      m_out.push_back(SDL_Vertex{
          {c.x, c.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {Clamp01(c.u), Clamp01(c.v)}});
    }
  }
}

namespace {

// SDL's software rasteriser loses precision on large textured triangles (garbage texels show
// across panels a thousand pixels wide), so big ones are cut into quarters until they are small.
constexpr float kMaxSoftwareTriangle = 256;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  // Halves round up, so 0 and 255 give 128. The order of the two ends makes no difference, so
  // triangles that both cut a shared edge get the same point there and no gap opens.
  const auto mid = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
  return SDL_Vertex{{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
                    {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
                     mid(a.color.a, b.color.a)},
                    {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

void Subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out,
               int depth) {
  const float w = std::max({a.position.x, b.position.x, c.position.x}) -
                  std::min({a.position.x, b.position.x, c.position.x});
  const float h = std::max({a.position.y, b.position.y, c.position.y}) -
                  std::min({a.position.y, b.position.y, c.position.y});
  // Each level halves width and height: 1000 goes to 500, then 250, so such a triangle ends as 16
  // pieces. The depth limit keeps a huge one to 4096 pieces.
  if ((w <= kMaxSoftwareTriangle && h <= kMaxSoftwareTriangle) || depth >= 6) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
  // Three corner pieces and the middle one, all wound the same way as the original.
  Subdivide(a, ab, ca, out, depth + 1);
  Subdivide(ab, b, bc, out, depth + 1);
  Subdivide(ca, bc, c, out, depth + 1);
  Subdivide(ab, bc, ca, out, depth + 1);
}

}  // namespace

void SdlRenderer::SubdivideLargeTriangles() {
  bool large = false;
  for (size_t t = 0; t + 2 < m_outIndices.size() && !large; t += 3) {
    const SDL_Vertex& a = m_out[m_outIndices[t]];
    for (int k = 1; k < 3; ++k) {
      const SDL_Vertex& b = m_out[m_outIndices[t + k]];
      if (std::fabs(a.position.x - b.position.x) > kMaxSoftwareTriangle ||
          std::fabs(a.position.y - b.position.y) > kMaxSoftwareTriangle)
        large = true;
    }
  }
  // A batch of small triangles keeps its shared vertices and costs no more than this scan.
  if (!large) return;
  m_subdivided.clear();
  for (size_t t = 0; t + 2 < m_outIndices.size(); t += 3)
    Subdivide(m_out[m_outIndices[t]], m_out[m_outIndices[t + 1]], m_out[m_outIndices[t + 2]], m_subdivided,
              0);
  // The swap hands the old buffer to m_subdivided for reuse. Corners are now written out one by
  // one, so the indices simply count up.
  m_out.swap(m_subdivided);
  m_outIndices.resize(m_out.size());
  for (size_t i = 0; i < m_out.size(); ++i) m_outIndices[i] = static_cast<int>(i);
}

void SdlRenderer::EndBatch() {
  // The one-texel white of untextured geometry samples exactly; thin lines must stay whole.
  if (m_software && m_batchTexture && m_batchTexture != m_white) SubdivideLargeTriangles();
  if (!m_outIndices.empty()) {
    // SDL keeps the blend mode in the texture, not in the draw call, and an earlier batch may have
    // left another mode there.
    if (m_batchTexture)
      SDL_SetTextureBlendMode(m_batchTexture, m_batchMode);
    else
      SDL_SetRenderDrawBlendMode(m_renderer, m_batchMode);  // no white texel could be made
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_out.data(), static_cast<int>(m_out.size()),
                       m_outIndices.data(), static_cast<int>(m_outIndices.size()));
  }
  // The batch texture and mode stay set, so a following command that matches them just starts
  // filling the arrays again.
  m_out.clear();
  m_outIndices.clear();
}

void SdlRenderer::DrawText(const TextCommand& c) {
  for (const TextLine& line : c.lines) {
    if (line.text.empty()) continue;
    // The outline raster goes behind the text.
    if (c.outlineSize > 0) DrawRaster(c, line, c.outlineSize, c.outlineColor);
    DrawRaster(c, line, 0, c.color);
  }
}

void SdlRenderer::DrawRaster(const TextCommand& c, const TextLine& line, int outline, Color4B color) {
  // Colour is not part of the lookup, because the tint is applied through the vertices: one raster
  // serves text of any colour.
  const Raster* raster = FindRaster(c.fontFile, c.fontSize, outline, line.text);
  if (!raster) return;
  // Label space: x right and y down from the top left of the box.
  float x0 = line.x - outline, y0 = line.top - outline;
  float x1 = x0 + raster->w, y1 = y0 + raster->h;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (c.clip) {
    auto crop = [](float& a0, float& a1, float& t0, float& t1, float lo, float hi) {
      // Measured before either end moves, so both cuts are in proportion to the full length. An
      // edge from -5 to 15 cut at 0 has a span of 20, and its texture start moves from 0 to 0.25.
      const float span = a1 - a0, dt = t1 - t0;
      if (a0 < lo) t0 += dt * (lo - a0) / span, a0 = lo;
      if (a1 > hi) t1 -= dt * (a1 - hi) / span, a1 = hi;
      // False when nothing of the line lies inside the box; it is then not drawn at all.
      return a1 > a0;
    };
    if (!crop(x0, x1, u0, u1, 0, c.box.w) || !crop(y0, y1, v0, v1, 0, c.box.h)) return;
  }
  const SDL_Color tint{color.r, color.g, color.b, color.a};
  SDL_Vertex quad[4];
  const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
  const float tu[4] = {u0, u1, u1, u0}, tv[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    // Label y runs down, so it is subtracted from the top edge. The result is in view space with y
    // up and is flipped in the next step.
    const Vec2 p = c.modelView.Apply({c.topLeft.x + lx[i] * c.scale, c.topLeft.y - ly[i] * c.scale});
    quad[i] = SDL_Vertex{{p.x, m_viewH - p.y}, tint, {Clamp01(tu[i]), Clamp01(tv[i])}};
  }
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureBlendMode(raster->texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(m_renderer, raster->texture, quad, 4, kQuad, 6);
}

const SdlRenderer::Raster* SdlRenderer::FindRaster(const std::string& font, float size, int outline,
                                                   const std::string& text) {
  std::string key = font;
  // The separator keeps the fields apart: without it, size 1 with outline 12 and size 11 with
  // outline 2 would give the same key.
  key += '\x1f';
  // Sizes that round to the same number share a raster: 19.6 and 20.2 both look up 20.
  key += std::to_string(std::lround(size));
  key += '\x1f';
  key += std::to_string(outline);
  key += '\x1f';
  key += text;
  if (auto it = m_rasterIndex.find(key); it != m_rasterIndex.end()) {
    // Moves the entry to the back, the most recently used end. Splicing leaves list iterators
    // valid, so the index needs no update.
    m_rasters.splice(m_rasters.end(), m_rasters, it->second);
    return &*it->second;
  }
  SurfacePtr surface = m_fonts.RenderLine(font, size, outline, text);
  // Failures are not stored, so the line is tried again the next time it is drawn.
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface.get());
  if (!texture) return nullptr;
  if (m_rasters.size() >= kMaxRasters) {
    // SDL flushes queued drawing before it destroys a texture still in use this frame.
    SDL_DestroyTexture(m_rasters.front().texture);
    // The key lives in the list entry, so the index entry goes before the list entry is popped.
    m_rasterIndex.erase(m_rasters.front().key);
    m_rasters.pop_front();
  }
  // The list takes a copy of the key, because the index takes the original by move afterwards.
  m_rasters.push_back({key, texture, surface->w, surface->h});
  auto last = std::prev(m_rasters.end());
  m_rasterIndex.emplace(std::move(key), last);
  return &*last;
}

bool SdlRenderer::SaveScreenshot(const std::string& file) {
  // With a logical size the read covers the drawn viewport, in output pixels.
  SDL_Rect viewport;
  float sx = 1, sy = 1;
  SDL_RenderGetViewport(m_renderer, &viewport);
  SDL_RenderGetScale(m_renderer, &sx, &sy);
  // A viewport of 480 by 320 at scale 2 is read as 960 by 640 pixels.
  const int w = static_cast<int>(std::lround(viewport.w * sx)),
            h = static_cast<int>(std::lround(viewport.h * sy));
  if (w <= 0 || h <= 0) return false;
  // Three bytes per pixel and no padding between rows, which is why w * 3 is the pitch in both
  // calls below.
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), w * 3) != 0) {
    SdlLog("can't read the frame for %s: %s", file.c_str(), SDL_GetError());
    return false;
  }
  // The surface borrows the pixels instead of copying them, so the vector has to live until the
  // PNG is written.
  SurfacePtr image(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24));
  if (!image || IMG_SavePNG(image.get(), file.c_str()) != 0) {
    SdlLog("can't write screenshot %s: %s", file.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
