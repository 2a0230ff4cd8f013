/*
 * Reads date-time texts the way the user's locale writes them, in two steps. The first step splits
 * the text at its first blank into a date part and a time part and reads each by hand. When that
 * fails, the whole text is tried against the locale's own short and long date-time formats. The
 * date part takes its year, month and day order from where 'y', 'M' and 'd' sit in the locale's
 * short date format. The time part accepts an AM/PM marker in the locale's words or in English.
 * Issued dates have one fixed form that is tried before the locale reading, and the throwing
 * functions wrap the optional ones.
 */
#include "core/local_date_time.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

#include "clock/clock.h"
#include "core/number_text.h"

namespace kivo {
namespace {

// The order of year, month and day in the locale's short date form, as
// three letters of "YMD".
QString DateOrder(const QLocale& locale) {
  // Only the first 'y', 'M' and 'd' count: for "dd/MM/yyyy" they sit at 0, 3 and 6, giving "DMY";
  // for "yyyy/MM/dd" the result is "YMD".
  const QString format = locale.dateFormat(QLocale::ShortFormat);
  struct Place {
    qsizetype at;
    QChar part;
  };
  Place places[] = {{format.indexOf(QLatin1Char('y')), QLatin1Char('Y')},
                    {format.indexOf(QLatin1Char('M')), QLatin1Char('M')},
                    {format.indexOf(QLatin1Char('d')), QLatin1Char('D')}};
  // A format that lacks any of the three letters falls back to year, month, day instead of
  // guessing a place for it.
  for (const Place& p : places)
    if (p.at < 0) return QStringLiteral("YMD");
  std::sort(std::begin(places), std::end(places), [](const Place& a, const Place& b) { return a.at < b.at; });
  return QString(places[0].part) + places[1].part + places[2].part;
}

// A year of one or two digits within the 100 years from 50 years ago.
int ExpandYear(const QString& digits, int year) {
  // A year of three or four digits is kept as written.
  if (digits.size() > 2) return year;
  const int threshold = platform::Today().year() - 50;
  // Worked example with a threshold of 1980: "17" gives 17 + 1900 = 1917, which is below the
  // threshold, so 2017; "85" gives 1985, which stays.
  int expanded = year + threshold / 100 * 100;
  if (expanded < threshold) expanded += 100;
  return expanded;
}

std::optional<QDate> ParseDatePart(const QString& text, const QLocale& locale) {
  // Two or three groups of up to four digits; the second separator must repeat the first (\2), so
  // "2017/5-1" is no date.
  static const QRegularExpression pattern(
      QStringLiteral("^(\\d{1,4})([^\\d\\s])(\\d{1,4})(?:\\2(\\d{1,4}))?$"));
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return std::nullopt;
  QStringList groups{m.captured(1), m.captured(3)};
  if (m.hasCaptured(4)) groups.append(m.captured(4));

  QString order = DateOrder(locale);
  QString year, month, day;
  if (groups.size() == 3) {
    // A first group of three or four digits can only be a year, so the locale's order is
    // overridden: "2017.5.1" reads as year, month, day even in a day-first locale.
    if (groups[0].size() > 2) order = QStringLiteral("YMD");
    for (int i = 0; i < 3; ++i) {
      if (order[i] == QLatin1Char('Y'))
        year = groups[i];
      else if (order[i] == QLatin1Char('M'))
        month = groups[i];
      else
        day = groups[i];
    }
  } else {
    // Month and day of the current year, in the locale's order.
    order.remove(QLatin1Char('Y'));
    // With "DMY" the order becomes "DM", so "1/5" is the first of May; the year is today's
    // four-digit year, which ExpandYear keeps.
    month = order[0] == QLatin1Char('M') ? groups[0] : groups[1];
    day = order[0] == QLatin1Char('M') ? groups[1] : groups[0];
    year = QString::number(platform::Today().year());
  }
  // The pattern lets each group have up to four digits, so months or days of three or four digits
  // are turned away here.
  if (month.size() > 2 || day.size() > 2) return std::nullopt;
  const QDate date(ExpandYear(year, year.toInt()), month.toInt(), day.toInt());
  // QDate refuses impossible days such as 31 April, or 29 February outside a leap year.
  if (!date.isValid()) return std::nullopt;
  return date;
}

bool StartsWithMarker(const QString& text, const QString& marker) {
  // An empty marker would match every text, so a locale with no AM or PM word never marks a time.
  return !marker.isEmpty() && text.startsWith(marker, Qt::CaseInsensitive);
}
bool EndsWithMarker(const QString& text, const QString& marker) {
  return !marker.isEmpty() && text.endsWith(marker, Qt::CaseInsensitive);
}

std::optional<QTime> ParseTimePart(const QString& text, const QLocale& locale) {
  QStringList tokens = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (tokens.isEmpty()) return std::nullopt;

  // An AM/PM marker, standing alone or glued to the time on either side.
  enum { kNone, kAm, kPm } half = kNone;
  // The locale's words come before the English "AM" and "PM", and AM comes before PM within each
  // pair; the first match ends every loop.
  const QString markers[][2] = {{locale.amText(), locale.pmText()},
                                {QStringLiteral("AM"), QStringLiteral("PM")}};
  for (const auto& pair : markers) {
    for (int pm = 0; pm < 2 && half == kNone; ++pm) {
      const QString& marker = pair[pm];
      for (qsizetype i = 0; i < tokens.size() && half == kNone; ++i) {
        if (tokens[i].compare(marker, Qt::CaseInsensitive) == 0) {
          // Setting half right after the removal ends the loop, so the index that removeAt shifted
          // is never read again.
          tokens.removeAt(i);
          half = pm ? kPm : kAm;
        }
      }
      // A glued marker counts only on the first token and only next to a digit, so "PM3:05" and
      // "3:05pm" are both read as afternoon.
      if (half == kNone && !tokens.isEmpty() && StartsWithMarker(tokens.first(), marker) &&
          tokens.first().size() > marker.size() && tokens.first()[marker.size()].isDigit()) {
        tokens.first().remove(0, marker.size());
        half = pm ? kPm : kAm;
      }
      if (half == kNone && !tokens.isEmpty() && EndsWithMarker(tokens.first(), marker) &&
          tokens.first().size() > marker.size() &&
          tokens.first()[tokens.first().size() - marker.size() - 1].isDigit()) {
        tokens.first().chop(marker.size());
        half = pm ? kPm : kAm;
      }
    }
  }
  if (tokens.isEmpty()) return std::nullopt;
  // Words after the time (a time zone name) are not looked at; anything
  // else after it makes the text no time.
  for (qsizetype i = 1; i < tokens.size(); ++i)
    if (!tokens[i].contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) return std::nullopt;

  // Hour and minute have one or two digits with a one- or two-character separator, the seconds are
  // optional with up to three fraction digits after "." or ",", and one trailing mark is allowed,
  // so "3時05分" and "10:00:00.5" both match.
  static const QRegularExpression pattern(QStringLiteral(
      "^(\\d{1,2})[^\\d\\s]{1,2}(\\d{1,2})(?:[^\\d\\s]{1,2}(\\d{1,2})(?:[.,](\\d{1,3}))?)?[^\\d\\s.,]?$"));
  const QRegularExpressionMatch m = pattern.match(tokens.first());
  if (!m.hasMatch()) return std::nullopt;
  int hour = m.captured(1).toInt();
  const int minute = m.captured(2).toInt();
  const int second = m.hasCaptured(3) ? m.captured(3).toInt() : 0;
  // ".5" is padded to "500", which is 500 ms, and ".05" to "050", which is 50 ms.
  const int millisecond = m.hasCaptured(4) ? m.captured(4).leftJustified(3, QLatin1Char('0')).toInt() : 0;
  if (half != kNone) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 AM becomes 0 and 12 PM stays 12; 3 PM gives 3 + 12 = 15. An hour of 0 or 13 with a marker
    // was already turned away above.
    hour = hour % 12 + (half == kPm ? 12 : 0);
  }
  // QTime refuses hours above 23 and minutes or seconds above 59, so "24:00" is no time.
  const QTime time(hour, minute, second, millisecond);
  if (!time.isValid()) return std::nullopt;
  return time;
}

[[noreturn]] void ThrowNotDateTime(const QString& text) {
  platform::RaiseConvertError(text.toStdString(), platform::ConvertKind::DateTime);
}

}  // namespace

std::optional<DateTimeParts> ReadLocalDateTimeParts(const QString& text, const QLocale& locale) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // Only the first blank splits the text; everything after it, blanks included, is the time part.
  const qsizetype blank = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
  const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
  const QString timePart = blank < 0 ? QString() : trimmed.mid(blank).trimmed();
  if (const auto date = ParseDatePart(datePart, locale)) {
    if (timePart.isEmpty()) return DateTimeParts{*date, QTime(0, 0)};
    if (const auto time = ParseTimePart(timePart, locale)) return DateTimeParts{*date, *time};
  }
  // The locale's own forms, as a last resort.
  const QString formats[] = {
      locale.dateTimeFormat(QLocale::ShortFormat),
      locale.dateTimeFormat(QLocale::LongFormat),
      locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + locale.timeFormat(QLocale::LongFormat),
  };
  // The fallback gets the whole trimmed text, so it can also read texts the first step refused;
  // the formats are tried in order and the first valid result wins.
  for (const QString& format : formats) {
    const QDateTime value = locale.toDateTime(trimmed, format);
    if (value.isValid()) return DateTimeParts{value.date(), value.time()};
  }
  return std::nullopt;
}

// "yyyy-mm-dd", "T", "HH:mm:ss".
QString IsoDateTimeText(const DateTimeParts& parts) {
  return parts.date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
         parts.time.toString(QStringLiteral("HH:mm:ss"));
}

// The one form an issued date is kept in, whatever the locale.
constexpr QStringView kIssuedDateForm = u"yyyy/MM/dd";

QString IssuedDateText(const QDate& date) { return date.toString(kIssuedDateForm); }

std::optional<QDate> ReadIssuedDate(const QString& text, const QLocale& locale) {
  // The kept form must fill the whole trimmed text; a date followed by a time goes on to the
  // locale reading, and only its date is kept.
  const QDate kept = QDate::fromString(text.trimmed(), kIssuedDateForm);
  if (kept.isValid()) return kept;
  const auto parts = ReadLocalDateTimeParts(text, locale);
  if (!parts) return std::nullopt;
  return parts->date;
}

std::optional<QDateTime> ReadLocalDateTime(const QString& text, const QLocale& locale) {
  const auto parts = ReadLocalDateTimeParts(text, locale);
  if (!parts) return std::nullopt;
  return QDateTime(parts->date, parts->time);
}

DateTimeParts LocalDateTimePartsOrThrow(const QString& text, const QLocale& locale) {
  const auto parts = ReadLocalDateTimeParts(text, locale);
  // ThrowNotDateTime never returns, so *parts is read only when a value is present.
  if (!parts) ThrowNotDateTime(text);
  return *parts;
}

QDateTime LocalDateTimeOrThrow(const QString& text, const QLocale& locale) {
  const auto value = ReadLocalDateTime(text, locale);
  if (!value) ThrowNotDateTime(text);
  return *value;
}

QString IsoToLocalDateTime(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('-'), QLatin1Char('/'));
  out.replace(QLatin1Char('T'), QLatin1Char(' '));
  return out;
}

}  // namespace kivo
