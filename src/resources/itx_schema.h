#pragma once
// The attributes each resource class accepts, described once as a table (name, kind, range,
// default), and the check of an ITX text against those tables. The game's loader logs what the
// check finds, the content compiler refuses it, and the content reference page is made from the
// same tables.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace Quorvane {

enum class EITXKind : unsigned char {
  kString,         // one token, any text
  kWord,           // one token out of m_Choices ("a|b|c"), in that case
  kWordAnyCase,    // the same, in any case
  kInteger,        // a whole number in [m_Min, m_Max]
  kBool,           // true, false, 1 or 0, any case
  kNumbers,        // "{" numbers "}" with optional commas, each in [m_Min, m_Max]
  kIntegers,       // the same, whole numbers only
  kDate,           // d/m/yyyy
  kDateOrInteger,  // d/m/yyyy, or a whole number in [m_Min, m_Max]
  kGroup,          // a braced group, nested groups allowed, read by the class itself
};

struct SITXAttribute {
  const char* m_Name;
  EITXKind m_Kind;
  double m_Min = 0;  // numbers: the range; both 0 means any value
  double m_Max = 0;
  const char* m_Default = "";
  const char* m_Meaning = "";
  const char* m_Choices = nullptr;  // the words only
  bool m_Required = false;
  bool m_AnyCase = false;  // the name is matched without regard to case
};

struct SITXClass {
  const char* m_Name;
  const SITXClass* m_Base;  // its attributes are accepted too; null for the root
  std::span<const SITXAttribute> m_Attributes;
  const char* m_Meaning = "";
  // Every other word is a key followed by one string (text tables).
  bool m_AnyKey = false;
  // The classes (or their bases) of the child blocks the class keeps; inherited. Any other block is
  // read and dropped by the game, so the check refuses it.
  std::span<const char* const> m_Children = {};
};

// True when the class keeps child blocks of that class.
bool ITXClassKeeps(const SITXClass& cls, const SITXClass& child);

// Every resource knows "name".
extern const SITXClass kITXResourceClass;

// The attribute of the class or of one of its bases, or null.
const SITXAttribute* FindITXAttribute(const SITXClass& cls, const char* name);
// The accepted attribute closest to a misspelt one (at most two edits away), or empty.
std::string SuggestITXAttribute(const SITXClass& cls, const char* name);
// "integer 0..100", "one of plain|savanna", ... for messages and the reference page.
std::string DescribeITXKind(const SITXAttribute& attribute);

struct SITXIssue {
  unsigned m_Line;  // 1-based
  std::string m_Message;
};
using TITXClassLookup = const SITXClass* (*)(const char* className);

// Every mistake of the text against the tables, in file order: an unknown class, an unknown
// attribute (with the fix when one is close), a value of the wrong kind or out of range, a missing
// required attribute. Empty when the text is sound.
// An unknown class name is compared with the known classes for the fix.
std::vector<SITXIssue> CheckITXText(const char* text, size_t length, TITXClassLookup lookup,
                                    std::span<const SITXClass* const> known = {});

}  // namespace Quorvane
