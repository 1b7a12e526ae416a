// The whole run of the program: options, the terminal, start-up, the flow of screens,
// and the one place where failures are caught.
#ifndef KUBO_FLOW_PROGRAM_H_
#define KUBO_FLOW_PROGRAM_H_

namespace kubo {

// Runs the program with its command line and returns the exit status.
int RunProgram(int argc, char** argv);

}  // namespace kubo

#endif  // KUBO_FLOW_PROGRAM_H_
