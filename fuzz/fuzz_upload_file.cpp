// Fuzz target: any bytes as an upload file, checked as --check-upload checks it with
// the shipped key. The check always makes its report: one line per record of 74 bytes
// (a shorter last one too) that says what the record reader makes of it, never a byte
// of the file raw, then the sums, and the status says whether every record is
// genuine. A record the game writes (the date, a name the game takes and a score of a
// game, all from the input's first bytes) reads back as genuine with its date, name
// and score, under the shipped key and under one whose codes take the exponent form,
// and after the input's whole records the check lists it as genuine; a record with one
// byte of its codes changed is not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/upload_check.h"
#include "core/game_error.h"
#include "core/number_text.h"
#include "files/game_file_names.h"
#include "files/name_padding.h"
#include "files/upload_file.h"
#include "files/upload_key.h"
#include "flow/name_entry.h"
#include "fuzz_context.h"
#include "rules/totals.h"

namespace {

using kubo::UploadRecordState;
using kubo::fuzzing::Fail;

constexpr std::string_view kUploadFile = "1234.UPL";
constexpr std::size_t kCodesStart = 44;

const std::string& ShippedKeyFile() {
  static const std::string key = [] {
    std::ifstream in(std::string(KUBO_DATA_DIR) + "/KUBOLAN.KEY", std::ios::binary);
    if (!in) Fail("no shipped key file in", KUBO_DATA_DIR);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return key;
}

std::vector<std::string_view> RecordsOf(std::string_view bytes) {
  std::vector<std::string_view> records;
  for (std::size_t at = 0; at < bytes.size(); at += kubo::kUploadRecordSize) {
    records.push_back(bytes.substr(at, kubo::kUploadRecordSize));
  }
  return records;
}

kubo::CommandOutput Checked(std::string_view file, bool utf8) {
  kubo::fuzzing::FuzzContext f;
  f.Put(kubo::kUploadKeyFileName, ShippedKeyFile());
  f.Put(kUploadFile, file);
  try {
    return kubo::CheckUploadFile(std::string(kubo::fuzzing::kGameDirectory), f.file_system,
                                 kUploadFile, std::nullopt, utf8);
  } catch (const kubo::GameError& error) {
    Fail("the check of an upload file fails", error.detail());
  }
}

// The check's report of `file`: a line per record that ends in the reader's word for
// it, printable throughout, the sums, and the status.
void CheckReport(std::string_view file, const kubo::UploadKey& key, bool utf8) {
  const kubo::CommandOutput output = Checked(file, utf8);
  if (output.status == kubo::kUploadNotChecked) Fail("an upload file is not checked", output.err);
  for (const char c : output.out) {
    const auto byte = static_cast<unsigned char>(c);
    if (c != '\n' && (byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80)))
      Fail("a byte of the file printed raw", output.out);
  }
  std::vector<std::string_view> lines;
  for (std::string_view out = output.out; !out.empty();) {
    const std::size_t end = out.find('\n');
    if (end == std::string_view::npos) Fail("a report line without its end", output.out);
    lines.push_back(out.substr(0, end));
    out.remove_prefix(end + 1);
  }
  const std::vector<std::string_view> records = RecordsOf(file);
  if (lines.size() != records.size() + 1) Fail("a report line for other than a record", output.out);
  std::size_t counts[3] = {0, 0, 0};
  for (std::size_t i = 0; i < records.size(); ++i) {
    const UploadRecordState state = kubo::ClassifyUploadRecord(records[i], key);
    ++counts[static_cast<int>(state)];
    const bool damaged = records[i].size() < kubo::kUploadRecordSize ||
                         records[i].find('\0') != std::string_view::npos;
    if (damaged != (state == UploadRecordState::kDamaged))
      Fail("a whole record without byte 0 damaged, or another not", std::string(records[i]));
    char number[24];
    std::snprintf(number, sizeof number, "%4zu  ", i + 1);
    if (!lines[i].starts_with(number) ||
        !lines[i].ends_with(std::string("  ") + kubo::UploadRecordStateWord(state)))
      Fail("a report line", std::string(lines[i]));
  }
  const bool all_genuine = counts[0] == records.size();
  if (output.status != (all_genuine ? kubo::kUploadAllGenuine : kubo::kUploadNotGenuine))
    Fail("the status does not say whether every record is genuine", output.out);
  std::string sums =
      std::to_string(records.size()) + (records.size() == 1 ? " record" : " records");
  if (!records.empty()) {
    sums += ": " + std::to_string(counts[0]) + " genuine, " + std::to_string(counts[1]) +
            " edited, " + std::to_string(counts[2]) + " damaged";
  }
  if (lines.back() != sums) Fail("the sums", std::string(lines.back()));
}

// A record as the game writes it at a game's end, of fields taken from the input.
struct Written {
  kubo::Date date;
  std::string player;  // as the name entry keeps it: capitals, filled to 30
  int score = 0;
};

Written WrittenFrom(std::string_view input) {
  auto byte = [&](std::size_t i) {
    return i < input.size() ? static_cast<unsigned char>(input[i]) : 0;
  };
  Written written;
  written.date = kubo::Date{1991 + byte(0), 1 + byte(1) % 12, 1 + byte(2) % 31};
  written.score = (byte(3) << 8 | byte(4)) % (kubo::kHighestGrandTotal + 1);
  std::string typed(input.substr(std::min<std::size_t>(5, input.size()), 2 + byte(5) % 29));
  if (kubo::CheckTypedName(typed) || typed.find('\0') != std::string::npos) typed = "AL";
  written.player = kubo::PlayerNameOf(typed);
  return written;
}

std::string RecordOf(const Written& written, const kubo::UploadKey& key) {
  try {
    return kubo::BuildUploadRecord(written.date, written.player, written.score, key);
  } catch (const kubo::GameError& error) {
    Fail("a game's record cannot be written", error.detail());
  }
}

void CheckReadsBack(const Written& written, const kubo::UploadKey& key, std::size_t change) {
  const std::string record = RecordOf(written, key);
  if (record.size() != kubo::kUploadRecordSize) Fail("a record of another length", record);
  if (kubo::ClassifyUploadRecord(record, key) != UploadRecordState::kGenuine)
    Fail("a record the game writes is not genuine", record);
  char mmdd[8];
  std::snprintf(mmdd, sizeof mmdd, "%02d%02d", written.date.month, written.date.day);
  const kubo::UploadRecordEntry entry = kubo::UploadRecordEntryOf(record);
  if (!record.starts_with(mmdd) || entry.name != kubo::NameKey(written.player) ||
      entry.score != kubo::NameKey(kubo::NumberText(static_cast<double>(written.score)))) {
    Fail("a record reads back with other fields", record);
  }
  // One byte of its codes changed (never to byte 0, which is damage).
  std::string changed = record;
  const std::size_t at = kCodesStart + change % (kubo::kUploadRecordSize - kCodesStart);
  changed[at] = changed[at] == '1' ? '2' : '1';
  if (kubo::ClassifyUploadRecord(changed, key) != UploadRecordState::kEdited)
    Fail("a record with a code changed is not edited", changed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const kubo::UploadKey shipped = kubo::ParseUploadKey(ShippedKeyFile(), kubo::kUploadKeyFileName);
  const bool utf8 = size % 2 == 0;
  CheckReport(file, shipped, utf8);

  const Written written = WrittenFrom(file);
  CheckReadsBack(written, shipped, size);
  // Codes of the exponent form, the largest a key may give.
  CheckReadsBack(written, kubo::UploadKey{1e300, 1e290, 1e5}, size);

  // The game's record after the input's whole records is listed as genuine.
  const std::string_view whole = file.substr(0, size - size % kubo::kUploadRecordSize);
  const std::string appended = std::string(whole) + RecordOf(written, shipped);
  const kubo::CommandOutput output = Checked(appended, utf8);
  const std::size_t last = output.out.rfind('\n', output.out.size() - 2);
  const std::string_view listed =
      std::string_view(output.out).substr(0, last == std::string::npos ? 0 : last);
  if (!listed.ends_with("  genuine")) Fail("the game's record after the others", output.out);
  return 0;
}
