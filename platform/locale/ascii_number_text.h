#pragma once
// A number typed into a field, brought into the ASCII form that the number
// readers of both programs know.
#include <QString>

namespace platform {

// The full-width digits, period and minus that a Japanese input method types
// ("６.５", "－３", and the minus sign U+2212) become "0" to "9", "." and "-",
// and blanks and control characters around the text, the ideographic blank
// U+3000 included, are dropped. Every other character stays, so a text that
// is no number stays one: the long-vowel mark "ー" is no minus.
QString AsciiNumberText(const QString& text);

}  // namespace platform
