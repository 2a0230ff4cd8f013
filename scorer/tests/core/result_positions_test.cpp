// The three result sheets (image rows, web page, CSV) over one race: each
// prints a position exactly where it prints the time the position ranks,
// and a penalty only beside a finish.
#include <gtest/gtest.h>
#include <QLocale>
#include <QStringList>

#include "core/rms_text.h"
#include "core/sheet_image_text.h"
#include "testing/sheet_model.h"
#include "testing/sheet_rows.h"

namespace kivo {
namespace {

const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);

// The four cells that matter here, as one sheet prints them for one boat.
struct TimeCells {
  QString elapsed, elapsedPos, corrected, correctedPos;
  bool operator==(const TimeCells&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TimeCells& c) {
  return out << '[' << c.elapsed.toStdString() << '|' << c.elapsedPos.toStdString() << '|'
             << c.corrected.toStdString() << '|' << c.correctedPos.toStdString() << ']';
}

// The sheet model's three boats, boat 02 with this finish, status and
// corrected time.
EventModel WithBoat2(const QString& finish, const QString& status, float corrected) {
  EventModel model = fixtures::SheetModel(3);
  model.BoatFinish[1][2] = finish;
  model.BoatStatus[1][2] = status;
  model.BoatCorrected[1][2] = corrected;
  return model;
}

TimeCells ImageCells(const EventModel& model, int entry) {
  const QStringList cells = ResultRowTexts(model, entry);
  return {cells[4], cells[5], cells[7], cells[8]};
}

TimeCells HtmlCells(const EventModel& model, const QString& name) {
  const QStringList texts = fixtures::ResultHtmlRow(model, name, kJapanese);
  if (texts.size() != 9) return {};
  return {texts[4], texts[5], texts[7], texts[8]};
}

TimeCells CsvCells(const EventModel& model, const QString& name) {
  const QStringList fields = fixtures::ResultCsvRow(model, name, kJapanese);
  if (fields.isEmpty()) return {};
  return {fields[5], fields[6], fields[8], fields[9]};
}

TEST(ResultPositions, StandWhereTheirTimesStandOnEverySheet) {
  // Boat 02 of three, with stored positions 3 and 1, as the ranking may
  // leave them; the image and the web page print "-" for a time they lack,
  // the CSV an empty field.
  struct Case {
    const char* name;
    QString finish, status;
    float elapsed, corrected;
    bool hasElapsed, hasCorrected;
  };
  const Case cases[] = {
      {"finished with a corrected time", "2017/07/01 12:04:20", "OK", 7460.0f, 6000.0f, true, true},
      {"DNF read back with finish 0 and a negative corrected time", "0", "DNF", 0.0f, -9.4e9f, false, false},
      {"RET read back with finish -", "-", "RET", 0.0f, -9.4e9f, false, false},
      {"OK without a finish", "", "OK", 0.0f, -9.4e9f, false, false},
      {"a finish time but no corrected time above 0", "2017/07/01 12:04:20", "OK", 7460.0f, 0.0f, true,
       false},
      {"a short elapsed time is still a time", "2017/07/01 10:01:30", "OK", 90.0f, 80.0f, true, true},
      {"a finish time under another status has no elapsed time", "2017/07/01 12:04:20", "ZFP", 7460.0f,
       6000.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventModel model = WithBoat2(c.finish, c.status, c.corrected);
    model.BoatElapsed[1][2] = c.elapsed;
    model.BoatElapsedPos[1][2] = 3;
    model.BoatCorrectedPos[1][2] = 1;
    const QString name = model.EntryName[2];

    const TimeCells image = ImageCells(model, 2);
    const TimeCells html = HtmlCells(model, name);
    const TimeCells csv = CsvCells(model, name);
    const QString elapsed = QString::number(qRound(c.elapsed));
    const QString corrected = QString::number(qRound(c.corrected));
    const auto dashOr = [](bool has, const QString& text) { return has ? text : QStringLiteral("-"); };
    const auto emptyOr = [](bool has, const QString& text) { return has ? text : QString(); };
    const QString elapsedPos = emptyOr(c.hasElapsed, QStringLiteral("3"));
    const QString correctedPos = emptyOr(c.hasCorrected, QStringLiteral("1"));
    EXPECT_EQ(image, (TimeCells{dashOr(c.hasElapsed, elapsed), elapsedPos, dashOr(c.hasCorrected, corrected),
                                correctedPos}));
    EXPECT_EQ(html, image);
    EXPECT_EQ(csv, (TimeCells{emptyOr(c.hasElapsed, elapsed), elapsedPos, emptyOr(c.hasCorrected, corrected),
                              correctedPos}));
  }
}

// Pen % on the image, the web page and the CSV, for the finishes the
// program stores: a boat without a finish shows no penalty, whatever its
// stored text ("0" after a status other than OK, the penalty an undone
// finish kept).
TEST(ResultPositions, PenaltyAgreesOnEverySheet) {
  struct Case {
    const char* name;
    QString finish, status, penalty;
    float corrected;
    QString shown;
  };
  const Case cases[] = {
      {"finished with a penalty", "2017/07/01 12:04:20", "OK", "10", 6000.0f, "10"},
      {"finished without one", "2017/07/01 12:04:20", "OK", "0", 6000.0f, "0"},
      {"DNF read back with finish 0", "0", "DNF", "0", -9.4e9f, ""},
      {"RET decided with finish -", "-", "RET", "0", -9.4e9f, ""},
      {"a finish undone, its penalty kept", "", "OK", "10", -9.4e9f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventModel model = WithBoat2(c.finish, c.status, c.corrected);
    model.BoatPenalty[1][2] = c.penalty;
    const QString name = model.EntryName[2];
    const QStringList html = fixtures::ResultHtmlRow(model, name, kJapanese);
    const QStringList csv = fixtures::ResultCsvRow(model, name, kJapanese);
    ASSERT_EQ(html.size(), 9);
    ASSERT_EQ(csv.size(), 10);
    EXPECT_EQ(ResultRowTexts(model, 2)[6].toStdString(), c.shown.toStdString()) << "image";
    EXPECT_EQ(html[6].toStdString(), c.shown.toStdString()) << "web page";
    EXPECT_EQ(csv[7].toStdString(), c.shown.toStdString()) << "CSV";
  }
}

}  // namespace
}  // namespace kivo
