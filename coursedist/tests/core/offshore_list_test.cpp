// The offshore point list: rows, totals and the refusals, from the texts
// that the page and the fields hold. Legs use the geodesy's worked examples:
// (35, 139) to (35, 140) is 89.7132°, 49.1489' on the sphere and 91277.27 m
// (49.2858 NM) on the ellipsoid; the variation at (35, 139) is 7.20255.
#include <gtest/gtest.h>
#include <QRegularExpression>

#include "core/geodesy.h"
#include "core/offshore_list.h"

namespace drevlin {
namespace {

// The two formatting locales: Japanese writes a point as the decimal separator and German a comma,
// as the German rows further down show.
const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);
const QLocale kGerman(QLocale::German, QLocale::Germany);

using Kind = CaptureResult::Kind;

// Builds a click as the page and the form hand it over: the position texts from the page and the
// variation and wind texts from the fields. mileUnit 1 gives the 1852 m mile with a km column; 0
// gives one minute of arc and no km column. The defaults 7.2 and 180 are valid field values, so
// most tests never meet a refusal.
CaptureInput Click(const char* lat, const char* lng, const char* magVar = "7.2", const char* avgTwd = "180",
                   int mileUnit = 1) {
  // fromLatin1 only suits ASCII texts. The full-width cases build their CaptureInput themselves
  // with fromUtf8.
  return CaptureInput{QString::fromLatin1(lat), QString::fromLatin1(lng), QString::fromLatin1(magVar),
                      QString::fromLatin1(avgTwd), mileUnit};
}

// Every test gets a fresh course_ and adds points to it through Take. Points are indexed from 1
// (PointLat[1] is the first point), so arrays are allocated before the first TakePoint.
class OffshoreListTest : public ::testing::Test {
 protected:
  void SetUp() override { AllocatePointArrays(course_); }
  // Formats in the Japanese locale unless a test passes another one.
  CaptureResult Take(const CaptureInput& input, const QLocale& locale = kJapanese) {
    return TakePoint(course_, input, locale);
  }
  OffshoreCourse course_;
};

// A single point has no leg: its row holds only PT, LAT and LON. The variation is computed there
// and its text is cut to one decimal.
TEST_F(OffshoreListTest, TheFirstPointGivesItsRowAndTheVariationButNoTotals) {
  const CaptureResult first = Take(Click("35", "139"));
  ASSERT_EQ(first.kind, Kind::Taken);
  // A whole degree is padded after a decimal point, not "350000000".
  EXPECT_EQ(first.row, QStringLiteral("  1  35.000000  139.000000"));
  EXPECT_EQ(first.latText, QStringLiteral("35"));
  EXPECT_EQ(first.lngText, QStringLiteral("139"));
  EXPECT_EQ(first.countText, QStringLiteral("1"));
  EXPECT_EQ(first.magVarText, QStringLiteral("7.2"));
  EXPECT_NEAR(first.magVar, 7.20255, 1e-5);
  EXPECT_TRUE(first.totalMilesText.isEmpty());
  EXPECT_TRUE(first.totalKmText.isEmpty());
  EXPECT_TRUE(first.message.isEmpty());
}

// (35,139) to (35,140): COt 89.7132 rounds to 90; COm 89.7132 + 7.2 = 96.91 rounds to 97; TWA 180
// − 96.91 = 83.09 rounds to 83. With mileUnit 1 the leg is 49.2858 NM and 91.28 km. With mileUnit
// 0 it is the 49.1489' of arc and has no km field.
TEST_F(OffshoreListTest, LegRowsInBothUnitsAndTheirTotals) {
  struct Case {
    const char* name;
    int mileUnit;
    const char* row;
    const char* totalMiles;
  };
  const Case cases[] = {
      {"1852 m, with km", 1, "  2  35.000000  140.000000  90  97   83   49.29   91.28", "49.29 Mi"},
      {"one minute of arc", 0, "  2  35.000000  140.000000  90  97   83   49.15", "49.15 Mi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OffshoreCourse course;
    TakePoint(course, Click("35", "139", "7.2", "180", c.mileUnit), kJapanese);
    const CaptureResult second = TakePoint(course, Click("35", "140", "7.2", "180", c.mileUnit), kJapanese);
    ASSERT_EQ(second.kind, Kind::Taken);
    EXPECT_EQ(second.row, QString::fromLatin1(c.row));
    EXPECT_EQ(second.totalMilesText, QString::fromLatin1(c.totalMiles));
    EXPECT_EQ(second.countText, QStringLiteral("2"));
    EXPECT_TRUE(second.magVarText.isEmpty()) << "the variation is computed at the first point only";
  }
}

// Totals are running sums over the legs. Out and back is 2 × 49.2858 = 98.5716, shown as 98.57 Mi,
// and 2 × 91277.27 m = 182.55 Km.
TEST_F(OffshoreListTest, TotalsAddUpTheLegs) {
  Take(Click("35", "139"));
  Take(Click("35", "140"));
  const CaptureResult third = Take(Click("35", "139"));
  EXPECT_EQ(third.totalMilesText, QStringLiteral("98.57 Mi"));
  EXPECT_EQ(third.totalKmText, QStringLiteral("182.55 Km"));
  EXPECT_EQ(course_.PointCount, 3);
}

// Position texts are cut, not rounded, to seven decimals: 35.12345678 is stored as 35.1234567. A
// later click counts as new only if its trimmed, cut texts differ from the last taken position and
// neither text is empty.
TEST_F(OffshoreListTest, OnlyANewPositionOfTheCutTextsIsTaken) {
  ASSERT_EQ(Take(Click("35.12345678", "139.12345678")).kind, Kind::Taken);
  EXPECT_DOUBLE_EQ(course_.PointLat[1], 35.1234567);
  EXPECT_DOUBLE_EQ(course_.PointLon[1], 139.1234567);
  // The same texts again, texts that differ only after the cut, or no texts.
  for (const CaptureInput& input :
       {Click("35.12345678", "139.12345678"), Click("35.12345679", "139.12345679"),
        Click(" 35.1234567 ", "139.1234567"), Click("", ""), Click("36", "")}) {
    const CaptureResult again = Take(input);
    EXPECT_EQ(again.kind, Kind::Ignored) << input.lat.toStdString();
    EXPECT_TRUE(again.message.isEmpty());
  }
  EXPECT_EQ(course_.PointCount, 1);
}

// In both layouts a one-digit latitude is filled out with zeros, not spaces. "5.5000000" takes as
// many characters as "35.000000", so the columns stay aligned.
TEST_F(OffshoreListTest, AShortLatitudeIsPaddedWithZerosInBothLayouts) {
  Take(Click("5.5", "139"));
  const CaptureResult second = Take(Click("5.5", "140.25"));
  EXPECT_TRUE(second.row.startsWith(QStringLiteral("  2  5.5000000  140.250000 ")))
      << second.row.toStdString();
  const QStringList rebuilt =
      RebuildPointList(course_, QStringLiteral("7.2"), QStringLiteral("180"), kJapanese);
  EXPECT_EQ(rebuilt.value(0), QStringLiteral("  1   5.500000   139.00000"));
}

// RebuildPointList lays rows out wider and drops the km field. It recomputes the wind angle from
// the new TWD: 10 − 96.91 = −86.91, shown as −87. It leaves the stored totals alone.
TEST_F(OffshoreListTest, RebuiltRowsAreWiderWithNewWindAnglesAndNoKm) {
  Take(Click("35", "139"));
  Take(Click("35", "140"));
  const double totalBefore = course_.TotalMiles;
  const QStringList rebuilt =
      RebuildPointList(course_, QStringLiteral("7.2"), QStringLiteral("10"), kJapanese);
  EXPECT_EQ(rebuilt, (QStringList{QStringLiteral("  1   35.00000   139.00000"),
                                  QStringLiteral("  2   35.00000   140.00000    90    97    -87    49.29")}));
  EXPECT_EQ(course_.TotalMiles, totalBefore);
}

// The course is set by hand to put exact halves into the rebuild. COt 192.5 shows as 192, magnetic
// 192.5 + 1 = 193.5 as 194, and the wind angle 180 − 193.5 = −13.5 as −14, each going to the even
// neighbour.
TEST_F(OffshoreListTest, RebuiltRowsRoundHalvesToEven) {
  course_.PointCount = 2;
  course_.PointLat[1] = 35;
  course_.PointLon[1] = 139;
  course_.PointLat[2] = 34.7899112;
  course_.PointLon[2] = 139.352903;
  course_.PointCOt[2] = 192.5;
  course_.PointMiles[2] = 31.23;
  // Magnetic 193.5, wind angle -13.5.
  const QStringList rebuilt =
      RebuildPointList(course_, QStringLiteral("1"), QStringLiteral("180"), kJapanese);
  EXPECT_EQ(rebuilt.value(1), QStringLiteral("  2   34.789911   139.352903   192   194    -14    31.23"));
}

// OffshoreMagneticCourse adds the variation and wraps the sum into [0, 360): 355 + 7.2 = 2.2 and 3
// − 7 = 356. WindAngle takes TWD minus the magnetic course into (−180, 180]: 10 − 200 = −190
// becomes 170, and 0 − 180 = −180 becomes 180.
TEST(OffshoreCourses, MagneticCourseAndWindAngleStayInRange) {
  struct Case {
    double trueCourse;
    float magVar;
    float avgTwd;
    float magnetic;
    float windAngle;
  };
  const Case cases[] = {
      {355, 7.2f, 180, 2.2f, 177.8f},  // past north
      {3, -7.0f, 180, 356, -176},      // an east variation below north: not -4
      {192, 8, 180, 200, -20},
      {343, 7, 180, 350, -170},
      {193, 7, 10, 200, 170},  // not -190
      {0, 0, 0, 0, 0},
      {180, 0, 0, 180, 180},  // the wind from straight ahead: 180, not -180
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.trueCourse << " + " << c.magVar << ", wind " << c.avgTwd);
    const float magnetic = OffshoreMagneticCourse(c.trueCourse, c.magVar);
    EXPECT_NEAR(magnetic, c.magnetic, 1e-4);
    EXPECT_NEAR(WindAngle(c.avgTwd, magnetic), c.windAngle, 1e-4);
    // The float and double overloads of WindAngle must agree on every case.
    EXPECT_NEAR(WindAngle(static_cast<double>(c.avgTwd), static_cast<double>(magnetic)), c.windAngle, 1e-4);
  }
}

// VariationText cuts toward zero after the first decimal, so −12.99 gives −12.9 and 10.93 gives
// 10.9. A whole value shows no decimals ("8"). A tiny one still shows "0.0", and the separator
// follows the locale.
TEST(OffshoreTexts, TheVariationIsCutAfterItsFirstDecimal) {
  struct Case {
    double variation;
    const QLocale& locale;
    const char* text;
  };
  const Case cases[] = {
      {7.20255, kJapanese, "7.2"},  {10.93, kJapanese, "10.9"}, {-0.7, kJapanese, "-0.7"},
      {-12.99, kJapanese, "-12.9"}, {8, kJapanese, "8"},        {0.00001, kJapanese, "0.0"},
      {7.20255, kGerman, "7,2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VariationText(c.variation, c.locale), QString::fromUtf8(c.text)) << c.variation;
  }
}

TEST_F(OffshoreListTest, TheHeaderTitlesStandOverTheirFields) {
  // A leg with coordinates as wide as they get; numbers end at their
  // field's right end.
  Take(Click("35", "139"));
  const CaptureResult leg = Take(Click("-35.123456", "-170.12345", "7.2", "10"));
  ASSERT_EQ(leg.kind, Kind::Taken);
  // Gives the first and last column of each whitespace-separated word, so titles can be compared
  // with the fields under them.
  const auto spans = [](const QString& text) {
    std::vector<std::pair<qsizetype, qsizetype>> found;  // first and last column
    QRegularExpressionMatchIterator words = QRegularExpression(QStringLiteral("\\S+")).globalMatch(text);
    while (words.hasNext()) {
      const QRegularExpressionMatch word = words.next();
      found.emplace_back(word.capturedStart(), word.capturedEnd() - 1);
    }
    return found;
  };
  const auto fields = spans(leg.row);
  const auto titles = spans(QString::fromLatin1(kPointListHeader));
  // A taken leg has eight fields, the km among them. The header has seven titles because "( Km )"
  // stands at kKmHeaderColumn, apart from the others.
  ASSERT_EQ(fields.size(), 8u) << leg.row.toStdString();
  ASSERT_EQ(titles.size(), 7u);
  const char* names[] = {"PT", "LAT", "LON", "COt", "COm", "TWA", "Mi"};
  // Number titles must end in the same column as their field. LAT and LON only have to lie within
  // their field's width.
  const bool rightAligned[] = {true, false, false, true, true, true, true};
  for (size_t i = 0; i < titles.size(); ++i) {
    SCOPED_TRACE(names[i]);
    if (rightAligned[i]) {
      EXPECT_EQ(titles[i].second, fields[i].second);
    } else {
      EXPECT_GE(titles[i].first, fields[i].first);
      EXPECT_LE(titles[i].second, fields[i].second);
    }
  }
  // "( Km )" ends where the kilometres end.
  EXPECT_EQ(kKmHeaderColumn + qsizetype(sizeof kKmColumnHeader - 1) - 1, fields[7].second);
  // The km title begins at least two columns past the end of the miles field, so the two never
  // touch.
  EXPECT_GE(kKmHeaderColumn, fields[6].second + 2);
}

// Under German, field texts parse with either a comma or a point ("7,2", "7.2", "180,0"). Output
// uses the comma.
TEST_F(OffshoreListTest, ACommaLocaleReadsBothSeparatorsAndWritesItsOwn) {
  Take(Click("35", "139", "7,2"), kGerman);
  const CaptureResult second = Take(Click("35", "140", "7.2", "180,0"), kGerman);
  ASSERT_EQ(second.kind, Kind::Taken) << second.message.toStdString();
  EXPECT_EQ(second.row, QStringLiteral("  2  35,000000  140,000000  90  97   83   49,29   91,28"));
  EXPECT_EQ(second.totalKmText, QStringLiteral("91,28 Km"));
}

// A refused click leaves the list as it was, LastLng included. That is why the same click at
// (35,140) is taken once the fields hold valid values.
TEST_F(OffshoreListTest, ABadFieldRefusesThePointWithOneMessageAndTheClickCountsLater) {
  Take(Click("35", "139"));
  struct Case {
    const char* magVar;
    const char* avgTwd;
    const char* message;
  };
  // Texts that are not plain decimal numbers (inf, nan, hex, empty) fail when read. MagVar must
  // lie within [−180, 180] and Avg TWD within [0, 360]; the ends are accepted, as the final click
  // shows.
  const Case cases[] = {
      {"abc", "180", "'abc' is not a valid floating point value"},
      {"7.2", "", "'' is not a valid floating point value"},
      {"inf", "180", "'inf' is not a valid floating point value"},
      {"nan", "180", "'nan' is not a valid floating point value"},
      {"0x10", "180", "'0x10' is not a valid floating point value"},
      {"1e300", "180", "Invalid value in MagVar."},
      {"-180.5", "180", "Invalid value in MagVar."},
      {"7.2", "360.5", "Invalid value in Avg TWD"},
      {"7.2", "-1", "Invalid value in Avg TWD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.magVar + std::string(" / ") + c.avgTwd);
    const CaptureResult refused = Take(Click("35", "140", c.magVar, c.avgTwd));
    EXPECT_EQ(refused.kind, Kind::Refused);
    EXPECT_EQ(refused.message, QString::fromLatin1(c.message));
    EXPECT_TRUE(refused.row.isEmpty());
    EXPECT_EQ(course_.PointCount, 1);
    EXPECT_EQ(course_.LastLng, QStringLiteral("139"));
  }
  EXPECT_EQ(Take(Click("35", "140", "-180", "360")).kind, Kind::Taken);
  // RebuildPointList reports a bad field by throwing, not with a message. An out-of-range
  // variation raises runtime_error.
  EXPECT_THROW(RebuildPointList(course_, QStringLiteral("7.2"), QStringLiteral("x"), kJapanese),
               std::exception);
  EXPECT_THROW(RebuildPointList(course_, QStringLiteral("200"), QStringLiteral("180"), kJapanese),
               std::runtime_error);
}

TEST_F(OffshoreListTest, TheHundredthPointIsRefusedAndTheListStays) {
  // Each loop longitude text is distinct (130.1, 130.2, …), so no click is ignored as a repeat of
  // the last one.
  for (int i = 1; i <= kMaxPoints; ++i) {
    const QString lng = QString::number(130 + i * 0.1, 'f', 1);
    ASSERT_EQ(
        TakePoint(course_,
                  CaptureInput{QStringLiteral("35"), lng, QStringLiteral("7"), QStringLiteral("180"), 1},
                  kJapanese)
            .kind,
        Kind::Taken);
  }
  const double total = course_.TotalMiles;
  // Once kMaxPoints points are taken, any further point is refused. PointCount and TotalMiles stay
  // put.
  const CaptureResult hundredth = Take(Click("36", "140"));
  EXPECT_EQ(hundredth.kind, Kind::Refused);
  EXPECT_EQ(hundredth.message, QStringLiteral("The list is full (99 points). Clear All starts a new one."));
  EXPECT_EQ(course_.PointCount, kMaxPoints);
  EXPECT_EQ(course_.TotalMiles, total);
}

// ClearPoints zeroes the count and the total and forgets the last position. A click at the very
// spot last taken then becomes point 1 again, with no leg fields.
TEST_F(OffshoreListTest, ClearingForgetsTheLastPositionSoTheSameClickIsTaken) {
  Take(Click("35", "139"));
  Take(Click("35", "140"));
  ClearPoints(course_);
  EXPECT_EQ(course_.PointCount, 0);
  EXPECT_EQ(course_.TotalMiles, 0);
  const CaptureResult again = Take(Click("35", "140"));
  ASSERT_EQ(again.kind, Kind::Taken);
  EXPECT_EQ(again.row, QStringLiteral("  1  35.000000  140.000000"));
}

// Longitudes are stored within (−180, 180]: 499 − 360 = 139 and −220 + 360 = 140, while −180 is
// kept as 180. LastLng holds the raw text ("499"), but lngText returns the normalized value.
TEST_F(OffshoreListTest, AClickOnARepeatedWorldIsStoredWithinHalfACircle) {
  ASSERT_EQ(Take(Click("35", "499")).kind, Kind::Taken);  // 139 one world east
  EXPECT_EQ(course_.PointLon[1], 139);
  EXPECT_EQ(course_.LastLng, QStringLiteral("499"));
  const CaptureResult second = Take(Click("35", "-220"));  // 140 one world west
  EXPECT_EQ(course_.PointLon[2], 140);
  EXPECT_EQ(second.lngText, QStringLiteral("140"));
  EXPECT_EQ(second.row, QStringLiteral("  2  35.000000  140.000000  90  97   83   49.29   91.28"));
  Take(Click("35", "-180"));
  EXPECT_EQ(course_.PointLon[3], 180);
}

// An exponent text is parsed whole, so 1.5e-7 is stored exactly. It is not cut at the 'e', which
// would leave 1.5. The rebuild shows it as "0.0000001".
TEST_F(OffshoreListTest, AnExponentFromThePageIsReadWhole) {
  // Number.toString() gives "1.5e-7" this close to the equator.
  ASSERT_EQ(Take(Click("1.5e-7", "139")).kind, Kind::Taken);
  EXPECT_EQ(course_.PointLat[1], 1.5e-7);
  EXPECT_TRUE(Take(Click("35", "140")).row.startsWith(QStringLiteral("  2  35.000000")));
  const QStringList rebuilt =
      RebuildPointList(course_, QStringLiteral("7.2"), QStringLiteral("180"), kJapanese);
  EXPECT_EQ(rebuilt.value(0), QStringLiteral("  1   0.0000001   139.00000"));
}

TEST_F(OffshoreListTest, ALongLegShowsItsFieldsWhole) {
  // (0, 0) to (0, 100) is 6000' of arc; 6377397 m × 100° in radians on the
  // ellipsoid: 11130657.5 m, 6010.07 NM, 11130.66 km.
  const CaptureResult first = Take(Click("0.001", "0.001"));
  EXPECT_FALSE(first.message.isEmpty()) << "no variation is known there";
  EXPECT_TRUE(first.magVarText.isEmpty());
  // Resets to a default course before the long leg, so it starts as the first point.
  course_ = OffshoreCourse{};
  Take(Click("0", "0"));
  const CaptureResult leg = Take(Click("0", "100"));
  // A 6010.07 NM, 11130.66 km leg pushes its fields past their usual width rather than losing
  // digits.
  EXPECT_TRUE(leg.row.endsWith(QStringLiteral(" 6010.07 11130.66"))) << leg.row.toStdString();
}

// At (14.94, −168.93) no variation is computed, and magVarTyped tells a typed value from the start
// value. Only a typed, non-blank field is kept. Otherwise the form is asked to empty the field and
// the message is shown.
TEST_F(OffshoreListTest, OutsideTheVariationsAreaOnlyATypedVariationGivesMagneticCourses) {
  const QString message = QString::fromLatin1(kNoMagneticVariationMessage);
  struct Case {
    const char* name;
    const char* field;  // the variation field at the first click
    bool typed;
    bool wanted;  // the field is to be emptied and the message shown
  } const cases[] = {
      {"the start value", "7.2", false, true},
      {"typed for the place", "-10", true, false},
      {"typed and rubbed out", "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    course_ = OffshoreCourse{};
    CaptureInput click = Click("14.94", "-168.93", c.field);
    click.magVarTyped = c.typed;
    const CaptureResult first = Take(click);
    ASSERT_EQ(first.kind, Kind::Taken);
    EXPECT_TRUE(first.magVarText.isEmpty());
    EXPECT_EQ(first.variationWanted, c.wanted);
    EXPECT_EQ(first.message, c.wanted ? message : QString());
    EXPECT_EQ(first.hasMagVar, !c.wanted);
    // The form empties the field when asked.
    const CaptureResult leg = Take(Click("15.5", "-168.93", c.wanted ? "" : c.field));
    ASSERT_EQ(leg.kind, Kind::Taken);
    EXPECT_TRUE(leg.message.isEmpty());
    // True course 0; the magnetic course and the wind angle blank or from
    // the typed variation (10° east).
    EXPECT_EQ(leg.row.mid(26, 13),
              c.wanted ? QStringLiteral("   0         ") : QStringLiteral("   0 350 -170"));
  }
  // Typed afterwards, "再計算" gives the legs without one their magnetic
  // course and wind angle; rubbed out again, they have none.
  const QStringList blank = RebuildPointList(course_, QString(), QStringLiteral("180"), kJapanese);
  EXPECT_EQ(blank.value(1).mid(28, 19), QStringLiteral("     0             "));
  const QStringList filled =
      RebuildPointList(course_, QStringLiteral("-10"), QStringLiteral("180"), kJapanese);
  EXPECT_EQ(filled.value(1).mid(28, 19), QStringLiteral("     0   350   -170"));
  EXPECT_EQ(RebuildPointList(course_, QStringLiteral("　"), QStringLiteral("180"), kJapanese), blank);
}

// Rebuilding must give exactly the list that taking the points with the new fields would have
// given. Full-width digits and minus signs read as their ASCII forms.
TEST(RebuildPointList, EveryLegTakesTheVariationAndWindOfTheFields) {
  // Off Sydney, where no variation is computed: the officer types one. The
  // list taken with one pair of fields and rebuilt with another equals the
  // list taken with the other from the start.
  struct Fields {
    const char* magVar;
    const char* avgTwd;
  };
  const struct {
    const char* name;
    Fields taken;
    Fields rebuiltWith;
    Fields reference;  // the same in ASCII
  } cases[] = {
      {"a corrected variation", {"15", "180"}, {"-1.5", "180"}, {"-1.5", "180"}},
      {"typed in full width", {"15", "180"}, {"－１.５", "１９０"}, {"-1.5", "190"}},
      {"legs taken without one", {"", "180"}, {"−１２.８", "180"}, {"-12.8", "180"}},
      {"the variation rubbed out", {"7.2", "180"}, {"　", "180"}, {"", "180"}},
      {"only the wind", {"-12.8", "180"}, {"-12.8", "90"}, {"-12.8", "90"}},
  };
  const Position points[] = {{-33.85, 151.25}, {-34.2, 151.5}, {-34.0, 152.2}, {-33.6, 151.8}};
  // Takes the same four points with one pair of fields. magVarTyped is set, so a typed variation
  // is kept where none is computed.
  const auto take = [&](const Fields& fields) {
    OffshoreCourse course;
    AllocatePointArrays(course);
    for (const Position& p : points) {
      CaptureInput click{QString::number(p.lat), QString::number(p.lon), QString::fromUtf8(fields.magVar),
                         QString::fromUtf8(fields.avgTwd)};
      click.magVarTyped = true;
      EXPECT_EQ(TakePoint(course, click, kJapanese).kind, Kind::Taken);
    }
    return course;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OffshoreCourse course = take(c.taken);
    OffshoreCourse reference = take(c.reference);
    const QStringList rows = RebuildPointList(course, QString::fromUtf8(c.rebuiltWith.magVar),
                                              QString::fromUtf8(c.rebuiltWith.avgTwd), kJapanese);
    EXPECT_EQ(rows, RebuildPointList(reference, QString::fromUtf8(c.reference.magVar),
                                     QString::fromUtf8(c.reference.avgTwd), kJapanese));
    // The measured legs stay as they were taken.
    EXPECT_EQ(course.PointCOt, reference.PointCOt);
    EXPECT_EQ(course.PointMiles, reference.PointMiles);
    EXPECT_EQ(course.TotalMiles, reference.TotalMiles);
    // Rebuilt once more, nothing changes.
    EXPECT_EQ(RebuildPointList(course, QString::fromUtf8(c.rebuiltWith.magVar),
                               QString::fromUtf8(c.rebuiltWith.avgTwd), kJapanese),
              rows);
  }
}

// Worked through: 201.2 + 15 = 216.2 gives 216 with a wind angle of 180 − 216.2 = −36.2, so −36.
// With −1.5: 199.7 gives 200 with −19.7, so −20, and 215.4 gives 215 with −35.4, so −35.
TEST(RebuildPointList, ACorrectedVariationReachesTheLegsTakenBefore) {
  // Legs of 201.2° and 216.9° true: with 15 their magnetic courses are 216
  // and 232; corrected to -1.5, 200 and 215, with the wind angles from 180.
  OffshoreCourse course;
  AllocatePointArrays(course);
  course.PointCount = 3;
  course.PointCOt = {0, 0, 201.2, 216.9};
  course.PointMiles = {0, 0, 10, 20};
  const auto legs = [&](const char* magVar) {
    QStringList fields;
    for (const QString& row :
         RebuildPointList(course, QString::fromUtf8(magVar), QStringLiteral("180"), kJapanese).mid(1))
      fields << row.simplified().section(QLatin1Char(' '), 3);  // after PT, LAT and LON
    return fields;
  };
  EXPECT_EQ(legs("15"), (QStringList{"201 216 -36 10.00", "217 232 -52 20.00"}));
  EXPECT_EQ(legs("-1.5"), (QStringList{"201 200 -20 10.00", "217 215 -35 20.00"}));
  // With no variation each leg keeps only COt and miles.
  EXPECT_EQ(legs(""), (QStringList{"201 10.00", "217 20.00"}));
}

// A variation is asked for only once at least one point exists and the field is blank. Spaces and
// a full-width space count as blank.
TEST(VariationWanted, OnceACourseHasBegunAndTheFieldHoldsNone) {
  OffshoreCourse course;
  const struct {
    int points;
    const char* field;
    bool wanted;
  } cases[] = {
      {0, "", false}, {0, "7.2", false},  {1, "", true},       {1, "   ", true}, {1, "　", true},
      {3, "", true},  {1, "-1.5", false}, {2, "７.２", false}, {2, "x", false},  // no number: the message
                                                                                 // says so when it is read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " '" << c.field << "'");
    course.PointCount = c.points;
    EXPECT_EQ(VariationWanted(course, QString::fromUtf8(c.field)), c.wanted);
  }
}

// Full-width digits, full-width or U+2212 minus signs, a full-width decimal point and ideographic
// spaces all give the same row as the ASCII texts.
TEST_F(OffshoreListTest, FullWidthFieldsTakeThePointAsTheirAsciiForms) {
  const struct {
    const char* magVar;
    const char* avgTwd;
    const char* ascii;  // the same fields in ASCII
    const char* asciiTwd;
  } cases[] = {
      {"７.２", "１８０", "7.2", "180"},
      {"　－１０．５　", "９０", "-10.5", "90"},
      {"−３", "３６０", "-3", "360"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.magVar);
    const auto leg = [](const char* magVar, const char* avgTwd) {
      OffshoreCourse course;
      AllocatePointArrays(course);
      TakePoint(course, Click("35", "139"), kJapanese);
      const CaptureInput click{QStringLiteral("35"), QStringLiteral("140"), QString::fromUtf8(magVar),
                               QString::fromUtf8(avgTwd)};
      return TakePoint(course, click, kJapanese);
    };
    const CaptureResult typed = leg(c.magVar, c.avgTwd);
    ASSERT_EQ(typed.kind, Kind::Taken) << typed.message.toStdString();
    EXPECT_EQ(typed.row, leg(c.ascii, c.asciiTwd).row);
  }
}

}  // namespace
}  // namespace drevlin
