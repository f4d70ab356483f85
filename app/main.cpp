// The scenario console: plays a scenario (a file, or standard input) on the simulated desktop
// with the application hosted on it, and prints the transcript.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/console/Scenario.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: vantrel-console [SCENARIO]\n";
    return 2;
  }
  if (argc == 2) {
    // A folder opens as a stream on Linux and fails only at the first read: say so by name here.
    std::error_code error;
    if (std::filesystem::is_directory(argv[1], error)) {
      std::cerr << "vantrel-console: cannot read " << argv[1] << ": it is a folder\n";
      return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
      std::cerr << "vantrel-console: cannot read " << argv[1] << "\n";
      return 2;
    }
    return console::Run(in, std::cout);
  }
  // Off stdio, a failed read of standard input (a folder, a broken disk) is an error of the
  // stream, as it is for a named file, and not an early end of the scenario.
  std::ios::sync_with_stdio(false);
  return console::Run(std::cin, std::cout);
}
