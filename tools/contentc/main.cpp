// contentc: compiles content/ into the game's package tree.
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "attributes.h"
#include "compiler.h"

namespace {

void Usage() {
  std::cerr << "usage: contentc [--heights 480,800,1080] [--format notc] [--contact-sheet FILE.png]\n"
               "                [--system-fonts DIR] SOURCE_DIR OUTPUT_DIR\n"
               "       contentc --reference FILE.md   (the content reference page)\n";
}

// Replaces the default heights. "480,800" gives both; an empty text or an unlisted item such as
// "720" answers false, leaving a partly filled list that the caller drops by exiting.
bool ParseHeights(const char* text, std::vector<int>& heights) {
  heights.clear();
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item != "480" && item != "800" && item != "1080") return false;
    heights.push_back(std::stoi(item));
  }
  return !heights.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && !std::strcmp(argv[1], "--reference")) {
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    contentc::WriteContentReference(out);
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end, as on a full disk.
    out.close();
    if (out) return 0;
    std::cerr << "contentc: error: " << argv[2] << ": cannot be written\n";
    return 1;
  }
  contentc::Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    // An option given last, without its value, matches none of the named branches and ends in the
    // usage message through the "-" branch.
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--heights") && hasValue) {
      if (!ParseHeights(argv[++i], options.heights)) {
        std::cerr << "contentc: error: heights are 480, 800 and 1080\n";
        return 2;
      }
    } else if (!std::strcmp(argv[i], "--format") && hasValue) {
      options.format = argv[++i];
    } else if (!std::strcmp(argv[i], "--contact-sheet") && hasValue) {
      options.contactSheet = argv[++i];
    } else if (!std::strcmp(argv[i], "--system-fonts") && hasValue) {
      options.systemFonts = argv[++i];
    } else if (argv[i][0] == '-') {
      Usage();
      return 2;
    } else {
      positional.push_back(argv[i]);
    }
  }
  // Wrong usage exits with 2, which keeps it apart from the 1 of a failed compile.
  if (positional.size() != 2) {
    Usage();
    return 2;
  }
  options.source = positional[0];
  options.output = positional[1];
  return contentc::Compile(options, std::cout);
}
