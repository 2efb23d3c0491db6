#pragma once
// Drawing: textures in a shared cache, and one command list per frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

enum class PixelFormat { None, RGBA8888, BGRA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8, I8, AI88, ETC1 };
enum class Filter { Nearest, Linear };
enum class Wrap { ClampToEdge, Repeat };
enum class BlendFunc { Disabled, AlphaPremultiplied, AlphaNonPremultiplied, Additive };
// Both programs are "textured, vertex-coloured, no model-view of their own".
enum class Program { TextureColor, TextureColorAlphaTest };

// Held by shared pointers; a holder given only the plain pointer of a command (a recording kept
// past its frame) takes a share through shared_from_this.
class ITexture : public std::enable_shared_from_this<ITexture> {
 public:
  virtual ~ITexture() = default;
  virtual int PixelsWide() const = 0;
  virtual int PixelsHigh() const = 0;
  virtual PixelFormat Format() const = 0;
  virtual bool HasPremultipliedAlpha() const = 0;
  virtual void SetParameters(Filter min, Filter mag, Wrap s, Wrap t) = 0;
  virtual Wrap WrapS() const = 0;
  virtual Wrap WrapT() const = 0;
  virtual void SetAlphaTexture(std::shared_ptr<ITexture> alpha) = 0;
  virtual const std::string& Path() const = 0;
};

class ITextureCache {
 public:
  virtual ~ITextureCache() = default;
  // Shared by path while any holder keeps it; null when missing or undecodable.
  virtual std::shared_ptr<ITexture> AddImage(const std::string& path) = 0;
  // Starts decoding the picture away from the frame, so that a later AddImage of the same path
  // only uploads it. A cache may decode nothing ahead.
  virtual void Prefetch(const std::string& /*path*/) {}
};

struct ProgramState {
  Program program = Program::TextureColor;
  float alphaThreshold = 0.5f;
};

struct TrianglesCommand {
  float globalDepth = 0;
  // Null = vertex colours only. Not counted: the texture lives at least until the frame it is
  // drawn in is on screen (the game lets go of pictures only in its update).
  ITexture* texture = nullptr;
  ProgramState program;
  BlendFunc blend = BlendFunc::AlphaNonPremultiplied;
  const Vertex* vertices = nullptr;
  uint32_t vertexCount = 0;
  const uint16_t* indices = nullptr;
  uint32_t indexCount = 0;
  Mat4 modelView = Mat4::Identity();
  uint32_t flags = 0;  // "transform or content changed"; informative only
};

// One laid-out line of a label, in label space: x from the left of the box, y of the line's
// top measured downwards from the top of the box.
struct TextLine {
  std::string text;
  float x = 0;
  float top = 0;
  float width = 0;
};

// A label's drawing, made by Label::Draw. The backend rasterises the lines itself.
struct TextCommand {
  float globalDepth = 0;
  std::string fontFile;
  float fontSize = 12;  // effective size after shrinking
  int outlineSize = 0;
  Color4B color;
  Color4B outlineColor{59, 42, 30, 255};
  std::vector<TextLine> lines;
  float lineHeight = 0;
  // Top-left corner of the box in engine space (y up) before modelView, and its size.
  Vec2 topLeft;
  Size box;
  bool clip = false;  // clip the lines to the box
  float scale = 1;    // scales the box about its top-left corner
  Mat4 modelView = Mat4::Identity();
  std::string text;  // the whole text, for records and logs
};

// Copies every command at once; draws them by global depth, then submission order.
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void Submit(const TrianglesCommand& command) = 0;
  virtual void Submit(const TextCommand& command) = 0;
};

}  // namespace platform
