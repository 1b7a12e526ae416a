// Standard input, output and error as the program expects them: open. A program
// started with one of them closed would otherwise get its own next descriptor (the
// wake-up pipe, a game file) there, and read keys from it or write the screen into it.
#ifndef KUBO_TERMINAL_STANDARD_DESCRIPTORS_H_
#define KUBO_TERMINAL_STANDARD_DESCRIPTORS_H_

namespace kubo {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed: a closed standard
// input reads as the end of input, a closed output takes everything. Called first in
// main, before anything else is opened.
void OpenClosedStandardDescriptors();

}  // namespace kubo

#endif  // KUBO_TERMINAL_STANDARD_DESCRIPTORS_H_
