/*
 * Trims blanks, control characters and the ideographic space from both ends, then maps the
 * full-width digits, period and minus forms one for one onto their ASCII characters.
 */
#include "locale/ascii_number_text.h"

#include <QChar>

namespace platform {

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
    // U+FF16 is 6 past U+FF10, so it becomes '0' + 6, the digit "6".
    if (u >= u'\uFF10' && u <= u'\uFF19')
      c = QLatin1Char(static_cast<char>('0' + (u - u'\uFF10')));
    else if (u == u'\uFF0E')
      c = QLatin1Char('.');
    else if (u == u'\uFF0D' || u == u'\u2212')  // full-width hyphen-minus, minus sign
      c = QLatin1Char('-');
  }
  return ascii;
}

}  // namespace platform
