/*
 * Writes the result sheet and the scratch sheet of the current race as HTML pages in
 * model.HtmlFolder. PageHead builds the shared part: a style sheet, per-column alignment classes,
 * the logos, the event title, a seven-line header of race values, and the column headings.
 * ResultHtmlText and ScratchHtmlText then append one table row per boat and close the page, and
 * AnsiLines turns the lines into bytes. On the scratch page, a script placed before the table
 * recomputes the allowance cells in the browser once the page has loaded. The Write functions
 * record the path in the model and save the page whole.
 */
#include "core/html_sheet.h"

#include <QStringList>
#include <QUrl>

#include "core/file_io.h"
#include "core/logo_files.h"
#include "core/sheet_values.h"
#include "locale/float_text.h"

namespace kivo {
namespace {

// The file kind named in the messages that SaveFileWhole throws.
const QString kHtmlWhat = QStringLiteral("HTMLファイル");

// Chooses which column classes, header labels, headings and title PageHead writes.
enum class Sheet { Result, Scratch };

// A value of the event as page text: "&", "<", ">" and the double quote
// escaped, in element text and attribute values alike.
QString Escaped(const QString& value) { return value.toHtmlEscaped(); }

// The common style sheet: one rule per selector, one declaration a line.
const char* const kCommonStyle[] = {
    "<style>",
    "  body {",
    "    background-color: white;",
    "    color: black;",
    "    font-family: Tahoma;",
    "    font-size: 10pt;",
    "    border-style: none;",
    "  }",
    "  a {",
    "    text-decoration: none;",
    "    color: inherit;",
    "  }",
    "  table {",
    "    font-size: 12pt;",
    "  }",
    "  table.race {",
    "    border-collapse: collapse;",
    "    border-color: silver;",
    "    border-style: none;",
    "    border-width: 1px;",
    "  }",
    "  table.race th {",
    "    color: white;",
    "    font-weight: normal;",
    "    text-decoration: none;",
    "    background-color: gray;",
    "    padding: 5px;",
    "    border-style: solid;",
    "    border-width: 1px;",
    "    font-size: inherit;",
    "    border-color: silver;",
    "  }",
    "  table.race td {",
    "    padding: 0px 5px 0px 5px;",
    "    border-style: solid;",
    "    border-width: 1px;",
    "    font-size: inherit;",
    "    border-color: silver;",
    "    vertical-align: middle;",
    "    height: 2em;",
    "  }",
    "  table.race tr:hover {",
    "    background-color: #B1DFEF;",
    "  }",
    "  .title {",
    "    font-size: larger;",
    "    font-weight: bold;",
    "  }",
    "  #reportHeader {",
    "    background-color: white;",
    "    color: black;",
    "    text-align: center;",
    "    border-style: none;",
    "  }",
    "  #pageHeader {",
    "    font-size:18pt;",
    "    font-weight:bold;",
    "    text-align: left;",
    "    background-color: white;",
    "    color: black;",
    "    border-style: none;",
    "  }",
    "  table.race th.resultHeader {",
    "    background-color: white;",
    "    color: black;",
    "    text-align: left;",
    "    border-style: none;",
    "  }",
    "  #pageContent {",
    "  }",
    "  #reportTitle {",
    "    font-size: smaller;",
    "  }",
    "  @media print {",
    "    #pageContent {",
    "      padding-top: 1em;",
    "    }",
    "    .noprint {",
    "      display: none;",
    "    }",
    "  }",
    "  #logo_left {",
    "    float: left;",
    "    height: 70px;",
    "    display: block;",
    "  }",
    "  #logo_center {",
    "    height: 70px;",
    "  }",
    "  #logo_right {",
    "    float: right;",
    "    height: 70px;",
    "    display: block;",
    "  }",
    "</style>",
};

// A class name and the text-align value that its rule on the page sets.
struct ColumnRule {
  const char* name;
  const char* align;
};

// The column classes each page carries, in their order; most are not used
// by any cell of these pages.
const ColumnRule kResultColumns[] = {
    {"col_PosOvl", "right"},
    {"col_YachtName", "left"},
    {"col_SailNo", "left"},
    {"col_BowNo", "left"},
    {"col_YClass", "left"},
    {"col_Owner", "left"},
    {"col_Skipper", "left"},
    {"col_Nation", "left"},
    {"col_Club", "left"},
    {"col_DivId", "center"},
    {"col_TOD", "right"},
    {"col_TOT", "right"},
    {"col_Finish", "center"},
    {"col_FinishTime", "center"},
    {"col_Note", "center"},
    {"col_ElapsedSecs", "center"},
    {"col_CorrectedSeconds", "center"},
    {"col_Penalty", "right"},
    {"col_PtsOvl", "right"},
    {"col_PosCls", "right"},
    {"col_PtsCls", "right"},
    {"col_Remarks", "left"},
    {"col_pos", "center"},
};
// The scratch page's classes. Its cells use only col_YachtName, col_SailNo, col_YClass and
// col_GPH; the allowance cells carry their own inline alignment instead.
const ColumnRule kScratchColumns[] = {
    {"col_YachtName", "left"}, {"col_SailNo", "left"},      {"col_BowNo", "left"},
    {"col_YClass", "left"},    {"col_Cert", "left"},        {"col_Owner", "left"},
    {"col_Skipper", "left"},   {"col_Nation", "left"},      {"col_Club", "left"},
    {"col_ClassId", "center"}, {"col_DivId", "center"},     {"col_LOA", "right"},
    {"col_Draft", "right"},    {"col_CDL", "right"},        {"col_GPH", "right"},
    {"col_OSN", "right"},      {"col_ILCWA", "right"},      {"col_CTOD", "right"},
    {"col_CTOT", "right"},     {"col_EMail", "left"},       {"col_Phone", "left"},
    {"col_CertType", "left"},  {"col_IssueDate", "center"}, {"col_NatAuth", "left"},
    {"col_BIN", "left"},
};

// The labels of the seven header lines, in order: class, race, issued,
// start, time limit, distance, scoring system and course type.
struct HeaderLabels {
  // Opening markup and label of each header line, up to the value. Index 5 is closed by
  // distanceUnit instead of the plain closing tags.
  const char* lines[7];
  // Closes the distance line, putting the unit after the bold value.
  const char* distanceUnit;
};
// The last label ends in "KIVO - " so that the race's course type text follows it.
const HeaderLabels kResultEnglish = {
    {"<p>Class: <b>", "<p>race: <b>", "<p>Issued: <b>", "<p>Race Start DateTime: <b>",
     "<p>Time Limit DateTime: <b>", "<p>Distance: <b>", "<p>Scoring System - Course Type : <b>KIVO - "},
    "</b> NM</p>"};
const HeaderLabels kResultJapanese = {
    {"<p>クラス: <b>", "<p>レース名: <b>", "<p>発行日: <b>", "<p>スタート日時: <b>", "<p>タイムリミット: <b>",
     "<p>コース距離: <b>", "<p>レーティングシステム-コースタイプ: <b>KIVO - "},
    "</b> 浬</p>"};
// Differs from the result labels only in wording.
const HeaderLabels kScratchEnglish = {
    {"<p>Class: <b>", "<p>Race: <b>", "<p>Issued Date: <b>", "<p>Race Start DateTime: <b>",
     "<p>Time Limit DateTime: <b>", "<p>Distance: <b>", "<p>Scoring System - Course Type : <b>KIVO - "},
    "</b> NM</p>"};
// Differs from the Japanese result labels only in punctuation and spacing.
const HeaderLabels kScratchJapanese = {
    {"<p>クラス：<b>", "<p>レース名: <b>", "<p>発行日: <b>", "<p>スタート日時　: <b>",
     "<p>タイムリミット: <b>", "<p>コース距離: <b>", "<p>レーティングシステム - コースタイプ : <b>KIVO - "},
    "</b> 浬</p>"};

// The scratch page's script: lastPos rows; makeme(k) shows every allowance
// less boat k's (k = 0: the allowances themselves) with one decimal.
// Number("") is 0, so an empty allowance shows 0.0.
QStringList ScratchScript(int rows) {
  // Cell ids take the form "w" + entry + "_" + knot, the same form ScratchHtmlText gives each
  // allowance cell, and hc carries the allowance. The knots list in this script is fixed, so it
  // must match the kAllowanceKnots values those ids are written from. For example, makeme(2) at
  // one speed, with hc 512.3 for boat 2 and 520.0 for boat 1, shows 7.7 in boat 1's cell.
  QStringList lines{
      QStringLiteral("<script>"),
      QStringLiteral("var lastPos = %1;").arg(rows),
      QStringLiteral("var knots = [6, 8, 10, 12, 14, 16, 20];"),
      QStringLiteral("function makeme(k) {"),
      QStringLiteral("  var h = [0, 0, 0, 0, 0, 0, 0];"),
      QStringLiteral("  if (k != 0) {"),
      QStringLiteral("    for (var n = 0; n < knots.length; n++)"),
      QStringLiteral(
          "      h[n] = Number(document.getElementById(\"w\" + k + \"_\" + knots[n]).getAttribute(\"hc\"));"),
      QStringLiteral("  }"),
      QStringLiteral("  for (var i = 1; i <= lastPos; i++)"),
      QStringLiteral("    for (var m = 0; m < knots.length; m++)"),
      QStringLiteral("      doel(document.getElementById(\"w\" + i + \"_\" + knots[m]), h[m]);"),
      QStringLiteral("  return null;"),
      QStringLiteral("}"),
      QStringLiteral("function doel(el, h) {"),
      QStringLiteral("  el.innerHTML = (Number(el.getAttribute(\"hc\")) - h).toFixed(1);"),
      QStringLiteral("}"),
      QStringLiteral("</script>")};
  return lines;
}

// A logo's source on the page: the bare file name of the copy beside the
// page, percent-encoded.
QString LogoSource(const QString& name) {
  // toPercentEncoding leaves only unreserved characters unchanged, so a blank becomes %20 and a
  // slash is encoded too. This keeps the source a bare name beside the page.
  return QString::fromLatin1(QUrl::toPercentEncoding(name.trimmed()));
}

QStringList PageHead(const EventModel& model, Sheet sheet, const QLocale& locale) {
  // Language 1 selects English; any other value gives Japanese.
  const bool english = model.Language == 1;
  const int r = model.CurrentRace;
  QStringList lines{
      QStringLiteral("<html>"), QStringLiteral("<head>"),
      QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html\">"),
      QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=Shift_JIS\">")};
  // The common style sheet is copied line by line.
  for (const char* line : kCommonStyle) lines.append(QString::fromUtf8(line));

  bool first = true;
  const auto addColumns = [&](const auto& rules) {
    for (const ColumnRule& rule : rules) {
      const QString text =
          QStringLiteral(".%1 { text-align: %2 }").arg(QLatin1String(rule.name), QLatin1String(rule.align));
      // The first rule opens a second style element on its own line, and the close after the loop
      // ends it. The page therefore has one rule line per column class.
      lines.append(first ? QStringLiteral("<style>") + text : text);
      first = false;
    }
  };
  if (sheet == Sheet::Result)
    addColumns(kResultColumns);
  else
    addColumns(kScratchColumns);
  lines.append(QStringLiteral("</style>"));
  lines.append(QStringLiteral("</head>"));
  lines.append(QStringLiteral("<body>"));
  // The script goes right after body opens, so makeme is defined before the call that ends the
  // scratch page. Its row count matches the rows ScratchHtmlText writes.
  if (sheet == Sheet::Scratch) lines.append(ScratchScript(SheetRowCount(model)));

  lines << QStringLiteral("<table class=\"race\">") << QStringLiteral("<thead>") << QStringLiteral("<tr>")
        << QStringLiteral("<th id=\"pageHeader\" colspan=\"100\">")
        << QStringLiteral("<div id=\"reportHeader\">")
        << QStringLiteral("<div style=\"text-align:center;\">");
  // Points at the three logo names in the model, each paired with the id that the common style
  // places left, centre or right.
  const struct {
    const QString* name;
    const char* id;
  } logos[] = {
      {&model.LogoLeft, "logo_left"}, {&model.LogoMiddle, "logo_center"}, {&model.LogoRight, "logo_right"}};
  for (const auto& logo : logos) {
    // A name that IsLogoName refuses gets no img element at all.
    if (!IsLogoName(*logo.name)) continue;
    lines.append(QStringLiteral("<img src=\"%1\" id=\"%2\">")
                     .arg(Escaped(LogoSource(*logo.name)), QLatin1String(logo.id)));
  }

  QString title, mark;
  if (sheet == Sheet::Result) {
    title = english ? QStringLiteral("Results") : QStringLiteral("レース結果");
    mark = english ? QStringLiteral(" (Provisional)") : QStringLiteral(" (暫定)");
  } else {
    title = english ? QStringLiteral("Scratch Sheet") : QStringLiteral("スクラッチシート");
    // The scratch mark has two leading blanks; the result mark has one.
    mark = english ? QStringLiteral("  (Provisional)") : QStringLiteral("  (暫定)");
  }
  // The provisional mark is shown only while Provisional is exactly 1.
  if (model.Provisional != 1) mark.clear();
  lines.append(QStringLiteral("</div>") + Escaped(model.EventName) +
               QStringLiteral("<br><span id=\"reportTitle\">") + title + mark +
               QStringLiteral("</span></div>"));
  lines << QStringLiteral("</th>") << QStringLiteral("</tr>") << QStringLiteral("<tr>")
        << QStringLiteral("<th colspan=\"100\" class=\"resultHeader\">");

  const HeaderLabels& labels = sheet == Sheet::Result ? (english ? kResultEnglish : kResultJapanese)
                                                      : (english ? kScratchEnglish : kScratchJapanese);
  // Values are in label order. Only the issued date depends on the sheet, and the course distance
  // is formatted by ShortFloatText in locale.
  const QString values[7] = {model.EventClass,
                             model.RaceName[r],
                             sheet == Sheet::Result ? model.ResultIssued : model.ScratchIssued,
                             model.RaceStart[r],
                             model.RaceLimit[r],
                             platform::ShortFloatText(model.CourseDistance[r], locale),
                             model.RaceTypeText[r]};
  for (int k = 0; k < 7; ++k) {
    // Index 5 is the distance line, which ends with the unit.
    const QString end = k == 5 ? QString::fromUtf8(labels.distanceUnit) : QStringLiteral("</b></p>");
    lines.append(QString::fromUtf8(labels.lines[k]) + Escaped(values[k]) + end);
  }
  lines << QStringLiteral("</th>") << QStringLiteral("</tr>") << QStringLiteral("<tr>");

  const auto heading = [&lines](const QString& text) {
    lines.append(QStringLiteral("<th>") + text + QStringLiteral("</th>"));
  };
  if (sheet == Sheet::Result) {
    // Nine headings, one for each cell that ResultHtmlText writes per row, in the same order.
    const QStringList headings =
        english ? QStringList{QStringLiteral("Yacht Name"),  QStringLiteral("Sail No"),
                              QStringLiteral("Finish Time"), QStringLiteral("Note"),
                              QStringLiteral("ET(sec)"),     QStringLiteral("ET Pos"),
                              QStringLiteral("Penalty"),     QStringLiteral("CT(sec)"),
                              QStringLiteral("CT Pos")}
                : QStringList{QStringLiteral("艇　　名"),         QStringLiteral("セールNo"),
                              QStringLiteral("フィニッシュ日時"), QStringLiteral("Note"),
                              QStringLiteral("経過（秒）"),       QStringLiteral("着順"),
                              QStringLiteral("ﾍﾟﾅﾙﾃｨ"),           QStringLiteral("修正（秒）"),
                              QStringLiteral("修正順位")};
    for (const QString& text : headings) heading(text);
  } else {
    const QStringList headings = english
                                     ? QStringList{QStringLiteral("Yacht Name"), QStringLiteral("Sail No"),
                                                   QStringLiteral("Type"), QStringLiteral("GPH")}
                                     : QStringList{QStringLiteral("艇　名"), QStringLiteral("ｾｰﾙNo"),
                                                   QStringLiteral("タイプ"), QStringLiteral("GPH")};
    for (const QString& text : headings) heading(text);
    const QString unit = english ? QStringLiteral(" kt") : QStringLiteral("ﾉｯﾄ");
    QString knots;
    // All allowance headings go on one line, one th per knot, with the unit after the number.
    for (int k : kAllowanceKnots)
      knots += QStringLiteral("<th>") + QString::number(k) + unit + QStringLiteral("</th>");
    lines.append(knots);
  }
  lines << QStringLiteral("</tr>") << QStringLiteral("</thead>");
  return lines;
}

QString Cell(const char* cellClass, const QString& value) {
  // The class is one of the fixed names passed in this file and is written unescaped. The value
  // must already be page text.
  return QStringLiteral("<td class=\"%1\">").arg(QLatin1String(cellClass)) + value + QStringLiteral("</td>");
}

}  // namespace

QString ResultHtmlPathFor(const EventModel& model) {
  // For HtmlFolder "out" and a base name "race1", this gives "out/race1_result.html".
  return model.HtmlFolder + QLatin1Char('/') + SheetBaseName(model) + QStringLiteral("_result.html");
}

QString ScratchHtmlPathFor(const EventModel& model) {
  return model.HtmlFolder + QLatin1Char('/') + SheetBaseName(model) + QStringLiteral("_scratch.html");
}

QByteArray ResultHtmlText(const EventModel& model, const QLocale& locale) {
  const int r = model.CurrentRace;
  QStringList lines = PageHead(model, Sheet::Result, locale);
  // Rows come in the order ResultSheetEntries gives, and b is the entry number that indexes every
  // per-boat array.
  for (const int b : ResultSheetEntries(model)) {
    const QString& finish = model.BoatFinish[r][b];
    const QString& status = model.BoatStatus[r][b];
    // The finish and its penalty stand where the elapsed time stands.
    const ResultRowTimes times = ResultTimesOf(model, b);
    lines.append(QStringLiteral("<tr style=\"min-height:1.5em;\">"));
    lines.append(Cell("col_YachtName", Escaped(model.EntryName[b])));
    lines.append(Cell("col_SailNo", Escaped(model.EntrySailNo[b])));
    // Without an elapsed time, the finish shows "-" and the elapsed position and penalty cells
    // stay empty.
    lines.append(Cell("col_FinishTime", times.elapsed ? Escaped(finish) : QStringLiteral("-")));
    lines.append(Cell("col_Note", Escaped(status)));
    lines.append(Cell("col_ElapsedSecs",
                      times.elapsed ? RoundedSecondsText(model.BoatElapsed[r][b]) : QStringLiteral("-")));
    lines.append(Cell("col_pos", times.elapsed ? QString::number(model.BoatElapsedPos[r][b]) : QString()));
    lines.append(Cell("col_Penalty", times.elapsed ? Escaped(model.BoatPenalty[r][b]) : QString()));
    // The corrected seconds shown carry the penalty through PenalisedCorrectedSeconds, while the
    // elapsed cell shows the stored elapsed value.
    lines.append(Cell("col_CorrectedSeconds", times.corrected
                                                  ? RoundedSecondsText(PenalisedCorrectedSeconds(
                                                        model.BoatPenalty[r][b], model.BoatCorrected[r][b]))
                                                  : QStringLiteral("-")));
    lines.append(
        Cell("col_pos", times.corrected ? QString::number(model.BoatCorrectedPos[r][b]) : QString()));
    lines.append(QStringLiteral("</tr>"));
  }
  lines << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
  // The joined lines become the page's bytes through AnsiLines.
  return AnsiLines(lines);
}

QByteArray ScratchHtmlText(const EventModel& model, const QLocale& locale) {
  const int r = model.CurrentRace;
  QStringList lines = PageHead(model, Sheet::Scratch, locale);
  const int rows = SheetRowCount(model);
  // Rows run over entries 1 to SheetRowCount, the same count given to lastPos, so the script finds
  // a cell for every id it builds.
  for (int entry = 1; entry <= rows; ++entry) {
    lines.append(QStringLiteral("<tr>"));
    lines.append(Cell("col_YachtName", Escaped(model.EntryName[entry])));
    lines.append(Cell("col_SailNo", Escaped(model.EntrySailNo[entry])));
    lines.append(Cell("col_YClass", Escaped(model.EntryClass[entry])));
    lines.append(Cell("col_GPH", Escaped(model.EntryGph[entry])));
    const std::array<QString, 7> values = AllowanceValues(model.BoatVector[r][entry]);
    for (std::size_t k = 0; k < values.size(); ++k)
      lines.append(QStringLiteral("<td id=\"w%1_%2\" style=\"text-align:right;\" hc=\"%3\">0</td>")
                       .arg(entry)
                       .arg(kAllowanceKnots[k])
                       .arg(Escaped(values[k])));
    lines.append(QStringLiteral("</tr>"));
  }
  // The call comes after the table, so every cell it looks up by id already exists.
  lines << QStringLiteral("</table><script>") << QStringLiteral("makeme(0);")
        << QStringLiteral("</script></body>") << QStringLiteral("</html>");
  return AnsiLines(lines);
}

void WriteResultHtml(EventModel& model, const QLocale& locale) {
  // The path is recorded in the model before the page is built and saved, so it stays set even
  // when SaveFileWhole throws.
  model.ResultHtmlFile = ResultHtmlPathFor(model);
  SaveFileWhole(model.ResultHtmlFile, ResultHtmlText(model, locale), kHtmlWhat);
}

void WriteScratchHtml(EventModel& model, const QLocale& locale) {
  // Works as for the result page, but with the scratch path, which is likewise recorded before
  // saving.
  model.ScratchHtmlFile = ScratchHtmlPathFor(model);
  SaveFileWhole(model.ScratchHtmlFile, ScratchHtmlText(model, locale), kHtmlWhat);
}

}  // namespace kivo
