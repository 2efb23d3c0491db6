/*
 * Wraps a librsvg handle for one SVG. The constructor checks the raw text, parses it and takes the
 * viewBox as the size, so a finished object has a handle and a positive width and height. Render
 * fits the picture to a given rectangle, while RenderPart draws one element at its own place and
 * leaves scaling to the caller's cairo matrix.
 */
#include "svg.h"

#include <librsvg/rsvg.h>

namespace contentc {

namespace {

// Works on the text, not on parsed elements, so a match inside an XML comment also counts.
void CheckSourceRules(const std::string& text, const fs::path& file) {
  if (text.find("<text") != std::string::npos) Fail(file, "text elements are not allowed (draw shapes)");
  if (text.find("<image") != std::string::npos) Fail(file, "images are not allowed (draw shapes)");
  for (size_t at = text.find("href="); at != std::string::npos; at = text.find("href=", at + 5)) {
    // The opening quote is at + 5 and the first character of the target at + 6, so href="#a"
    // passes.
    if (at + 6 >= text.size() || text[at + 6] != '#')
      Fail(file, "only references inside the file are allowed");
  }
}

void Check(GError* error, const fs::path& file) {
  if (!error) return;
  // Copied first, because the text belongs to the error freed on the next line.
  const std::string message = error->message;
  g_error_free(error);
  Fail(file, message);
}

}  // namespace

bool AsksPowerOfTwo(const std::string& svgText) {
  const size_t root = svgText.find("<svg");
  if (root == std::string::npos) return false;
  const size_t end = svgText.find('>', root);
  // Only the root's start tag is searched, so the attribute on an inner element has no effect.
  const std::string tag = svgText.substr(root, end == std::string::npos ? std::string::npos : end - root);
  return tag.find("data-pad=\"pow2\"") != std::string::npos;
}

SvgDocument::SvgDocument(const fs::path& file) : m_file(file) {
  const std::string text = ReadText(file);
  CheckSourceRules(text, file);
  m_padPow2 = AsksPowerOfTwo(text);
  GError* error = nullptr;
  m_handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  Check(error, file);
  if (!m_handle) Fail(file, "not a readable SVG");
  gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
  RsvgLength width, height;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(m_handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                       &viewBox);
  if (!hasViewBox || viewBox.width <= 0 || viewBox.height <= 0)
    Fail(file, "needs a viewBox in ref px of the 800 x 480 reference");
  m_width = viewBox.width;
  m_height = viewBox.height;
}

SvgDocument::~SvgDocument() {
  if (m_handle) g_object_unref(m_handle);
}

bool SvgDocument::Has(const std::string& id) const {
  return rsvg_handle_has_sub(m_handle, ("#" + id).c_str());
}

void SvgDocument::Render(cairo_t* cr, double width, double height) const {
  const RsvgRectangle viewport{0, 0, width, height};
  GError* error = nullptr;
  rsvg_handle_render_document(m_handle, cr, &viewport, &error);
  Check(error, m_file);
}

void SvgDocument::RenderPart(cairo_t* cr, const std::string& id) const {
  // A viewport the size of the viewBox keeps the scale at 1, so one user unit is one ref px.
  const RsvgRectangle viewport{0, 0, m_width, m_height};
  GError* error = nullptr;
  rsvg_handle_render_layer(m_handle, cr, ("#" + id).c_str(), &viewport, &error);
  Check(error, m_file);
}

}  // namespace contentc
