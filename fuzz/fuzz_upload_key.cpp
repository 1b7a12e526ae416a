// Fuzz target: any bytes as the key file, parsed as start-up and --check-upload parse
// it. A refusal fails with 5, naming the file. A key it takes holds three positive
// numbers with which the record of the largest date, score and name sum has finite
// codes and checks as genuine; written back (each number in its shortest exact form,
// separated by commas, with a line end) it is taken again with the same three numbers,
// as it is from the game directory through the file layer.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "core/game_error.h"
#include "files/game_file_names.h"
#include "files/upload_file.h"
#include "files/upload_key.h"
#include "fuzz_context.h"
#include "rules/totals.h"

namespace {

using kubo::fuzzing::Fail;

std::string ExactText(double value) {
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  if (written.ec != std::errc()) Fail("a key number has no text");
  return std::string(text, written.ptr);
}

std::string KeyFileText(const kubo::UploadKey& key) {
  return ExactText(key.code_multiplier) + "," + ExactText(key.name_code_multiplier) + "," +
         ExactText(key.name_code_start) + "\r\n";
}

bool Same(const kubo::UploadKey& a, const kubo::UploadKey& b) {
  return a.code_multiplier == b.code_multiplier &&
         a.name_code_multiplier == b.name_code_multiplier && a.name_code_start == b.name_code_start;
}

void CheckKey(const kubo::UploadKey& key) {
  for (const double value : {key.code_multiplier, key.name_code_multiplier, key.name_code_start}) {
    if (!(value > 0) || !std::isfinite(value)) Fail("a key number that is not positive");
  }
  // The largest values a record's codes are computed from; the smallest too.
  for (const int score : {kubo::kHighestGrandTotal, 0}) {
    std::string record;
    try {
      record =
          kubo::BuildUploadRecord(kubo::Date{1999, 12, 31}, std::string(30, '\xff'), score, key);
    } catch (const kubo::GameError& error) {
      Fail("a taken key gives no codes for a record", error.detail());
    }
    if (record.size() != kubo::kUploadRecordSize) Fail("a record of another length", record);
    if (kubo::ClassifyUploadRecord(record, key) != kubo::UploadRecordState::kGenuine)
      Fail("a record written with a taken key is not genuine", record);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const std::string_view name = kubo::kUploadKeyFileName;
  kubo::UploadKey key;
  try {
    key = kubo::ParseUploadKey(content, name);
  } catch (const kubo::GameError& error) {
    if (error.value() != kubo::ErrorValue::kIllegalFunctionCall)
      Fail("a refused key fails with another value", std::to_string(kubo::Number(error.value())));
    if (error.file() != std::string(name)) Fail("a refused key names another file", error.detail());
    return 0;
  }
  CheckKey(key);

  const std::string written = KeyFileText(key);
  try {
    if (!Same(kubo::ParseUploadKey(written, name), key))
      Fail("a key written back gives other numbers", written);
  } catch (const kubo::GameError& error) {
    Fail("a key written back is refused", written + error.detail());
  }

  // The same bytes read from the game directory.
  kubo::fuzzing::FuzzContext f;
  f.Put(name, content);
  try {
    if (!Same(kubo::ReadUploadKey(f.ctx.files, name), key))
      Fail("the key file reads otherwise than its bytes parse");
  } catch (const kubo::GameError& error) {
    Fail("the key file is refused where its bytes are taken", error.detail());
  }
  return 0;
}
