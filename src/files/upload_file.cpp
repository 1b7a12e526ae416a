// Naming and counting the upload file.
#include "files/upload_file.h"

#include "console/number_text.h"
#include "files/file_layer.h"

namespace kubo {
namespace {

constexpr int kStartUpSection = 0;
constexpr int kUploadSection = 20;
constexpr std::size_t kStemLength = 8;

}  // namespace

void NameUploadFile(ProgramContext& ctx, double number) {
  InSection(kStartUpSection, [&] {
    std::string text = NumberText(number);
    text.erase(0, text.find_first_not_of(' '));
    ctx.run.upload_file_name = text.substr(0, kStemLength) + ".UPL";
  });
}

int16_t RecordCountOf(int64_t length) {
  // A partial record at the end counts when it is half a record or more.
  return ToInteger16(static_cast<double>(length) / kUploadRecordSize);
}

void CountUploadRecords(ProgramContext& ctx) {
  InSection(kStartUpSection, [&] {
    // Opening may create the empty file: a write like any other.
    const DirectoryLock lock = ctx.files.LockDirectory();
    ctx.files.OpenRecordFile(ctx.run.upload_file_name);
    const int64_t length = ctx.files.RecordFileLength();
    ctx.files.CloseAll();
    ctx.run.upload_record_count = RecordCountOf(length);
  });
}

namespace {

bool OnRoster(const RunValues& run) {
  // Trailing blanks do not count and neither does case; leading blanks do.
  auto key = [](std::string_view name) {
    std::string text(name.substr(0, name.find_last_not_of(' ') + 1));
    for (char& c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
  };
  const std::string player = key(run.player_name);
  for (const std::string& entry : run.roster) {
    if (key(entry) == player) return true;
  }
  return false;
}

}  // namespace

void AppendUploadRecord(ProgramContext& ctx) {
  InSection(kUploadSection, [&] {
    if (ctx.run.roster_count == 0 || !OnRoster(ctx.run)) return;
    const std::string record = BuildUploadRecord(ctx.dates.Today(), ctx.run.player_name,
                                                 ctx.game.final_score, ctx.run.upload_key);
    // The record goes after the records the file holds now, whatever other games of
    // the directory appended since start-up; a file removed meanwhile starts again.
    const DirectoryLock lock = ctx.files.LockDirectory();
    ctx.files.OpenRecordFile(ctx.run.upload_file_name);
    ctx.run.upload_record_count = ToInteger16(RecordCountOf(ctx.files.RecordFileLength()) + 1.0);
    ctx.files.WriteRecord(ctx.run.upload_record_count, record);
    ctx.files.CloseAll();
  });
}

}  // namespace kubo
