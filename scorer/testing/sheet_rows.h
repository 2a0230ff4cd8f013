#pragma once
// One boat's row as the result web page and the CSV sheet print it, for the
// tests that hold the sheets against each other.
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "core/csv_sheet.h"
#include "core/event_model.h"
#include "core/html_sheet.h"
#include "core/rms_text.h"

namespace kivo::fixtures {

// The web page's row of the boat named `name`: its cell texts in order;
// none when no row names it.
inline QStringList ResultHtmlRow(const EventModel& model, const QString& name, const QLocale& locale) {
  const QStringList lines = DecodeAnsi(ResultHtmlText(model, locale)).split(QStringLiteral("\r\n"));
  const qsizetype row = lines.indexOf(QStringLiteral("<td class=\"col_YachtName\">%1</td>").arg(name));
  if (row < 0) return {};
  static const QRegularExpression cell(QStringLiteral("^<td class=\"[^\"]*\">(.*)</td>$"));
  QStringList texts;
  for (qsizetype k = row; k < row + 9 && k < lines.size(); ++k) texts << cell.match(lines[k]).captured(1);
  return texts;
}

// The CSV's line of the boat named `name`: its fields in order; none when
// no line names it.
inline QStringList ResultCsvRow(const EventModel& model, const QString& name, const QLocale& locale) {
  const QStringList lines = DecodeAnsi(CsvSheetText(model, locale)).split(QStringLiteral("\r\n"));
  for (const QString& line : lines) {
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() == 10 && fields[0] == name) return fields;
  }
  return {};
}

}  // namespace kivo::fixtures
