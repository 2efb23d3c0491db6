#pragma once
// Pictures of a data set: ref px scaled to the set's authoring height, optional power-of-two
// padding with its ".meta" side file, PNG output.
#include <cairo.h>

#include <string>

#include "common.h"

namespace contentc {

// Pixel length of a ref length at an authoring height (scale = height / 480).
int ScaledLength(double ref, int height);

struct TextureSize {
  int width = 0;
  int height = 0;
};
// The smallest power-of-two texture holding a picture.
TextureSize PowerOfTwoTexture(int width, int height);
// The ".meta" side file of a picture padded on the right and bottom: its logical size.
std::string MetaJson(int width, int height);

// Writes an ARGB32 surface as PNG; a picture without any transparent pixel is written without
// an alpha channel, so the game draws it opaque.
void WritePng(cairo_surface_t* surface, const fs::path& file);

// Rasterises an SVG for one authoring height; padded to a power of two when the SVG asks for it.
void RasterisePicture(const fs::path& svg, int height, const fs::path& png);
// The ".meta" of a padded SVG picture at one height.
std::string PictureMeta(const fs::path& svg, int height);

}  // namespace contentc
