// The racing and finished lists of the finish page built from the model.
#include <gtest/gtest.h>

#include "core/event_model.h"
#include "core/finish_lists.h"
#include "locale/user_locale.h"
#include "testing/one_race_model.h"

namespace kivo {
namespace {

const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);

// Fixture over fixtures::OneRaceModel; the tests read and write race 1 only, and Add and Finish
// both work on the `model` member.
class FinishListsTest : public ::testing::Test {
 protected:
  // The member initializer has already built `model` when this body runs. Every boat of every race
  // then starts with status "OK" and penalty "0", so a boat that Finish never touches counts as
  // still racing with no penalty.
  FinishListsTest() {
    for (auto& row : model.BoatStatus) std::fill(row.begin(), row.end(), QStringLiteral("OK"));
    for (auto& row : model.BoatPenalty) std::fill(row.begin(), row.end(), QStringLiteral("0"));
  }
  // Enters a boat through the fixture helper and returns its entry number, which the tests compare
  // with FinishListLine::entry.
  int Add(const QString& name, const QString& sail) {
    return fixtures::EnterBoat(model, {.name = name, .sailNo = sail});
  }
  // Marks entry `k` of race 1 as finished. The finish text is stored exactly as given, so a
  // placeholder such as "-" or a time in another locale's form can be put in.
  void Finish(int k, const QString& finish, const QString& status = QStringLiteral("OK"),
              const QString& penalty = QStringLiteral("0")) {
    model.BoatFinished[1][k] = 1;
    model.BoatFinish[1][k] = finish;
    model.BoatStatus[1][k] = status;
    model.BoatPenalty[1][k] = penalty;
  }
  EventModel model = fixtures::OneRaceModel();
};

// STILL never finishes, so it is the only line in the racing list. EARLY (11:58:30, penalty 10)
// comes before LATE (12:05:00), and DAWN, whose finish "-" is no time, comes last. Each finished
// line is the name padded to 20 columns, then the finish, the status padded to 5 columns, and the
// penalty, which is left empty for "0".
TEST_F(FinishListsTest, FinishedBoatsComeInFinishOrderThenThoseWithoutTime) {
  const int dns = Add(QStringLiteral("DAWN"), QStringLiteral("JPN-1"));
  const int late = Add(QStringLiteral("LATE"), QStringLiteral("JPN-2"));
  const int racing = Add(QStringLiteral("STILL"), QStringLiteral("JPN-3"));
  const int early = Add(QStringLiteral("EARLY"), QStringLiteral("JPN-4"));
  Finish(dns, QStringLiteral("-"), QStringLiteral("DNS"));
  Finish(late, QStringLiteral("2017/07/01 12:05:00"));
  Finish(early, QStringLiteral("2017/07/01 11:58:30"), QStringLiteral("OK"), QStringLiteral("10"));

  const FinishLists lists = BuildFinishLists(model, 1, kJapanese);
  ASSERT_EQ(lists.racing.size(), 1u);
  // A racing line is the sail number, two blanks, then the name.
  EXPECT_EQ(lists.racing[0], (FinishListLine{racing, QStringLiteral("JPN-3  STILL")}));
  ASSERT_EQ(lists.finished.size(), 3u);
  EXPECT_EQ(lists.finished[0],
            (FinishListLine{early, QStringLiteral("EARLY               2017/07/01 11:58:30  OK   10")}));
  EXPECT_EQ(lists.finished[1],
            (FinishListLine{late, QStringLiteral("LATE                2017/07/01 12:05:00  OK   ")}));
  EXPECT_EQ(lists.finished[2],
            (FinishListLine{dns, QStringLiteral("DAWN                       -             DNS  ")}));
}

// The finishes are stored in the German form, and the same locale is passed to the build. B (1
// July 23:00) comes first and A (2 July 09:00) second, although A was entered first.
TEST_F(FinishListsTest, FinishesOfAnotherLocaleFormSortByTheirTime) {
  const QLocale german(QStringLiteral("de_DE"));
  const int a = Add(QStringLiteral("A"), QString());
  const int b = Add(QStringLiteral("B"), QString());
  Finish(a, platform::LocalDateTimeText(QDateTime(QDate(2017, 7, 2), QTime(9, 0, 0)), german));
  Finish(b, platform::LocalDateTimeText(QDateTime(QDate(2017, 7, 1), QTime(23, 0, 0)), german));
  const FinishLists lists = BuildFinishLists(model, 1, german);
  ASSERT_EQ(lists.finished.size(), 2u);
  EXPECT_EQ(lists.finished[0].entry, b);
  EXPECT_EQ(lists.finished[1].entry, a);
}

// The width is counted in display columns, not characters. DisplayWidth confirms that every
// result, padded or cut, is exactly 20 columns.
TEST(FinishLineTest, NamesAreCutOrPaddedTo20Columns) {
  struct Case {
    QString name;
    QString shown;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX"), QStringLiteral("ABCDEFGHIJKLMNOPQRST")},
      {QStringLiteral("SUN"), QStringLiteral("SUN                 ")},
      // A double-byte character takes two columns of the fixed-pitch font.
      {QStringLiteral("日本丸一号艇日本丸二号"), QStringLiteral("日本丸一号艇日本丸二")},
      {QStringLiteral("かもめ"), QStringLiteral("かもめ              ")},
      // One that would straddle the last column is left out, a blank in its place.
      {QStringLiteral("Aかもめかもめかもめかもめかもめかもめかもめ"), QStringLiteral("Aかもめかもめかもめ ")},
      {QStringLiteral("ｶﾓﾒ"), QStringLiteral("ｶﾓﾒ                 ")},
      {QString(), QString(20, QLatin1Char(' '))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(FixedWidthText(c.name, 20), c.shown);
    EXPECT_EQ(DisplayWidth(FixedWidthText(c.name, 20)), 20);
  }
}

// The layout is 20 columns of name, 19 of finish, two blanks and 5 of status, with the penalty
// after that. With an empty penalty every line is 20 + 19 + 2 + 5 = 46 columns wide.
TEST(FinishLineTest, TimesAndPlaceholdersLineUpWhateverTheName) {
  // The finish column starts at column 21 and is 19 columns wide, the hour
  // always of two digits as the race XML gives it back.
  const QString japanese = FinishedLine(QStringLiteral("かもめ"), QStringLiteral("2017/07/01 09:05:07"),
                                        QStringLiteral("OK"), QString());
  const QString latin = FinishedLine(QStringLiteral("SEA BIRD"), QStringLiteral("2017/07/01 11:51:55"),
                                     QStringLiteral("OK"), QString());
  const QString dnf =
      FinishedLine(QStringLiteral("海風"), QStringLiteral("-"), QStringLiteral("DNF"), QString());
  EXPECT_EQ(japanese, QStringLiteral("かもめ              2017/07/01 09:05:07  OK   "));
  EXPECT_EQ(dnf, QStringLiteral("海風                       -             DNF  "));
  for (const QString& line : {japanese, latin, dnf}) EXPECT_EQ(DisplayWidth(line), 46) << line.toStdString();
}

// " (sail)" is added only when the third argument is true. "MORNING GLORY" is cut to 9 columns so
// that with " (JPN-4681)" (11 columns) the text is exactly 20. "はやぶさ" is 8 columns, which with 13
// would make 21. Cut to 7 columns, it loses the last kana, because half of one does not fit,
// giving 6 + 13 = 19.
TEST(FinishLineTest, ASharedNameCarriesItsSailNumberWhole) {
  EXPECT_EQ(FinishedNameText(QStringLiteral("FREEDOM"), QStringLiteral("JPN-4681"), false),
            QStringLiteral("FREEDOM"));
  EXPECT_EQ(FinishedNameText(QStringLiteral("FREEDOM"), QStringLiteral("JPN-4681"), true),
            QStringLiteral("FREEDOM (JPN-4681)"));
  // The name gives way, cut by columns, so that the sail number stays whole.
  EXPECT_EQ(FinishedNameText(QStringLiteral("MORNING GLORY"), QStringLiteral("JPN-4681"), true),
            QStringLiteral("MORNING G (JPN-4681)"));
  EXPECT_EQ(FinishedNameText(QStringLiteral("はやぶさ"), QStringLiteral("JPN-123456"), true),
            QStringLiteral("はやぶ (JPN-123456)"));
}

// kNoFinishPlaceholder fills the 19-column finish column, and an empty finish shows it too. A
// status longer than three letters is cut to three, so "RETIRED" becomes "RET". A finish text is
// not padded: the 18-character one with a one-digit hour is followed directly by the two blanks.
TEST(FinishLineTest, PlaceholderStatusAndPenaltyColumns) {
  EXPECT_EQ(kNoFinishPlaceholder.size(), 19);
  EXPECT_EQ(FinishedLine(QStringLiteral("X"), QStringLiteral("-"), QStringLiteral("DNF"), QString()),
            QStringLiteral("X                          -             DNF  "));
  EXPECT_EQ(FinishedLine(QStringLiteral("X"), QString(), QStringLiteral("OK"), QString()),
            QStringLiteral("X                          -             OK   "));
  EXPECT_EQ(FinishedLine(QStringLiteral("X"), QStringLiteral("2017/07/01 9:05:07"), QStringLiteral("RETIRED"),
                         QStringLiteral("20")),
            QStringLiteral("X                   2017/07/01 9:05:07  RET  20"));
}

// The penalty column is empty for a penalty that reads 0 (ReadPenalty), in
// any locale; any other text is shown as stored, so that one that is no
// penalty can be seen.
TEST_F(FinishListsTest, PenaltyColumnIsEmptyOnlyForAPenaltyOfZero) {
  const int k = Add(QStringLiteral("X"), QStringLiteral("JPN-1"));
  const struct {
    const char* penalty;
    const char* column;
  } cases[] = {
      {"0", ""}, {"00", ""},     {" 0", ""},     {"０", ""}, {"10", "10"}, {"２０", "２０"},
      {"", ""},  {"0,0", "0,0"}, {"0.0", "0.0"}, {"x", "x"}, {"21", "21"},
  };
  // Both locales are run, so "0,0" and "0.0" still show as stored. Only texts that ReadPenalty
  // reads as the whole number 0 leave the column empty.
  for (const QLocale& locale : {kJapanese, QLocale(QStringLiteral("de_DE"))}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(locale.name().toStdString() + " \"" + c.penalty + "\"");
      // The same boat is overwritten on each pass, so the finished list always holds exactly that
      // one line.
      Finish(k, QStringLiteral("-"), QStringLiteral("OK"), QString::fromUtf8(c.penalty));
      const FinishLists lists = BuildFinishLists(model, 1, locale);
      ASSERT_EQ(lists.finished.size(), 1u);
      EXPECT_EQ(lists.finished[0].text, FinishedLine(QStringLiteral("X"), QStringLiteral("-"),
                                                     QStringLiteral("OK"), QString::fromUtf8(c.column)));
    }
  }
}

// Equal times do not keep their input order. With times {13, 12, 12, 11}, entries 1 to 4 come out
// as {4, 3, 2, 1}. Missing times go to the end: with {none, 12, none, 11} the result is {4, 2, 3,
// 1}, and the two boats without a time are reversed as well.
TEST(FinishSortTest, ExchangeSortKeepsItsOwnOrderOfEqualTimes) {
  // The literal exchange sort is not stable; its order is the one shown.
  const auto at = [](int hour) {
    return std::optional<QDateTime>(QDateTime(QDate(2017, 7, 1), QTime(hour, 0)));
  };
  std::vector<int> entries = {1, 2, 3, 4};
  std::vector<std::optional<QDateTime>> times = {at(13), at(12), at(12), at(11)};
  SortByFinishTime(entries, times);
  EXPECT_EQ(entries, (std::vector<int>{4, 3, 2, 1}));

  entries = {1, 2, 3, 4};
  times = {std::nullopt, at(12), std::nullopt, at(11)};
  SortByFinishTime(entries, times);
  EXPECT_EQ(entries, (std::vector<int>{4, 2, 3, 1}));
}

// Text of five characters or fewer, such as "-" or "12:05", gives no time. Longer text gives a
// time only if it reads as a date and time in the locale.
TEST(FinishSortTest, OnlyTextsLongerThanFiveCharactersAreTimes) {
  EXPECT_FALSE(FinishSortTime(QStringLiteral("-"), kJapanese));
  EXPECT_FALSE(FinishSortTime(QStringLiteral("12:05"), kJapanese));
  EXPECT_FALSE(FinishSortTime(QStringLiteral("garbage text"), kJapanese));
  EXPECT_EQ(FinishSortTime(QStringLiteral("2017/07/01 12:05:00"), kJapanese),
            QDateTime(QDate(2017, 7, 1), QTime(12, 5)));
}

}  // namespace
}  // namespace kivo
