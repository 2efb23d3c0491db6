/*
 * Checks CTokenizer on short texts: how it splits, quotes, skips comments and counts lines, and
 * how its read position can be moved. GetToken advances one shared position and returns null at
 * the end; unget, rewind, search and position calls change where it reads next.
 */
#include "base/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quorvane::CTokenizer;

// Takes a live tokenizer so that a test can still ask for its line number after reading to the
// end.
std::vector<std::string> Tokens(CTokenizer& t) {
  std::vector<std::string> out;
  while (const char* token = t.GetToken()) out.push_back(token);
  return out;
}

std::vector<std::string> Tokens(const char* text) {
  CTokenizer t(text);
  return Tokens(t);
}

using V = std::vector<std::string>;

TEST(Tokenizer, DefaultSets) {
  EXPECT_EQ(Tokens("a=b ; note"), (V{"a", "=", "b"}));
  EXPECT_EQ(Tokens("name \"x y\""), (V{"name", "x y"}));
  EXPECT_EQ(Tokens("{}"), (V{"{", "}"}));
  EXPECT_EQ(Tokens("f(a,b)"), (V{"f", "(", "a", ",", "b", ")"}));
  EXPECT_EQ(Tokens("\t  lead  trail \t"), (V{"lead", "trail"}));
  // A closing quote ends the token, so two quoted parts side by side give two tokens.
  EXPECT_EQ(Tokens("'it''s'"), (V{"it", "s"}));
  // An opening quote inside a word does not split it: a joins "b c", and the closing quote then
  // separates d.
  EXPECT_EQ(Tokens("a\"b c\"d"), (V{"ab c", "d"}));
  EXPECT_EQ(Tokens("\"open to the end"), (V{"open to the end"}));
  EXPECT_EQ(Tokens(""), V{});
  EXPECT_EQ(Tokens(nullptr), V{});
  EXPECT_EQ(Tokens("; only a comment"), V{});
}

TEST(Tokenizer, QuotedTextKeepsEverything) {
  EXPECT_EQ(Tokens("\"a # b ; {c}\" d"), (V{"a # b ; {c}", "d"}));
  CTokenizer t("\"\" x");
  // An empty quoted text is a real token. The end of the text is told by null, not by an empty
  // string.
  const char* empty = t.GetToken();
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty, "");
  EXPECT_STREQ(t.GetToken(), "x");
}

TEST(Tokenizer, CommentEndsTheTokenBeforeIt) {
  EXPECT_EQ(Tokens("a#c\nb"), (V{"a", "b"}));
  EXPECT_EQ(Tokens("1;x\n2"), (V{"1", "2"}));
  EXPECT_EQ(Tokens("key=1#tail"), (V{"key", "=", "1"}));
}

TEST(Tokenizer, LineBreaksCountLines) {
  CTokenizer t("a\nb\r\nc\n\rd\n\ne\r\rf");
  EXPECT_EQ(Tokens(t), (V{"a", "b", "c", "d", "e", "f"}));
  // The breaks add up as 1 after a, 2 after b, 3 after c, 5 after d and 7 after e.
  EXPECT_EQ(t.GetLine(), 7u);  // CR LF and LF CR are one break; LF LF and CR CR are two

  CTokenizer c("x ; comment\ny");
  c.GetToken();
  c.GetToken();
  EXPECT_EQ(c.GetLine(), 1u);
}

TEST(Tokenizer, UngetRewindAndPosition) {
  CTokenizer t("one two \n\nthree");
  EXPECT_FALSE(t.UngetToken());
  EXPECT_STREQ(t.GetToken(), "one");
  EXPECT_STREQ(t.GetToken(), "two");
  EXPECT_STREQ(t.GetToken(), "three");
  EXPECT_EQ(t.GetLine(), 2u);
  EXPECT_TRUE(t.UngetToken());
  // Unget returns to where the last read began, before the two line breaks, so the line count goes
  // back from 2 to 0 as well.
  EXPECT_EQ(t.GetLine(), 0u);
  EXPECT_STREQ(t.GetToken(), "three");
  EXPECT_EQ(t.GetToken(), nullptr);

  t.Rewind();
  EXPECT_STREQ(t.GetToken(), "one");
  EXPECT_FALSE(t.SetPosition(99));
  // Offset 4 is the t of "two"; 99 lies beyond the text and is refused.
  EXPECT_TRUE(t.SetPosition(4));
  EXPECT_EQ(t.GetLine(), 0u);
  EXPECT_STREQ(t.GetToken(), "two");
}

TEST(Tokenizer, FindToken) {
  CTokenizer t("a b c d");
  EXPECT_TRUE(t.FindToken("b"));
  EXPECT_STREQ(t.GetToken(), "c");
  const unsigned position = t.GetPosition();
  EXPECT_FALSE(t.FindToken("zz"));
  // A failed search puts the position back, so the tokens it passed over can still be read.
  EXPECT_EQ(t.GetPosition(), position);
  EXPECT_FALSE(t.FindToken("C"));  // case-sensitive
  EXPECT_STREQ(t.GetToken(), "d");

  // Sets given to the search apply only to it.
  CTokenizer s("x|y|z|w");
  EXPECT_TRUE(s.FindToken("y", "|"));
  EXPECT_STREQ(s.GetToken(), "z|w");  // "|" is no delimiter once the search is over
}

TEST(Tokenizer, CustomAndEmptySets) {
  CTokenizer t("a b\tc\nd", " \n\t", nullptr, nullptr);
  EXPECT_EQ(Tokens(t), (V{"a", "b", "c", "d"}));
  // Empty sets fall back to the defaults rather than looping on NUL.
  CTokenizer e("k = v", "", "", "");
  EXPECT_EQ(Tokens(e), (V{"k", "=", "v"}));
  // The third argument holds the comment characters, so "|" hides c.
  CTokenizer c("a:b|c", ":", "|", "");
  EXPECT_EQ(Tokens(c), (V{"a", "b"}));
}

}  // namespace
