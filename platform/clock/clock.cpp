/*
 * Hands out the clock that SetClock installed, else one machine clock built on first use, and
 * reads today from whichever clock is current.
 */
#include "clock/clock.h"

namespace platform {
namespace {

class MachineClock : public Clock {
 public:
  QDateTime Now() override { return QDateTime::currentDateTime(); }
};

Clock* installed = nullptr;

}  // namespace

Clock& CurrentClock() {
  static MachineClock machineClock;
  return installed != nullptr ? *installed : machineClock;
}

void SetClock(Clock* clock) { installed = clock; }

QDate Today() { return CurrentClock().Now().date(); }

}  // namespace platform
