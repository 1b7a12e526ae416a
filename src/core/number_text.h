// The program-wide rules for numbers as text and text as numbers. They fix how every
// number looks on the screen and inside the game's files. No terminal code here.
#ifndef KUBO_CORE_NUMBER_TEXT_H_
#define KUBO_CORE_NUMBER_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace kubo {

// Decimal text with a sign position: " 35", "-4", " 0".
std::string NumberText(int16_t value);
std::string NumberText(int32_t value);
// At most 16 significant digits, rounded half up; fixed form (" 250", " .25") or the
// exponent form (" 1D+16", " 1.5D-17").
std::string NumberText(double value);

// The digits of a non-negative number, padded with blanks on the left to `width`, a
// number with more digits keeping them all (105 in width 2 is "105"); a negative number
// fails with error value 5.
std::string FormatNumberField(int value, int width);

// The number a text begins with: blanks, tabs and line feeds are ignored anywhere;
// sign, digits, point, E or D exponent; &H and &O for hexadecimal and octal; text that
// does not begin with a number gives 0.
double NumberFromText(std::string_view text);

// Stores a value into a 16-bit integer: rounded to the nearest whole number, a half to
// the even neighbour; out of range fails with error value 6.
int16_t ToInteger16(double value);

}  // namespace kubo

#endif  // KUBO_CORE_NUMBER_TEXT_H_
