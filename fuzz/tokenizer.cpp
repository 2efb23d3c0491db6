// Tokenizes arbitrary text with sets taken from the input; every call must end and stay in bounds.
#include "base/tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  // The first three bytes, when present, choose small sets from the input itself.
  std::string input(reinterpret_cast<const char*>(bytes), size);
  std::string delimiters, comments, specials;
  if (input.size() >= 3) {
    delimiters = input.substr(0, input[0] & 1 ? 1 : 0);
    comments = input.substr(1, input[1] & 1 ? 1 : 0);
    specials = input.substr(2, input[2] & 1 ? 1 : 0);
  }
  Quorvane::CTokenizer tokenizer(input.c_str(), delimiters.c_str(), comments.c_str(), specials.c_str());
  int tokens = 0;
  while (const char* token = tokenizer.GetToken()) {
    if (++tokens % 7 == 0) tokenizer.UngetToken(), tokenizer.GetToken();
    (void)token;
  }
  tokenizer.Rewind();
  tokenizer.FindToken("=", "=");
  tokenizer.SetPosition(static_cast<unsigned>(size / 2));
  tokenizer.FindToken(input.size() > 4 ? input.substr(3, 2).c_str() : "x");
  while (tokenizer.GetChar(true)) {
  }
  return 0;
}
