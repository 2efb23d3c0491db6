#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "base/json/json.h"

namespace {

// The top-level object counts as one of these.
constexpr int kMaxNesting = 19;
// Far above any data file or server body; keeps the parser's digit counters and the reported byte
// positions well inside their ranges.
constexpr size_t kMaxTextBytes = size_t{64} << 20;

// How much of the text a byte-fed parser would see: it stops at the NUL and at the first byte of
// 0x80 or above, so non-ASCII characters are only readable as \u escapes.
size_t CutLength(const char* text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  size_t length = 0;
  while (length <= kMaxTextBytes && bytes[length] != 0 && bytes[length] < 0x80) ++length;
  return length;
}

// Where the first token starts, after the blanks and comments the reader skips.
size_t FirstTokenPosition(const char* text, size_t length) {
  size_t i = 0;
  while (i < length) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
    } else if (c == '/' && i + 1 < length && text[i + 1] == '*') {
      size_t end = std::string_view(text, length).find("*/", i + 2);
      i = end == std::string_view::npos ? length : end + 2;
    } else if (c == '/' && i + 1 < length && text[i + 1] == '/') {
      while (i < length && text[i] != '\n') ++i;
    } else {
      break;
    }
  }
  return i;
}

class CCutStream {
 public:
  using Ch = char;
  CCutStream(const char* text, size_t length) : m_Text(text), m_Length(length) {}

  Ch Peek() const { return m_Pos < m_Length ? m_Text[m_Pos] : '\0'; }
  Ch Take() { return m_Pos < m_Length ? m_Text[m_Pos++] : '\0'; }
  size_t Tell() const { return m_Pos; }
  // The reader's in-place parsing needs these; we never parse in place.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  size_t PutEnd(Ch*) { return 0; }

 private:
  const char* m_Text;
  size_t m_Length;
  size_t m_Pos = 0;
};

// Why the tree builder stopped the reader, which decides the byte the error names.
enum class EStop { None, Opener, TopLevel };

// Turns reader events into values: each value is named by the last key read and pushed into the
// container on top of the stack.
class CTreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CTreeBuilder> {
 public:
  explicit CTreeBuilder(CJSONObject* root) : m_Stack{root} {}

  EStop GetStop() const { return m_Stop; }

  bool StartObject() {
    if (m_Depth == -1) {  // the top-level object is the pre-made root
      m_Depth = 0;
      return true;
    }
    return Open(new CJSONObject(m_Key));
  }
  bool StartArray() {
    if (m_Depth == -1) return RejectTopLevel();
    return Open(new CJSONArray(m_Key));
  }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  bool Key(const char* text, rapidjson::SizeType length, bool) {
    m_Key.assign(text, length);
    return true;
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return Add(new CJSONString(m_Key, std::string_view(text, length)));
  }
  bool Bool(bool value) { return Add(new CJSONBool(m_Key, value)); }
  bool Null() { return Add(new CJSONNull(m_Key)); }

  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const std::string_view token(text, length);
    const char* end = text + length;
    if (token.find_first_of(".eE") == std::string_view::npos) {
      int32_t integer = 0;
      auto [next, error] = std::from_chars(text, end, integer);
      if (error == std::errc() && next == end) return Add(new CJSONInteger(m_Key, integer));
      // Integers beyond 32 bits are kept as floats rather than refused.
    }
    double value = 0.0;
    auto [next, error] = std::from_chars(text, end, value);
    if (error == std::errc::result_out_of_range) {
      value = std::strtod(std::string(token).c_str(), nullptr);  // underflow gives 0, overflow infinity
    } else if (error != std::errc() || next != end) {
      return false;
    }
    if (!std::isfinite(value)) return false;
    return Add(new CJSONFloat(m_Key, value));
  }

 private:
  bool RejectTopLevel() {
    m_Stop = EStop::TopLevel;
    return false;
  }

  bool Open(CJSONObject* container) {
    if (m_Depth + 1 >= kMaxNesting) {
      container->Release();
      m_Stop = EStop::Opener;
      return false;
    }
    m_Stack.back()->PushMember(container);
    container->Release();
    m_Stack.push_back(container);
    ++m_Depth;
    return true;
  }

  bool Close() {
    --m_Depth;
    m_Stack.pop_back();
    return true;
  }

  bool Add(CJSONType* value) {
    if (m_Depth == -1) {
      value->Release();
      return RejectTopLevel();
    }
    m_Stack.back()->PushMember(value);
    value->Release();
    return true;
  }

  std::string m_Key;
  int m_Depth = -1;
  std::vector<CJSONObject*> m_Stack;  // not counted: the root owns the tree
  EStop m_Stop = EStop::None;
};

void ReportSyntaxError(size_t position) {
  std::fprintf(stderr, "JSON_parser_char: syntax error, byte %d\n", static_cast<int>(position));
}

}  // namespace

CJSON::~CJSON() {
  ReleaseRoot();
}

void CJSON::ReleaseRoot() {
  if (m_Root) m_Root->Release();
  m_Root = nullptr;
}

CJSONObject* CJSON::Deserialize(const char* text) {
  ReleaseRoot();
  if (!text) text = "";
  const size_t length = CutLength(text);
  if (length > kMaxTextBytes) {
    ReportSyntaxError(kMaxTextBytes);
    return nullptr;
  }

  auto* root = new CJSONObject("");
  CTreeBuilder builder(root);
  CCutStream stream(text, length);
  rapidjson::Reader reader;
  constexpr unsigned kFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseNumbersAsStringsFlag;
  if (reader.Parse<kFlags>(stream, builder)) {
    m_Root = root;
    return root;
  }
  root->Release();

  const size_t offset = reader.GetErrorOffset();
  switch (builder.GetStop()) {
    case EStop::Opener:  // the reader reports the byte after the refused bracket
      ReportSyntaxError(offset - 1);
      break;
    case EStop::TopLevel:
      ReportSyntaxError(FirstTokenPosition(text, length));
      break;
    case EStop::None:
      if (offset < length)
        ReportSyntaxError(offset);
      else
        std::fputs("JSON_parser_end: syntax error\n", stderr);
      break;
  }
  return nullptr;
}
