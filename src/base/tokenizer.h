#pragma once
// A configurable tokenizer for the configuration script: delimiters, comment starters that run to
// the end of the line, one-character specials, and quoted text in " or '.
#include "base/dyn_string.h"

namespace Quorvane {

extern const char DEF_DELIMITERS[];
extern const char DEF_COMMENTS[];
extern const char DEF_SPECIALS[];

class CTokenizer {
 public:
  // Null or empty sets take the defaults.
  CTokenizer(const char* text, const char* delimiters = nullptr, const char* comments = nullptr,
             const char* specials = nullptr);

  void SetDelimiters(const char* delimiters);
  void SetComments(const char* comments);
  void SetSpecials(const char* specials);

  // The next token (valid until the next call), or null at the end of the text.
  const char* GetToken();
  // Back to where the last GetToken started; false before the first token.
  bool UngetToken();
  void Rewind() { m_Position = 0; }
  bool SetPosition(unsigned index);
  // Reads tokens until one equals name (case-sensitive). Not found: the position and line are
  // restored. Each non-null set applies only during the search.
  bool FindToken(const char* name, const char* delimiters = nullptr, const char* comments = nullptr,
                 const char* specials = nullptr);

  // The character reader: 0 at the end; outside raw mode line breaks, delimiters and comments
  // come back as the canonical delimiter.
  char GetChar(bool raw);
  void GotoNextLine();
  void RemoveComment();

  unsigned GetLine() const { return m_Line; }
  unsigned GetPosition() const { return m_Position; }

 private:
  char Canonical() const { return m_Delimiters.GetData()[0]; }
  static bool InSet(const TDynString<>& set, char c);

  TDynString<> m_Token;
  TDynString<> m_Text;
  unsigned m_Position = 0;
  unsigned m_Line = 0;
  int m_SavedPosition = -1;  // -1 before the first token
  unsigned m_SavedLine = 0;
  TDynString<> m_Delimiters;
  TDynString<> m_Comments;
  TDynString<> m_Specials;
};

}  // namespace Quorvane
