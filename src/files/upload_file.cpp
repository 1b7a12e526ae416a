// Naming, counting and appending to the upload file.
#include "files/upload_file.h"

#include "core/ascii_upper.h"
#include "core/number_text.h"
#include "core/sections.h"
#include "files/file_layer.h"
#include "files/game_file_names.h"

namespace kubo {
namespace {

constexpr std::size_t kStemLength = 8;

}  // namespace

std::string NameUploadFile(double number) {
  return InSection(section::kNameUploadFile, [&] {
    std::string text = NumberText(number);
    text.erase(0, text.find_first_not_of(' '));
    return text.substr(0, kStemLength) + std::string(kUploadFileExtension);
  });
}

int16_t RecordCountOf(int64_t length) {
  // A partial record at the end counts when it is half a record or more.
  return ToInteger16(static_cast<double>(length) / kUploadRecordSize);
}

int16_t CountUploadRecords(FileLayer& files, std::string_view upload_file_name) {
  return InSection(section::kCountUploadRecords, [&] {
    // Opening may create the empty file: a write like any other.
    const DirectoryLock lock = files.LockDirectory();
    files.OpenRecordFile(upload_file_name);
    const int64_t length = files.RecordFileLength();
    files.CloseAll();
    return RecordCountOf(length);
  });
}

bool OnRoster(const std::vector<std::string>& roster, std::string_view player) {
  auto key = [](std::string_view name) {
    return AsciiUpper(name.substr(0, name.find_last_not_of(' ') + 1));
  };
  const std::string player_key = key(player);
  for (const std::string& entry : roster) {
    if (key(entry) == player_key) return true;
  }
  return false;
}

int16_t AppendUploadRecord(FileLayer& files, std::string_view upload_file_name,
                           std::string_view record) {
  return InSection(section::kAppendUploadRecord, [&] {
    const DirectoryLock lock = files.LockDirectory();
    files.OpenRecordFile(upload_file_name);
    const int16_t number = ToInteger16(RecordCountOf(files.RecordFileLength()) + 1.0);
    files.WriteRecord(number, record);
    files.CloseAll();
    return number;
  });
}

}  // namespace kubo
