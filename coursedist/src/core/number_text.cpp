/*
 * Reads typed numbers and writes computed ones for the fields. Every reader first passes the text
 * through platform::AsciiNumberText, so that full-width forms read as ASCII. It then hands a plain
 * string to the strict parsers and raises EConvertError quoting the text as typed when they refuse
 * it. The writers build on platform::FloatText's general form and put the locale's decimal
 * separator in place of "." as their last step.
 */
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "locale/ascii_number_text.h"
#include "locale/float_text.h"
#include "numbers/strict_number.h"

namespace drevlin {
namespace {

// Quotes the text before any conversion, so the message shows what the user typed.
[[noreturn]] void ThrowNotFloat(const QString& text) {
  platform::RaiseConvertError(text.toStdString(), platform::ConvertKind::FloatingPoint);
}

[[noreturn]] void ThrowNotInteger(const QString& text) {
  platform::RaiseConvertError(text.toStdString(), platform::ConvertKind::Integer);
}

}  // namespace

double ReadFloat(const QString& text, const QLocale& locale) {
  // "." always; the locale's separator in its place. A text with both keeps
  // two separators, which the reader refuses.
  QString typed = platform::AsciiNumberText(text);
  const QString separator = locale.decimalPoint();
  // With a comma locale, "35,5" becomes "35.5" and "3.5,5" becomes "3.5.5", which is refused.
  if (!separator.isEmpty() && separator != QLatin1String(".")) typed.replace(separator, QStringLiteral("."));
  double value = 0;
  if (!numbers::TryTextToFloat(typed.toUtf8().toStdString(), value)) ThrowNotFloat(text);
  return value;
}

int ReadInteger(const QString& text) {
  int value = 0;
  // Anything but ASCII that is left is no part of a number.
  if (!numbers::TryStrToInt(platform::AsciiNumberText(text).toUtf8().toStdString(), value))
    ThrowNotInteger(text);
  return value;
}

QString InvalidValueMessage(const QString& field) { return QStringLiteral("Invalid value in ") + field; }

void ThrowInvalidValue(const QString& field) {
  throw std::runtime_error(InvalidValueMessage(field).toStdString());
}

bool IsEmptyField(const QString& text) { return platform::AsciiNumberText(text).isEmpty(); }

float ReadVariation(const QString& text, const QLocale& locale) {
  const double value = ReadFloat(text, locale);
  // The range is checked after reading, so a text that is no number gives EConvertError first;
  // -180 and 180 themselves are taken.
  if (value < -180 || value > 180) ThrowInvalidValue(QString::fromLatin1(kVariationField));
  return static_cast<float>(value);
}

QString ShortestText(float value, const QLocale& locale) {
  char digits[64];
  // to_chars with a format but no precision writes the shortest text that reads back as the same
  // float; 64 characters hold any float in fixed notation.
  const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  QString text = QString::fromLatin1(digits, written.ptr - digits);
  // -0.0f writes "-0"; the field shows "0" for it.
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

bool HasMinusSign(const QString& text) {
  return platform::AsciiNumberText(text).startsWith(QLatin1Char('-'));
}

QString GeneralText(double value, const QLocale& locale) { return platform::FloatText(value, locale); }

QString FixedGeneralText(double value, const QLocale& locale) {
  // Without the locale, so the text keeps "." until the end and the "E" test holds.
  QString text = platform::FloatText(value);
  if (text.contains(QLatin1Char('E'))) {
    // The same 15 significant digits, written out in full.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // max(0, ...) writes values of 1E15 and more as whole numbers without decimals.
    text = QString::number(value, 'f', std::max(0, 14 - exponent));
    if (text.contains(QLatin1Char('.'))) {
      while (text.endsWith(QLatin1Char('0'))) text.chop(1);
      if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
  }
  return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

QString FirstCharacters(double value, int count, const QLocale& locale) {
  return FixedGeneralText(value, locale).left(count);
}

QString TwoDecimalsText(double value, const QLocale& locale) {
  // No "-0.00" for a value that rounds to nothing.
  QString text = QString::number(value, 'f', 2);
  if (text == QLatin1String("-0.00")) text = QStringLiteral("0.00");
  return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

QString RoundedText(double value) {
  // nearbyint rounds in the default mode, to nearest with ties to even.
  return QString::number(static_cast<long long>(std::nearbyint(value)));
}

}  // namespace drevlin
