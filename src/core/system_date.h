// Today's date from the system's local time.
#ifndef KUBO_CORE_SYSTEM_DATE_H_
#define KUBO_CORE_SYSTEM_DATE_H_

#include "core/date_source.h"

namespace kubo {

class SystemDate : public DateSource {
 public:
  Date Today() override;
};

}  // namespace kubo

#endif  // KUBO_CORE_SYSTEM_DATE_H_
