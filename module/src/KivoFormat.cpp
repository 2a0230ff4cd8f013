/*
 * Turns record and attribute text into numbers and back for the module. Fields are cut from fixed
 * 1-based columns and trimmed of control bytes, and the strict conversions raise the platform's
 * conversion error. Dates become a day count in which 30 December 1899 is zero, with the time of
 * day as a fraction of a day. The attribute readers give the fallback for an absent value, and the
 * number readers also for an empty value or "nan". ParseDateTimeText reads fixed positions and
 * pulls each out-of-range part to a default before EncodeDateTime checks the date.
 */
#include "KivoFormat.h"

#include <cmath>
#include <cstdlib>

#include "KivoErrors.h"

namespace kivo {

namespace {

// The cast makes bytes above 0x7F count as text, so only NUL to space, which includes tab, CR and
// LF, is trimmed.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

// Returns a view into the caller's text, valid only as long as that text lives. For example "\t 12
// \r\n" gives "12", and a text of blanks gives an empty view.
std::string_view TrimText(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlankOrControl(text[begin])) ++begin;
  while (end > begin && IsBlankOrControl(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The column is 1-based, and substr stops at the end of the text, so a field cut by the end comes
// back shorter. For example "abcdef" at column 5 with width 4 gives "ef"; a column past the end
// gives an empty view.
std::string_view ColumnField(std::string_view text, int column, int width) {
  if (column < 1 || width <= 0) return {};
  size_t start = static_cast<size_t>(column - 1);
  if (start >= text.size()) return {};
  return text.substr(start, static_cast<size_t>(width));
}

double StrToFloat(std::string_view text) {
  double value = 0;
  if (!TryTextToFloat(text, value)) platform::RaiseConvertError(text, platform::ConvertKind::FloatingPoint);
  return value;
}

int StrToInt(std::string_view text) {
  int value = 0;
  if (!TryStrToInt(text, value)) platform::RaiseConvertError(text, platform::ConvertKind::Integer);
  return value;
}

// Never raises: any text that is no integer gives the fallback.
int StrToIntDef(std::string_view text, int fallback) {
  int value = 0;
  return TryStrToInt(text, value) ? value : fallback;
}

double EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                      std::string_view text) {
  static const int kDaysInMonth[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                          {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
  // 1900 is not a leap year and 2000 is.
  bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  bool valid_date = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                    day <= kDaysInMonth[leap][month - 1];
  bool valid_time = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
                    millisecond >= 0 && millisecond < 1000;
  // The text is used only to name the value in the error.
  if (!valid_date || !valid_time) platform::RaiseConvertError(text, platform::ConvertKind::DateTime);
  int day_of_year = day;
  for (int m = 0; m < month - 1; ++m) day_of_year += kDaysInMonth[leap][m];
  int y = year - 1;
  // Days since 1 January of year 1, shifted so that 30 December 1899 is zero. Worked: y = 1898
  // gives 692770 + 474 − 18 + 4 = 693230, plus day 364 of 1899, which is 693594, so the date is 0.
  double date = static_cast<double>(y * 365 + y / 4 - y / 100 + y / 400 + day_of_year - 693594);
  // A day is 86,400,000 ms, so 12:00:00.000 gives 43,200,000 / 86,400,000 = 0.5.
  double time =
      static_cast<double>(hour * 3600000 + minute * 60000 + second * 1000 + millisecond) / 86400000.0;
  // Before 30 December 1899 the time of day counts away from zero.
  return date >= 0 ? date + time : date - time;
}

namespace {

// Exactly three letters in any case.
bool IsNanText(std::string_view text) {
  return text.size() == 3 && (text[0] == 'n' || text[0] == 'N') && (text[1] == 'a' || text[1] == 'A') &&
         (text[2] == 'n' || text[2] == 'N');
}

}  // namespace

double ReadFloatAttr(const AttrValue& value, double fallback) {
  if (!value || value->empty() || IsNanText(*value)) return fallback;
  return StrToFloat(*value);
}

// Unlike the float reader, only an absent value falls back; an empty text goes on to StrToInt.
int ReadIntegerAttr(const AttrValue& value, int fallback) {
  if (!value) return fallback;
  return StrToInt(*value);
}

double ReadDateTimeAttr(const AttrValue& value, double fallback) {
  if (!value || value->empty() || IsNanText(*value)) return fallback;
  return ParseDateTimeText(*value);
}

// The parts stand at fixed positions; the separators are never looked at.
double ParseDateTimeText(std::string_view text) {
  // A missing or non-integer part reads as 0. The layout expects the year at 1–4, the month at
  // 6–7, the day at 9–10, hours, minutes and seconds at 12, 15 and 18, and milliseconds at 21–23.
  auto part = [&](int column, int width) { return StrToIntDef(ColumnField(text, column, width), 0); };
  int year = part(1, 4);
  int month = part(6, 2);
  int day = part(9, 2);
  int hour = part(12, 2);
  int minute = part(15, 2);
  int second = part(18, 2);
  int millisecond = part(21, 3);
  // Bad parts take defaults, but a day of 31 passes here; in a shorter month it reaches
  // EncodeDateTime and raises, as does any millisecond outside 0 to 999.
  if (year <= 0) year = 1900;
  if (month < 1 || month > 12) month = 1;
  if (day < 1 || day > 31) day = 1;
  if (hour < 0 || hour > 23) hour = 0;
  if (minute < 0 || minute > 59) minute = 0;
  if (second < 0 || second > 59) second = 0;
  return EncodeDateTime(year, month, day, hour, minute, second, millisecond, text);
}

std::string ReadTextAttr(const AttrValue& value, const std::string& fallback) {
  if (!value) return fallback;
  std::string text(TrimText(*value));
  // After trimming, each LF becomes CR, so "a\nb" comes back as "a\rb".
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) text[at] = '\r';
  return text;
}

std::string FormatCorrectedTime(double seconds) {
  // Rounding is trunc(x + 0.5), so 2.5 gives 3 and −2.5 gives −2.
  double rounded = std::trunc(seconds + 0.5);
  // The bound keeps the rounded value within long long before the cast.
  if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18) trap::RaiseInvalidOp();
  long long r = static_cast<long long>(rounded);
  double days = static_cast<double>(r) / 86400.0;
  // Worked: 90061 s gives 90061 / 86400 = 1.04…, so 1 whole day; 90061 % 86400 = 3661 s within the
  // day; the result is "01:01:01:01".
  long long whole_days = static_cast<long long>(std::trunc(days));
  long long in_day = (r < 0 ? -r : r) % 86400;
  // "%2.2d" of the days (at least two digits, the sign ahead), then hh:nn:ss.
  std::string text = whole_days < 0 ? "-" : "";
  unsigned long long magnitude = whole_days < 0 ? 0ULL - static_cast<unsigned long long>(whole_days)
                                                : static_cast<unsigned long long>(whole_days);
  // One zero pads a single digit; 100 days prints as "100".
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  // Hours are below 24 and minutes and seconds below 60, so two digits always suffice.
  for (long long part : {in_day / 3600, in_day / 60 % 60, in_day % 60}) {
    text += ':';
    text += static_cast<char>('0' + part / 10);
    text += static_cast<char>('0' + part % 10);
  }
  return text;
}

}  // namespace kivo
