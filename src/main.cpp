// KUBOLANDIA: a dice game for the 80x25 text console.
#include "flow/program.h"

int main(int argc, char** argv) { return kubo::RunProgram(argc, argv); }
