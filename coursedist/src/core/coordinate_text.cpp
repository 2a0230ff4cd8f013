/*
 * Reads mark coordinates typed in any of the three formats into signed decimal degrees, and writes
 * computed degrees back as field text. The two sexagesimal parsers turn full-width colons into
 * ASCII ones and split the text at its colons. They read the degrees and minutes as whole numbers
 * and the last part as a locale number, and refuse a minutes or seconds part of 60 or more. The
 * sign comes from the parts' texts, not their values. ReadMarkField wraps ReadCoordinate so that a
 * failing part is reported by the field's caption.
 */
#include "core/coordinate_text.h"

#include <cmath>

#include "core/errors.h"
#include "core/number_text.h"

namespace drevlin {
namespace {

double WithSign(bool negative, double size) { return negative ? -size : size; }

// The colons between the parts, also as a Japanese input method types them
// (U+FF1A) along with full-width digits.
QString WithAsciiColons(const QString& text) {
  // Copied first, because QString::replace changes the string it is called on.
  QString ascii = text;
  return ascii.replace(QChar(u'\uFF1A'), QLatin1Char(':'));
}

// A part of a sexagesimal text: 60 or more is refused.
double SexagesimalPart(double value, const QString& text, platform::ConvertKind unit) {
  // fabs, so "-70" is refused as well as "70"; the error quotes the part's own text, not the whole
  // field.
  if (std::fabs(value) >= 60) platform::RaiseConvertError(text.toStdString(), unit);
  return value;
}

}  // namespace

double ParseDegMin(const QString& typed, const QLocale& locale) {
  const QString text = WithAsciiColons(typed);
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  if (colon < 0) return 0;
  const QString degreesText = text.left(colon);
  // At most 20 characters after the colon are taken; anything beyond them is dropped unread.
  const QString minutesText = text.mid(colon + 1, 20);
  const double degrees = ReadInteger(degreesText);
  const double minutes =
      SexagesimalPart(ReadFloat(minutesText, locale), minutesText, platform::ConvertKind::Minutes);
  // Taken from the texts because a zero part has no sign: "-0:30" reads degrees 0, and only the
  // text's minus makes the result -0.5.
  const bool negative = HasMinusSign(degreesText) || HasMinusSign(minutesText);
  // Example: "35:30" gives 35 + 30/60 = 35.5.
  return WithSign(negative, std::fabs(degrees) + std::fabs(minutes) / 60);
}

double ParseDegMinSec(const QString& typed, const QLocale& locale) {
  const QString text = WithAsciiColons(typed);
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  if (colon < 0) return 0;
  // The 20-character cut comes before the second colon is looked for, so the seconds are whatever
  // is left of those 20.
  const QString rest = text.mid(colon + 1, 20);
  const qsizetype secondColon = rest.indexOf(QLatin1Char(':'));
  if (secondColon < 0) return 0;
  const QString degreesText = text.left(colon);
  const QString minutesText = rest.left(secondColon);
  const QString secondsText = rest.mid(secondColon + 1, 20);
  const double degrees = ReadInteger(degreesText);
  const double minutes =
      SexagesimalPart(ReadInteger(minutesText), minutesText, platform::ConvertKind::Minutes);
  const double seconds =
      SexagesimalPart(ReadFloat(secondsText, locale), secondsText, platform::ConvertKind::Seconds);
  const bool negative = HasMinusSign(degreesText) || HasMinusSign(minutesText) || HasMinusSign(secondsText);
  // Example: "35:12:36" gives 35 + 12/60 + 36/3600 = 35.21.
  return WithSign(negative, std::fabs(degrees) + std::fabs(minutes) / 60 + std::fabs(seconds) / 3600);
}

double ReadCoordinate(CoordinateFormat format, const QString& text, const QLocale& locale) {
  switch (format) {
    case CoordinateFormat::DegreesMinutes:
      return ParseDegMin(text, locale);
    case CoordinateFormat::DegreesMinutesSeconds:
      return ParseDegMinSec(text, locale);
    case CoordinateFormat::Degrees:
      break;
  }
  // Degrees, and any value outside the three named ones, read as a plain number.
  return ReadFloat(text, locale);
}

double ReadMarkField(CoordinateFormat format, const QString& text, const QLocale& locale,
                     const QString& field) {
  // Kept outside the try so that format 1's EConvertError reaches the caller unchanged.
  if (format == CoordinateFormat::Degrees) return ReadCoordinate(format, text, locale);
  try {
    return ReadCoordinate(format, text, locale);
  } catch (const EConvertError&) {
    // ThrowInvalidValue never returns, so the function cannot fall off its end.
    ThrowInvalidValue(field);
  }
}

QString CoordinateText(CoordinateFormat format, double value, bool latitude, const QLocale& locale) {
  if (format == CoordinateFormat::Degrees) return FirstCharacters(value, latitude ? 10 : 11, locale);

  const QString sign = value < 0 ? QStringLiteral("-") : QString();
  const double size = std::fabs(value);
  double degrees = std::trunc(size);
  const auto degreesText = [&] {
    return sign + QString::number(static_cast<long long>(degrees)) + QLatin1Char(':');
  };
  if (format == CoordinateFormat::DegreesMinutes) {
    const double minutes = (size - degrees) * 60;
    QString minutesText =
        (latitude ? FixedGeneralText(minutes, locale) : FirstCharacters(minutes, 8, locale)).trimmed();
    // Just below a whole degree the 15 digits round up to "60".
    if (std::fabs(ReadFloat(minutesText, locale)) >= 60) {
      // The carry is needed because the reader refuses minutes of 60, so "35:60" could not be read
      // back.
      degrees += 1;
      minutesText = QStringLiteral("0");
    }
    return degreesText() + minutesText;
  }
  // Both parts are truncated, so the seconds are whole; the carries below keep each part below 60,
  // which the reader requires.
  double minutes = std::trunc((size - degrees) * 60);
  double seconds = std::trunc((size - degrees - minutes / 60) * 3600);
  if (seconds >= 60) {
    seconds -= 60;
    minutes += 1;
  }
  if (minutes >= 60) {
    minutes -= 60;
    degrees += 1;
  }
  const QString secondsText = FixedGeneralText(seconds, locale).left(6).trimmed().left(5);
  return degreesText() + QString::number(static_cast<long long>(minutes)) + QLatin1Char(':') + secondsText;
}

}  // namespace drevlin
