// Label layout over the fake's monospace metrics: at size 20 every code point is 10 px wide and
// a line is 25 px high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "support/fake_platform.h"

namespace {

using platform::HAlign;
using platform::Label;
using platform::Overflow;
using platform::VAlign;

Label Make(testing_support::FakeFonts& fonts, const std::string& text, float size = 20) {
  platform::TtfConfig config;
  config.fontFile = "fonts/default/gamefont.ttf";
  config.fontSize = size;
  return Label(fonts, config, text);
}

std::vector<std::string> Texts(Label& label) {
  std::vector<std::string> out;
  for (const auto& line : label.Lines()) out.push_back(line.text);
  return out;
}

TEST(Label, SplitsAtNewlinesAndWrapsAtSpaces) {
  testing_support::FakeFonts fonts;
  Label label = Make(fonts, "one two three\nfour");
  EXPECT_EQ(Texts(label), (std::vector<std::string>{"one two three", "four"}));
  EXPECT_EQ(label.ContentSize().w, 130);
  EXPECT_EQ(label.ContentSize().h, 50);

  label.SetDimensions(80, 0);  // 8 code points per line
  EXPECT_EQ(Texts(label), (std::vector<std::string>{"one two", "three", "four"}));
  EXPECT_EQ(label.LinesCount(), 3);
  EXPECT_EQ(label.LineHeight(), 25);
  EXPECT_EQ(label.ContentSize().w, 80);
  EXPECT_EQ(label.ContentSize().h, 75);

  // The factory's maximum line width wraps too, when there is no box.
  platform::TtfConfig config;
  config.fontFile = "f.ttf";
  config.fontSize = 20;
  Label limited(fonts, config, "one two three", HAlign::Left, 80);
  EXPECT_EQ(limited.LinesCount(), 2);
  EXPECT_EQ(limited.ContentSize().w, 70);  // the widest line
}

TEST(Label, LongWordsBreakBetweenCodePointsButNotBeforeMarks) {
  testing_support::FakeFonts fonts;
  Label word = Make(fonts, "abcdefghij xy");
  word.SetDimensions(40, 0);
  EXPECT_EQ(Texts(word), (std::vector<std::string>{"abcd", "efgh", "ij", "xy"}));

  // "e" + combining acute (U+0301) never splits: "abe" would fit 3 code points, but the mark must
  // stay with its "e".
  Label marks = Make(fonts,
                     "abe\xCC\x81"
                     "cd");
  marks.SetDimensions(30, 0);
  EXPECT_EQ(Texts(marks), (std::vector<std::string>{"ab",
                                                    "e\xCC\x81"
                                                    "c",
                                                    "d"}));

  // Thai has no spaces: it breaks between clusters, keeping the vowel sign U+0E34 with its base.
  Label thai = Make(fonts, "\xE0\xB8\x81\xE0\xB8\xB4\xE0\xB8\x99");  // U+0E01 U+0E34 U+0E19
  thai.SetDimensions(10, 0);
  EXPECT_EQ(Texts(thai), (std::vector<std::string>{"\xE0\xB8\x81\xE0\xB8\xB4", "\xE0\xB8\x99"}));
}

TEST(Label, AlignsLinesInTheBoxAndTheBlockVertically) {
  testing_support::FakeFonts fonts;
  struct Case {
    HAlign h;
    VAlign v;
    float firstX, firstTop;
  } cases[] = {
      {HAlign::Left, VAlign::Top, 0, 0},
      {HAlign::Center, VAlign::Center, 35, 25},  // "ab" is 20 wide in 90; two lines (50) in 100
      {HAlign::Right, VAlign::Bottom, 70, 50},
  };
  for (const Case& c : cases) {
    Label label = Make(fonts, "ab\nabcd");
    label.SetDimensions(90, 100);
    label.SetAlignment(c.h, c.v);
    const auto& lines = label.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, c.firstX);
    EXPECT_EQ(lines[0].top, c.firstTop);
    EXPECT_EQ(lines[1].top, c.firstTop + 25);
    EXPECT_EQ(label.ContentSize().w, 90);
    EXPECT_EQ(label.ContentSize().h, 100);
  }
  // Without a box, lines align within the widest one.
  Label block = Make(fonts, "ab\nabcd");
  block.SetAlignment(HAlign::Right, VAlign::Top);
  EXPECT_EQ(block.Lines()[0].x, 20);
}

TEST(Label, ShrinkFindsTheLargestWholeSizeThatFits) {
  testing_support::FakeFonts fonts;
  // At 20, "abcdefgh" needs 80 px and wraps to two lines in a 60 x 25 box; at size s a code point
  // is round(s/2) wide and a line round(1.25 s) high: 8 code points fit 60 px up to s = 15 (8 x 8 = 64
  // is too wide at 16), and one line fits 25 px up to s = 20.
  Label label = Make(fonts, "abcdefgh");
  label.SetDimensions(60, 25);
  label.SetOverflow(Overflow::Shrink);
  EXPECT_EQ(label.EffectiveFontSize(), 14);  // round(7) x 8 = 56 fits; 15 -> round(7.5) = 8 -> 64
  EXPECT_EQ(label.LinesCount(), 1);
  EXPECT_EQ(label.LineHeight(), 18);  // round(1.25 x 14)

  label.SetString("ab");  // fits at the given size
  EXPECT_EQ(label.EffectiveFontSize(), 20);

  // Clamp keeps the size and clips; None neither shrinks nor clips.
  Label clamp = Make(fonts, "abcdefgh");
  clamp.SetDimensions(60, 25);
  clamp.SetOverflow(Overflow::Clamp);
  EXPECT_EQ(clamp.EffectiveFontSize(), 20);
  EXPECT_EQ(clamp.LinesCount(), 2);
  testing_support::FakeRenderer renderer;
  clamp.Draw(renderer, platform::Mat4::Identity());
  EXPECT_TRUE(renderer.Current().at(0).text.clip);
  clamp.SetOverflow(Overflow::None);
  clamp.Draw(renderer, platform::Mat4::Identity());
  EXPECT_FALSE(renderer.Current().at(1).text.clip);
}

TEST(Label, ShrinkThatNeverFitsUsesTheSmallestSize) {
  testing_support::FakeFonts fonts;
  Label label = Make(fonts, "a b c d e f g h");
  label.SetDimensions(100, 1);
  label.SetOverflow(Overflow::Shrink);
  EXPECT_EQ(label.EffectiveFontSize(), 1);
}

TEST(Label, EmptyTextHasOneLineOfHeightAndDrawsNothing) {
  testing_support::FakeFonts fonts;
  Label label = Make(fonts, "");
  EXPECT_EQ(label.ContentSize().w, 0);
  EXPECT_EQ(label.ContentSize().h, 25);
  EXPECT_EQ(label.LinesCount(), 1);
  testing_support::FakeRenderer renderer;
  label.Draw(renderer, platform::Mat4::Identity());
  EXPECT_TRUE(renderer.Current().empty());
}

TEST(Label, DrawSubmitsOneTextCommandWithTheBoxFromAnchorAndPosition) {
  testing_support::FakeFonts fonts;
  Label label = Make(fonts, "hello\nworld");
  label.SetDimensions(100, 60);
  label.SetAnchorPoint({0.5f, 0.5f});
  label.SetPosition({400, 300});
  label.SetScale(2);
  label.SetTextColor({0, 0, 0, 160});
  label.SetOutline(1, {1, 2, 3, 255});
  testing_support::FakeRenderer renderer;
  const auto transform = platform::Mat4::Translation(5, 6);
  label.Draw(renderer, transform);
  ASSERT_EQ(renderer.Current().size(), 1u);
  const platform::TextCommand& text = renderer.Current()[0].text;
  EXPECT_EQ(text.text, "hello\nworld");
  EXPECT_EQ(text.lines.size(), 2u);
  EXPECT_EQ(text.topLeft.x, 300);  // 400 - 0.5 x 100 x 2
  EXPECT_EQ(text.topLeft.y, 360);  // y up: 300 + 0.5 x 60 x 2
  EXPECT_EQ(text.box.w, 100);
  EXPECT_EQ(text.scale, 2);
  EXPECT_EQ(text.color.a, 160);
  EXPECT_EQ(text.outlineSize, 1);
  EXPECT_EQ(text.lineHeight, 25);
  EXPECT_EQ(text.modelView.m[12], 5);
  EXPECT_EQ(text.fontFile, "fonts/default/gamefont.ttf");
}

}  // namespace
