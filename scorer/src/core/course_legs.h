#pragma once
// The legs of a constructed course as the course page's grid holds them:
// their total, which the page writes as the course distance, and their count.
#include <QLocale>
#include <QString>
#include <QStringList>

namespace kivo {

struct LegSum {
  float total = 0;  // every distance, a negative one too, added in 32 bits
  int legs = 0;     // the distances above 0
};

// The distance cells of the grid's leg rows, read with `locale`
// (TextToFloatDef): a cell that holds no number, or one beyond the range of a
// 32-bit float, counts as 0.
LegSum SumLegDistances(const QStringList& distances, const QLocale& locale);

// The course distance of a total: two decimals with the locale's separator,
// no group separators ("3.75"). A total that left the 32-bit range raises
// EOverflow.
QString CourseDistanceText(float total, const QLocale& locale);

}  // namespace kivo
