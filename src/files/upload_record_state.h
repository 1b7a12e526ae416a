// What the receiving side makes of one record of an upload file.
#ifndef KUBO_FILES_UPLOAD_RECORD_STATE_H_
#define KUBO_FILES_UPLOAD_RECORD_STATE_H_

#include <string_view>

#include "files/upload_record.h"

namespace kubo {

enum class UploadRecordState {
  kGenuine,  // its codes match its date, name and score
  kEdited,   // a whole record whose codes do not match
  kDamaged,  // shorter than 74 bytes, or holding a byte 0
};

UploadRecordState ClassifyUploadRecord(std::string_view record, const UploadKey& key);

}  // namespace kubo

#endif  // KUBO_FILES_UPLOAD_RECORD_STATE_H_
