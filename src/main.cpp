// KUBOLANDIA: a dice game for the 80x25 text console.
#include "console/standard_descriptors.h"
#include "flow/program.h"

int main(int argc, char** argv) {
  // Before anything is opened, so nothing of the game's lands on 0, 1 or 2.
  kubo::OpenClosedStandardDescriptors();
  return kubo::RunProgram(argc, argv);
}
