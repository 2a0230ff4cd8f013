/*
 * Keeps the offshore list of points clicked on the map and the legs between them. TakePoint reads
 * the page coordinates and the variation and wind fields, then computes the new row and leg in
 * full. Only then does it store the point in OffshoreCourse's arrays, which count from 1, and
 * raise PointCount, so that a refused click leaves the list as it was. The page texts stored last
 * keep one click from being taken twice. RebuildPointList redraws every row from the stored arrays
 * with the variation that the field now holds, rewriting each leg's magnetic course.
 */
#include "core/offshore_list.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/geodesy.h"
#include "core/number_text.h"

namespace drevlin {
namespace {

// The page texts are compared over their first characters only: 10 for a latitude ("-35.123456"),
// 11 for a longitude ("-139.123456").
constexpr int kLatTextLength = 10;  // characters of the page's texts compared
constexpr int kLngTextLength = 11;
constexpr double kKmPerMile = 1.852;

// A clicked position as the page gave it.
struct PageCoordinate {
  QString cut;    // the first characters of the page's text: the change test's
  QString shown;  // what the field shows
  double value = 0;
};

// Into (-180, 180], so that a wind from just across north is a small angle.
template <class T>
T ReduceAngle(T angle) {
  while (angle > 180) angle -= 360;
  while (angle <= -180) angle += 360;
  return angle;
}

PageCoordinate ReadPageCoordinate(const QString& text, int length, bool longitude) {
  // Trimmed first, so that leading blanks do not count against the cut.
  const QString trimmed = text.trimmed();
  PageCoordinate coordinate;
  coordinate.cut = trimmed.left(length);
  coordinate.shown = coordinate.cut;
  // The script writes "1.5e-7" for a click that close to the equator or the
  // prime meridian; its first characters would be a far larger number.
  const bool exponent = trimmed.contains(QLatin1Char('e'), Qt::CaseInsensitive);
  // The C locale, since the script writes "." whatever the user's locale; a text with an exponent
  // is read whole, not cut.
  const double value = ReadFloat(exponent ? trimmed : coordinate.cut, QLocale::c());
  // A click on a repeated world east or west of the first is stored within
  // half a circle.
  coordinate.value = longitude ? ReducedLongitude(value) : value;
  // The shown text is rebuilt only when it would differ from the value. A click at 220 stores -140
  // and shows "-140", while cut keeps the page's text for the repeat test.
  if (exponent || coordinate.value != value)
    coordinate.shown = FirstCharacters(coordinate.value, length, QLocale::c());
  return coordinate;
}

// The variation field: empty when no variation is known.
std::optional<float> ReadOptionalVariation(const QString& text, const QLocale& locale) {
  // A blank field means no variation; any other text must read as one or throw.
  if (IsEmptyField(text)) return std::nullopt;
  return ReadVariation(text, locale);
}

float ReadWindDirection(const QString& text, const QLocale& locale) {
  const double value = ReadFloat(text, locale);
  // Both 0 and 360 are taken.
  if (value < 0 || value > 360) ThrowInvalidValue(QStringLiteral("Avg TWD"));
  return static_cast<float>(value);
}

// A field right-aligned in `width` characters; a longer text whole.
QString RightAligned(const QString& text, int width) {
  return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

// A coordinate padded with zeros after its decimal separator and cut to
// `width`: 5.5 "5.5000000", 35 "35.000000".
QString PaddedCoordinate(double value, const QString& zeros, int width, const QLocale& locale) {
  // Example: 5.5 writes "5.5"; "5.5" plus "0000000" cut to 9 is "5.5000000".
  QString text = FixedGeneralText(value, locale);
  // A whole value such as 35 has no separator, so one is added before the zeros.
  if (!text.contains(locale.decimalPoint())) text += locale.decimalPoint();
  return (text + zeros).left(width);
}

QString PointNumber(int n) { return RightAligned(QString::number(n), 3); }

}  // namespace

void AllocatePointArrays(OffshoreCourse& course) {
  course.PointLat.fill(0);
  course.PointLon.fill(0);
  course.PointCOt.fill(0);
  course.PointCOm.fill(0);
  course.PointHasCOm.fill(false);
  course.PointMiles.fill(0);
}

void ClearPoints(OffshoreCourse& course) {
  // Only the count, the total and the last texts are reset; the arrays keep their values, and
  // taking points writes over them.
  course.PointCount = 0;
  course.TotalMiles = 0;
  course.LastLat.clear();
  course.LastLng.clear();
}

bool VariationWanted(const OffshoreCourse& course, const QString& magVar) {
  // Asked for only once a point exists and the field is blank.
  return course.PointCount >= 1 && IsEmptyField(magVar);
}

float OffshoreMagneticCourse(double trueCourse, float magVar) {
  // With the true course in [0, 360) and a variation within ±180, one wrap either way is enough:
  // 355 + 12.8 = 367.8 becomes 7.8.
  float course = static_cast<float>(trueCourse + magVar);
  if (course >= 360) course -= 360;
  if (course < 0) course += 360;
  return course;
}

// Example: TWD 10 and course 350 give -340, reduced to 20.
float WindAngle(float avgTwd, float magneticCourse) { return ReduceAngle<float>(avgTwd - magneticCourse); }

double WindAngle(double avgTwd, double magneticCourse) {
  return ReduceAngle<double>(avgTwd - magneticCourse);
}

QString VariationText(double variation, const QLocale& locale) {
  const QString text = FixedGeneralText(variation, locale);
  const qsizetype separator = text.indexOf(locale.decimalPoint());
  // Cut to one decimal, not rounded: 7.3244 gives "7.3"; the separator's own length is added, so a
  // longer separator still keeps one digit.
  return separator < 0 ? text : text.left(separator + locale.decimalPoint().size() + 1);
}

QString TotalMilesText(double miles, const QLocale& locale) {
  return TwoDecimalsText(miles, locale) + QStringLiteral(" Mi");
}

QString TotalKmText(double km, const QLocale& locale) {
  return TwoDecimalsText(km, locale) + QStringLiteral(" Km");
}

CaptureResult TakePoint(OffshoreCourse& course, const CaptureInput& input, const QLocale& locale) {
  CaptureResult result;
  // Cut as ReadPageCoordinate cuts, so that the test against LastLat and LastLng compares like
  // with like.
  const QString latCut = input.lat.trimmed().left(kLatTextLength);
  const QString lngCut = input.lng.trimmed().left(kLngTextLength);
  // Nothing clicked yet: the result goes back before kind is set to Refused.
  if (latCut.isEmpty() || lngCut.isEmpty()) return result;
  // The same click as last time is ignored.
  if (latCut == course.LastLat && lngCut == course.LastLng) return result;

  result.kind = CaptureResult::Kind::Refused;
  // PointCount counts from 1, so the list is full at kMaxPoints.
  if (course.PointCount >= kMaxPoints) {
    result.message =
        QStringLiteral("The list is full (%1 points). Clear All starts a new one.").arg(kMaxPoints);
    return result;
  }
  bool hasMagVar = false;  // the field is not empty
  float magVar = 0;
  float avgTwd = 0;
  PageCoordinate lat;
  PageCoordinate lng;
  try {
    // The reads run in this order, so the message shown is that of the first field that fails.
    if (const std::optional<float> typed = ReadOptionalVariation(input.magVar, locale)) {
      hasMagVar = true;
      magVar = *typed;
    }
    avgTwd = ReadWindDirection(input.avgTwd, locale);
    lat = ReadPageCoordinate(input.lat, kLatTextLength, false);
    lng = ReadPageCoordinate(input.lng, kLngTextLength, true);
  } catch (const std::exception& e) {
    result.message = QString::fromUtf8(e.what());
    return result;
  }

  // Everything is computed before anything is stored, so that a failing
  // leg leaves the list as it was.
  const int n = course.PointCount + 1;
  QString row = PointNumber(n) + QStringLiteral("  ") +
                PaddedCoordinate(lat.value, QStringLiteral("0000000"), 9, locale) + QStringLiteral("  ") +
                PaddedCoordinate(lng.value, QStringLiteral("0000000"), 10, locale);
  double trueCourse = 0;
  float magneticCourse = 0;
  double miles = 0;
  if (n == 1) {
    // Inside the polynomial's area, the computed variation replaces whatever the field holds, and
    // magVarText is what goes into the field.
    if (HasMagneticVariation(lat.value, lng.value)) {
      hasMagVar = true;
      magVar = MagneticVariationAt(lat.value, lng.value);
      result.magVarText = VariationText(magVar, locale);
    } else if (!input.magVarTyped || !hasMagVar) {
      // What the field holds was not meant for this place.
      hasMagVar = false;
      result.variationWanted = true;
      result.message = QString::fromLatin1(kNoMagneticVariationMessage);
    }
  } else {
    // The previous point, at n - 1.
    const double lat1 = course.PointLat[n - 1];
    const double lon1 = course.PointLon[n - 1];
    const GreatCircle leg = GreatCircleCourseDistance(lat1, lon1, lat.value, lng.value);
    trueCourse = leg.trueCourse;
    if (hasMagVar) magneticCourse = OffshoreMagneticCourse(trueCourse, magVar);
    // mileUnit 0 takes the sphere's minutes of arc; any other value takes the ellipsoid's nautical
    // miles.
    miles =
        input.mileUnit == 0 ? leg.distMin : EllipsoidDistance(lat1, lon1, lat.value, lng.value).nauticalMiles;
    const QString magneticText = hasMagVar ? RoundedText(magneticCourse) : QString();
    const QString windAngleText = hasMagVar ? RoundedText(WindAngle(avgTwd, magneticCourse)) : QString();
    row += QLatin1Char(' ') + RightAligned(RoundedText(trueCourse), 3) + QLatin1Char(' ') +
           RightAligned(magneticText, 3) + QLatin1Char(' ') + RightAligned(windAngleText, 4) +
           QLatin1Char(' ') + RightAligned(TwoDecimalsText(miles, locale), 7);
    // Only mileUnit 1 adds the kilometre column.
    if (input.mileUnit == 1)
      row += QLatin1Char(' ') + RightAligned(TwoDecimalsText(miles * kKmPerMile, locale), 7);
  }

  // The cut page texts, not the shown ones, so that the next click is compared with what the page
  // writes.
  course.LastLat = lat.cut;
  course.LastLng = lng.cut;
  course.PointCount = n;
  course.PointLat[n] = lat.value;
  course.PointLon[n] = lng.value;
  // The first point has no leg, so its course and miles slots are left as they are.
  if (n >= 2) {
    course.PointCOt[n] = trueCourse;
    course.PointCOm[n] = magneticCourse;
    course.PointHasCOm[n] = hasMagVar;
    course.PointMiles[n] = miles;
    course.TotalMiles += miles;
    // Derived from the total each time, not summed leg by leg.
    course.TotalKm = course.TotalMiles * kKmPerMile;
    result.totalMilesText = TotalMilesText(course.TotalMiles, locale);
    result.totalKmText = TotalKmText(course.TotalKm, locale);
  }
  result.kind = CaptureResult::Kind::Taken;
  result.hasMagVar = hasMagVar;
  result.magVar = hasMagVar ? magVar : 0;
  result.avgTwd = avgTwd;
  result.latText = lat.shown;
  result.lngText = lng.shown;
  result.countText = QString::number(n);
  result.row = row;
  return result;
}

QStringList RebuildPointList(OffshoreCourse& course, const QString& magVar, const QString& avgTwd,
                             const QLocale& locale) {
  // Both fields are read first, so either can throw before any leg changes.
  const float windDirection = ReadWindDirection(avgTwd, locale);
  const std::optional<float> variation = ReadOptionalVariation(magVar, locale);
  // Every leg from the one variation that the field shows, so that a
  // corrected variation reaches the legs taken before it.
  for (int i = 2; i <= course.PointCount; ++i) {
    course.PointHasCOm[i] = variation.has_value();
    course.PointCOm[i] = variation ? OffshoreMagneticCourse(course.PointCOt[i], *variation) : 0;
  }
  QStringList rows;
  for (int i = 1; i <= course.PointCount; ++i) {
    // These rows use five padding zeros and three-blank gaps, unlike TakePoint's rows.
    QString row = PointNumber(i) + QStringLiteral("   ") +
                  PaddedCoordinate(course.PointLat[i], QStringLiteral("00000"), 9, locale) +
                  QStringLiteral("   ") +
                  PaddedCoordinate(course.PointLon[i], QStringLiteral("00000"), 10, locale);
    if (i >= 2) {
      const bool magnetic = course.PointHasCOm[i];
      // The double overload, so that the stored float courses are reduced in double.
      const double windAngle = WindAngle(static_cast<double>(windDirection), course.PointCOm[i]);
      row += QStringLiteral("   ") + RightAligned(RoundedText(course.PointCOt[i]), 3) +
             QStringLiteral("   ") + RightAligned(magnetic ? RoundedText(course.PointCOm[i]) : QString(), 3) +
             QStringLiteral("  ") + RightAligned(magnetic ? RoundedText(windAngle) : QString(), 5) +
             QStringLiteral("  ") + RightAligned(TwoDecimalsText(course.PointMiles[i], locale), 7);
    }
    rows.append(row);
  }
  return rows;
}

}  // namespace drevlin
