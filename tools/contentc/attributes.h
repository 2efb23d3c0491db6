#pragma once
// The resource classes' attribute tables, shared with the game: checking the content against them
// and the reference page made from them.
#include <ostream>
#include <string>

#include "common.h"

namespace contentc {

// Fails on the first of the text's mistakes against the tables, listing every one as
// file:line: what, and the fix where one is close.
void CheckItxAttributes(const std::string& text, const fs::path& file);

// docs/content.md: every resource class, its attributes, their kinds, ranges and defaults.
void WriteContentReference(std::ostream& out);

}  // namespace contentc
