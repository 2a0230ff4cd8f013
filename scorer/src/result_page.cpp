// Page 5: calculation, sheet outputs, language, provisional mark, issued
// dates and logos.
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>

#include "core/csv_sheet.h"
#include "core/event_file.h"
#include "core/html_sheet.h"
#include "core/race_xml.h"
#include "core/ranking.h"
#include "core/result_commands.h"
#include "core/rms_text.h"
#include "core/sheet_values.h"
#include "form_building.h"
#include "kivomod.h"
#include "locale/user_locale.h"
#include "qt/dialogs.h"
#include "qt/guard.h"
#include "qt/shell.h"
#include "qt/system.h"
#include "scorer_window.h"

namespace kivo {

using platform::colors::kSilver;
using platform::colors::kWhite;

// The two output buttons start disabled. Only Button12Click, the calculation, enables them.
void TForm1::BuildResultPage() {
  pnlRESULT = Place<ClickablePanel>(this, "pnlRESULT", 0, 124, 641, 393);
  pnlRESULT->SetFlat(true);
  pnlRESULT->SetColor(kWhite);

  constexpr int rowHeight = 30;
  Button12 = Place<QPushButton>(pnlRESULT, "Button12", 20, 16, 180, 40);
  Button12->setText(QStringLiteral("計算"));
  connect(Button12, &QPushButton::clicked, this, &TForm1::Button12Click);

  GroupBox1 = Place<QGroupBox>(pnlRESULT, "GroupBox1", 20, 68, 260, 134);
  GroupBox1->setTitle(QStringLiteral("出力先"));
  RadioButton1 = Place<QRadioButton>(GroupBox1, "RadioButton1", 12, 30, 240, 28);
  RadioButton1->setText(QStringLiteral("画像ソフトに出力"));
  RadioButton1->setChecked(true);
  RadioButton2 = Place<QRadioButton>(GroupBox1, "RadioButton2", 12, 64, 240, 28);
  RadioButton2->setText(QStringLiteral("WEBブラウザに出力"));
  RadioButton3 = Place<QRadioButton>(GroupBox1, "RadioButton3", 12, 98, 240, 28);
  RadioButton3->setText(QStringLiteral("文字データ出力"));
  RadioButton3->setToolTip(QStringLiteral("エクセルまたはメモ帳で表示"));

  GroupBox3 = Place<QGroupBox>(pnlRESULT, "GroupBox3", 300, 68, 160, 100);
  GroupBox3->setTitle(QStringLiteral("表示言語"));
  RadioButton6 = Place<QRadioButton>(GroupBox3, "RadioButton6", 12, 30, 140, 28);
  RadioButton6->setText(QStringLiteral("英語"));
  RadioButton6->setChecked(true);
  RadioButton7 = Place<QRadioButton>(GroupBox3, "RadioButton7", 12, 64, 140, 28);
  RadioButton7->setText(QStringLiteral("日本語"));

  CheckBox1 = Place<QCheckBox>(pnlRESULT, "CheckBox1", 480, 80, 120, 28);
  CheckBox1->setText(QStringLiteral("暫定"));

  const QString waitHint = QStringLiteral("表示に時間が掛かることがありますがそのままお待ちください");
  Button18 = Place<QPushButton>(pnlRESULT, "Button18", 20, 214, 250, 36);
  Button18->setText(QStringLiteral("スクラッチシート出力"));
  Button18->setToolTip(waitHint);
  Button18->setEnabled(false);
  connect(Button18, &QPushButton::clicked, this, &TForm1::Button18Click);
  ScratchIssuedLabel =
      PlaceLabel(pnlRESULT, "ScratchIssuedLabel", QStringLiteral("発行日"), 290, 217, 70, rowHeight);
  DateTimePicker7 = Place<QDateEdit>(pnlRESULT, "DateTimePicker7", 360, 217, 160, rowHeight);
  DateTimePicker7->setCalendarPopup(true);

  Button19 = Place<QPushButton>(pnlRESULT, "Button19", 20, 260, 250, 36);
  Button19->setText(QStringLiteral("レース結果出力"));
  Button19->setToolTip(waitHint);
  Button19->setEnabled(false);
  connect(Button19, &QPushButton::clicked, this, &TForm1::Button19Click);
  ResultIssuedLabel =
      PlaceLabel(pnlRESULT, "ResultIssuedLabel", QStringLiteral("発行日"), 290, 263, 70, rowHeight);
  DateTimePicker8 = Place<QDateEdit>(pnlRESULT, "DateTimePicker8", 360, 263, 160, rowHeight);
  DateTimePicker8->setCalendarPopup(true);

  const QString logoHint = QStringLiteral("クリックして画像選択/キャンセルで消去");
  const auto logo = [&](const char* panelName, const char* caption, int left, const char* boxName,
                        ClickablePanel*& panel, PictureBox*& box) {
    panel = Place<ClickablePanel>(pnlRESULT, panelName, left, 310, 100, 67);
    panel->SetColor(kSilver);
    panel->SetCaption(QString::fromUtf8(caption));
    box = Place<PictureBox>(panel, boxName, 0, 0, 100, 67);
    box->setToolTip(logoHint);
  };
  logo("LogoLeftPanel", "logo-left", 20, "Image2", LogoLeftPanel, Image2);
  logo("LogoMiddlePanel", "logo-mid", 270, "Image3", LogoMiddlePanel, Image3);
  logo("LogoRightPanel", "logo-right", 520, "Image4", LogoRightPanel, Image4);
  connect(Image2, &PictureBox::clicked, this, &TForm1::Image2Click);
  connect(Image3, &PictureBox::clicked, this, &TForm1::Image3Click);
  connect(Image4, &PictureBox::clicked, this, &TForm1::Image4Click);
}

namespace {

// The module's text: its messages are ASCII, but they may quote a path
// (file system bytes, UTF-8 here) or a field of a certificate record
// (CP932). Read as UTF-8 when it is valid UTF-8, else as CP932.
QString ModuleText(const char* text) {
  // A null text is read as empty.
  const QByteArray bytes(text == nullptr ? "" : text);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  // hasError() is checked after the whole text has been decoded, so any invalid sequence leads to
  // the fallback.
  if (!utf8.hasError()) return decoded;
  return DecodeAnsi(bytes);
}

}  // namespace

void TForm1::Button12Click() {
  platform::Guarded([this] {
    Model.ShowMissingDataBox = 1;
    CheckRaceData();
    platform::Dialogs& dialogs = platform::CurrentDialogs();
    // A refused calculation disables both outputs, because an earlier result may no longer match
    // the data.
    if (const QString refusal = CalculationRefusal(Model); !refusal.isEmpty()) {
      Button18->setEnabled(false);
      Button19->setEnabled(false);
      dialogs.ShowMessage(refusal);
      return;
    }
    // If the user declines here, the outputs keep whatever state they had before.
    if (!MayReplaceFilesUnderSaveName()) return;
    Button18->setEnabled(false);
    Button19->setEnabled(false);

    // The race XML path is named before the check of whether that file already exists.
    NameRaceXml(Model);
    bool computed = true;
    // RecalculationFor picks from the model and the file's existence: calculate now, ask first, or
    // keep the existing file. A declined question leaves computed true, so the existing file is
    // used.
    switch (RecalculationFor(Model, QFileInfo(Model.RaceXmlFile).isFile())) {
      case Recalculation::kCalculate:
        computed = CalculateRace();
        break;
      case Recalculation::kAsk:
        if (dialogs.Confirm(RecalculateQuestion())) computed = CalculateRace();
        break;
      case Recalculation::kKeep:
        break;
    }

    // The scratch sheet is enabled after any outcome. The result sheet needs both a successful
    // computation and results in the model.
    Button18->setEnabled(true);
    // A failed computation leaves only placeholders in the file: no result
    // sheet can come from it.
    if (!computed) {
      dialogs.ShowMessage(CalculationFailureMessage());
      return;
    }
    Button19->setEnabled(RaceHasResults(Model));
  });
}

// The start and the finishes are read with the locale the pages wrote them
// in; on a machine left at the C locale that is not QLocale() itself.
void TForm1::WriteRaceXml() {
  kivo::WriteRaceXml(Model, platform::UserLocale());
  RememberEventFile(Model.RaceXmlFile);
}

QString TForm1::CalculationFailureMessage() const {
  // Memo1 holds the module's last text, written by ScoreRaceXml.
  return QStringLiteral("計算できませんでした。\n") + Memo1->toPlainText();
}

bool TForm1::CalculateRace() {
  const bool computed = WriteAndScoreRaceXml();
  platform::CurrentSystem().Beep();
  return computed;
}

bool TForm1::WriteAndScoreRaceXml() {
  const bool computed = kivo::WriteAndScoreRaceXml(
      Model, [this](const QString& path) { return ScoreRaceXml(path); }, platform::UserLocale());
  RememberEventFile(Model.RaceXmlFile);
  return computed;
}

bool TForm1::ScoreRaceXml(const QString& path) {
  // encodeName gives the path's file system bytes, which is the form Kivo takes.
  const QByteArray file = QFile::encodeName(path);
  // The text belongs to the module and lasts only until its next call.
  QString result = ModuleText(Kivo(file.constData()));
  // The officer knows the race XML by its own name, not the copy's.
  result.replace(path, Model.RaceXmlFile);
  Memo1->setPlainText(result);
  // Only the exact text OK counts as success. Any other text is shown as the reason in
  // CalculationFailureMessage.
  return result == QLatin1String("OK");
}

void TForm1::ReadRaceResults() { kivo::ReadRaceResults(Model); }

// ---- sheet outputs ----

void TForm1::Button18Click() {
  platform::Guarded([this] { ProduceSheet(kScratchSheet); });
}

void TForm1::Button19Click() {
  platform::Guarded([this] { ProduceSheet(kResultSheet); });
}

void TForm1::ProduceSheet(int sheetKind) {
  SheetOutputFields fields;
  fields.english = RadioButton6->isChecked();
  fields.provisional = CheckBox1->isChecked();
  fields.scratchIssued = DateTimePicker7->date();
  fields.resultIssued = DateTimePicker8->date();
  // The settings and issued dates are kept even when the command stops
  // below.
  TakeSheetOutputSettings(Model, sheetKind, fields);

  // Results are read again on each output, so a later calculation is always reflected.
  ReadRaceResults();
  // Only the result sheet needs the refusal check and the ranking; the scratch sheet skips both.
  if (sheetKind == kResultSheet) {
    if (const QString refusal = ResultSheetRefusal(Model); !refusal.isEmpty()) {
      platform::CurrentDialogs().ShowMessage(refusal);
      return;
    }
    RankRaceBoats();
  }

  if (RadioButton2->isChecked()) {
    // The page shows the copies beside it: the logos it names are read as
    // the image sheet reads them, and each copy is the logo folder's
    // picture, or no page is written.
    if (!ReadSheetLogos()) return;
    // Every logo has just been decoded there: the copies need not be again.
    const LogoPictureCheck decodedAlready = [](const QByteArray&, const QString&) {
      // An empty optional means no failure, so each copy is accepted without a second decode.
      return std::optional<platform::FileFailure>();
    };
    if (const QList<LogoProblem> failed = CopyEventLogos(Model, decodedAlready); !failed.isEmpty()) {
      platform::CurrentDialogs().ShowMessage(LogoProblemsText(LogoCopyFailureHeading(), failed));
      return;
    }
    if (sheetKind == kScratchSheet) {
      WriteScratchHtml();
      OpenSheet(Model.ScratchHtmlFile);
    } else {
      WriteResultHtml();
      OpenSheet(Model.ResultHtmlFile);
    }
  } else if (RadioButton1->isChecked()) {
    RenderSheetImage();
  } else if (RadioButton3->isChecked()) {
    WriteCsvSheet();
  }
}

void TForm1::RankRaceBoats() { kivo::RankRaceBoats(Model, platform::UserLocale()); }

void TForm1::WriteResultHtml() {
  kivo::WriteResultHtml(Model, platform::UserLocale());
  platform::CurrentSystem().Beep();
}

void TForm1::WriteScratchHtml() { kivo::WriteScratchHtml(Model, platform::UserLocale()); }

void TForm1::WriteCsvSheet() {
  const QString path = kivo::WriteCsvSheet(Model, platform::UserLocale());
  // Yes opens the file with its default application, No opens it in a text editor, and Cancel
  // opens nothing.
  const platform::Answer answer = platform::CurrentDialogs().ConfirmYesNoCancel(
      QStringLiteral("エクセルで表示しますか？\n\n( 「いいえ」を押すとメモ帳で表示します)"));
  if (answer == platform::Answer::Yes)
    OpenSheet(path);
  else if (answer == platform::Answer::No)
    OpenSheet(path, true);
}

void TForm1::OpenSheet(const QString& path, bool inTextEditor) {
  platform::Shell& shell = platform::CurrentShell();
  platform::Dialogs& dialogs = platform::CurrentDialogs();
  const QString notOpened = QStringLiteral("ファイルを開けませんでした。\n") + path;
  if (!inTextEditor) {
    if (!shell.OpenDocument(path)) dialogs.ShowMessage(notOpened);
    return;
  }
  const platform::TextEditorOpening opening = shell.OpenInTextEditor(path);
  if (opening.opened) return;
  // With no editor named, the generic message is shown. Otherwise the message names the editor and
  // adds its reason when one is given.
  if (opening.editor.isEmpty()) {
    dialogs.ShowMessage(notOpened);
    return;
  }
  QString message =
      QStringLiteral("テキストエディタ「%1」を起動できませんでした。\n%2").arg(opening.editor, path);
  if (!opening.reason.isEmpty()) message += QLatin1Char('\n') + opening.reason;
  dialogs.ShowMessage(message);
}

}  // namespace kivo
