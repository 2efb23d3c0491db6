#pragma once

#include <string>

#include "base/json/json_value.h"

// Reads JSON text into a CJSONObject tree and writes trees back in the compact form the game
// server reads.
class CJSON {
 public:
  CJSON() = default;
  CJSON(const CJSON&) = delete;
  CJSON& operator=(const CJSON&) = delete;
  ~CJSON();

  // Builds a tree from zero-terminated text whose top level is one object. The root stays owned
  // by this reader until the next Deserialize; a caller that keeps a value adds a reference.
  // Null on a syntax error, after a line on stderr.
  CJSONObject* Deserialize(const char* text);

  // Appends the value's text to out.
  static void Serialize(const CJSONType* value, std::string& out);

 private:
  void ReleaseRoot();

  CJSONObject* m_Root = nullptr;
};
