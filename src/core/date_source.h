// Today's date, for the save index and the upload records: the source the program
// reads it from, and the system's local date.
#ifndef KUBO_CORE_DATE_SOURCE_H_
#define KUBO_CORE_DATE_SOURCE_H_

namespace kubo {

struct Date {
  int year = 0;   // four digits
  int month = 0;  // 1-12
  int day = 0;    // 1-31
};

class DateSource {
 public:
  virtual ~DateSource() = default;
  virtual Date Today() = 0;
};

// Today's date from the system's local time.
class SystemDate : public DateSource {
 public:
  Date Today() override;
};

}  // namespace kubo

#endif  // KUBO_CORE_DATE_SOURCE_H_
