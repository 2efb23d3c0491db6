/*
 * Reads text tables and writes the one that a language ships. ReadTextTable turns a file into
 * ordered pairs of key and text, and MergedTextTable walks the English pairs and puts in a
 * translated text where there is one. The header and name line are written anew, since reading
 * drops the name.
 */
#include "text_tables.h"

#include <strings.h>

#include <cctype>
#include <map>

#include "itx.h"

namespace contentc {

namespace {

std::string KeyText(const std::string& key, const fs::path& file) {
  for (char c : key)
    if (!isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
      return QuoteItx(key, file);
  return key;
}

}  // namespace

TextTable ReadTextTable(const fs::path& file) {
  const std::vector<ItxToken> tokens = TokenizeItx(ReadText(file), file);
  if (CheckItxFile(tokens, file) != "CLocalisedRsc") Fail(file, "a text table must be a CLocalisedRsc");
  TextTable table;
  std::map<std::string, size_t> index;
  // Steps over pairs, from after the opening brace up to the closing one.
  for (size_t i = 2; i + 1 < tokens.size(); i += 2) {
    const ItxToken& key = tokens[i];
    const ItxToken& text = tokens[i + 1];
    const std::string where = "line " + std::to_string(key.line) + ": ";
    if (key.Is("{") || key.Is(",") || key.Is("}")) Fail(file, where + "expected a text key");
    // A quoted brace or comma is ordinary text; unquoted, it means the text is missing.
    if (!text.quoted && (text.Is("{") || text.Is("}") || text.Is(",")))
      Fail(file, where + "the key " + key.text + " has no text");
    if (strcasecmp(key.text.c_str(), "name") == 0) continue;
    // index maps a key to its place in entries, so a repeat overwrites the text and keeps the
    // first position.
    const auto [it, added] = index.emplace(key.text, table.entries.size());
    if (added) {
      table.entries.emplace_back(key.text, text.text);
    } else {
      table.entries[it->second].second = text.text;  // the last of two equal keys wins, as in the game
    }
  }
  return table;
}

std::string MergedTextTable(const TextTable& english, const TextTable* translation, const fs::path& file,
                            std::ostream& log) {
  // Holds pointers into translation, which must stay unchanged until the output is built.
  std::map<std::string, const std::string*> translated;
  if (translation) {
    std::map<std::string, bool> known;
    for (const auto& [key, text] : english.entries) known[key] = true;
    for (const auto& [key, text] : translation->entries) {
      if (known.count(key)) {
        translated[key] = &text;
      } else {
        log << "contentc: warning: " << file.string() << ": key " << key << " is not in the English table\n";
      }
    }
  }
  std::string out = "CLocalisedRsc\n{\n  name \"default\"\n";
  for (const auto& [key, text] : english.entries) {
    const auto it = translated.find(key);
    out +=
        "  " + KeyText(key, file) + " " + QuoteItx(it != translated.end() ? *it->second : text, file) + "\n";
  }
  out += "}\n";
  return out;
}

}  // namespace contentc
