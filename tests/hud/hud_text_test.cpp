// The HUD's labels take the game scene's font settings as the game numbers them: 1 (smallest) to 4.
#include "hud/hud_text.h"

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"
#include "ui/ui_label.h"

namespace {

class HudText : public ui_test::UIFixture {};

TEST_F(HudText, FontSettingsCountFromOne) {
  TFontSettings fonts;
  for (size_t i = 0; i < fonts.size(); ++i) fonts[i].fontSize = 10.f * float(i + 1);
  SetHudText(nullptr, &fonts);
  const struct {
    int setting;
    float size;
  } cases[] = {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {0, 10}, {9, 40}};
  for (const auto& c : cases) {
    auto* label = new Quorvane::CUILabel();
    SetHudLabelFont(*label, c.setting);
    EXPECT_FLOAT_EQ(label->GetFontSize(), c.size) << "setting " << c.setting;
    label->Release();
  }
  SetHudText(nullptr, nullptr);
}

}  // namespace
