/*
 * Draws the PNG files of one data set onto a single labelled sheet. A first pass loads each
 * picture, measures its name and places the tile in rows from left to right; the sheet can be
 * created only after it, when the final size is known. A second pass paints each tile at the
 * position stored in it, and the result is written beside the target and renamed into place.
 */
#include "contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace contentc {

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

struct Tile {
  std::string name;
  SurfacePtr picture{nullptr, cairo_surface_destroy};
  // The width is the wider of picture and label; the height includes the label strip.
  double x = 0, y = 0, width = 0, height = 0;
};

constexpr double kGap = 16;
constexpr double kLabel = 18;
constexpr double kMaxRow = 1400;

// Transparency shows as a light checkerboard.
void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // Clipping trims the last squares: a height of 20 takes rows 0 to 2, 24 pixels, and loses 4.
  // Without the restore below, later drawing would be clipped too.
  cairo_clip(cr);
  for (int row = 0; row * 8 < h; ++row)
    for (int col = 0; col * 8 < w; ++col) {
      const double shade = (row + col) % 2 ? 0.80 : 0.92;
      cairo_set_source_rgb(cr, shade, shade, shade);
      cairo_rectangle(cr, x + col * 8, y + row * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

}  // namespace

void WriteContactSheet(const fs::path& dataSet, const fs::path& png) {
  std::vector<Tile> tiles;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(dataSet))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the sheet the same between runs.
  std::sort(files.begin(), files.end());

  // Text is measured through a context, and the sheet does not exist yet. Font and size must match
  // those set for drawing below.
  SurfacePtr probe(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> measure(cairo_create(probe.get()), cairo_destroy);
  cairo_select_font_face(measure.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(measure.get(), 12);

  double x = kGap, y = kGap, rowHeight = 0, sheetWidth = 0;
  for (const fs::path& file : files) {
    Tile tile;
    tile.name = fs::relative(file, dataSet).string();
    tile.picture.reset(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(tile.picture.get()) != CAIRO_STATUS_SUCCESS) Fail(file, "cannot be read back");
    cairo_text_extents_t text;
    cairo_text_extents(measure.get(), tile.name.c_str(), &text);
    tile.width = std::max<double>(cairo_image_surface_get_width(tile.picture.get()), text.x_advance);
    tile.height = cairo_image_surface_get_height(tile.picture.get()) + kLabel;
    // The first tile of a row never wraps, so one wider than the limit still gets a row. At x
    // 1200, a tile 300 wide would end at 1500 and moves down.
    if (x > kGap && x + tile.width > kMaxRow) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    tile.x = x;
    tile.y = y;
    x += tile.width + kGap;
    rowHeight = std::max(rowHeight, tile.height);
    sheetWidth = std::max(sheetWidth, x);
    tiles.push_back(std::move(tile));
  }
  // With no pictures, both sides come to 32, two gaps.
  const int width = static_cast<int>(std::max(sheetWidth, 2 * kGap));
  const int height = static_cast<int>(y + rowHeight + kGap);
  SurfacePtr sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owner(cairo_create(sheet.get()), cairo_destroy);
  cairo_t* cr = owner.get();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  for (const Tile& tile : tiles) {
    const int pw = cairo_image_surface_get_width(tile.picture.get());
    const int ph = cairo_image_surface_get_height(tile.picture.get());
    Checkerboard(cr, tile.x, tile.y, pw, ph);
    cairo_set_source_surface(cr, tile.picture.get(), tile.x, tile.y);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);  // the bounds, so that white pictures show
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, tile.x - 0.5, tile.y - 0.5, pw + 1, ph + 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.29, 0.18, 0.12);
    cairo_move_to(cr, tile.x, tile.y + ph + 13);
    cairo_show_text(cr, tile.name.c_str());
  }
  const fs::path temp = png.string() + ".tmp";
  if (cairo_surface_write_to_png(sheet.get(), temp.c_str()) != CAIRO_STATUS_SUCCESS)
    Fail(png, "cannot be written");
  std::error_code ec;
  fs::rename(temp, png, ec);
  if (ec) Fail(png, "cannot be written: " + ec.message());
}

}  // namespace contentc
