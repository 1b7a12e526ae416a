// The failure type of the whole program: an error value (what went wrong) and the
// location number of the section in which it happened. Every layer raises it, so it
// sits at the bottom beside the number rules; the sections are numbered in
// core/sections.h.
#ifndef KUBO_CORE_GAME_ERROR_H_
#define KUBO_CORE_GAME_ERROR_H_

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kubo {

// The error values the program raises. A value is shown and written as its number
// (`Number`); `ErrorMessage` gives the message each one stands for.
enum class ErrorValue : int16_t {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kOutOfStringSpace = 14,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,  // a second file opened while one is open; it has no message
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEndOfFile = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// The number of an error value, as the error screen and every report show it.
constexpr int16_t Number(ErrorValue value) { return static_cast<int16_t>(value); }

// The standard message of an error value ("File not found" for 53); a value without
// one gives "Unprintable error".
const char* ErrorMessage(ErrorValue value);

// How a test's failed expectation shows an error value: its number.
void PrintTo(ErrorValue value, std::ostream* out);

// A failure: its error value, the section it happened in (recorded by the innermost
// named operation it passed through) and a detail for the player's report, which never
// replaces the error value. The failure of a file names it: its detail is then the
// file's name, ": " and the cause ("KUBOLAN.SCO: the file ends early"). On its way to
// the report it may gain an outcome: what the program still did after it for the game
// in play.
class GameError : public std::exception {
 public:
  explicit GameError(ErrorValue value, std::string detail = "")
      : value_(value), detail_(std::move(detail)) {}
  // The failure of the file `file`, for `cause`.
  GameError(ErrorValue value, std::string_view file, std::string_view cause)
      : value_(value), file_(std::string(file)) {
    detail_ = *file_ + ": " + std::string(cause);
  }

  ErrorValue value() const { return value_; }
  const std::optional<int32_t>& location() const { return location_; }
  const std::string& detail() const { return detail_; }
  // The file the failure is about; nothing for a failure of no file.
  const std::optional<std::string>& file() const { return file_; }

  // What came of the game in play after the failure, as its report says it ("The game
  // was saved as ANN@@457.SAV."); empty when there was nothing to keep.
  const std::string& outcome() const { return outcome_; }

  // Records the section unless an inner one was recorded already.
  void RecordLocation(int32_t location) {
    if (!location_) location_ = location;
  }
  void RecordOutcome(std::string outcome) { outcome_ = std::move(outcome); }

  const char* what() const noexcept override { return ErrorMessage(value_); }

 private:
  ErrorValue value_;
  std::optional<int32_t> location_;
  std::optional<std::string> file_;
  std::string detail_;
  std::string outcome_;
};

// The failure an exception stands for: a GameError as it is, exhausted memory 7,
// exhausted text space 14, any other exception 5.
GameError AsGameError(const std::exception& exception);

// Runs `body` in section `location`: a failure leaving it carries that section unless
// an inner one was recorded already, and failures of the language itself (memory, an
// internal fault) become a GameError of this section. The step loop runs every step so;
// an operation uses it only where its section differs from that of the steps using it.
template <typename Body>
decltype(auto) InSection(int32_t location, Body&& body) {
  try {
    return body();
  } catch (GameError& error) {
    error.RecordLocation(location);
    throw;
  } catch (const std::exception& exception) {
    GameError error = AsGameError(exception);
    error.RecordLocation(location);
    throw error;
  }
}

}  // namespace kubo

#endif  // KUBO_CORE_GAME_ERROR_H_
