/*
 * Splits a script's text into tokens, one call at a time. GetToken pulls characters through
 * GetChar, which folds delimiters, line breaks and comments into one canonical delimiter and keeps
 * the line count through GotoNextLine. Position and line are the shared state: GetToken saves both
 * before it reads, UngetToken puts them back, and FindToken restores them when its search fails.
 */
#include "base/tokenizer.h"

#include <cstring>

namespace Quorvane {

const char DEF_DELIMITERS[] = " \t";
const char DEF_COMMENTS[] = ";#";
const char DEF_SPECIALS[] = "{}()=,";

namespace {
// An empty delimiter set would make NUL the canonical delimiter and the skip loop endless.
const char* OrDefault(const char* set, const char* fallback) {
  return set && *set ? set : fallback;
}
bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}
}  // namespace

CTokenizer::CTokenizer(const char* text, const char* delimiters, const char* comments, const char* specials)
    : m_Text(text) {
  SetDelimiters(delimiters);
  SetComments(comments);
  SetSpecials(specials);
}

void CTokenizer::SetDelimiters(const char* delimiters) {
  m_Delimiters = OrDefault(delimiters, DEF_DELIMITERS);
}
void CTokenizer::SetComments(const char* comments) {
  m_Comments = OrDefault(comments, DEF_COMMENTS);
}
void CTokenizer::SetSpecials(const char* specials) {
  m_Specials = OrDefault(specials, DEF_SPECIALS);
}

bool CTokenizer::InSet(const TDynString<>& set, char c) {
  return c != 0 && std::memchr(set.GetData(), c, set.GetLength()) != nullptr;
}

void CTokenizer::GotoNextLine() {
  const char* text = m_Text.GetData();
  while (IsLineBreak(text[m_Position])) {
    char c = text[m_Position++];
    char next = text[m_Position];
    if (IsLineBreak(next) && next != c) ++m_Position;  // CR LF or LF CR is one break
    ++m_Line;
  }
}

void CTokenizer::RemoveComment() {
  const char* text = m_Text.GetData();
  while (text[m_Position] && !IsLineBreak(text[m_Position])) ++m_Position;
  GotoNextLine();
}

char CTokenizer::GetChar(bool raw) {
  char c = m_Text.GetData()[m_Position];
  if (c == 0) return 0;
  // Raw mode, used inside quotes, hands back delimiters, comment starters and line breaks
  // unchanged.
  if (raw) {
    ++m_Position;
    return c;
  }
  if (IsLineBreak(c)) {
    GotoNextLine();
    return Canonical();
  }
  if (InSet(m_Comments, c)) {
    // A comment ends the token before it, as a line break would.
    RemoveComment();
    return Canonical();
  }
  ++m_Position;
  return InSet(m_Delimiters, c) ? Canonical() : c;
}

const char* CTokenizer::GetToken() {
  // Saved before the leading delimiters are skipped; a second UngetToken in a row lands on the
  // same place.
  m_SavedPosition = static_cast<int>(m_Position);
  m_SavedLine = m_Line;
  m_Token = "";

  const char canonical = Canonical();
  char c;
  do {
    c = GetChar(false);
  } while (c == canonical);

  char quote = 0;
  while (c != 0) {
    if (quote) {
      if (c == quote) return m_Token.GetData();  // even when empty
      m_Token += c;
    } else if (c == canonical) {
      break;
    } else if (InSet(m_Specials, c)) {
      if (m_Token.IsEmpty()) {
        m_Token += c;
        return m_Token.GetData();
      }
      // The special ended a pending token and is put back for the next call: a=b reads as a, = and
      // b.
      --m_Position;
      break;
    } else if (c == '"' || c == '\'') {
      // Text before the quote joins the quoted part: ab"c d" gives the one token abc d.
      quote = c;
    } else {
      m_Token += c;
    }
    c = GetChar(quote != 0);
  }
  return m_Token.IsEmpty() ? nullptr : m_Token.GetData();
}

bool CTokenizer::UngetToken() {
  if (m_SavedPosition < 0) return false;
  m_Position = static_cast<unsigned>(m_SavedPosition);
  m_Line = m_SavedLine;
  return true;
}

bool CTokenizer::SetPosition(unsigned index) {
  // An index equal to the length is accepted and reads as the end of the text.
  if (index > m_Text.GetLength()) return false;
  m_Position = index;
  m_Line = 0;
  return true;
}

bool CTokenizer::FindToken(const char* name, const char* delimiters, const char* comments,
                           const char* specials) {
  const unsigned position = m_Position, line = m_Line;
  // Kept because the setters below overwrite the members; the old sets come back whether or not
  // the name is found.
  const TDynString<> oldDelimiters(m_Delimiters), oldComments(m_Comments), oldSpecials(m_Specials);
  if (delimiters) SetDelimiters(delimiters);
  if (comments) SetComments(comments);
  if (specials) SetSpecials(specials);

  bool found = false;
  if (name) {
    while (const char* token = GetToken()) {
      if (std::strcmp(token, name) == 0) {
        found = true;
        break;
      }
    }
  }
  if (!found) {
    m_Position = position;
    m_Line = line;
  }
  m_Delimiters = oldDelimiters;
  m_Comments = oldComments;
  m_Specials = oldSpecials;
  return found;
}

}  // namespace Quorvane
