// Writes the program's CP932 table (core/text/Cp932Table.inc) from glibc's
// CP932 converter: `kumoza_cp932_table core/text/Cp932Table.inc`, or to the
// standard output without a file name.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/Cp932TableSource.h"

int main(int argc, char** argv) {
  try {
    const std::string source = kumoza::tools::Cp932TableSource();
    if (argc < 2) {
      std::cout << source;
      return 0;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    out.close();
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
