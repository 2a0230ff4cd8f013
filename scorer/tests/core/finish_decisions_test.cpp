// Every place that asks whether a boat has a finish time or a corrected
// time, over the texts and values the program itself stores there: the
// sheets, the ranking, the race XML written and read back and the finish
// lists must agree with HasFinishTime and HasCorrectedTime, each adding
// only its own status check.
#include <gtest/gtest.h>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "core/csv_sheet.h"
#include "core/event_model.h"
#include "core/finish_lists.h"
#include "core/html_sheet.h"
#include "core/race_xml.h"
#include "core/ranking.h"
#include "core/rms_text.h"
#include "core/sheet_image_text.h"
#include "core/sheet_values.h"
#include "files/whole_file.h"
#include "testing/one_race_model.h"
#include "testing/sheet_model.h"
#include "testing/sheet_rows.h"

namespace kivo {
namespace {

const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);
constexpr int kBoat = 2;  // of the three in the sheet model

QString RaceXmlFinish(const EventModel& model) {
  static const QRegularExpression finish(QStringLiteral("<boat finish=\"([^\"]*)\""));
  auto boats = finish.globalMatch(QString::fromUtf8(RaceXmlText(model, kJapanese)));
  QString value;
  for (int b = 1; b <= kBoat && boats.hasNext(); ++b) value = boats.next().captured(1);
  return value;
}

// What each place decides for one boat.
struct Decisions {
  bool predicate;        // HasFinishTime
  bool resultTimes;      // ResultTimesOf: the elapsed time and its position on every sheet
  bool htmlFinish;       // the web page shows the finish and the penalty
  bool csvFinish;        // the CSV splits the finish into date and time
  bool imageFinish;      // the image shows the finish
  bool ranked;           // the ranking computes an elapsed time
  bool xmlFinish;        // the race XML carries the finish, not "0"
  bool listFinish;       // the finished list shows the finish, not the placeholder
  bool sortTime;         // the finished list sorts by it
  bool finishedOnRead;   // read back from the race XML the boat counts as finished
  QString finishOnRead;  // and holds this finish text
  bool operator==(const Decisions&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Decisions& d) {
  return out << d.predicate << d.resultTimes << d.htmlFinish << d.csvFinish << d.imageFinish << d.ranked
             << d.xmlFinish << d.listFinish << d.sortTime << d.finishedOnRead << " \""
             << d.finishOnRead.toStdString() << '"';
}

TEST(FinishDecisions, EveryPlaceDecidesAFinishTimeAlike) {
  // The finish texts the program stores: none ("", new or undone), "-" (the
  // finish page for a status other than OK), "0" (the race XML's
  // placeholder read back under such a status) and a date-time (the finish
  // page, or read back from the race XML); each under "OK" and "DNF", as
  // the status picker of the finish page can change it alone. A finish time
  // under another status is shown on the CSV and the image, ranked and kept
  // in the race XML, but the web page and the elapsed cells need "OK".
  const QString time = QStringLiteral("2017/07/01 12:04:20");
  struct Case {
    QString finish, status;
    Decisions expected;
  };
  const Case cases[] = {
      {"", "OK", {false, false, false, false, false, false, false, false, false, false, ""}},
      {"", "DNF", {false, false, false, false, false, false, false, false, false, true, "0"}},
      {"-", "OK", {false, false, false, false, false, false, false, false, false, false, ""}},
      {"-", "DNF", {false, false, false, false, false, false, false, false, false, true, "0"}},
      {"0", "OK", {false, false, false, false, false, false, false, false, false, false, ""}},
      {"0", "DNF", {false, false, false, false, false, false, false, false, false, true, "0"}},
      {time, "OK", {true, true, true, true, true, true, true, true, true, true, time}},
      {time, "DNF", {true, false, false, true, true, true, true, true, true, true, time}},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const Case& c : cases) {
    SCOPED_TRACE(("\"" + c.finish + "\" " + c.status).toStdString());
    EventModel model = fixtures::SheetModel(3);
    model.RaceXmlFile = folder.filePath(QStringLiteral("decisions_R1.xml"));
    model.BoatFinish[1][kBoat] = c.finish;
    model.BoatStatus[1][kBoat] = c.status;
    model.BoatPenalty[1][kBoat] = QStringLiteral("10");

    Decisions seen{};
    seen.predicate = HasFinishTime(c.finish);
    seen.resultTimes = ResultTimesOf(model, kBoat).elapsed;
    const QStringList html = fixtures::ResultHtmlRow(model, model.EntryName[kBoat], kJapanese);
    ASSERT_EQ(html.size(), 9);
    seen.htmlFinish = html[2] == c.finish && html[6] == QLatin1String("10");
    EXPECT_EQ(html[2] == QLatin1String("-"), !seen.htmlFinish);
    const QStringList csv = fixtures::ResultCsvRow(model, model.EntryName[kBoat], kJapanese);
    ASSERT_EQ(csv.size(), 10);
    seen.csvFinish = csv[2] == QLatin1String("17/07/01") && csv[3] == QLatin1String("12:04:20");
    EXPECT_EQ(csv[2] == QLatin1String("-") && csv[3] == QLatin1String("-"), !seen.csvFinish);
    seen.imageFinish = ResultRowTexts(model, kBoat)[2] == QLatin1String("07/01 12:04:20");
    EventModel ranked = model;
    ranked.BoatElapsed[1][kBoat] = 0;
    RankRaceBoats(ranked, kJapanese);
    seen.ranked = ranked.BoatElapsed[1][kBoat] == 7460.0f;
    const QString xmlFinish = RaceXmlFinish(model);
    seen.xmlFinish = xmlFinish == QLatin1String("2017-07-01T12:04:20");
    EXPECT_EQ(xmlFinish == QLatin1String("0"), !seen.xmlFinish);
    const QString line = FinishedLine(model.EntryName[kBoat], c.finish, c.status, QString());
    seen.listFinish = line.contains(time);
    EXPECT_EQ(line.contains(kNoFinishPlaceholder), !seen.listFinish);
    seen.sortTime = FinishSortTime(c.finish, kJapanese).has_value();

    WriteRaceXml(model, kJapanese);
    EventModel back = fixtures::OneRaceModel(3);
    back.RaceXmlFile = model.RaceXmlFile;
    ReadRaceResults(back);
    seen.finishedOnRead = back.BoatFinished[1][kBoat] == 1;
    seen.finishOnRead = back.BoatFinish[1][kBoat];
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(FinishDecisions, EveryPlaceDecidesACorrectedTimeAlike) {
  // The scorer writes "0" for every corrected time; the module writes a
  // time, or far below 0 for a boat it could not time.
  struct Case {
    const char* written;
    float corrected;
    bool expected;
  };
  const Case cases[] = {
      {"6000", 6000.0f, true},
      {"0.5", 0.5f, true},
      {"0", 0.0f, false},
      {"-9400000000", -9.4e9f, false},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EventModel model = fixtures::SheetModel(3);
    model.RaceXmlFile = folder.filePath(QStringLiteral("corrected_R1.xml"));
    model.BoatCorrected[1][kBoat] = c.corrected;

    EXPECT_EQ(HasCorrectedTime(c.corrected), c.expected);
    EXPECT_EQ(ResultTimesOf(model, kBoat).corrected, c.expected);
    // The other two boats have 6030 and 6090: a time puts the boat first,
    // none last.
    EventModel ranked = model;
    RankRaceBoats(ranked, kJapanese);
    EXPECT_EQ(ranked.BoatCorrectedPos[1][kBoat], c.expected ? 1 : 3);

    EventModel alone = fixtures::SheetModel(1);
    alone.RaceXmlFile = model.RaceXmlFile;
    QString text = QString::fromUtf8(RaceXmlText(alone, kJapanese));
    text.replace(QStringLiteral("correctedSeconds=\"0\""),
                 QStringLiteral("correctedSeconds=\"%1\"").arg(QLatin1String(c.written)));
    ASSERT_TRUE(platform::WriteFileWhole(alone.RaceXmlFile, text.toUtf8()));
    EventModel back = fixtures::OneRaceModel(1);
    back.RaceXmlFile = alone.RaceXmlFile;
    ReadRaceResults(back);
    EXPECT_EQ((back.ResultsFlags & kResultsHaveCorrected) != 0, c.expected);
  }
}

}  // namespace
}  // namespace kivo
