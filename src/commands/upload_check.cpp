// Checking an upload file record by record.
#include "commands/upload_check.h"

#include <cstdio>

#include "files/file_layer.h"
#include "files/name_padding.h"
#include "files/upload_file.h"
#include "files/upload_key.h"
#include "terminal/printable_text.h"

namespace kubo {
namespace {

// The result is a view into `text`, so it must not outlive the bytes it was cut from.
std::string_view Trimmed(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  return text;
}

// The field of a record, or what a short record holds of it.
std::string_view FieldOf(std::string_view record, std::size_t offset, std::size_t width) {
  // substr throws when the offset lies beyond the end. With this test a record cut off after 20
  // bytes gives an empty field at offset 34, and at offset 4 at most the 16 bytes that are left.
  if (offset >= record.size()) return {};
  return record.substr(offset, width);
}

std::string Counted(std::size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word);
}

}  // namespace

// The key is read first, since no record can be classified without it. Each file has its own try
// block, so that the failure line names the one that could not be read; either failure returns
// kUploadNotChecked with nothing in `out`.
CommandOutput CheckUploadFile(const std::string& directory, FileSystem& file_system,
                              std::string_view upload_file,
                              const std::optional<std::string>& key_file, bool utf8) {
  CommandOutput result;
  const std::string key_name = key_file.value_or(std::string(kUploadKeyFileName));
  UploadKey key;
  try {
    FileLayer layer(directory, file_system);
    key = ReadUploadKey(layer, key_name);
  } catch (const GameError& error) {
    result.status = kUploadNotChecked;
    result.err = FailureLine(key_name, error, utf8);
    return result;
  }

  std::string bytes;
  try {
    FileLayer layer(directory, file_system);
    bytes = layer.ReadWholeFile(upload_file);
  } catch (const GameError& error) {
    result.status = kUploadNotChecked;
    result.err = FailureLine(upload_file, error, utf8);
    return result;
  }

  // Indexed by the numeric value of UploadRecordState. The summary below reads the places as
  // genuine, edited and damaged, so the enumerators must keep that order.
  std::size_t counts[3] = {0, 0, 0};
  std::size_t number = 0;
  for (std::size_t offset = 0; offset < bytes.size(); offset += kUploadRecordSize) {
    // The last piece is shorter when the file is no whole number of records long; it is still
    // classified, counted and listed.
    const std::string_view record = std::string_view(bytes).substr(offset, kUploadRecordSize);
    const UploadRecordState state = ClassifyUploadRecord(record, key);
    ++counts[static_cast<int>(state)];
    char number_text[24];
    std::snprintf(number_text, sizeof number_text, "%4zu", ++number);
    std::string_view name = FieldOf(record, 4, kNameWidth);
    while (name.ends_with(' ')) name.remove_suffix(1);
    result.out += std::string(number_text) + "  " + PrintableText(FieldOf(record, 0, 4), utf8) +
                  "  " + PrintableText(name, utf8) + "  " +
                  PrintableText(Trimmed(FieldOf(record, 34, 10)), utf8) + "  " +
                  UploadRecordStateWord(state) + "\n";
  }

  result.out += Counted(number, number == 1 ? "record" : "records");
  if (number > 0) {
    result.out += ": " + Counted(counts[0], "genuine") + ", " + Counted(counts[1], "edited") +
                  ", " + Counted(counts[2], "damaged");
  }
  result.out += "\n";
  // A single edited or damaged record changes the status. A file without records has 0 of 0
  // genuine: it prints "0 records" and returns kUploadAllGenuine.
  result.status = counts[0] == number ? kUploadAllGenuine : kUploadNotGenuine;
  return result;
}

}  // namespace kubo
