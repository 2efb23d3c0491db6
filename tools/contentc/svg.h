#pragma once
// One SVG source, loaded with librsvg. Sizes are in ref px (the viewBox, 800 x 480 reference).
#include <cairo.h>

#include <string>

#include "common.h"

typedef struct _RsvgHandle RsvgHandle;

namespace contentc {

// The root element asks for a power-of-two texture: data-pad="pow2" (for repeat addressing).
bool AsksPowerOfTwo(const std::string& svgText);

class SvgDocument {
 public:
  // Fails naming the file when it does not parse, has no viewBox, or breaks the source rules
  // (no text elements, no embedded or external images).
  explicit SvgDocument(const fs::path& file);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  double Width() const { return m_width; }
  double Height() const { return m_height; }
  bool PadToPowerOfTwo() const { return m_padPow2; }
  bool Has(const std::string& id) const;

  // Draws the whole picture into the rectangle (0, 0, width, height) of the current user space.
  void Render(cairo_t* cr, double width, double height) const;
  // Draws one element where it sits in the picture; the current user space is in ref px.
  void RenderPart(cairo_t* cr, const std::string& id) const;

 private:
  fs::path m_file;
  RsvgHandle* m_handle = nullptr;
  double m_width = 0;
  double m_height = 0;
  bool m_padPow2 = false;
};

}  // namespace contentc
