// How the bottom-right cell of the screen gets written. On a terminal with automatic
// margins a plain write there wraps the cursor past the last row, and the terminal
// scrolls the screen up one row.
#ifndef KUBO_TERMINAL_BOTTOM_RIGHT_CELL_H_
#define KUBO_TERMINAL_BOTTOM_RIGHT_CELL_H_

#include "terminal/terminfo_caps.h"

namespace kubo {

enum class BottomRightWay {
  kPlain,            // no automatic margins: written as any other cell
  kMarginsOff,       // automatic margins turned off around the write (rmam, smam)
  kInsert,           // written one column to the left, then pushed right by inserting
                     // the cell before it (ich1, ich or smir/rmir)
  kBackgroundErase,  // only a blank: erased to the end of the row in its background (bce)
  kNone,             // never written: it keeps what the terminal shows
};

// The first way the terminal offers, in the order of the enumeration.
BottomRightWay ChooseBottomRightWay(const TerminfoCaps& caps);

}  // namespace kubo

#endif  // KUBO_TERMINAL_BOTTOM_RIGHT_CELL_H_
