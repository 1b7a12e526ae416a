// The values the program fixes at start-up and shows for the whole run.
#ifndef KUBO_CORE_PROGRAM_IDENTITY_H_
#define KUBO_CORE_PROGRAM_IDENTITY_H_

#include <string_view>

namespace kubo {

inline constexpr std::string_view kProgramName = "KUBOLANDIA";
inline constexpr std::string_view kProgramVersion = "1.7";
inline constexpr std::string_view kReleaseDate = "05/05/91";

}  // namespace kubo

#endif  // KUBO_CORE_PROGRAM_IDENTITY_H_
