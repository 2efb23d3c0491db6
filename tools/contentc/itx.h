#pragma once
// Reading ITX text the way the game does, strict enough to catch authoring mistakes early.
#include <string>
#include <vector>

#include "common.h"

namespace contentc {

struct ItxToken {
  std::string text;
  bool quoted = false;
  int line = 1;
  bool Is(const char* special) const { return !quoted && text == special; }
};

// Splits ITX text into tokens: spaces, TABs and line feeds separate, "#" comments out the rest of a
// line outside quotes, "{", "}" and "," stand alone, "..." and '...' quote verbatim. A carriage
// return or an unterminated quote fails naming the file.
std::vector<ItxToken> TokenizeItx(const std::string& text, const fs::path& file);

// Checks the shape of a resource file: a class name, one balanced block, nothing after it.
// Answers the class name.
std::string CheckItxFile(const std::vector<ItxToken>& tokens, const fs::path& file);

// Reads "{ a, b, ... }" from position i (which must hold "{"); commas are optional.
// Leaves i after the closing brace.
std::vector<ItxToken> ReadItxList(const std::vector<ItxToken>& tokens, size_t& i, const fs::path& file);

// Quotes a value for an ITX file: "..." unless it holds a double quote, then '...'.
std::string QuoteItx(const std::string& value, const fs::path& file);

// Strict number readers for the compiler's own source formats.
double ItxNumber(const ItxToken& token, const fs::path& file);

}  // namespace contentc
