// Today's date in local time.
#include "core/date_source.h"

#include <time.h>

namespace kubo {

Date SystemDate::Today() {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace kubo
