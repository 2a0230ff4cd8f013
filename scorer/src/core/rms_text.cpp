/*
 * Byte and text helpers for fixed-column CP932 rating lines. TrimmedBytes, ColumnBytes and
 * FieldBytes cut fields as QByteArrayView slices of the caller's bytes, so the line must outlive
 * the views they return. The ansi library converts between CP932 and UTF-8 for decoding, encoding,
 * length counting and finding the characters CP932 cannot hold.
 */
#include "core/rms_text.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/ansi.h"

namespace kivo {

// Both ends are scanned with an unsigned comparison, so bytes 0x80 and above are never trimmed; an
// all-blank input gives an empty view.
QByteArrayView TrimmedBytes(QByteArrayView text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.sliced(first, last - first);
}

// firstColumn is 1-based. A column of 0 or below, a width of zero or less, or a start past the end
// gives an empty view. For "ABCDE", column 4 and width 5 give "DE".
QByteArrayView ColumnBytes(QByteArrayView line, int firstColumn, int width) {
  const qsizetype start = firstColumn - 1;
  if (start < 0 || width <= 0 || start >= line.size()) return {};
  const qsizetype length = std::min<qsizetype>(width, line.size() - start);
  return line.sliced(start, length);
}

QByteArrayView FieldBytes(QByteArrayView line, int firstColumn, int width) {
  return TrimmedBytes(ColumnBytes(line, firstColumn, width));
}

QString DecodeAnsi(QByteArrayView bytes) {
  // Most fields are plain ASCII, which CP932 maps one to one; skipping the
  // converter for them keeps a load of thousands of boats fast.
  bool ascii = true;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  // fromLatin1 equals ASCII for bytes below 0x80, which is all this branch receives.
  if (ascii) return QString::fromLatin1(bytes);
  const std::string utf8 = ansi::ToUtf8(std::string_view(bytes.data(), bytes.size()));
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QByteArray EncodeAnsi(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const std::string bytes = ansi::FromUtf8(std::string_view(utf8.constData(), utf8.size()));
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QStringList CharactersOutsideAnsi(const QString& text) {
  // One conversion of the whole text; each character is found again by the
  // offset of its UTF-8 form. A lone surrogate has no UTF-8 form (EncodeAnsi
  // writes "?" for it), so it is outside without a conversion.
  struct Character {
    QStringView text;
    std::size_t offset;
    bool lone;
  };
  std::vector<Character> characters;
  std::string utf8;
  for (qsizetype i = 0; i < text.size();) {
    // A high surrogate directly followed by a low one is one character of two code units; any
    // other surrogate is lone.
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const QStringView character = QStringView(text).mid(i, pair ? 2 : 1);
    const bool lone = !pair && text[i].isSurrogate();
    // The recorded offset is the UTF-8 length so far, where this character's bytes begin. A lone
    // surrogate adds no bytes, so it shares its offset with the next character.
    characters.push_back({character, utf8.size(), lone});
    if (!lone) utf8 += character.toUtf8().toStdString();
    i += character.size();
  }
  const std::vector<std::size_t> failed = ansi::OffsetsOutsideCp932(utf8);
  QStringList outside;
  auto next = failed.begin();
  for (const Character& c : characters) {
    while (next != failed.end() && *next < c.offset) ++next;
    const bool unconvertible = c.lone || (next != failed.end() && *next == c.offset);
    // The contains check keeps each character once, in the order first met.
    if (unconvertible && !outside.contains(c.text)) outside.append(c.text.toString());
  }
  return outside;
}

QString CharacterWithCodePoint(const QString& character) {
  const QList<uint> codePoints = character.toUcs4();
  QString named = QStringLiteral("「") + character + QStringLiteral("」");
  for (const uint codePoint : codePoints)
    named += QStringLiteral("(U+%1)").arg(codePoint, 4, 16, QLatin1Char('0')).toUpper();
  return named;
}

int AnsiByteLength(QStringView text) {
  const QByteArray utf8 = text.toUtf8();
  return static_cast<int>(ansi::ByteLength(std::string_view(utf8.constData(), utf8.size())));
}

// This compares UTF-16 code units, so only U+0000 to U+0020 are removed.
QString TrimBlanksAndControls(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first].unicode() <= ' ') ++first;
  while (last > first && text[last - 1].unicode() <= ' ') --last;
  return text.mid(first, last - first);
}

}  // namespace kivo
