#pragma once
// The frame's command list drawn through SDL_RenderGeometry: commands are copied at Submit, drawn
// by global depth then submission order, transformed on the CPU and flipped to SDL's y-down space;
// runs of commands with the same texture and blend become one SDL call.
#include <SDL.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/common/repeat_split.h"
#include "platform/renderer.h"
#include "platform/sdl/ttf_fonts.h"

namespace platform {

class SdlTexture;

class SdlRenderer : public IRenderer {
 public:
  // viewWidth x viewHeight is the engine space (the design resolution).
  SdlRenderer(SDL_Renderer* renderer, TtfFonts& fonts, int viewWidth, int viewHeight);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Submit(const TrianglesCommand& command) override;
  void Submit(const TextCommand& command) override;
  // Draws the submitted commands and empties the list.
  void Flush();
  // Empties the list without drawing.
  void Discard();
  // The drawn frame as an opaque RGB PNG (after Flush, before presenting).
  bool SaveScreenshot(const std::string& file);

 private:
  struct Queued {
    float depth;
    int text;  // index into m_texts, or -1 for triangles
    ITexture* texture;
    ProgramState program;
    BlendFunc blend;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    Mat4 modelView;
  };
  struct Raster {
    std::string key;
    SDL_Texture* texture;
    int w, h;
  };

  void Draw(const Queued& q);
  void AppendTriangles(const Queued& q, const SdlTexture* texture);
  void AppendRepeating(const Queued& q, const SdlTexture* texture);
  void EndBatch();
  void SubdivideLargeTriangles();
  void DrawText(const TextCommand& c);
  void DrawRaster(const TextCommand& c, const TextLine& line, int outline, Color4B color);
  const Raster* FindRaster(const std::string& font, float size, int outline, const std::string& text);
  void LogOnce(bool& logged, const char* message);

  SDL_Renderer* m_renderer;
  TtfFonts& m_fonts;
  // Untextured geometry is drawn with a white texel: SDL's software renderer fills untextured
  // triangles only with alpha blending, never additively.
  SDL_Texture* m_white = nullptr;
  float m_viewW, m_viewH;

  std::vector<Queued> m_queue;
  std::vector<Vertex> m_vertices;
  std::vector<uint16_t> m_indices;
  std::vector<TextCommand> m_texts;
  std::vector<uint32_t> m_order;

  // The batch being built.
  SDL_Texture* m_batchTexture = nullptr;
  SDL_BlendMode m_batchMode = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> m_out;
  std::vector<SDL_Vertex> m_subdivided;
  bool m_software = false;
  std::vector<int> m_outIndices;
  std::vector<ClipVertex> m_split;
  // The last texture looked up, valid within one Flush.
  const ITexture* m_lastTexture = nullptr;
  SdlTexture* m_lastSdlTexture = nullptr;

  // Line rasters, least recently used first out.
  std::list<Raster> m_rasters;
  std::unordered_map<std::string, std::list<Raster>::iterator> m_rasterIndex;

  bool m_loggedIndices = false, m_loggedPremultiplied = false, m_loggedCells = false, m_loggedForeign = false;
};

}  // namespace platform
