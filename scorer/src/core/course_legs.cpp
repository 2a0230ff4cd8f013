#include "core/course_legs.h"

#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "errors/exceptions.h"

namespace kivo {

LegSum SumLegDistances(const QStringList& distances, const QLocale& locale) {
  LegSum sum;
  for (const QString& cell : distances) {
    const double read = TextToFloatDef(cell, 0, locale);
    // A value beyond a float's range has no float to become (the cast would
    // be undefined); it counts as no distance.
    const float value =
        std::fabs(read) <= std::numeric_limits<float>::max() ? static_cast<float>(read) : 0.0f;
    if (value > 0) ++sum.legs;
    sum.total += value;
  }
  return sum;
}

QString CourseDistanceText(float total, const QLocale& locale) {
  if (!std::isfinite(total)) platform::RaiseOverflow();
  QString text = QString::number(static_cast<double>(total), 'f', 2);
  text.replace(QLatin1Char('.'), locale.decimalPoint());
  return text;
}

}  // namespace kivo
