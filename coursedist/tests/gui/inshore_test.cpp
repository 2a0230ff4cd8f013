// The inshore calculator through its fields: the test marks in both mile
// units, the side mark written back in each format and read again, marks in
// the south, the west and across 180°, refused and unreadable fields, Enter.
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "core/number_text.h"
#include "form_fixture.h"

namespace drevlin::testing {
namespace {

// Every test starts a fresh window through StartInshore, which checks RadioButton2. The static
// helpers write the mark fields directly or read the leg and total fields in a fixed order, so
// whole lists can be compared.
class InshoreTest : public FormFixture {
 protected:
  TForm1& StartInshore() {
    TForm1& form = StartForm();
    form.RadioButton2->setChecked(true);
    return form;
  }

  static void TypeMarks(TForm1& form, QRadioButton* format, const QStringList& texts) {
    format->setChecked(true);
    QLineEdit* const fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6};
    // Entries past the end of the list clear the remaining fields. A four-entry list therefore
    // empties both side-mark fields, Edit5 and Edit6. setText goes around key events, unlike
    // TypeInto.
    for (int i = 0; i < 6; ++i) fields[i]->setText(i < texts.size() ? texts[i] : QString());
  }

  // Types into the inshore variation field as the officer does.
  static void TypeVariation(TForm1& form, const QString& text) {
    form.Memo19->clear();
    // clear() emits no textEdited. Only the key clicks reach the field as the user's own editing.
    QTest::keyClicks(form.Memo19, text);
    // Nothing: a figure typed and rubbed out again.
    if (text.isEmpty()) {
      // A figure typed and then erased leaves the field empty, but the emptying still arrives
      // through the key path.
      QTest::keyClicks(form.Memo19, QStringLiteral("9"));
      QTest::keyClick(form.Memo19, Qt::Key_Backspace);
    }
  }

  static QStringList Legs(const TForm1& form) {
    // The eight leg memos Memo10 to Memo17, in order. The expected case lists follow this order.
    QStringList texts;
    for (const QLineEdit* memo : {form.Memo10, form.Memo11, form.Memo12, form.Memo13, form.Memo14,
                                  form.Memo15, form.Memo16, form.Memo17})
      texts << memo->text();
    return texts;
  }

  static QStringList Totals(const TForm1& form) {
    return {form.Memo7->text(), form.Memo8->text(), form.Memo9->text()};
  }
};

TEST_F(InshoreTest, TestMarksGiveTheWorkedCourseInBothUnits) {
  struct Case {
    // Member pointers let each case name its unit button before the window that holds it exists.
    QRadioButton* TForm1::*unit;
    QStringList legs;
    QStringList totals;
    const char* metres;
    QStringList side;
  } const cases[] = {
      {&TForm1::RadioButton6,
       {"213.7", "262", "213.7", "82", "151.1", "127", "151.1", "37"},
       {"1157.29", "855.00", "1068.75"},
       "395866",
       {"33:24:20", "138:8:17"}},
      {&TForm1::RadioButton7,
       {"213.2", "262", "213.2", "82", "150.7", "127", "150.7", "37"},
       {"1154.37", "852.84", "1066.05"},
       "Edit7",  // not written with minutes of arc
       {"33:24:32", "138:7:54"}},
  };
  for (const Case& c : cases) {
    TForm1& form = StartInshore();
    // SCOPED_TRACE labels failures with the unit button's text. The next StartInshore replaces
    // form_, which destroys the previous window.
    SCOPED_TRACE((form.*c.unit)->text().toStdString());
    (form.*c.unit)->setChecked(true);
    // Button5 fills in the test marks and leaves RadioButton5 checked, as the assertions that
    // follow show.
    form.Button5->click();
    EXPECT_TRUE(form.RadioButton5->isChecked());
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("35:41:22"));
    EXPECT_EQ(form.Edit4->text(), QStringLiteral("135:31:12"));
    EXPECT_TRUE(form.Memo10->text().isEmpty());  // the fill computes nothing

    form.Button3->click();
    EXPECT_EQ(Legs(form), c.legs);
    EXPECT_EQ(Totals(form), c.totals);
    EXPECT_EQ(QStringList({form.Edit5->text(), form.Edit6->text()}), c.side);
    // The second case expects the literal text "Edit7" still in the field, so a CALC in that unit
    // must leave Edit7 alone.
    EXPECT_EQ(form.Edit7->text(), QString::fromLatin1(c.metres));
    EXPECT_NEAR(form.MagVar, 7.3244, 1e-4);
    // The input format matches the checked RadioButton5 left by the fill.
    EXPECT_EQ(form.InputFormat, 3);
    EXPECT_EQ(form.Memo5->text(), QStringLiteral("7.2"));  // the offshore variation is not touched
    EXPECT_TRUE(dialogs().Events().empty());

    // Again with the side mark as written: whole seconds, the same courses.
    form.Button3->click();
    // The first four legs and Memo15 and Memo17 must be identical after the reread. Memo14 may
    // move by up to 0.05 because the side mark was reread at whole-second precision. Memo16 is not
    // compared.
    EXPECT_EQ(Legs(form).mid(0, 4), c.legs.mid(0, 4));
    EXPECT_EQ(form.Memo15->text(), c.legs[5]);
    EXPECT_EQ(form.Memo17->text(), c.legs[7]);
    EXPECT_NEAR(ReadFloat(form.Memo14->text(), QLocale::c()), ReadFloat(c.legs[4], QLocale::c()), 0.05);
    EXPECT_TRUE(dialogs().Events().empty());
  }
}

TEST_F(InshoreTest, NumbersFollowTheUserLocaleAndTypedPointsStillRead) {
  // This is set before the window is built, so the window starts under German. The fixture
  // destructor restores the locale saved before the test.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TForm1& form = StartInshore();
  // Under German the second mark uses the locale's comma and the others use a point. Both must be
  // read without a message.
  TypeMarks(form, form.RadioButton3, {"35.6894444", "139,6916667", "34.6863889", "135.52"});
  form.Button3->click();
  EXPECT_TRUE(dialogs().Events().empty());
  // The comma sits three characters from the end, so the total is written with two decimals and a
  // German separator.
  EXPECT_EQ(form.Memo7->text().indexOf(QLatin1Char(',')), form.Memo7->text().size() - 3);
  EXPECT_TRUE(form.Memo10->text().contains(QLatin1Char(',')));
  EXPECT_TRUE(form.Edit5->text().contains(QLatin1Char(',')));
  EXPECT_TRUE(form.Memo19->text().contains(QLatin1Char(','))) << form.Memo19->text().toStdString();
  // What it wrote reads back.
  form.Button3->click();
  EXPECT_TRUE(dialogs().Events().empty());
}

TEST_F(InshoreTest, SideMarkIsWrittenInTheChosenFormatAndReadBack) {
  struct Case {
    QRadioButton* TForm1::*format;
    QStringList marks;
    const char* sideLat;
    const char* sideLon;
  } const cases[] = {
      {&TForm1::RadioButton3,
       {"35.6894444", "139.6916667", "34.6863889", "135.52", "35"},
       "33.4057757",
       "138.1382408"},
      {&TForm1::RadioButton4,
       {"35:41.3667", "139:41.5", "34:41.1833", "135:31.2", "", "139"},
       "33:24.3465735885869",
       "138:8.294511"},
  };
  for (const Case& c : cases) {
    TForm1& form = StartInshore();
    // In the first case five entries fill Edit5 and clear Edit6. In the second case Edit5 is empty
    // and Edit6 holds "139". Either way, only one side field is typed.
    TypeMarks(form, form.*c.format, c.marks);
    form.Button3->click();
    ASSERT_TRUE(dialogs().Events().empty());
    // Only one side field typed: both are placed and overwritten.
    EXPECT_EQ(form.Edit5->text(), QString::fromLatin1(c.sideLat));
    EXPECT_EQ(form.Edit6->text(), QString::fromLatin1(c.sideLon));
    const QStringList first = Legs(form);
    // The placed side latitude is kept so that it can be compared after the written text is read
    // back.
    const double placedLat = form.Marks.sideLat;
    form.Button3->click();
    EXPECT_EQ(Legs(form), first);
    // The tolerance allows for the rounding in the written text; the legs above must not change at
    // all.
    EXPECT_NEAR(form.Marks.sideLat, placedLat, 1e-5);
  }
}

TEST_F(InshoreTest, MarksSouthWestAndAcross180) {
  // Sydney Harbour, typed the usual way with the minus in front; outside
  // Japan the variation is typed (12.5° east is -12.5).
  {
    TForm1& form = StartInshore();
    TypeVariation(form, QStringLiteral("-12.5"));
    // Format of RadioButton4 is degrees:minutes, with the minus written only in front of the
    // degrees.
    TypeMarks(form, form.RadioButton4, {"-33:51", "151:14", "-33:49", "151:14"});
    form.Button3->click();
    EXPECT_TRUE(dialogs().Events().empty()) << dialogs().Messages().join('|').toStdString();
    // The minus applies to the whole value: -33:51 gives -(33 + 51/60), not -33 + 51/60.
    EXPECT_NEAR(form.Marks.leeLat, -(33 + 51.0 / 60), 1e-12);
    // Both marks lie on one meridian two minutes of latitude apart, so the leg reads 2.0.
    EXPECT_NEAR(ReadFloat(form.Memo10->text(), QLocale::c()), 2.0, 0.01);
    EXPECT_EQ(form.Memo11->text(), QStringLiteral("348"));  // 0 - 12.5, on the compass
    // The reciprocal of 348, that is 348 − 180.
    EXPECT_EQ(form.Memo13->text(), QStringLiteral("168"));
    EXPECT_TRUE(form.Edit5->text().startsWith(QLatin1Char('-')));
  }
  // A windward leg across the 180° meridian in Fiji.
  {
    // The previous window's messages are dropped, so only this CALC is checked.
    dialogs().Clear();
    TForm1& form = StartInshore();
    TypeVariation(form, QStringLiteral("-12"));
    form.RadioButton7->setChecked(true);
    // 179.95 and -179.95 are 0.1° apart across the meridian, not 359.9°. The legs stay short.
    TypeMarks(form, form.RadioButton3, {"-17.5", "179.95", "-17.4", "-179.95"});
    form.Button3->click();
    EXPECT_TRUE(dialogs().Events().empty()) << dialogs().Messages().join('|').toStdString();
    EXPECT_NEAR(ReadFloat(form.Memo10->text(), QLocale::c()), 8.29, 0.01);
    // Memo8 is expected to be four times the first leg.
    EXPECT_NEAR(ReadFloat(form.Memo8->text(), QLocale::c()), 4 * 8.29, 0.05);
  }
  // West of Greenwich in the north: "-5:-30" and "-5:30" are one longitude.
  {
    TForm1& form = StartInshore();
    TypeVariation(form, QStringLiteral("1.5"));
    TypeMarks(form, form.RadioButton4, {"36:0", "-5:-30", "36:2", "-5:30"});
    form.Button3->click();
    EXPECT_NEAR(ReadFloat(form.Memo10->text(), QLocale::c()), 2.0, 0.01);
    EXPECT_EQ(form.Marks.leeLon, form.Marks.weatherLon);
  }
  // A very long leg from Japan far to the east: the side mark is placed west
  // of -180 and written back as the longitude east of 180 that it is, which
  // the next CALC reads.
  {
    dialogs().Clear();
    TForm1& form = StartInshore();
    TypeMarks(form, form.RadioButton3, {"35", "139", "10", "-100"});
    form.Button3->click();
    // The side mark is written east of 180 rather than below -180.
    EXPECT_EQ(form.Edit6->text(), QStringLiteral("176.0023420"));
    const QStringList legs = Legs(form);
    // Reading 176.0023420 back must give the legs of the first CALC again, with no message.
    form.Button3->click();
    EXPECT_TRUE(dialogs().Events().empty());
    EXPECT_EQ(Legs(form), legs);
  }
}

TEST_F(InshoreTest, TheVariationOfTheCoursesIsShownAndTypedInTheInshoreWindow) {
  const QString outside = QString::fromLatin1(kNoMagneticVariationMessage);
  const QStringList japan{"35.6894444", "139.6916667", "34.6863889", "135.52"};
  const QStringList sydney{"-33.85", "151.25", "-33.82", "151.27"};
  struct Case {
    const char* name;
    // For each case, whether the japan marks are calculated first so that Memo19 is already
    // filled, which typed text (if any) goes into the variation field, and which messages and L→W
    // course must follow.
    bool japanFirst;  // a CALC in Japan before, which fills the field
    QStringList marks;
    const char* typed;  // typed into the field before CALC; null: nothing typed
    QStringList messages;
    const char* leeToWeather;  // the magnetic course L→W shown afterwards
  } const cases[] = {
      {"inside: computed, over what was typed", false, japan, "-12.5", {}, "262"},
      {"inside: computed, the field erased", false, japan, "", {}, "262"},
      {"outside: typed", false, sydney, "-12.5", {}, "16"},
      {"outside: typed after a CALC in Japan", true, sydney, "9.2", {}, "38"},
      {"outside: nothing typed", false, sydney, nullptr, {outside}, ""},
      {"outside: only what was computed in Japan", true, sydney, nullptr, {outside}, "262"},
      {"outside: the field erased", false, sydney, "", {outside}, ""},
      {"outside: the field erased after a CALC in Japan", true, sydney, "", {outside}, "262"},
      {"outside: blanks typed", false, sydney, "  ", {outside}, ""},
      {"outside: beyond 180", false, sydney, "1e300", {"Invalid value in MagVar."}, ""},
      {"outside: no number", false, sydney, "7,2", {"'7,2' is not a valid floating point value"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm1& form = StartInshore();
    if (c.japanFirst) {
      TypeMarks(form, form.RadioButton3, japan);
      form.Button3->click();
    }
    // This is what the field showed before this case typed anything. It is the expected text when
    // nothing is typed outside Japan.
    const QString before = form.Memo19->text();
    dialogs().Clear();
    if (c.typed != nullptr) TypeVariation(form, QString::fromLatin1(c.typed));
    TypeMarks(form, form.RadioButton3, c.marks);
    form.Button3->click();

    EXPECT_EQ(dialogs().Messages(), c.messages);
    EXPECT_EQ(form.Memo11->text(), QString::fromLatin1(c.leeToWeather));
    // With the japan marks the variation is computed and written over whatever was typed.
    // Comparing through float ties the shown text to the MagVar that the courses used.
    if (c.marks == japan) {
      // What the field shows is exactly what the courses used.
      EXPECT_NEAR(form.MagVar, 7.3244, 1e-4);
      EXPECT_EQ(static_cast<float>(ReadFloat(form.Memo19->text(), QLocale::c())), form.MagVar);
    } else {
      // Outside Japan the field keeps the typed text, or its earlier text when nothing was typed.
      // A refused CALC leaves it too.
      EXPECT_EQ(form.Memo19->text(), c.typed != nullptr ? QString::fromLatin1(c.typed) : before);
    }
    if (c.marks != japan && c.messages.isEmpty()) {
      // Whenever a CALC outside Japan succeeds, MagVar must equal the typed field read as a float.
      EXPECT_EQ(form.MagVar, static_cast<float>(ReadFloat(form.Memo19->text(), QLocale::c())));
    }
    EXPECT_EQ(form.Memo5->text(), QStringLiteral("7.2")) << "the offshore variation is its own";
    // A second CALC is checked only after a first one that passed.
    if (c.messages.isEmpty()) {
      form.Button3->click();
      EXPECT_TRUE(dialogs().Messages().isEmpty()) << "a second CALC";
    }
  }
}

TEST_F(InshoreTest, FullWidthMarksAndVariationGiveTheCourseOfTheirAsciiForms) {
  // As a Japanese input method types them: full-width digits, period, minus
  // and colon, ideographic blanks around.
  struct Typed {
    QStringList marks;
    // Example: the Sydney case in degrees types "－１２.８" into the field and expects the same
    // results as "-12.8".
    const char* variation;  // typed into MagVar. first; null: nothing typed
  };
  struct Case {
    const char* name;
    QRadioButton* TForm1::*format;
    Typed ascii;
    Typed fullWidth;
  } const cases[] = {
      {"degrees, Sydney",
       &TForm1::RadioButton3,
       {{"-33.85", "151.25", "-33.82", "151.27"}, "-12.8"},
       {{"－３３.８５", "１５１.２５", "−３３．８２", "　１５１.２７　"}, "－１２.８"}},
      {"degrees and minutes",
       &TForm1::RadioButton4,
       {{"35:15.8", "139:30", "35:25.8", "139:32"}, nullptr},
       {{"３５:１５.８", "１３９:３０", "３５：２５．８", "１３９：３２"}, nullptr}},
      {"degrees, minutes and seconds, west and south",
       &TForm1::RadioButton5,
       {{"-35:41:22", "-139:41:30", "-34:41:11", "-135:31:12"}, "9.5"},
       {{"－３５：４１：２２", "−１３９:４１:３０", "－３４：４１：１１", "－１３５：３１：１２"}, "９.５"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Slot 0 holds the ASCII run and slot 1 the full-width run. Each slot holds the legs, the
    // totals and both side fields, joined in that order.
    QStringList results[2];
    int i = 0;
    for (const Typed& typed : {c.ascii, c.fullWidth}) {
      TForm1& form = StartInshore();
      // TypeInto sends text beyond ASCII as an input-method commit, the way full-width text
      // arrives.
      if (typed.variation != nullptr) TypeInto(form.Memo19, QString::fromUtf8(typed.variation));
      (form.*c.format)->setChecked(true);
      QLineEdit* const fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4};
      for (int f = 0; f < 4; ++f) TypeInto(fields[f], typed.marks[f]);
      form.Button3->click();
      EXPECT_TRUE(dialogs().Events().empty()) << dialogs().Messages().join('|').toStdString();
      results[i++] = Legs(form) + Totals(form) + QStringList{form.Edit5->text(), form.Edit6->text()};
    }
    // The equality below would also pass with both runs empty, so the ASCII run must have produced
    // a leg.
    EXPECT_FALSE(results[0].first().isEmpty());
    EXPECT_EQ(results[1], results[0]);
  }
}

TEST_F(InshoreTest, ATinyLegIsCutFromItsFixedForm) {
  // About 0.00006 NM: "6.0E-5" cut to five characters would read as 6.
  TForm1& form = StartInshore();
  form.RadioButton7->setChecked(true);
  // The marks are 0.000001° of latitude apart, too little to show in three decimals.
  TypeMarks(form, form.RadioButton3, {"35.5", "139.5", "35.500001", "139.5"});
  form.Button3->click();
  EXPECT_TRUE(dialogs().Events().empty());
  EXPECT_EQ(form.Memo10->text(), QStringLiteral("0.000"));
  EXPECT_EQ(form.Memo14->text(), QStringLiteral("0.000"));
  EXPECT_EQ(form.Memo8->text(), QStringLiteral("0.00"));
}

TEST_F(InshoreTest, MissingAndUnusableMarksAreRefusedWithoutChangingTheResults) {
  struct Case {
    const char* name;
    QRadioButton* TForm1::*format;
    QStringList marks;
    // The exact text of the single dialog that the refusal must raise.
    const char* message;
  } const cases[] = {
      {"weather latitude empty", &TForm1::RadioButton3, {"35.5", "139.5", "", "139.6"}, "Fill all value"},
      {"format 2 without colon",
       &TForm1::RadioButton4,
       {"35.5", "139:30", "35:40", "139:30"},
       "Invalid value in LEE mk LAT"},
      {"on the equator",
       &TForm1::RadioButton3,
       {"0", "139.5", "35.6", "139.5"},
       "Invalid value in LEE mk LAT"},
      {"latitude 95", &TForm1::RadioButton3, {"95", "139.5", "35.6", "139.5"}, "Invalid value in LEE mk LAT"},
      {"north pole",
       &TForm1::RadioButton3,
       {"35.5", "139.5", "90", "139.5"},
       "Invalid value in WEATHER mk LAT"},
      {"south pole",
       &TForm1::RadioButton4,
       {"-90:0", "139:30", "35:40", "139:30"},
       "Invalid value in LEE mk LAT"},
      {"longitude 181",
       &TForm1::RadioButton3,
       {"35.5", "181", "35.6", "139.5"},
       "Invalid value in LEE mk LON"},
      {"far beyond",
       &TForm1::RadioButton3,
       {"35.5", "139.5", "1e300", "139.5"},
       "Invalid value in WEATHER mk LAT"},
      {"typed side mark 95",
       &TForm1::RadioButton3,
       {"35.5", "139.5", "35.6", "139.5", "95", "139"},
       "Invalid value in SIDE mk LAT"},
      {"weather longitude 0",
       &TForm1::RadioButton3,
       {"35.5", "139.5", "35.6", "0"},
       "Invalid value in WEATHER mk LON"},
      {"typed side longitude -181",
       &TForm1::RadioButton3,
       {"35.5", "139.5", "35.6", "139.5", "35", "-181"},
       "Invalid value in SIDE mk LON"},
      {"comma in a '.' locale",
       &TForm1::RadioButton3,
       {"35,5", "139.5", "35.6", "139.5"},
       "'35,5' is not a valid floating point value"},
      {"infinity",
       &TForm1::RadioButton3,
       {"35.5", "inf", "35.6", "139.5"},
       "'inf' is not a valid floating point value"},
      {"minutes not whole in format 3",
       &TForm1::RadioButton5,
       {"35:4.5:22", "139:0:0", "35:0:0", "139:0:0"},
       "Invalid value in LEE mk LAT"},
      {"hex degrees",
       &TForm1::RadioButton4,
       {"0x23:30", "139:0", "35:0", "139:0"},
       "Invalid value in LEE mk LAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm1& form = StartInshore();
    form.Button5->click();
    // The fill and one CALC put valid legs and totals in place, so a refused CALC can be shown to
    // leave them as they were.
    form.Button3->click();
    const QStringList legs = Legs(form);
    const QStringList totals = Totals(form);
    // The dialog record is emptied so that only the refused CALC's message is compared.
    dialogs().Clear();

    TypeMarks(form, form.*c.format, c.marks);
    form.Button3->click();
    EXPECT_EQ(dialogs().Messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(Legs(form), legs);
    EXPECT_EQ(Totals(form), totals);
  }
}

TEST_F(InshoreTest, MinutesOrSecondsThatAreNoneAreRefusedNamingTheField) {
  // A typo such as "35:70" would otherwise move the mark tens of miles.
  struct Format {
    QRadioButton* TForm1::*button;
    QStringList marks;      // all six fields, a valid course
    QStringList latitudes;  // wrong texts for a latitude field
    QStringList longitudes;
  } const formats[] = {
      {&TForm1::RadioButton4,
       {"35:15", "139:27", "35:16.8", "139:28.2", "35:15.5", "139:29"},
       {"35:70", "35:60", "35:-60", "35:7x", "35:", "35:1,5"},
       {"139:70", "139:60.0", "139:x", "139:"}},
      {&TForm1::RadioButton5,
       {"35:15:0", "139:27:0", "35:16:48", "139:28:12", "35:15:30", "139:29:0"},
       {"35:70:00", "35:15:75", "35:15:60", "35:60:0", "35:x:0", "35:15:x", "35:15:"},
       {"139:27:60.5", "139:-61:0", "139:27:1e2", "139:2x:0"}},
  };
  // The names are in the order of Edit1 to Edit6, so even indices are latitude fields and odd
  // indices are longitude fields.
  const char* const fields[] = {"LEE mk LAT",     "LEE mk LON",  "WEATHER mk LAT",
                                "WEATHER mk LON", "SIDE mk LAT", "SIDE mk LON"};
  for (const Format& f : formats) {
    dialogs().Clear();
    TForm1& form = StartInshore();
    TypeMarks(form, form.*f.button, f.marks);
    form.Button3->click();
    ASSERT_TRUE(dialogs().Events().empty()) << dialogs().Messages().join('|').toStdString();
    const QStringList legs = Legs(form);
    for (int field = 0; field < 6; ++field) {
      for (const QString& wrong : field % 2 == 0 ? f.latitudes : f.longitudes) {
        SCOPED_TRACE((QString::fromLatin1(fields[field]) + QStringLiteral(": ") + wrong).toStdString());
        dialogs().Clear();
        // Each run starts from the valid six marks with exactly one field replaced by a wrong
        // text.
        QStringList marks = f.marks;
        marks[field] = wrong;
        TypeMarks(form, form.*f.button, marks);
        form.Button3->click();
        // The expected message is built from the field's name. A wrong text in, say, SIDE mk LON
        // must name that field.
        EXPECT_EQ(dialogs().Messages(), QStringList{InvalidValueMessage(QString::fromLatin1(fields[field]))});
        EXPECT_EQ(Legs(form), legs);
      }
    }
  }
}

TEST_F(InshoreTest, ClearAllEmptiesTheFieldsButKeepsTheMetres) {
  TForm1& form = StartInshore();
  form.Button5->click();
  form.Button3->click();
  // Button4 is clear all.
  form.Button4->click();
  for (const QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6,
                                 form.Memo7, form.Memo9, form.Memo10, form.Memo17})
    EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
  // The metres value from the CALC in the unit selected at start stays in place.
  EXPECT_EQ(form.Edit7->text(), QStringLiteral("395866"));
  EXPECT_EQ(form.Marks.leeLat, 0);
  EXPECT_EQ(form.Marks.sideLon, 0);
  // The format chosen by the fill stays selected.
  EXPECT_TRUE(form.RadioButton5->isChecked());
}

TEST_F(InshoreTest, EnterMovesToTheNextMarkFieldUpToTheLast) {
  TForm1& form = StartInshore();
  form.activateWindow();
  // Keys reach the focus widget only in the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QLineEdit* const fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6};
  form.Edit1->setFocus();
  for (int i = 1; i < 6; ++i) {
    // Return is sent to the window, as a real key press is, rather than to a chosen field.
    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fields[i]) << i;
  }
  // Enter on the last field, Edit6, leaves the focus there.
  QTest::keyClick(form.windowHandle(), Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), form.Edit6);
}

}  // namespace
}  // namespace drevlin::testing
