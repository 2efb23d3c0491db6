/*
 * Feeds JSON text to CJSON::Deserialize and checks its two results: the tree, or null on failure,
 * and the message written to stderr. Parse collects both, and the expected messages name either
 * the refused byte or the end of the text. The CJSON object keeps a reference to the tree it
 * returns and drops it at its next read, so a root must be examined before the same reader parses
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/json/json.h"

namespace {

// Parses text and answers what went to stderr; root is null on failure.
struct SParse {
  CJSONObject* root;
  std::string error;
};

// The capture has to start before the read and be fetched after it, even on success, because
// Google Test allows one stderr capture at a time. The text goes in as a C string, so it would end
// at a zero byte.
SParse Parse(CJSON& json, const std::string& text) {
  testing::internal::CaptureStderr();
  CJSONObject* root = json.Deserialize(text.c_str());
  return {root, testing::internal::GetCapturedStderr()};
}

// Bytes are counted from zero: in {a:1} the refused letter is byte 1.
std::string CharError(int byte) {
  return "JSON_parser_char: syntax error, byte " + std::to_string(byte) + "\n";
}
const std::string kEndError = "JSON_parser_end: syntax error\n";

std::string Nested(int containers) {
  // One object holding containers - 1 arrays nested inside each other.
  return "{\"k\":" + std::string(containers - 1, '[') + std::string(containers - 1, ']') + "}";
}

TEST(JsonReader, BuildsTheTreeWithNamesInOrder) {
  CJSON json;
  SParse parsed = Parse(json, "{ \"a\" : 1,\n \"b\": [true, null],\n \"c\": {\"d\": \"x\"} }");
  ASSERT_NE(parsed.root, nullptr);
  EXPECT_EQ(parsed.error, "");
  CJSONObject* root = parsed.root;
  EXPECT_EQ(root->GetType(), JSONType::Object);
  EXPECT_EQ(root->GetName(), "");
  ASSERT_EQ(root->GetMemberCount(), 3u);
  EXPECT_EQ(root->GetMemberAt(0)->GetName(), "a");
  EXPECT_EQ(root->GetMember("a")->GetType(), JSONType::Integer);
  EXPECT_EQ(root->GetInt("a"), 1);

  const CJSONObject* b = root->GetMember("b")->AsObject();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetType(), JSONType::Array);
  ASSERT_EQ(b->GetMemberCount(), 2u);
  EXPECT_EQ(b->GetMemberAt(0)->GetType(), JSONType::Bool);
  EXPECT_EQ(b->GetMemberAt(1)->GetType(), JSONType::Null);
  EXPECT_EQ(b->GetMemberAt(0)->GetName(), "");
  EXPECT_EQ(b->GetMemberAt(1)->GetName(), "");

  const CJSONObject* c = root->GetObject("c")->AsObject();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetType(), JSONType::Object);
  EXPECT_EQ(c->GetString("d"), "x");

  std::string text;
  // Writing the tree back shows that names, order and nesting survived, while the blanks and line
  // breaks of the input are gone.
  CJSON::Serialize(root, text);
  EXPECT_EQ(text, "{\"a\":1,\"b\":[true,null],\"c\":{\"d\":\"x\"}}");
}

TEST(JsonReader, NestingStopsAtTheTwentiethContainer) {
  CJSON json;
  // Nineteen containers, the object and 18 arrays, are the deepest text still accepted.
  EXPECT_NE(Parse(json, Nested(19)).root, nullptr);
  SParse deep = Parse(json, Nested(20));
  EXPECT_EQ(deep.root, nullptr);
  // {"k": is five bytes, then the nineteenth bracket is the twentieth container.
  EXPECT_EQ(deep.error, CharError(5 + 18));
  // Objects count as arrays do.
  std::string objects = "{";
  // The opening brace and 19 times five bytes make 96 bytes, so the twentieth brace, the one
  // refused, is byte 95.
  for (int i = 0; i < 19; ++i) objects += "\"o\":{";
  EXPECT_EQ(Parse(json, objects + std::string(20, '}')).error,
            CharError(static_cast<int>(objects.size()) - 1));
}

TEST(JsonReader, OnlyAnObjectIsAcceptedAtTheTop) {
  // Blanks and comments count towards the offset. In the second row two blanks, seven bytes of
  // comment and another blank put the bracket at byte 10. Text with no token at all reports the
  // end instead of a byte.
  struct SCase {
    const char* text;
    std::string error;
  } cases[] = {
      {"[1,2]", CharError(0)}, {"  /* c */ [1]", CharError(10)}, {"\"text\"", CharError(0)},
      {"\n 42", CharError(2)}, {"true", CharError(0)},           {"", kEndError},
      {"   ", kEndError},      {"{} {}", CharError(3)},          {"{}x", CharError(2)},
  };
  CJSON json;
  for (const SCase& c : cases) {
    SParse parsed = Parse(json, c.text);
    EXPECT_EQ(parsed.root, nullptr) << c.text;
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
  EXPECT_NE(Parse(json, " {} ").root, nullptr);
}

TEST(JsonReader, SyntaxErrorsNameTheRefusedByteOrTheEnd) {
  // The byte named is the one where the text stops making sense, not where the token began: in
  // {"a":tru} the word starts at byte 5, but the brace at byte 8 is refused. An unclosed comment
  // is an error even after a complete object.
  struct SCase {
    const char* text;
    std::string error;
  } cases[] = {
      {"{\"a\":x}", CharError(5)},   {"{\"a\":1 \"b\":2}", CharError(7)},
      {"{\"a\":tru}", CharError(8)}, {"{\"a\":1,}", CharError(7)},
      {"{a:1}", CharError(1)},       {"{\"a\":1", kEndError},
      {"{\"a\":\"open", kEndError},  {"{\"a\":1} /* open", kEndError},
  };
  CJSON json;
  for (const SCase& c : cases) {
    SParse parsed = Parse(json, c.text);
    EXPECT_EQ(parsed.root, nullptr) << c.text;
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
}

TEST(JsonReader, NonAsciiOnlyAsEscapes) {
  CJSON json;
  // A raw byte of 0x80 or above ends the text, here inside the string.
  SParse raw = Parse(json, "{\"name\":\"caf\xc3\xa9\"}");
  EXPECT_EQ(raw.root, nullptr);
  EXPECT_EQ(raw.error, kEndError);
  EXPECT_EQ(Parse(json, "{\"a\":1}\xff").error, "");  // the cut comes after a whole object

  SParse escaped =
      Parse(json, "{\"name\":\"caf\\u00e9\",\"smile\":\"\\ud83d\\ude00\",\"nul\":\"a\\u0000b\"}");
  ASSERT_NE(escaped.root, nullptr);
  // The escape for U+00E9 becomes its two UTF-8 bytes.
  EXPECT_EQ(escaped.root->GetString("name"), "caf\xc3\xa9");
  // The two escapes are halves of one surrogate pair and join into U+1F600, which takes four bytes
  // in UTF-8.
  EXPECT_EQ(escaped.root->GetString("smile"), "\xf0\x9f\x98\x80");
  // The length is given because the literal alone would end at the zero byte, which must survive
  // inside the value.
  EXPECT_EQ(escaped.root->GetString("nul"), std::string("a\0b", 3));
  EXPECT_EQ(Parse(json, "{\"s\":\"\\ud83d\"}").root, nullptr);  // half a surrogate pair
}

TEST(JsonReader, CommentsBetweenTokens) {
  CJSON json;
  SParse parsed = Parse(json,
                        "// header line\n"
                        "{ /* first */ \"a\" /* x */ : 1, // trailing\n"
                        "  \"b\": [ /* none */ ] }\n"
                        "// after");
  ASSERT_NE(parsed.root, nullptr);
  EXPECT_EQ(parsed.root->GetInt("a"), 1);
  EXPECT_EQ(parsed.root->GetMember("b")->AsObject()->GetMemberCount(), 0u);
  // Inside a string a comment is text.
  SParse text = Parse(json, "{\"url\":\"http://x/*y*/\"}");
  ASSERT_NE(text.root, nullptr);
  EXPECT_EQ(text.root->GetString("url"), "http://x/*y*/");
}

TEST(JsonReader, Numbers) {
  struct SCase {
    const char* number;
    JSONType type;
    double value;
  } cases[] = {
      {"0", JSONType::Integer, 0},
      {"-7", JSONType::Integer, -7},
      {"2147483647", JSONType::Integer, 2147483647.0},
      {"-2147483648", JSONType::Integer, -2147483648.0},
      // Beyond 32 bits an integer is kept as a float.
      {"2147483648", JSONType::Float, 2147483648.0},
      {"-2147483649", JSONType::Float, -2147483649.0},
      {"123456789012345678901234", JSONType::Float, 123456789012345678901234.0},
      {"1.5", JSONType::Float, 1.5},
      {"-0.25", JSONType::Float, -0.25},
      {"1e3", JSONType::Float, 1000.0},
      {"2.5E-2", JSONType::Float, 0.025},
      {"1e+2", JSONType::Float, 100.0},
      {"0.1", JSONType::Float, 0.1},
      {"1e-400", JSONType::Float, 0.0},
      {"1.7976931348623157e308", JSONType::Float, 1.7976931348623157e308},
  };
  CJSON json;
  for (const SCase& c : cases) {
    SParse parsed = Parse(json, std::string("{\"n\":") + c.number + "}");
    ASSERT_NE(parsed.root, nullptr) << c.number;
    const CJSONType* n = parsed.root->GetMember("n");
    EXPECT_EQ(n->GetType(), c.type) << c.number;
    // Compared exactly and not within a margin, so 0.1 and the largest double must be read without
    // any rounding slip.
    EXPECT_EQ(n->AsFloat(), c.value) << c.number;
  }
  // Overflow is refused while underflow is not: 1e400 fails here, but 1e-400 above reads as zero.
  // 10e308 has an exponent that looks in range, yet its value of 1e309 exceeds the largest double.
  for (const char* bad : {"01", "1.", ".5", "-", "1e", "+1", "1e400", "10e308", "NaN", "Infinity"}) {
    SParse parsed = Parse(json, std::string("{\"n\":") + bad + "}");
    EXPECT_EQ(parsed.root, nullptr) << bad;
    // Only the presence of a message is asked for, since the place of the error differs from one
    // text to the next.
    EXPECT_NE(parsed.error, "") << bad;
  }
}

TEST(JsonReader, EachReadReplacesTheLastTree) {
  CJSON json;
  CJSONObject* first = json.Deserialize("{\"keep\":{\"x\":3},\"b\":1}");
  ASSERT_NE(first, nullptr);
  CJSONType* kept = first->GetMember("keep");
  // The tree owns this member, so without a reference of the test's own the pointer would dangle
  // after the next read.
  kept->AddRef();
  EXPECT_EQ(Parse(json, "{").root, nullptr);  // releases the first tree
  // The count was two, the tree's and the test's. One left means the failed read released the
  // whole earlier tree.
  EXPECT_EQ(kept->GetRefCount(), 1u);
  EXPECT_EQ(kept->AsObject()->GetInt("x"), 3);
  kept->Release();

  CJSONObject* second = json.Deserialize("{\"a\":1,\"a\":2}");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetInt("a"), 1);  // the first member of a name wins
  EXPECT_EQ(Parse(json, std::string()).root, nullptr);
  // Captured by hand because Parse takes a std::string, which cannot be made from null. A null
  // text is reported just like an empty one.
  testing::internal::CaptureStderr();
  EXPECT_EQ(json.Deserialize(nullptr), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kEndError);
}

}  // namespace
