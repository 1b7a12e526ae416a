// A date source that always gives the date the test set.
#ifndef KUBO_TESTS_SUPPORT_FIXED_DATE_H_
#define KUBO_TESTS_SUPPORT_FIXED_DATE_H_

#include "core/date_source.h"

namespace kubo::testing {

class FixedDate : public DateSource {
 public:
  Date Today() override { return today; }
  Date today{1991, 12, 21};
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_FIXED_DATE_H_
