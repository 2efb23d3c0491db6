#include "base/dyn_string.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Str = TDynString<char>;

void ExpectInvariants(const Str& s) {
  EXPECT_NE(s.GetData(), nullptr);
  EXPECT_EQ(s.GetLength(), std::strlen(s.GetData()));
  EXPECT_GE(s.GetCapacity(), s.GetLength() + 1);
}

TEST(DynString, ConstructionAndAssignment) {
  Str empty;
  EXPECT_EQ(empty.GetCapacity(), 8u);
  ExpectInvariants(empty);

  Str fromNull(nullptr), fromEmpty("");
  EXPECT_EQ(fromNull.GetLength(), 0u);
  EXPECT_STREQ(fromEmpty.GetData(), "");

  Str abc("abc");
  EXPECT_EQ(abc.GetCapacity(), 4u);
  Str copy(abc);
  EXPECT_TRUE(copy == abc);
  EXPECT_EQ(Str(empty).GetCapacity(), 8u);

  abc = "";
  EXPECT_EQ(abc.GetLength(), 0u);
  EXPECT_STREQ(abc.GetData(), "");
  abc = static_cast<const char*>(nullptr);
  ExpectInvariants(abc);
  abc.Set("xyz");
  EXPECT_STREQ(abc.GetData(), "xyz");
}

TEST(DynString, AppendsKeepTheInvariants) {
  Str s("ab");
  s += "cd";
  s += 'e';
  s += Str("fg");
  EXPECT_STREQ(s.GetData(), "abcdefg");
  ExpectInvariants(s);
  EXPECT_STREQ((s + "h").GetData(), "abcdefgh");
  EXPECT_STREQ(s.GetData(), "abcdefg");

  // Appending part of itself must survive the buffer moving.
  s.Append(s.GetData() + 5);
  EXPECT_STREQ(s.GetData(), "abcdefgfg");
  s = s.GetData() + 2;
  EXPECT_STREQ(s.GetData(), "cdefgfg");

  s += '\0';  // a NUL is stored but ends the text
  EXPECT_EQ(s.GetLength(), 7u);
}

// Building a text a character at a time (the tokenizer does) must cost the same for each
// character however long the text is: appends count on from the kept length and never read the
// text before it. A NUL written into the middle without UpdateLength shows whether they do.
TEST(DynString, AppendsCountOnFromTheKeptLengthWithoutReadingTheText) {
  Str s("abcdef");
  s.GetBuffer()[2] = 0;
  s += 'g';
  EXPECT_EQ(s.GetLength(), 7u) << "appending a character measured the whole text again: keep the length";
  s += "hi";
  EXPECT_EQ(s.GetLength(), 9u) << "appending text measured the whole text again: keep the length";
  EXPECT_EQ(std::memcmp(s.GetData() + 6, "ghi", 4), 0);
  s.UpdateLength();  // what a caller that writes the buffer directly then calls
  EXPECT_EQ(s.GetLength(), 2u);
  ExpectInvariants(s);

  Str built;
  for (int i = 0; i < 1000; ++i) built += char('a' + i % 26);
  EXPECT_EQ(built.GetLength(), 1000u);
  ExpectInvariants(built);
}

TEST(DynString, ReserveZeroesNewBytes) {
  Str s("abc");
  s.Reserve(2);
  EXPECT_EQ(s.GetCapacity(), 4u);
  s.Reserve(20);
  EXPECT_EQ(s.GetCapacity(), 21u);
  for (unsigned i = 3; i < 21; ++i) EXPECT_EQ(s.GetData()[i], 0);
  std::memcpy(s.GetBuffer(), "hello", 6);
  s.UpdateLength();
  EXPECT_EQ(s.GetLength(), 5u);
}

TEST(DynString, Search) {
  Str s("abcabc");
  EXPECT_EQ(s.Find("ca"), s.GetData() + 2);
  EXPECT_EQ(s.Find(""), s.GetData());
  EXPECT_EQ(s.Find("abcabcx"), nullptr);
  EXPECT_EQ(s.IndexOf("bc", 0), 1);
  EXPECT_EQ(s.IndexOf("bc", 2), 4);
  EXPECT_EQ(s.IndexOf("bc", 5), -1);
  EXPECT_EQ(s.IndexOf("", 0), -1);
  EXPECT_EQ(s.IndexOf("a", 99), -1);
  EXPECT_EQ(s.IndexOfLast("abc"), 3);
  EXPECT_EQ(s.IndexOfLast("z"), -1);
  EXPECT_EQ(Str("aaa").IndexOfLast("aa"), 1);
}

TEST(DynString, ReplaceAndInsert) {
  struct Case {
    const char *text, *from, *to, *expected;
    bool replaced;
  } const cases[] = {
      {"abcabc", "b", "xx", "axxcaxxc", true},
      {"aaa", "a", "aa", "aaaaaa", true},  // inserted text is never searched again
      {"abcabc", "bc", "", "aa", true},
      {"abc", "", "x", "abc", false},
      {"abc", "z", "x", "abc", false},
  };
  for (const Case& c : cases) {
    Str s(c.text);
    EXPECT_EQ(s.Replace(c.from, c.to), c.replaced) << c.text << " " << c.from;
    EXPECT_STREQ(s.GetData(), c.expected);
    ExpectInvariants(s);
  }

  Str s("abc");
  s.InsertAt(3, "Z");
  EXPECT_STREQ(s.GetData(), "abcZ");
  s.InsertAt(5, "Y");
  EXPECT_STREQ(s.GetData(), "abcZ");
  s.InsertAt(0, "<");
  s.InsertAt(1, "");
  EXPECT_STREQ(s.GetData(), "<abcZ");
}

}  // namespace
