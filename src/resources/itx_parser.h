#pragma once
// Reads ITX text as tokens and gives the value readers every resource class parses its attributes
// with. The character sets are fixed: blanks separate, "#" comments to the end of the line, and
// "{", "}" and "," are tokens of their own.
#include <cstddef>
#include <cstdint>

#include "base/dyn_string.h"
#include "base/tokenizer.h"

namespace Quorvane {

extern const char DELIMITERS[];
extern const char COMMENTS[];
extern const char SPECIALS[];

class CITXParser {
 public:
  // Blocks nested deeper than this are skipped: the files are data, the stack is not.
  static constexpr unsigned kMaxDepth = 64;

  // Copies the first length bytes of the text (less when it holds a NUL earlier).
  CITXParser(const char* text, size_t length);

  // The next token (valid until the next call), or null at the end of the text.
  const char* ParseToken() { return m_Tokenizer.GetToken(); }
  bool UngetToken() { return m_Tokenizer.UngetToken(); }
  void Rewind() { m_Tokenizer.Rewind(); }
  bool SetPosition(unsigned index) { return m_Tokenizer.SetPosition(index); }
  void GotoNextLine() { m_Tokenizer.GotoNextLine(); }
  void RemoveComment() { m_Tokenizer.RemoveComment(); }
  char GetChar(bool raw) { return m_Tokenizer.GetChar(raw); }
  // Reads up to a token equal to text (case-sensitive); not found: position and line are restored.
  bool FindToken(const char* text) { return m_Tokenizer.FindToken(text); }
  unsigned GetLine() const { return m_Tokenizer.GetLine(); }

  // Value readers: each takes the next token(s); with no token left they answer false (or 0) and
  // leave the value as it was.
  // A new[] copy of the token that the caller deletes, or null.
  char* ReadString();
  // Copies at most capacity - 1 characters and a NUL; answers the characters copied.
  unsigned ReadString(char* buffer, unsigned capacity);
  bool ReadString(TDynString<>& text);
  bool ReadInt32(int32_t& value);
  bool ReadInt8(int8_t& value);
  bool ReadUInt8(uint8_t& value);
  bool ReadUInt32(uint32_t& value);
  // Read as a whole number, so "2.5" gives 2: the data is authored for it.
  bool ReadFloat(float& value);
  // "true"/"1" and "false"/"0" in any case; another word answers false and changes nothing.
  bool ReadBool(bool& value);
  // "{" elements "}" with optional commas; answers the elements stored, the rest are dropped.
  // Array floats keep their fraction.
  unsigned ReadInt32Array(int32_t* values, unsigned capacity);
  unsigned ReadInt8Array(int8_t* values, unsigned capacity);
  unsigned ReadFloatArray(float* values, unsigned capacity);

  // How many child blocks enclose the one being read.
  unsigned GetDepth() const { return m_Depth; }
  void EnterBlock() { ++m_Depth; }
  void LeaveBlock() { --m_Depth; }
  // Reads past the block that starts at the next token, exactly as a resource that knows none of
  // its attributes would, but without recursing.
  void SkipBlock();

 private:
  CTokenizer m_Tokenizer;
  unsigned m_Depth = 0;
};

}  // namespace Quorvane
