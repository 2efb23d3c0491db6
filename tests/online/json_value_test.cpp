/*
 * Reads one fixed object through the typed getters to pin how each stored kind converts to an
 * integer, a float, a truth value and text. A separate test covers reference counts and names when
 * values go into containers. The fixture parses its object anew for each test, and its reader
 * keeps the tree alive; the container test creates its own values and must release them itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/json/json.h"

namespace {

class JsonValue : public testing::Test {
 protected:
  void SetUp() override {
    m_Root = m_Json.Deserialize(
        "{\"int2\":2,\"int256\":256,\"neg\":-5,\"zero\":0,\"float\":2.5,\"bigfloat\":1e10,"
        "\"negfloat\":-2.75,\"t\":true,\"f\":false,\"null\":null,\"s12abc\":\"12abc\",\"s275\":\"2.75\","
        "\"sneg\":\"  -3.9x\",\"sword\":\"abc\",\"sTRUE\":\"TRUE\",\"s1\":\"1\",\"syes\":\"yes\","
        "\"shuge\":\"99999999999\",\"stiny\":\"-99999999999\",\"arr\":[1],\"obj\":{\"x\":1}}");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use m_Root
    // without checking it.
    ASSERT_NE(m_Root, nullptr);
  }

  CJSON m_Json;
  CJSONObject* m_Root = nullptr;
};

TEST_F(JsonValue, TypedGetters) {
  // Floats drop their fraction towards zero and are held to the int range, so 1e10 becomes
  // INT_MAX. Text gives its leading whole number: "  -3.9x" reads as -3, and "abc" as 0. Its truth
  // value is a separate matter: "12abc" is false although its integer is 12.
  struct SCase {
    const char* name;
    int32_t asInt;
    double asFloat;
    bool asBool;
    const char* asString;
  } cases[] = {
      {"missing", 0, 0.0, false, ""},
      {"null", 0, 0.0, false, ""},
      {"int2", 2, 2.0, true, "2"},
      {"int256", 256, 256.0, false, "256"},  // only the lowest byte is the truth value
      {"neg", -5, -5.0, true, "-5"},
      {"zero", 0, 0.0, false, "0"},
      {"float", 2, 2.5, true, "2.500000"},
      {"bigfloat", INT_MAX, 1e10, true, "10000000000.000000"},
      {"negfloat", -2, -2.75, true, "-2.750000"},
      {"t", 1, 1.0, true, "1"},
      {"f", 0, 0.0, false, "0"},
      {"s12abc", 12, 12.0, false, "12abc"},
      {"s275", 2, 2.0, false, "2.75"},  // text numbers are truncated to whole numbers
      {"sneg", -3, -3.0, false, "  -3.9x"},
      {"sword", 0, 0.0, false, "abc"},
      {"sTRUE", 0, 0.0, true, "TRUE"},
      {"s1", 1, 1.0, true, "1"},
      {"syes", 0, 0.0, false, "yes"},
      {"shuge", INT_MAX, 99999999999.0, false, "99999999999"},
      {"stiny", INT_MIN, -99999999999.0, false, "-99999999999"},
      {"arr", 0, 0.0, false, ""},
      {"obj", 0, 0.0, false, ""},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(m_Root->GetInt(c.name), c.asInt) << c.name;
    EXPECT_EQ(m_Root->GetFloat(c.name), c.asFloat) << c.name;
    EXPECT_EQ(m_Root->GetBool(c.name), c.asBool) << c.name;
    EXPECT_EQ(m_Root->GetString(c.name), c.asString) << c.name;
  }
}

TEST_F(JsonValue, GetStringResultsAreIndependent) {
  // Two formatted results in one expression must not share a buffer.
  EXPECT_EQ(m_Root->GetString("int2") + "/" + m_Root->GetString("float"), "2/2.500000");
  std::string first = m_Root->GetString("neg");
  std::string second = m_Root->GetString("t");
  EXPECT_EQ(first, "-5");
  EXPECT_EQ(second, "1");
}

TEST_F(JsonValue, GetObjectSkipsNullAndMissing) {
  EXPECT_EQ(m_Root->GetObject("null"), nullptr);
  EXPECT_EQ(m_Root->GetObject("missing"), nullptr);
  // Despite its name, GetObject returns a member of any kind but null. The AsObject step after it
  // is what tells a real object from an integer.
  EXPECT_EQ(m_Root->GetObject("int2"), m_Root->GetMember("int2"));
  EXPECT_EQ(m_Root->GetObject("int2")->AsObject(), nullptr);
  ASSERT_NE(m_Root->GetObject("obj")->AsObject(), nullptr);
  EXPECT_EQ(m_Root->GetObject("obj")->AsObject()->GetInt("x"), 1);
  EXPECT_EQ(m_Root->GetMember("Int2"), nullptr);  // names match exactly
}

TEST(JsonMembers, PushTakesAReferenceAndArraysDropNames) {
  auto* object = new CJSONObject("");
  auto* array = new CJSONArray("list");
  auto* value = new CJSONInteger("n", 4);

  object->PushMember(value);
  // One reference from creation and one taken by the object.
  EXPECT_EQ(value->GetRefCount(), 2u);
  EXPECT_EQ(value->GetName(), "n");
  EXPECT_EQ(object->GetMember("n"), value);

  array->PushMember(value);  // the same value may sit in several containers
  EXPECT_EQ(value->GetRefCount(), 3u);
  // The name is cleared on the value itself, which the object holds too.
  EXPECT_EQ(value->GetName(), "");
  object->PushMember(array);
  object->PushMember(nullptr);
  // The value and the array; the null pushed last was ignored.
  EXPECT_EQ(object->GetMemberCount(), 2u);

  array->Release();
  value->Release();
  // The array outlives the test's reference because the object holds it, so the value keeps two
  // owners, the object and the array. Releasing the object then frees the three together.
  EXPECT_EQ(value->GetRefCount(), 2u);
  object->Release();
}

}  // namespace
