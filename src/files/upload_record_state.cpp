// Telling genuine, edited and damaged upload records apart.
#include "files/upload_record_state.h"

namespace kubo {

UploadRecordState ClassifyUploadRecord(std::string_view record, const UploadKey& key) {
  // The game writes only text: a byte 0 is a hole the file system left, not an edit.
  if (record.size() != kUploadRecordSize || record.find('\0') != std::string_view::npos) {
    return UploadRecordState::kDamaged;
  }
  return CheckUploadRecord(record, key) ? UploadRecordState::kGenuine : UploadRecordState::kEdited;
}

}  // namespace kubo
