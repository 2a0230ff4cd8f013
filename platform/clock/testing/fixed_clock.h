#pragma once
// A clock that stands still at the time a test sets, installed for the
// life of the object; what was installed before comes back after.
#include <QDateTime>

#include "clock/clock.h"

namespace platform::testing {

class FixedClock : public Clock {
 public:
  explicit FixedClock(const QDateTime& now) : now_(now), previous_(&CurrentClock()) { SetClock(this); }
  ~FixedClock() override { SetClock(previous_); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  QDateTime Now() override { return now_; }

 private:
  QDateTime now_;
  Clock* previous_;
};

}  // namespace platform::testing
