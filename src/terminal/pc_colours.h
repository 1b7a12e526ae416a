// The PC text colours by name: foregrounds 0-15 (16 added blinks), backgrounds 0-7;
// and the pairs of them the program writes in, as the Colours a PrintAt takes.
#ifndef KUBO_TERMINAL_PC_COLOURS_H_
#define KUBO_TERMINAL_PC_COLOURS_H_

#include "terminal/screen.h"

namespace kubo {

inline constexpr uint8_t kBlack = 0;
inline constexpr uint8_t kBlue = 1;
inline constexpr uint8_t kGreen = 2;
inline constexpr uint8_t kCyan = 3;
inline constexpr uint8_t kRed = 4;
inline constexpr uint8_t kMagenta = 5;
inline constexpr uint8_t kBrown = 6;
inline constexpr uint8_t kLightGrey = 7;
inline constexpr uint8_t kYellow = 14;
inline constexpr uint8_t kWhite = 15;
inline constexpr uint8_t kBlinkingBlue = kBlue + kBlinkBit;
inline constexpr uint8_t kBlinkingLightGrey = kLightGrey + kBlinkBit;

// On black.
inline constexpr Colours kBlueOnBlack{kBlue, kBlack};
inline constexpr Colours kGreenOnBlack{kGreen, kBlack};
inline constexpr Colours kCyanOnBlack{kCyan, kBlack};
inline constexpr Colours kRedOnBlack{kRed, kBlack};
inline constexpr Colours kMagentaOnBlack{kMagenta, kBlack};
inline constexpr Colours kLightGreyOnBlack{kLightGrey, kBlack};
inline constexpr Colours kYellowOnBlack{kYellow, kBlack};
inline constexpr Colours kWhiteOnBlack{kWhite, kBlack};
inline constexpr Colours kBlinkingBlueOnBlack{kBlinkingBlue, kBlack};
inline constexpr Colours kBlinkingLightGreyOnBlack{kBlinkingLightGrey, kBlack};

// On light grey.
inline constexpr Colours kBlackOnLightGrey{kBlack, kLightGrey};
inline constexpr Colours kBlueOnLightGrey{kBlue, kLightGrey};
inline constexpr Colours kBlinkingBlueOnLightGrey{kBlinkingBlue, kLightGrey};

// On blue.
inline constexpr Colours kBlinkingLightGreyOnBlue{kBlinkingLightGrey, kBlue};

}  // namespace kubo

#endif  // KUBO_TERMINAL_PC_COLOURS_H_
