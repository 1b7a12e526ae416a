// Naming and counting the upload file.
#include "files/upload_file.h"

#include "console/number_text.h"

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

void CountUploadRecords(ProgramContext& ctx) {
  InSection(kStartUpSection, [&] {
    ctx.files.OpenRecordFile(ctx.run.upload_file_name);
    const int64_t length = ctx.files.RecordFileLength();
    ctx.files.CloseAll();
    // A partial record at the end counts when it is half a record or more.
    ctx.run.upload_record_count =
        ToInteger16(static_cast<double>(length) / kUploadRecordSize);
  });
}

void AppendUploadRecord(ProgramContext& ctx) {
  InSection(kUploadSection, [&] { (void)ctx; });
}

}  // namespace kubo
