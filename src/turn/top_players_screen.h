// The top-players screens: the offer and the two-column list of the high-score
// file's entries.
#ifndef KUBO_TURN_TOP_PLAYERS_SCREEN_H_
#define KUBO_TURN_TOP_PLAYERS_SCREEN_H_

#include "files/file_layer.h"
#include "terminal/console.h"

namespace kubo {

// Asks whether to view the list and shows it on yes, leaving the question on the screen
// after "N" and a clear screen after the list.
void OfferTopPlayers(Console& console, FileLayer& files);

// The list of the file's entries, 30 to a page, ending at an empty entry or score 0.
void ShowTopPlayers(Console& console, FileLayer& files);

}  // namespace kubo

#endif  // KUBO_TURN_TOP_PLAYERS_SCREEN_H_
