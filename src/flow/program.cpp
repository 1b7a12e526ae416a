// The run of the program.
#include "flow/program.h"

#include <cstdio>

namespace kubo {

int RunProgram(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts("KUBOLANDIA 1.7");
  return 0;
}

}  // namespace kubo
