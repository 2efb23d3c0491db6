#pragma once
// The content compiler: content/ in, the package tree out.
#include <ostream>
#include <string>
#include <vector>

#include "common.h"

namespace contentc {

struct Options {
  fs::path source;              // content/
  fs::path output;              // the package root, e.g. build/data
  std::string format = "notc";  // texture format of the data sets
  std::vector<int> heights{480, 1080};
  fs::path contactSheet;  // empty: none
  fs::path systemFonts = "/usr/share/fonts";
};

// Builds what is out of date and replaces the output tree in one step. Answers the exit status:
// 0 on success; 1 with a message naming the file at fault, the previous output left intact.
int Compile(const Options& options, std::ostream& log);

}  // namespace contentc
