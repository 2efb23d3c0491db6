// A display parameter that keeps its aspect: the rectangle its fractions give is narrowed to the
// shape, keeping the edge the node touches (else its middle); a background covers a wider
// rectangle from its top and shows whole across a taller one.
#include <gtest/gtest.h>

#include "ui/ui_display_param.h"

namespace {

using Quorvane::CUIDisplayParam;

TEST(UIAspect, TheRectangleIsNarrowedToTheShapeFromTheEdgeItTouches) {
  const struct {
    const char* what;
    CUIDisplayParam param;
    float w, h;                 // the rectangle the fractions give, at (100, 100)
    float x, y, width, height;  // what is left
  } cases[] = {
      {"square in a wide box, middle", CUIDisplayParam(0, 0.4f, 0.4f, 0.2f, 0.2f, false).KeepAspect(1), 300,
       100, 200, 100, 100, 100},
      {"square in a wide box, left edge", CUIDisplayParam(0, 0, 0.4f, 0.2f, 0.2f, false).KeepAspect(1), 300,
       100, 100, 100, 100, 100},
      {"square in a wide box, right edge", CUIDisplayParam(0, 0.8f, 0.4f, 0.2f, 0.2f, false).KeepAspect(1),
       300, 100, 300, 100, 100, 100},
      {"square in a tall box, middle", CUIDisplayParam(0, 0.4f, 0.4f, 0.2f, 0.2f, false).KeepAspect(1), 100,
       300, 100, 200, 100, 100},
      {"square in a tall box, bottom edge", CUIDisplayParam(0, 0.4f, 0.8f, 0.2f, 0.2f, false).KeepAspect(1),
       100, 300, 100, 300, 100, 100},
      {"already the shape", CUIDisplayParam(0, 0.4f, 0.4f, 0.2f, 0.2f, false).KeepAspect(2), 200, 100, 100,
       100, 200, 100},
      {"no kept aspect", CUIDisplayParam(0, 0.4f, 0.4f, 0.2f, 0.2f, false), 300, 100, 100, 100, 300, 100},
      {"background on a wider screen", CUIDisplayParam(0, 0, 0, 1, 1, false).CoverAspect(2), 400, 100, 100,
       100, 400, 200},
      {"background on a taller screen", CUIDisplayParam(0, 0, 0, 1, 1, false).CoverAspect(2), 200, 300, 100,
       200, 200, 100},
  };
  for (const auto& c : cases) {
    float x = 100, y = 100, w = c.w, h = c.h;
    c.param.FitAspect(x, y, w, h);
    EXPECT_FLOAT_EQ(x, c.x) << c.what;
    EXPECT_FLOAT_EQ(y, c.y) << c.what;
    EXPECT_FLOAT_EQ(w, c.width) << c.what;
    EXPECT_FLOAT_EQ(h, c.height) << c.what;
  }
}

}  // namespace
