/*
 * Builds trees by hand, writes them with CJSON::Serialize and checks the text, either directly or
 * by parsing it again. Add leaves the container as the only owner of a child, so releasing the
 * root at the end of a test frees its whole tree. For awkward strings RapidJSON judges the
 * escaping independently, and then the game's own reader must return the same values.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/json/json.h"

namespace {

// Adds a member and drops the creator's reference, as every builder of a request does.
void Add(CJSONObject* container, CJSONType* value) {
  // The push must come first: it takes the container's reference, and releasing before it would
  // destroy the value.
  container->PushMember(value);
  value->Release();
}

std::string Write(const CJSONType* value) {
  std::string text;
  CJSON::Serialize(value, text);
  return text;
}

TEST(JsonWriter, CompactFormOfEveryKind) {
  auto* root = new CJSONObject("");
  Add(root, new CJSONInteger("i", -12));
  Add(root, new CJSONFloat("f", 1.5));
  // Floats are written with six decimals, so 0.1234567 is rounded to 0.123457.
  Add(root, new CJSONFloat("g", 0.1234567));
  Add(root, new CJSONBool("t", true));
  Add(root, new CJSONBool("u", false));
  Add(root, new CJSONNull("n"));
  Add(root, new CJSONString("s", "plain text/with slash"));
  auto* list = new CJSONArray("a");
  Add(list, new CJSONInteger("ignored", 1));
  Add(list, new CJSONObject("also ignored"));
  Add(list, new CJSONArray(""));
  Add(root, list);
  Add(root, new CJSONObject("o"));

  EXPECT_EQ(Write(root),
            "{\"i\":-12,\"f\":1.500000,\"g\":0.123457,\"t\":true,\"u\":false,\"n\":null,"
            "\"s\":\"plain text/with slash\",\"a\":[1,{},[]],\"o\":{}}");

  std::string out = "prefix:";
  CJSON::Serialize(root, out);  // appends
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(out.rfind("prefix:{\"i\":-12,", 0), 0u);
  root->Release();
}

TEST(JsonWriter, FloatsThatAreNotNumbersBecomeNull) {
  auto* root = new CJSONObject("");
  // JSON has no way to write infinity or NaN, and printing them as they are would spoil the whole
  // text.
  Add(root, new CJSONFloat("inf", std::numeric_limits<double>::infinity()));
  Add(root, new CJSONFloat("nan", std::nan("")));
  // A huge but finite value is written out in full, without an exponent. That makes over 300
  // digits, so only the head and the tail are compared.
  Add(root, new CJSONFloat("max", 1e300));
  std::string text = Write(root);
  EXPECT_EQ(
      text.rfind("{\"inf\":null,\"nan\":null,\"max\":1000000000000000052504760255204420248704468581", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 8), ".000000}");
  root->Release();
}

TEST(JsonWriter, QuotesAndApostrophes) {
  auto* root = new CJSONObject("");
  Add(root, new CJSONString("s", "'\""));
  EXPECT_EQ(Write(root), "{\"s\":\"'\\\"\"}");
  root->Release();
}

// Every string the game could send, written and then read by a strict standard parser.
TEST(JsonWriter, AwkwardStringsSurviveAStrictParser) {
  std::vector<std::string> texts = {
      "\"",
      "'",
      "\\",
      "\\\"",
      "\"\\",
      "/",
      "</script>",
      "a'b\"c\\d",
      "\\u0041",
      "end\\",
      "caf\xc3\xa9",
      "\x7f",
      std::string("nul\0in", 6),
      "",
  };
  std::string controls;
  // Starts at 1 because the zero byte is already in the list above.
  for (int c = 1; c < 0x20; ++c) {
    texts.push_back(std::string(1, static_cast<char>(c)));
    controls += static_cast<char>(c);
  }
  texts.push_back(controls);

  auto* root = new CJSONObject("");
  // The text is used in the name as well, so names are tested for escaping too. The index keeps
  // them unique and lets even the empty text have a name, "#13".
  for (size_t i = 0; i < texts.size(); ++i)
    Add(root, new CJSONString(texts[i] + "#" + std::to_string(i), texts[i]));
  auto* list = new CJSONArray("list");
  for (const std::string& text : texts) Add(list, new CJSONString("", text));
  Add(root, list);
  const std::string written = Write(root);

  rapidjson::Document strict;
  strict.Parse<rapidjson::kParseDefaultFlags>(written.data(), written.size());
  ASSERT_FALSE(strict.HasParseError())
      << "error " << strict.GetParseError() << " at " << strict.GetErrorOffset() << " in " << written;
  ASSERT_TRUE(strict.IsObject());
  // One member for each text and one for the list.
  ASSERT_EQ(strict.MemberCount(), texts.size() + 1);
  auto member = strict.MemberBegin();
  for (size_t i = 0; i < texts.size(); ++i, ++member) {
    // Built with the length, because a plain C string would be cut at the zero byte.
    std::string name(member->name.GetString(), member->name.GetStringLength());
    std::string value(member->value.GetString(), member->value.GetStringLength());
    EXPECT_EQ(name, texts[i] + "#" + std::to_string(i));
    EXPECT_EQ(value, texts[i]) << i;
  }
  const rapidjson::Value& array = strict["list"];
  ASSERT_TRUE(array.IsArray());
  ASSERT_EQ(array.Size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(std::string(array[i].GetString(), array[i].GetStringLength()), texts[i]) << i;

  // Our own reader gives the same values back, apart from the raw non-ASCII bytes it stops at.
  CJSON json;
  auto* asciiOnly = new CJSONObject("");
  for (size_t i = 0; i < texts.size(); ++i)
    if (texts[i].find('\xc3') == std::string::npos)
      Add(asciiOnly, new CJSONString("k" + std::to_string(i), texts[i]));
  // Passing a C string loses nothing here, since the writer has turned the zero byte into an
  // escape.
  CJSONObject* back = json.Deserialize(Write(asciiOnly).c_str());
  ASSERT_NE(back, nullptr);
  for (size_t i = 0; i < asciiOnly->GetMemberCount(); ++i) {
    const CJSONType* original = asciiOnly->GetMemberAt(i);
    // Looked up by name, since the skipped text leaves a gap in the numbering and the position no
    // longer matches it.
    EXPECT_EQ(back->GetString(original->GetName()), original->AsString()) << original->GetName();
  }
  asciiOnly->Release();
  root->Release();
}

TEST(JsonWriter, ControlBytesUseShortOrUnicodeEscapes) {
  auto* root = new CJSONObject("");
  Add(root, new CJSONString("s", std::string("\b\f\n\r\t\x01\x1f", 7)));
  EXPECT_EQ(Write(root), "{\"s\":\"\\b\\f\\n\\r\\t\\u0001\\u001f\"}");
  root->Release();
}

}  // namespace
