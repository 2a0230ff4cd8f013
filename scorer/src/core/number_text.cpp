#include "core/number_text.h"

#include <cmath>
#include <limits>

#include "core/rms_text.h"
#include "locale/user_locale.h"
#include "numbers/strict_number.h"

namespace kivo {
namespace {

[[noreturn]] void ThrowNotFloat(const QString& text) {
  platform::RaiseConvertError(text.toStdString(), platform::ConvertKind::FloatingPoint);
}

[[noreturn]] void ThrowNotInteger(const QString& text) {
  platform::RaiseConvertError(text.toStdString(), platform::ConvertKind::Integer);
}

}  // namespace

// The numbers are the platform's strict ones. Around them the read-back
// passes control characters as well as blanks (the platform passes blanks
// only), and the words are those that FloatText writes for a stored value
// that is no finite number, so that the scorer reads back what it wrote.
double ParseXmlFloat(const QString& text) {
  const QString trimmed = TrimBlanksAndControls(text);
  const QString upper = trimmed.toUpper();
  if (upper == QLatin1String("INF") || upper == QLatin1String("+INF"))
    return std::numeric_limits<double>::infinity();
  if (upper == QLatin1String("-INF")) return -std::numeric_limits<double>::infinity();
  if (upper == QLatin1String("NAN")) return std::numeric_limits<double>::quiet_NaN();
  double value = 0;
  if (!numbers::TryTextToFloat(trimmed.toStdString(), value)) ThrowNotFloat(text);
  return value;
}

int ParseXmlInteger(const QString& text) {
  int value = 0;
  if (!numbers::TryStrToInt(TrimBlanksAndControls(text).toStdString(), value)) ThrowNotInteger(text);
  return value;
}

QString AsciiNumberText(const QString& text) {
  constexpr char16_t kIdeographicSpace = u'\u3000';
  const auto blank = [](QChar c) { return c.unicode() <= u' ' || c.unicode() == kIdeographicSpace; };
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  QString ascii = text.mid(first, last - first);
  for (QChar& c : ascii) {
    const char16_t u = c.unicode();
    if (u >= u'\uFF10' && u <= u'\uFF19')
      c = QLatin1Char(static_cast<char>('0' + (u - u'\uFF10')));
    else if (u == u'\uFF0E')
      c = QLatin1Char('.');
    else if (u == u'\uFF0D' || u == u'\u2212')  // full-width hyphen-minus, minus sign
      c = QLatin1Char('-');
  }
  return ascii;
}

std::optional<double> ReadLocaleNumber(const QString& text, const QLocale& locale) {
  const QString trimmed = AsciiNumberText(text);
  if (trimmed.isEmpty()) return std::nullopt;
  QLocale strict = locale;
  strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
  bool ok = false;
  const double value = strict.toDouble(trimmed, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

double TextToFloatDef(const QString& text, double defaultValue, const QLocale& locale) {
  return ReadLocaleNumber(text, locale).value_or(defaultValue);
}

double TextToFloatDef(const QString& text, double defaultValue) {
  return TextToFloatDef(text, defaultValue, platform::UserLocale());
}

}  // namespace kivo
