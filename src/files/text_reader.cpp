// Reading items and lines of text.
#include "files/text_reader.h"

#include "core/game_error.h"
#include "core/number_text.h"

namespace kubo {
namespace {

constexpr char kEndOfFileByte = 26;

// The length of the run of bytes from `from` that are none of `stops`, up to `end`.
// A byte 26 and a byte 0 stop every run.
template <std::size_t N>
std::size_t PlainRun(const std::string& data, std::size_t from, const char (&stops)[N]) {
  std::size_t at = from;
  const std::size_t end = data.size();
  while (at < end) {
    const char c = data[at];
    if (c == kEndOfFileByte || c == '\0') break;
    bool stop = false;
    for (std::size_t i = 0; i + 1 < N; ++i) stop |= c == stops[i];
    if (stop) break;
    ++at;
  }
  return at - from;
}

}  // namespace

bool TextReader::AtEnd() const {
  return position_ >= text_.size() || text_[position_] == kEndOfFileByte;
}

void TextReader::RequireMore() const {
  if (AtEnd()) throw GameError(ErrorValue::kInputPastEndOfFile, name_, "the file ends early");
}

void TextReader::SkipBlanks() {
  while (!AtEnd() && text_[position_] == ' ') ++position_;
}

void TextReader::TakeLineEnd() {
  const char first = text_[position_++];
  const char partner = first == '\r' ? '\n' : '\r';
  if (!AtEnd() && text_[position_] == partner) ++position_;
}

void TextReader::EndItem() {
  SkipBlanks();
  if (AtEnd()) return;
  if (text_[position_] == ',') {
    ++position_;
  } else if (text_[position_] == '\r' || text_[position_] == '\n') {
    TakeLineEnd();
  }
}

std::string TextReader::ReadTextItem() {
  LookIfDue();
  SkipBlanks();
  RequireMore();
  std::string item;
  if (text_[position_] == '"') {
    ++position_;
    // Line ends inside the quotes are part of the item.
    while (!AtEnd() && text_[position_] != '"') {
      const std::size_t run = PlainRun(text_, position_, "\"");
      item.append(text_, position_, run);
      position_ += run;
      if (!AtEnd() && text_[position_] == '\0') ++position_;
    }
    if (!AtEnd()) ++position_;  // the closing quote
    EndItem();
    return item;
  }
  while (!AtEnd()) {
    const std::size_t run = PlainRun(text_, position_, ",\r\n");
    item.append(text_, position_, run);
    position_ += run;
    if (AtEnd()) break;
    const char c = text_[position_];
    if (c == ',') {
      ++position_;
      break;
    }
    if (c == '\r' || c == '\n') {
      TakeLineEnd();
      break;
    }
    ++position_;  // a byte 0, dropped
  }
  const std::size_t first = item.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  const std::size_t last = item.find_last_not_of(' ');
  return item.substr(first, last + 1 - first);
}

double TextReader::ReadNumberItem() {
  LookIfDue();
  SkipBlanks();
  RequireMore();
  std::string text;
  while (!AtEnd()) {
    const std::size_t run = PlainRun(text_, position_, ", \r\n");
    text.append(text_, position_, run);
    position_ += run;
    if (AtEnd() || text_[position_] != '\0') break;
    ++position_;  // a byte 0, dropped
  }
  EndItem();
  return NumberFromText(text);
}

std::string TextReader::ReadLine() {
  LookIfDue();
  RequireMore();
  std::string line;
  while (!AtEnd()) {
    const std::size_t run = PlainRun(text_, position_, "\r\n");
    line.append(text_, position_, run);
    position_ += run;
    if (AtEnd()) break;
    if (text_[position_] == '\0') {
      ++position_;
      continue;
    }
    // Carriage return with its line feed, as the game writes lines; a line feed
    // alone ends a line too, as Linux editors write them.
    TakeLineEnd();
    break;
  }
  return line;
}

}  // namespace kubo
