#pragma once
// One PNG showing every picture of a data set at 100 %, each with its name under it.
#include "common.h"

namespace contentc {

void WriteContactSheet(const fs::path& dataSet, const fs::path& png);

}  // namespace contentc
