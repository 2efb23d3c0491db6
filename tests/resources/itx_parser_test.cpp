/*
 * Feeds short texts to the parser and checks what comes out, first as raw tokens and then through
 * the typed readers for numbers, bools, strings and arrays. The readers all consume tokens from
 * one forward position, so many tests read on after a call to prove where it stopped. Values are
 * preset before a read to tell a written result from one left alone.
 */
#include "resources/itx_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Quorvane::CITXParser;

CITXParser Over(const std::string& text) {
  return CITXParser(text.data(), text.size());
}

// Reads to the end of the text. An empty quoted token is not null, so the loop carries on past it.
std::vector<std::string> Tokens(CITXParser& parser) {
  std::vector<std::string> tokens;
  while (const char* token = parser.ParseToken()) tokens.emplace_back(token);
  return tokens;
}

TEST(ItxParser, TokensCommentsAndQuotes) {
  // Inside quotes "#" is text, so "a # b" is one token. Outside, it drops the rest of the line
  // even within a word: "x#y" gives "x", and "z" follows from the next line.
  CITXParser parser = Over("CFoo {\n\tname \"a # b\" } # gone }\n uv {1,2}, '' x#y\nz");
  EXPECT_EQ(Tokens(parser), (std::vector<std::string>{"CFoo", "{", "name", "a # b", "}", "uv", "{", "1", ",",
                                                      "2", "}", ",", "", "x", "z"}));
}

TEST(ItxParser, StopsAtLengthAndEmbeddedNul) {
  const char text[] = "alpha beta\0gamma";
  // Seven characters cover "alpha b", so the second word is cut off at the limit.
  CITXParser cut(text, 7);
  EXPECT_EQ(Tokens(cut), (std::vector<std::string>{"alpha", "b"}));
  // The length reaches beyond the embedded NUL, yet "gamma" is not read.
  CITXParser whole(text, sizeof text);
  EXPECT_EQ(Tokens(whole), (std::vector<std::string>{"alpha", "beta"}));
}

TEST(ItxParser, FindTokenRestoresPositionWhenAbsent) {
  CITXParser parser = Over("a b\nc d");
  EXPECT_STREQ(parser.ParseToken(), "a");
  // The failed search has to run past "b", "c" and "d", but the next token is still "b". A
  // successful search consumes what it found, so "d" follows "c".
  EXPECT_FALSE(parser.FindToken("x"));
  EXPECT_STREQ(parser.ParseToken(), "b");
  EXPECT_TRUE(parser.FindToken("c"));
  // Lines count from 0: one line break has been passed.
  EXPECT_EQ(parser.GetLine(), 1u);
  EXPECT_STREQ(parser.ParseToken(), "d");
}

TEST(ItxParser, Integers) {
  struct Case {
    const char* token;
    int32_t i32;
    int8_t i8;
    uint8_t u8;
    uint32_t u32;
  };
  const Case cases[] = {
      {"42", 42, 42, 42, 42},     {"-1", -1, -1, 255, 0xFFFFFFFFu},  // strtoul wraps a minus sign
      {"300", 300, 44, 44, 300},                                     // truncated to the width
      {"4294967296", 0, 0, 0, 0}, {"12abc", 12, 12, 12, 12},        {"abc", 0, 0, 0, 0}, {"2.9", 2, 2, 2, 2},
  };
  for (const Case& c : cases) {
    // Each of the four readers consumes one copy of the token, which leaves none for the fifth
    // read at the end.
    std::string text = std::string(c.token) + " " + c.token + " " + c.token + " " + c.token;
    CITXParser parser = Over(text);
    // No case expects 7, so a reader that wrote nothing would be noticed.
    int32_t i32 = 7;
    int8_t i8 = 7;
    uint8_t u8 = 7;
    uint32_t u32 = 7;
    EXPECT_TRUE(parser.ReadInt32(i32));
    EXPECT_TRUE(parser.ReadInt8(i8));
    EXPECT_TRUE(parser.ReadUInt8(u8));
    EXPECT_TRUE(parser.ReadUInt32(u32));
    EXPECT_EQ(i32, c.i32) << c.token;
    EXPECT_EQ(i8, c.i8) << c.token;
    EXPECT_EQ(u8, c.u8) << c.token;
    EXPECT_EQ(u32, c.u32) << c.token;
    EXPECT_FALSE(parser.ReadInt32(i32));
    EXPECT_EQ(i32, c.i32) << "an absent token leaves the value";
  }
}

TEST(ItxParser, SingleFloatsDropTheirFraction) {
  // The number is read as an integer: "1e3" stops at the "e" and gives 1, and "-2.9" goes towards
  // zero to -2.
  const std::pair<const char*, float> cases[] = {{"2.5", 2}, {"0.9", 0}, {"-2.9", -2}, {"1e3", 1}, {"x", 0}};
  for (const auto& [token, expected] : cases) {
    CITXParser parser = Over(token);
    float value = 99;
    EXPECT_TRUE(parser.ReadFloat(value));
    EXPECT_EQ(value, expected) << token;
  }
  CITXParser empty = Over("");
  float value = 3;
  EXPECT_FALSE(empty.ReadFloat(value));
  EXPECT_EQ(value, 3);
}

TEST(ItxParser, Bools) {
  const struct {
    const char* token;
    bool accepted;
    bool value;
  } cases[] = {{"true", true, true}, {"TRUE", true, true}, {"1", true, true}, {"False", true, false},
               {"0", true, false},   {"yes", false, true}, {"", false, true}, {"10", false, true}};
  for (const auto& c : cases) {
    // The quotes let the empty case arrive as a real token instead of the end of the text.
    CITXParser parser = Over(std::string("'") + c.token + "'");
    // Starts as true, so a refused token shows as an unchanged true and an accepted "0" or "False"
    // as a change.
    bool value = true;
    EXPECT_EQ(parser.ReadBool(value), c.accepted) << c.token;
    EXPECT_EQ(value, c.value) << c.token;
  }
}

TEST(ItxParser, Strings) {
  CITXParser parser = Over("first \"with space\" abcdef tail");
  // This overload allocates the text and the caller frees it with delete[], hence the array form
  // of unique_ptr.
  std::unique_ptr<char[]> first(parser.ReadString());
  EXPECT_STREQ(first.get(), "first");
  TDynString<> text;
  EXPECT_TRUE(parser.ReadString(text));
  EXPECT_STREQ(text.GetData(), "with space");
  char buffer[4] = "zzz";
  // Four bytes hold three characters and the terminator. The rest of "abcdef" is dropped, not kept
  // for the next read.
  EXPECT_EQ(parser.ReadString(buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(parser.ReadString(buffer, 0), 0u);  // nothing written, the token is still consumed
  EXPECT_STREQ(buffer, "abc");
  // With no token left the buffer is emptied, whereas the TDynString overload below leaves its
  // text alone.
  EXPECT_EQ(parser.ReadString(buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(parser.ReadString(), nullptr);
  EXPECT_FALSE(parser.ReadString(text));
  EXPECT_STREQ(text.GetData(), "with space");
}

TEST(ItxParser, Arrays) {
  float floats[4] = {};
  int32_t ints[3] = {};
  int8_t bytes[2] = {};

  CITXParser commas = Over("{0, 0.5, 0.25, 1} {1 2 3} {1,,2,3,4,5} {200 -1}");
  EXPECT_EQ(commas.ReadFloatArray(floats, 4), 4u);
  EXPECT_FLOAT_EQ(floats[1], 0.5f);
  EXPECT_FLOAT_EQ(floats[2], 0.25f);
  EXPECT_EQ(commas.ReadInt32Array(ints, 3), 3u);
  EXPECT_EQ(ints[2], 3);
  // The doubled comma adds no element. Five values are read, the first three are stored and the
  // position ends behind the brace.
  EXPECT_EQ(commas.ReadInt32Array(ints, 3), 3u) << "extra elements are read and dropped";
  EXPECT_EQ(ints[0], 1);
  EXPECT_EQ(commas.ReadInt8Array(bytes, 2), 2u);
  // 200 does not fit a signed byte and wraps to 200 - 256 = -56.
  EXPECT_EQ(bytes[0], -56);
  EXPECT_EQ(bytes[1], -1);
  EXPECT_EQ(commas.ParseToken(), nullptr) << "each array ended at its own brace";

  CITXParser noBrace = Over("1 {2}");
  EXPECT_EQ(noBrace.ReadInt32Array(ints, 3), 0u);
  EXPECT_STREQ(noBrace.ParseToken(), "{") << "only the first token is consumed";

  // The missing brace is no failure: the count covers what was read. 1e40 is beyond the range of
  // float and becomes infinity with its sign.
  CITXParser cut = Over("{1e40, -1e40, 3.5");
  EXPECT_EQ(cut.ReadFloatArray(floats, 4), 3u);
  EXPECT_EQ(floats[0], std::numeric_limits<float>::infinity());
  EXPECT_EQ(floats[1], -std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(floats[2], 3.5f);
}

TEST(ItxParser, SkipBlockReadsLikeAnUnknownResource) {
  // A word eats the token after it (here a "}"), "name" reads its value, a word and "{" open a block.
  CITXParser parser = Over("{ a } b { name { } c { d } } } after");
  parser.SkipBlock();
  EXPECT_STREQ(parser.ParseToken(), "after");
}

}  // namespace
