// Fixed terminal capabilities for tests: the strings of a tmux-like terminal with 256
// colours, and of an 8-colour terminal, so renderer and decoder output can be
// compared byte for byte without a terminfo database.
#ifndef KUBO_TESTS_SUPPORT_TEST_CAPS_H_
#define KUBO_TESTS_SUPPORT_TEST_CAPS_H_

#include "terminal/terminfo_caps.h"

namespace kubo::testing {

// Capabilities as tmux-256color has them: automatic margins that cannot be turned
// off, insert mode and insertion of blanks, no background colour erase.
TerminfoCaps TmuxLikeCaps();
// The same with automatic margins that can be turned off (as xterm has them).
TerminfoCaps MarginsOffCaps();
// The same without any insert, with or without background colour erase.
TerminfoCaps NoInsertCaps(bool background_erase);
// The same with 8 colours (bright foregrounds as bold) and an acsc without the block
// and the bullet.
TerminfoCaps EightColourCaps();
// As xterm-256color has them: every cursor move, background colour erase, ech, el and
// rep, automatic margins that can be turned off.
TerminfoCaps XtermLikeCaps();

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_TEST_CAPS_H_
