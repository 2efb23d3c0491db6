/*
 * Splits ITX text into tokens and offers the checks and readers that work on them. TokenizeItx
 * comes first; CheckItxFile then confirms the outer shape, after which a caller can walk the
 * tokens by index, with ReadItxList and ItxNumber taking over for lists and numbers. Each token
 * keeps its line, so messages can point into the source. Errors do not return: they end in Fail.
 */
#include "itx.h"

#include <charconv>

namespace contentc {

namespace {

bool IsDelimiter(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool IsSpecial(char c) {
  return c == '{' || c == '}' || c == ',';
}

std::string AtLine(int line) {
  return "line " + std::to_string(line) + ": ";
}

}  // namespace

std::vector<ItxToken> TokenizeItx(const std::string& text, const fs::path& file) {
  std::vector<ItxToken> tokens;
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r') Fail(file, AtLine(line) + "carriage return (write LF line endings)");
    if (c == '\n') ++line;
    if (IsDelimiter(c)) {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (IsSpecial(c)) {
      // Unquoted, so Is() matches it; a quoted "{" is plain text and never counts as a brace.
      tokens.push_back({std::string(1, c), false, line});
      ++i;
    } else if (c == '"' || c == '\'') {
      const size_t end = text.find(c, i + 1);
      if (end == std::string::npos) Fail(file, AtLine(line) + "unterminated quote");
      ItxToken token{text.substr(i + 1, end - i - 1), true, line};
      if (token.text.find('\r') != std::string::npos) Fail(file, AtLine(line) + "carriage return in a quote");
      // The token keeps the line where its quote opened, while the counter moves past the line
      // feeds inside it.
      for (char q : token.text) line += q == '\n' ? 1 : 0;
      tokens.push_back(std::move(token));
      i = end + 1;
    } else {
      // The branches above have taken every character that stops this loop, so a word has at least
      // one.
      const size_t start = i;
      while (i < text.size() && !IsDelimiter(text[i]) && !IsSpecial(text[i]) && text[i] != '#' &&
             text[i] != '"' && text[i] != '\'' && text[i] != '\r')
        ++i;
      tokens.push_back({text.substr(start, i - start), false, line});
    }
  }
  return tokens;
}

std::string CheckItxFile(const std::vector<ItxToken>& tokens, const fs::path& file) {
  if (tokens.empty()) Fail(file, "empty ITX file");
  const ItxToken& name = tokens[0];
  if (name.quoted || IsSpecial(name.text[0])) Fail(file, AtLine(name.line) + "expected a class name");
  if (tokens.size() < 2 || !tokens[1].Is("{"))
    Fail(file, AtLine(name.line) + "expected \"{\" after the class name");
  int depth = 0;
  // Starts at the opening brace and stops when the depth is back to 0: "A { B { } }" goes 1, 2, 1,
  // 0.
  for (size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].Is("{")) ++depth;
    if (tokens[i].Is("}") && --depth == 0) {
      if (i + 1 != tokens.size()) Fail(file, AtLine(tokens[i + 1].line) + "text after the closing \"}\"");
      return name.text;
    }
  }
  Fail(file, "unbalanced braces: the block of " + name.text + " is not closed");
}

std::vector<ItxToken> ReadItxList(const std::vector<ItxToken>& tokens, size_t& i, const fs::path& file) {
  if (i >= tokens.size() || !tokens[i].Is("{"))
    Fail(file, AtLine(i < tokens.size() ? tokens[i].line : 0) + "expected \"{\"");
  const int line = tokens[i].line;
  std::vector<ItxToken> items;
  for (++i; i < tokens.size(); ++i) {
    if (tokens[i].Is("}")) {
      ++i;
      return items;
    }
    if (tokens[i].Is("{")) Fail(file, AtLine(tokens[i].line) + "unexpected \"{\" in a list");
    // Commas are dropped wherever they stand, so "{a,,b}" and "{a b}" read alike.
    if (!tokens[i].Is(",")) items.push_back(tokens[i]);
  }
  Fail(file, AtLine(line) + "list not closed");
}

std::string QuoteItx(const std::string& value, const fs::path& file) {
  const bool dq = value.find('"') != std::string::npos;
  const bool sq = value.find('\'') != std::string::npos;
  // There is no escape to fall back on: TokenizeItx ends a quote at the next same character.
  if (dq && sq) Fail(file, "a text holds both quote characters and cannot be written: " + value);
  const char q = dq ? '\'' : '"';
  return q + value + q;
}

double ItxNumber(const ItxToken& token, const fs::path& file) {
  double value = 0;
  const char* end = token.text.data() + token.text.size();
  const auto [ptr, ec] = std::from_chars(token.text.data(), end, value);
  // The whole token must be consumed: "12px" stops at "p" and fails.
  if (ec != std::errc() || ptr != end || token.text.empty())
    Fail(file, AtLine(token.line) + "expected a number, found \"" + token.text + "\"");
  return value;
}

}  // namespace contentc
