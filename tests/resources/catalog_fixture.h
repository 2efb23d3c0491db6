/*
 * Holds one JSON text whose sections give catalogue building plain nesting, a doubled path,
 * malformed file objects and a "files" member that is an object, not an array.
 */
#pragma once
// A small catalogue for the catalogue and resource-manager tests.

namespace testing_support {

// Tests compare names in member order, so reordering entries here changes their expected lists.
inline constexpr const char* kCatalogJson = R"({
  "files": [ {"file": "white", "type": "texture"} ],
  "animals": {
    "lion": { "files": [
      {"file": "logic", "type": "anl"},
      {"file": "shopicon", "type": "texture"},
      {"file": "roar", "type": "wav"} ] },
    "goat": {
      "files": [ {"file": "logic", "type": "anl"}, {"file": "drawable", "type": "itx"} ],
      "kid": { "files": [ {"file": "logic", "type": "anl"} ] } },
    "misc": [ 1, 2 ],
    "count": 3
  },
  "dup": { "files": [
    {"file": "a", "type": "texture"},
    {"file": "a", "type": "itx"},
    {"file": "b", "type": "wav"} ] },
  "broken": { "files": [
    {"file": "notype"}, {"type": "itx"}, {"file": 3, "type": "itx"}, "text", null,
    {"file": "ok", "type": "itx", "extra": true} ] },
  "odd": { "files": { "file": "x", "type": "itx" } }
})";

}  // namespace testing_support
