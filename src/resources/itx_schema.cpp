/*
 * Checks ITX text against attribute tables and collects issues with line numbers, without creating
 * any resource. CheckITXText runs one CChecker, which finds the table of the first word through
 * the lookup callback and then walks the block, recursing into child blocks. All its steps share
 * one parser, so each must consume exactly its own tokens and put back a brace that another step
 * expects to read. Lookups of attributes, kept children and suggestions climb from a class through
 * its bases. Most mistakes are recorded and the walk goes on, so one run can report many.
 */
#include "resources/itx_schema.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "resources/itx_parser.h"

namespace Quorvane {

namespace {

// The zero pair is the "no range" form that HasRange tests for.
constexpr SITXAttribute kNameAttribute[] = {
    {"name", EITXKind::kString, 0, 0, "none", "the resource's name"},
};

// Counts the single-character inserts, deletes and replacements that turn one word into the other,
// ignoring case. One row is updated in place instead of keeping a full table. A swap of neighbours
// costs two: "nmae" against "name" gives 2, while "colour" against "color" gives 1.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old cell is saved before it is overwritten, because it becomes the diagonal of the
      // next column.
      const size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool IsSpecial(const char* token) {
  return token &&
         (std::strcmp(token, "{") == 0 || std::strcmp(token, "}") == 0 || std::strcmp(token, ",") == 0);
}

// Looks for the whole word among choices separated by bars. Lengths are compared first, so "sav"
// does not match "savanna", and "1|0" does not match a list that holds "1" and "0" separately.
bool IsChoice(const char* choices, const char* word, bool anyCase = true) {
  const size_t length = std::strlen(word);
  for (const char* at = choices; *at;) {
    const char* bar = std::strchr(at, '|');
    const size_t size = bar ? size_t(bar - at) : std::strlen(at);
    if (size == length && (anyCase ? strncasecmp(at, word, size) : std::strncmp(at, word, size)) == 0)
      return true;
    if (!bar) break;
    at = bar + 1;
  }
  return false;
}

// Accepts a token only when strtod consumes all of it: "12px" stops at "p" and fails. "1e999"
// fails through ERANGE and "nan" through isfinite. Clearing errno first matters, since strtod does
// not reset it on success.
bool ReadNumber(const char* token, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(token, &end);
  return end != token && *end == 0 && errno != ERANGE && std::isfinite(value);
}

// Whole values below 1e15 print without exponent or fraction, so 2000000 stays "2000000" where %g
// would give "2e+06". The limit also keeps the digits well inside the buffer.
std::string Number(double value) {
  char text[32];
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// "d/m/yyyy" with a day, month and year the calendar holds.
bool IsDate(const std::string& token) {
  int day = 0, month = 0, year = 0;
  // Catches anything after the year: "1/2/2024x" fills four fields, not three, and is refused.
  char tail = 0;
  if (std::sscanf(token.c_str(), "%d/%d/%d%c", &day, &month, &year, &tail) != 3) return false;
  return day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 1900 && year <= 9999;
}

// The kinds whose value opens with a brace; CheckValue must not treat that brace as a missing
// value.
bool IsList(EITXKind kind) {
  return kind == EITXKind::kNumbers || kind == EITXKind::kIntegers || kind == EITXKind::kGroup;
}

// A range is off only when both ends are 0, so 0..5 and -3..0 are both enforced, but a range of
// exactly 0..0 cannot be expressed.
bool HasRange(const SITXAttribute& attribute) {
  return attribute.m_Min != 0 || attribute.m_Max != 0;
}

// One pass over one text. Run consumes the parser and moves the issues out, so an object serves a
// single call.
class CChecker {
 public:
  CChecker(const char* text, size_t length, TITXClassLookup lookup, std::span<const SITXClass* const> known)
      : m_Parser(text, length), m_Lookup(lookup), m_Known(known) {}

  std::vector<SITXIssue> Run() {
    const char* className = m_Parser.ParseToken();
    if (!className) {
      Issue(1, "empty file: it must start with a class name");
      return std::move(m_Issues);
    }
    // Copied because the token is valid only until the next read; CheckBlock and CheckValue copy
    // theirs for the same reason.
    const std::string name = className;
    const SITXClass* cls = m_Lookup ? m_Lookup(name.c_str()) : nullptr;
    if (!cls) {
      Issue(Line(), "unknown class \"" + name + "\"" + ClassFix(name));
      return std::move(m_Issues);
    }
    CheckBlock(*cls, 0);
    if (m_Parser.ParseToken()) Issue(Line(), "text after the closing \"}\" of " + name);
    return std::move(m_Issues);
  }

 private:
  // The parser's count is raised by one to give the 1-based line that SITXIssue holds.
  unsigned Line() const { return m_Parser.GetLine() + 1; }
  std::string ClassFix(const std::string& name) const {
    std::string best;
    // Starting at 3 with a strict comparison admits at most two edits, and on a tie the class
    // listed first wins.
    size_t bestDistance = 3;
    for (const SITXClass* cls : m_Known) {
      const size_t distance = EditDistance(name, cls->m_Name);
      if (distance < bestDistance) bestDistance = distance, best = cls->m_Name;
    }
    return best.empty() ? std::string() : "; did you mean \"" + best + "\"?";
  }
  void Issue(unsigned line, std::string message) { m_Issues.push_back({line, std::move(message)}); }

  // Reads from the opening brace through the matching closing one. Each word is tried as an
  // attribute first, then as a child block, then as a free key, and only then reported as unknown.
  void CheckBlock(const SITXClass& cls, unsigned depth) {
    const char* open = m_Parser.ParseToken();
    const unsigned line = Line();
    if (!open || std::strcmp(open, "{") != 0) {
      Issue(line, std::string("expected \"{\" after ") + cls.m_Name);
      return;
    }
    std::set<std::string> seen;
    for (;;) {
      const char* token = m_Parser.ParseToken();
      if (!token) {
        Issue(Line(), std::string("the block of ") + cls.m_Name + " is not closed");
        break;
      }
      if (std::strcmp(token, "}") == 0) break;
      const std::string word = token;
      const unsigned at = Line();
      if (const SITXAttribute* attribute = FindITXAttribute(cls, word.c_str())) {
        // Stores the table's spelling, not the file's, so a name matched without regard to case
        // still counts for the required check below.
        seen.insert(attribute->m_Name);
        CheckValue(cls, *attribute, at);
        continue;
      }
      const char* next = m_Parser.ParseToken();
      const bool block = next && std::strcmp(next, "{") == 0;
      if (block) {
        // The brace goes back because CheckBlock and SkipBlock each read it themselves.
        m_Parser.UngetToken();
        const SITXClass* child = m_Lookup ? m_Lookup(word.c_str()) : nullptr;
        if (child && !ITXClassKeeps(cls, *child)) {
          Issue(at, std::string("class ") + cls.m_Name + " keeps no " + child->m_Name +
                        " block: the game would read it and drop it");
          m_Parser.SkipBlock();
        } else if (child && depth + 1 < CITXParser::kMaxDepth) {
          CheckBlock(*child, depth + 1);
        } else {
          Issue(at, "unknown class \"" + word + "\" in class " + cls.m_Name + ClassFix(word));
          m_Parser.SkipBlock();
        }
        continue;
      }
      // Reached only for words that are neither attributes nor blocks, so a text table can still
      // have both. The token after the key has already been consumed as its text.
      if (cls.m_AnyKey && !IsSpecial(word.c_str())) {
        if (!next || IsSpecial(next)) Issue(at, "the key \"" + word + "\" needs a text");
        continue;
      }
      std::string message = "unknown attribute \"" + word + "\" in class " + cls.m_Name;
      const std::string suggestion = SuggestITXAttribute(cls, word.c_str());
      if (!suggestion.empty()) message += "; did you mean \"" + suggestion + "\"?";
      Issue(at, message);
      // The word had no value and next was this block's closing brace. It is already consumed, so
      // reading on would take the parent's tokens for this block's.
      if (next && std::strcmp(next, "}") == 0) break;
    }
    // Runs after the block has been read, and covers the bases' required attributes too. These
    // issues carry the line of the opening brace, so they can follow issues with higher line
    // numbers.
    for (const SITXClass* level = &cls; level; level = level->m_Base)
      for (const SITXAttribute& attribute : level->m_Attributes)
        if (attribute.m_Required && !seen.count(attribute.m_Name))
          Issue(line, std::string("class ") + cls.m_Name + " needs the attribute \"" + attribute.m_Name +
                          "\" (" + DescribeITXKind(attribute) + ")");
  }

  // Reports at most one issue per token: not a number, then a fraction, then the range. With whole
  // set, "2.5" is reported as reading as 2 and its range is not tested.
  void CheckNumber(const SITXAttribute& attribute, const std::string& token, unsigned line, bool whole) {
    double value = 0;
    if (!ReadNumber(token.c_str(), value)) {
      Issue(line, "\"" + token + "\" is not a number (" + attribute.m_Name + " is " +
                      DescribeITXKind(attribute) + ")");
      return;
    }
    if (whole && value != std::floor(value)) {
      Issue(line, std::string(attribute.m_Name) + " is read as a whole number: \"" + token +
                      "\" would read as " + Number(std::trunc(value)));
      return;
    }
    if (HasRange(attribute) && (value < attribute.m_Min || value > attribute.m_Max))
      Issue(line, std::string(attribute.m_Name) + " " + token + " is out of range " +
                      Number(attribute.m_Min) + ".." + Number(attribute.m_Max));
  }

  void CheckValue(const SITXClass& cls, const SITXAttribute& attribute, unsigned line) {
    const char* value = m_Parser.ParseToken();
    if (!value || (!IsList(attribute.m_Kind) && IsSpecial(value))) {
      Issue(line, std::string(attribute.m_Name) + " in class " + cls.m_Name + " needs a value (" +
                      DescribeITXKind(attribute) + ")");
      // The closing brace goes back so that CheckBlock sees the end of its block instead of
      // running past it.
      if (value && std::strcmp(value, "}") == 0) m_Parser.UngetToken();
      return;
    }
    const std::string token = value;
    switch (attribute.m_Kind) {
      case EITXKind::kString:
        return;
      case EITXKind::kWord:
      case EITXKind::kWordAnyCase:
        if (attribute.m_Choices &&
            !IsChoice(attribute.m_Choices, token.c_str(), attribute.m_Kind == EITXKind::kWordAnyCase))
          Issue(line, "\"" + token + "\" is not a value of " + attribute.m_Name + ": " +
                          DescribeITXKind(attribute));
        return;
      case EITXKind::kInteger:
        return CheckNumber(attribute, token, line, true);
      case EITXKind::kBool:
        if (!IsChoice("true|false|1|0", token.c_str()))
          Issue(line, std::string(attribute.m_Name) + " is true or false, not \"" + token + "\"");
        return;
      case EITXKind::kDate:
        if (!IsDate(token))
          Issue(line, std::string(attribute.m_Name) + " is a date d/m/yyyy, not \"" + token + "\"");
        return;
      case EITXKind::kDateOrInteger:
        // The slash decides which form was meant: "250" is checked as a number with the range,
        // "1/5/2020" as a date.
        if (token.find('/') == std::string::npos) return CheckNumber(attribute, token, line, true);
        if (!IsDate(token))
          Issue(line, std::string(attribute.m_Name) + " is a date d/m/yyyy or a whole number, not \"" +
                          token + "\"");
        return;
      case EITXKind::kNumbers:
      case EITXKind::kIntegers:
      case EITXKind::kGroup:
        if (token != "{") {
          Issue(line, std::string(attribute.m_Name) + " is " + DescribeITXKind(attribute) +
                          ", starting with \"{\"");
          return;
        }
        return CheckList(attribute, line);
    }
  }

  void CheckList(const SITXAttribute& attribute, unsigned line) {
    // Starts at 1 because CheckValue has already consumed the opening brace. For a group "{ a { b
    // } }" the count goes 1, 2, 1, 0.
    unsigned open = 1;
    while (open > 0) {
      const char* token = m_Parser.ParseToken();
      if (!token) {
        Issue(line, std::string("the list of ") + attribute.m_Name + " is not closed");
        return;
      }
      const std::string item = token;
      if (item == "}") {
        --open;
      } else if (item == "{") {
        if (attribute.m_Kind != EITXKind::kGroup) {
          Issue(Line(), std::string("unexpected \"{\" in the list of ") + attribute.m_Name);
          return;
        }
        // Only groups nest; their other tokens pass unchecked, since the class itself gives them
        // meaning.
        ++open;
      } else if (item != "," && attribute.m_Kind != EITXKind::kGroup) {
        CheckNumber(attribute, item, Line(), attribute.m_Kind == EITXKind::kIntegers);
      }
    }
  }

  CITXParser m_Parser;
  TITXClassLookup m_Lookup;
  std::span<const SITXClass* const> m_Known;
  std::vector<SITXIssue> m_Issues;
};

}  // namespace

// The root of the class tables: its null base is what ends every climb through m_Base.
const SITXClass kITXResourceClass{"CITXResource", nullptr, kNameAttribute, "every resource"};

// Climbs both chains and compares names, so a child is kept when the class or any of its bases
// lists the child's class or any of the child's bases.
bool ITXClassKeeps(const SITXClass& cls, const SITXClass& child) {
  for (const SITXClass* level = &cls; level; level = level->m_Base)
    for (const char* kept : level->m_Children)
      for (const SITXClass* kind = &child; kind; kind = kind->m_Base)
        if (std::strcmp(kind->m_Name, kept) == 0) return true;
  return false;
}

// Searches the class before its bases, so a class's own entry hides a base entry of the same name.
// Case is ignored only for entries marked m_AnyCase.
const SITXAttribute* FindITXAttribute(const SITXClass& cls, const char* name) {
  if (!name) return nullptr;
  for (const SITXClass* level = &cls; level; level = level->m_Base)
    for (const SITXAttribute& attribute : level->m_Attributes)
      if ((attribute.m_AnyCase ? strcasecmp(attribute.m_Name, name) : std::strcmp(attribute.m_Name, name)) ==
          0)
        return &attribute;
  return nullptr;
}

// On equal distances the first name found stays, which favours the class's own attributes over
// inherited ones.
std::string SuggestITXAttribute(const SITXClass& cls, const char* name) {
  std::string best;
  size_t bestDistance = 3;
  for (const SITXClass* level = &cls; level; level = level->m_Base)
    for (const SITXAttribute& attribute : level->m_Attributes) {
      const size_t distance = EditDistance(name ? name : "", attribute.m_Name);
      if (distance < bestDistance) bestDistance = distance, best = attribute.m_Name;
    }
  return best;
}

std::string DescribeITXKind(const SITXAttribute& attribute) {
  // Carries its own leading space, so the text reads "whole number 0..100" with a range and "whole
  // number" without one.
  const std::string range =
      HasRange(attribute) ? " " + Number(attribute.m_Min) + ".." + Number(attribute.m_Max) : std::string();
  switch (attribute.m_Kind) {
    case EITXKind::kString:
      return "text";
    case EITXKind::kWord:
      return std::string("one of ") + (attribute.m_Choices ? attribute.m_Choices : "");
    case EITXKind::kWordAnyCase:
      return std::string("one of ") + (attribute.m_Choices ? attribute.m_Choices : "") + " (any case)";
    case EITXKind::kInteger:
      return "whole number" + range;
    case EITXKind::kBool:
      return "true or false";
    case EITXKind::kNumbers:
      return "list of numbers" + range;
    case EITXKind::kIntegers:
      return "list of whole numbers" + range;
    case EITXKind::kDate:
      return "date d/m/yyyy";
    case EITXKind::kDateOrInteger:
      return "date d/m/yyyy, or whole number" + range;
    case EITXKind::kGroup:
      return "braced group";
  }
  return "";
}

// A null lookup makes every class unknown, and an empty known list only removes the class name
// suggestions.
std::vector<SITXIssue> CheckITXText(const char* text, size_t length, TITXClassLookup lookup,
                                    std::span<const SITXClass* const> known) {
  return CChecker(text, length, lookup, known).Run();
}

}  // namespace Quorvane
