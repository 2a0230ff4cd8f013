// The inshore calculator: the lee, weather and side marks typed in one of
// three formats give the legs of a windward-leeward course and its totals.
#include <QKeyEvent>

#include "core/coordinate_text.h"
#include "core/inshore_fields.h"
#include "core/number_text.h"
#include "drevlin_window.h"
#include "form_parts.h"
#include "locale/user_locale.h"
#include "qt/dialogs.h"
#include "qt/guard.h"

namespace drevlin {

using platform::colors::kButtonFace;

// Lays Panel2 out inside Panel1 below the course and unit bars, which end at top 90. From top to
// bottom it holds the format group, three mark rows, the two buttons, four leg rows, the totals
// and the variation field. Button5 and Edit7, which the header lists as hidden test controls, are
// made here as well.
void TForm1::BuildInshorePanel() {
  Panel2 = Place<platform::Panel>(Panel1, "Panel2", 0, 90, 409, 520);
  Panel2->SetColor(kButtonFace);

  GroupBox1 = Place<QGroupBox>(Panel2, "GroupBox1", 16, 4, 377, 90);
  GroupBox1->setTitle(QStringLiteral(" Input Data Format "));
  RadioButton3 = PlaceCaptioned<QRadioButton>(GroupBox1, "RadioButton3", QStringLiteral("Deg (35.12345678)"),
                                              14, 22, 340, 20);
  RadioButton4 = PlaceCaptioned<QRadioButton>(GroupBox1, "RadioButton4",
                                              QStringLiteral("DD:MM.MMMM (35:12.345)"), 14, 44, 340, 20);
  RadioButton5 = PlaceCaptioned<QRadioButton>(
      GroupBox1, "RadioButton5", QStringLiteral("DD:MM:SS.SSSS (35:12:24.56789)"), 14, 66, 340, 20);
  // Deg is the starting format, which matches InputFormat's initial value of 1.
  // CalculateInshoreCourse reads the checked button again on every CALC.
  RadioButton3->setChecked(true);

  const QColor text = Qt::black;
  Label12 = PlaceLabel(Panel2, "Label12", QStringLiteral("LAT"), 152, 100, text);
  Label13 = PlaceLabel(Panel2, "Label13", QStringLiteral("LON"), 305, 100, text);
  // Each mark row puts its caption at x 16, four pixels lower than its fields so that it lines up
  // with their text. The latitude field goes at x 100 and the longitude field at x 250, under the
  // LAT and LON headers.
  const auto markRow = [&](const char* labelName, const char* caption, int top, QLabel*& label,
                           const char* latName, QLineEdit*& lat, const char* lonName, QLineEdit*& lon) {
    label = PlaceLabel(Panel2, labelName, QString::fromUtf8(caption), 16, top + 4, text);
    lat = Place<QLineEdit>(Panel2, latName, 100, top, 140, 22);
    lon = Place<QLineEdit>(Panel2, lonName, 250, top, 143, 22);
  };
  // The rows are 26 pixels apart, in the order Enter walks through them: Edit1, Edit2 and so on up
  // to Edit6.
  markRow("Label9", "LEE mk", 118, Label9, "Edit1", Edit1, "Edit2", Edit2);
  markRow("Label10", "WEATHER mk", 144, Label10, "Edit3", Edit3, "Edit4", Edit4);
  markRow("Label11", "SIDE mk", 170, Label11, "Edit5", Edit5, "Edit6", Edit6);

  Button3 = PlaceCaptioned<QPushButton>(Panel2, "Button3", QStringLiteral("CALC"), 100, 200, 140, 26);
  Button4 = PlaceCaptioned<QPushButton>(Panel2, "Button4", QStringLiteral("Clear All"), 250, 200, 143, 26);

  Label19 = PlaceLabel(Panel2, "Label19", QStringLiteral("Dist"), 155, 236, text);
  Label20 = PlaceLabel(Panel2, "Label20", QStringLiteral("CO m"), 258, 236, text);
  const auto legRow = [&](const char* labelName, const char* caption, int top, QLabel*& label,
                          const char* distanceName, QLineEdit*& distance, const char* courseName,
                          QLineEdit*& course) {
    // Leg rows are 24 pixels apart. Their distance and course memos are read-only and are filled
    // only by CalculateInshoreCourse.
    label = PlaceLabel(Panel2, labelName, QString::fromUtf8(caption), 70, top + 3, text);
    distance = PlaceMemo(Panel2, distanceName, 120, top, 100, 21);
    course = PlaceMemo(Panel2, courseName, 240, top, 70, 21);
  };
  legRow("Label15", "L→W", 254, Label15, "Memo10", Memo10, "Memo11", Memo11);
  legRow("Label16", "W→L", 278, Label16, "Memo12", Memo12, "Memo13", Memo13);
  legRow("Label17", "W→S", 302, Label17, "Memo14", Memo14, "Memo15", Memo15);
  legRow("Label18", "S→L", 326, Label18, "Memo16", Memo16, "Memo17", Memo17);

  Label21 = PlaceLabel(Panel2, "Label21", QStringLiteral("Total Distance"), 16, 358, text, true);
  const auto totalRow = [&](const char* labelName, const char* caption, int top, QLabel*& label,
                            const char* memoName, QLineEdit*& memo) {
    label = PlaceLabel(Panel2, labelName, QString::fromUtf8(caption), 40, top + 3, text);
    memo = PlaceMemo(Panel2, memoName, 160, top, 150, 21);
  };
  totalRow("Label22", "Olympic", 376, Label22, "Memo7", Memo7);
  totalRow("Label23", "L-W-L-W-L", 400, Label23, "Memo8", Memo8);
  totalRow("Label24", "L-W-L-W-L-W", 424, Label24, "Memo9", Memo9);

  // The variation of the magnetic courses, beside them: computed around
  // Japan, typed by the officer elsewhere.
  Label30 = PlaceLabel(Panel2, "Label30", QString::fromLatin1(kVariationField), 328, 236, text);
  // Memo19 sits on the L→W row, to the right of the course column and under Label30.
  Memo19 = PlaceVariationMemo(Panel2, "Memo19", 325, 254, 68, 21);

  // Button5 fills the lee and weather marks with sample values. Edit7 receives the ellipsoid L→W
  // distance in metres after each CALC.
  Button5 = PlaceCaptioned<QPushButton>(Panel2, "Button5", QStringLiteral("Button5"), 16, 454, 75, 22);
  Edit7 = Place<QLineEdit>(Panel2, "Edit7", 100, 454, 140, 22);
  Edit7->setText(QStringLiteral("Edit7"));

  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
}

// Empties the mark fields and every result memo, but leaves Memo19 and Edit7 as they are. It also
// resets Marks, which ReadInshoreMarks is handed on the next CALC, so no earlier mark carries
// over.
void TForm1::ClearInshoreFields() {
  for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Memo7, Memo8, Memo9, Memo10, Memo11,
                           Memo12, Memo13, Memo14, Memo15, Memo16, Memo17})
    field->clear();
  Marks = InshoreMarks();
}

void TForm1::Button4Click() { ClearInshoreFields(); }

void TForm1::Button5Click() {
  // The seconds format is checked first so the sample texts match the format CALC will read. The
  // side mark is left empty.
  RadioButton5->setChecked(true);
  Edit1->setText(QStringLiteral("35:41:22"));
  Edit2->setText(QStringLiteral("139:41:30"));
  Edit3->setText(QStringLiteral("34:41:11"));
  Edit4->setText(QStringLiteral("135:31:12"));
}

void TForm1::FocusNextOnEnter(int key, QLineEdit* next) {
  // Both the main Return key and the keypad Enter move on, and other keys are ignored. The tab
  // focus reason makes the next QLineEdit select its text.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) next->setFocus(Qt::TabFocusReason);
}

void TForm1::Edit1KeyDown(int key) { FocusNextOnEnter(key, Edit2); }
void TForm1::Edit2KeyDown(int key) { FocusNextOnEnter(key, Edit3); }
void TForm1::Edit3KeyDown(int key) { FocusNextOnEnter(key, Edit4); }
void TForm1::Edit4KeyDown(int key) { FocusNextOnEnter(key, Edit5); }
void TForm1::Edit5KeyDown(int key) { FocusNextOnEnter(key, Edit6); }

void TForm1::Button3Click() {
  // Guarded shows any exception from the calculation in the single error box, so it never leaves
  // the click handler.
  platform::Guarded([this] { CalculateInshoreCourse(); });
}

void TForm1::CalculateInshoreCourse() {
  platform::Dialogs& dialogs = platform::CurrentDialogs();
  const QLocale locale = platform::UserLocale();
  // Only one button of the group can be checked, so exactly one of these lines sets InputFormat.
  // Its value of 1 to 3 is cast straight to CoordinateFormat.
  if (RadioButton3->isChecked()) InputFormat = 1;
  if (RadioButton4->isChecked()) InputFormat = 2;
  if (RadioButton5->isChecked()) InputFormat = 3;
  const auto format = static_cast<CoordinateFormat>(InputFormat);

  const InshoreMarkTexts texts{Edit1->text(), Edit2->text(), Edit3->text(),
                               Edit4->text(), Edit5->text(), Edit6->text()};
  // A reading problem comes back as a message. The message is shown and the calculation stops,
  // leaving every result memo as it was.
  const InshoreMarksRead read = ReadInshoreMarks(format, texts, locale, Marks);
  if (!read.message.isEmpty()) {
    dialogs.ShowMessage(read.message);
    return;
  }
  // ChooseInshoreVariation is given the lee mark, Memo19's text and whether the user edited that
  // text. When it returns computedText, that text replaces Memo19's contents. Qt's setText also
  // clears the modified flag, so a value the user typed counts as edited only until it is
  // replaced.
  const InshoreVariation variation =
      ChooseInshoreVariation(Marks.leeLat, Marks.leeLon, Memo19->text(), Memo19->isModified(), locale);
  if (!variation.message.isEmpty()) {
    dialogs.ShowMessage(variation.message);
    return;
  }
  MagVar = variation.value;
  if (!variation.computedText.isEmpty()) Memo19->setText(variation.computedText);

  // MileUnit and MagVar shape the distances and the magnetic courses. read.sideTyped tells the
  // computation whether the side mark was typed.
  const InshoreCourse course = ComputeInshoreCourse(Marks, read.sideTyped, MileUnit, MagVar);
  if (course.hasMetres) Edit7->setText(RoundedText(course.ellipsoidMetres));
  // When the computation places the side mark itself, its position is stored in Marks and written
  // into Edit5 and Edit6 in the chosen format. The fields then show the mark the legs were
  // computed from.
  if (course.sidePlaced) {
    Marks.sideLat = course.side.lat;
    Marks.sideLon = course.side.lon;
    Edit5->setText(CoordinateText(format, Marks.sideLat, true, locale));
    Edit6->setText(CoordinateText(format, Marks.sideLon, false, locale));
  }

  // Each pair of legs shares one distance text: L→W with W→L, and W→S with S→L. Distances are cut
  // to their first five characters, courses are rounded, and totals get two decimals.
  const QString distance = FirstCharacters(course.distance, 5, locale);
  const QString sideDistance = FirstCharacters(course.sideDistance, 5, locale);
  Memo10->setText(distance);
  Memo11->setText(RoundedText(course.leeToWeather));
  Memo12->setText(distance);
  Memo13->setText(RoundedText(course.weatherToLee));
  Memo14->setText(sideDistance);
  Memo15->setText(RoundedText(course.weatherToSide));
  Memo16->setText(sideDistance);
  Memo17->setText(RoundedText(course.sideToLee));
  Memo7->setText(TwoDecimalsText(course.olympic, locale));
  Memo8->setText(TwoDecimalsText(course.lwlwl, locale));
  Memo9->setText(TwoDecimalsText(course.lwlwlw, locale));
}

}  // namespace drevlin
