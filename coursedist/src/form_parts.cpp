/*
 * Builds the window's labels and one-line memos at fixed positions on top of platform::Place and
 * PlaceCaptioned, giving them the window's font family and palette colours. The variation memo is
 * an editable memo with a tooltip that tells how the value is signed.
 */
#include "form_parts.h"

#include "core/geodesy.h"

namespace drevlin {

QFont WindowFont(int pixelSize, bool bold) {
  return platform::FamilyFont(kWindowFontFamily, pixelSize, bold);
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                   const QColor& color, bool bold) {
  // The label starts at zero size. adjustSize below fits it to its caption only after the bold
  // font is set, so a bold label is measured in its bold font.
  auto* label = PlaceCaptioned<QLabel>(parent, name, caption, left, top, 0, 0);
  if (bold) label->setFont(WindowFont(12, true));
  platform::SetPaletteColor(label, QPalette::WindowText, color);
  label->adjustSize();
  return label;
}

QLineEdit* PlaceMemo(QWidget* parent, const char* name, int left, int top, int width, int height,
                     bool editable) {
  auto* memo = Place<QLineEdit>(parent, name, left, top, width, height);
  memo->setAlignment(Qt::AlignCenter);
  memo->setReadOnly(!editable);
  memo->setTextMargins(0, 0, 0, 0);
  return memo;
}

QLineEdit* PlaceVariationMemo(QWidget* parent, const char* name, int left, int top, int width, int height) {
  QLineEdit* memo = PlaceMemo(parent, name, left, top, width, height, true);
  memo->setToolTip(QStringLiteral("Magnetic variation in degrees (%1)").arg(QLatin1String(kVariationSign)));
  return memo;
}

void SetMemoColors(QLineEdit* memo, const QColor& field, const QColor& text) {
  platform::SetPaletteColor(memo, QPalette::Base, field);
  platform::SetPaletteColor(memo, QPalette::Text, text);
}

}  // namespace drevlin
