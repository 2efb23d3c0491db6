#pragma once
// Text tables (CLocalisedRsc): every language ships, English fills what a translation lacks.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common.h"

namespace contentc {

struct TextTable {
  std::vector<std::pair<std::string, std::string>> entries;  // key, text; in file order
};

TextTable ReadTextTable(const fs::path& file);

// The table a language ships: the English keys in English order, each with the translation's
// text when it has one. Keys only the translation has are reported (a misspelt key shows nothing
// in the game) and dropped.
std::string MergedTextTable(const TextTable& english, const TextTable* translation, const fs::path& file,
                            std::ostream& log);

}  // namespace contentc
