// The PC text colours by name: foregrounds 0-15 (16 added blinks), backgrounds 0-7.
#ifndef KUBO_CONSOLE_PC_COLOURS_H_
#define KUBO_CONSOLE_PC_COLOURS_H_

namespace kubo {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kYellow = 14;
inline constexpr int kBlinkingBlue = 17;
inline constexpr int kBlinkingLightGrey = 23;

}  // namespace kubo

#endif  // KUBO_CONSOLE_PC_COLOURS_H_
