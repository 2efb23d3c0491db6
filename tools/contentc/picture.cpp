/*
 * Turns SVG pictures into PNG textures at a given authoring height. RasterisePicture sizes the
 * picture with ScaledLength, enlarges the texture when the document asks for padding, draws at the
 * unpadded size and hands the surface to WritePng. PictureMeta repeats the same size calculation,
 * so the logical size it reports agrees with what was drawn.
 */
#include "picture.h"

#include <cmath>
#include <memory>

#include "svg.h"

namespace contentc {

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A power of two is left as it is: 64 stays 64, 65 becomes 128.
int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

bool IsOpaque(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = cairo_image_surface_get_width(surface);
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    // The stride is in bytes and may exceed width * 4, so rows are found through it; alpha is the
    // top byte of each native-endian pixel.
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

}  // namespace

int ScaledLength(double ref, int height) {
  // Rounds to the nearest pixel: 100 ref px gives 150 at height 720 and 67 at height 320.
  return static_cast<int>(std::lround(ref * height / 480.0));
}

TextureSize PowerOfTwoTexture(int width, int height) {
  return {NextPowerOfTwo(width), NextPowerOfTwo(height)};
}

std::string MetaJson(int width, int height) {
  return "{\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) +
         ", \"alpha\": true}\n";
}

void WritePng(cairo_surface_t* surface, const fs::path& file) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  cairo_status_t status;
  if (IsOpaque(surface)) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // RGB24 has no alpha, and cairo writes such a surface as a PNG without that channel.
    SurfacePtr opaque(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    ContextPtr cr(cairo_create(opaque.get()), cairo_destroy);
    cairo_set_source_surface(cr.get(), surface, 0, 0);
    cairo_paint(cr.get());
    status = cairo_surface_write_to_png(opaque.get(), file.c_str());
  } else {
    status = cairo_surface_write_to_png(surface, file.c_str());
  }
  if (status != CAIRO_STATUS_SUCCESS)
    Fail(file, std::string("cannot be written: ") + cairo_status_to_string(status));
}

void RasterisePicture(const fs::path& svg, int height, const fs::path& png) {
  const SvgDocument doc(svg);
  const int w = ScaledLength(doc.Width(), height);
  const int h = ScaledLength(doc.Height(), height);
  if (w < 1 || h < 1) Fail(svg, "too small to rasterise at height " + std::to_string(height));
  const TextureSize texture = doc.PadToPowerOfTwo() ? PowerOfTwoTexture(w, h) : TextureSize{w, h};
  // A new image surface is fully transparent, so the padding stays clear: a 100 x 60 picture sits
  // at the top left of a 128 x 64 texture.
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, texture.width, texture.height),
                     cairo_surface_destroy);
  ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
  doc.Render(cr.get(), w, h);
  WritePng(surface.get(), png);
}

std::string PictureMeta(const fs::path& svg, int height) {
  const SvgDocument doc(svg);
  return MetaJson(ScaledLength(doc.Width(), height), ScaledLength(doc.Height(), height));
}

}  // namespace contentc
