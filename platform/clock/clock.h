#pragma once
// The PC clock, local time. Every reading of today and now goes through the
// installed clock, so that a test can fix it; platform::System (qt/system.h)
// is one, and installing a System installs its clock.
#include <QDate>
#include <QDateTime>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime Now() = 0;
};

// The installed clock, else the machine's.
Clock& CurrentClock();
void SetClock(Clock* clock);  // not owned; nullptr restores the machine's

// Today by the installed clock.
QDate Today();

}  // namespace platform
