// The small services around the event: the memory file, the lock, the logo
// boxes, the help page, the details panel's "X" and the start of the course
// distance program.
#include <QFile>
#include <QFileInfo>

#include "core/file_io.h"
#include "core/last_data.h"
#include "core/logo_files.h"
#include "files/whole_file.h"
#include "form_building.h"
#include "qt/dialogs.h"
#include "qt/guard.h"
#include "qt/shell.h"
#include "qt/system.h"
#include "scorer_window.h"
#include "sheet_image_drawing.h"

namespace kivo {

using platform::colors::kBlue;
using platform::colors::kRed;

namespace {

// The lock keeps every page that edits the event's data, and the issued
// dates, from the user's hands.
void EnableEventData(TForm1& form, bool enabled) {
  for (QWidget* part :
       {static_cast<QWidget*>(form.pnlEVENT), static_cast<QWidget*>(form.pnlCOURSE),
        static_cast<QWidget*>(form.pnlENTRY), static_cast<QWidget*>(form.pnlFINISH),
        static_cast<QWidget*>(form.DateTimePicker7), static_cast<QWidget*>(form.DateTimePicker8)})
    part->setEnabled(enabled);
}

}  // namespace

void TForm1::LoadLastData() {
  // Whatever is there is read, so that a FIFO, a device or a folder in the
  // file's place is named rather than passed over.
  if (!ExistsInAnyForm(Model.LastDataFile)) return;
  QString reason;
  const std::optional<QByteArray> content = TryReadFileWhole(Model.LastDataFile, &reason);
  if (!content) {
    // Reported; the start goes on with the newest rating data file and no
    // correction.
    platform::CurrentDialogs().ShowMessage(
        UnreadableFileText(QStringLiteral("次のファイル"), Model.LastDataFile, reason));
    return;
  }
  const std::optional<LastData> data = ParseLastDataLine(FirstLine(*content));
  if (!data) return;
  // A remembered file that is there in any form becomes current; the load
  // at start names one it cannot read and falls back to the newest.
  const QString remembered = Model.RmsFolder + QLatin1Char('/') + data->RmsName;
  if (ExistsInAnyForm(remembered)) Model.RmsFile = remembered;
  Model.ClockCorrection = data->ClockCorrection;
}

void TForm1::SaveLastData() {
  const QString rmsName = QFileInfo(Model.RmsFile).fileName();
  platform::FileFailure failure;
  if (!platform::WriteFileWhole(Model.LastDataFile, FormatLastDataFile(rmsName, Model.ClockCorrection),
                                &failure)) {
    platform::CurrentDialogs().ShowMessage(QStringLiteral("次のファイルに書き込めませんでした。\n%1\n%2")
                                               .arg(Model.LastDataFile, ReasonText(failure)));
  }
}

void TForm1::ShowLockedState() {
  Panel19->SetCaption(QStringLiteral("LOCKED"));
  Panel19->SetColor(kRed);
  Panel19->setToolTip(QStringLiteral("クリックするとロックを解除します。"));
  EnableEventData(*this, false);
}

void TForm1::ShowUnlockedState() {
  Panel19->SetCaption(QStringLiteral("UNLOCKED"));
  Panel19->SetColor(kBlue);
  Panel19->setToolTip(QStringLiteral("クリックするとデータをロックします。"));
  EnableEventData(*this, true);
}

void TForm1::Panel19Click() {
  platform::Guarded([this] {
    platform::Dialogs& dialogs = platform::CurrentDialogs();
    if (Model.Locked > 0) {
      if (dialogs.Confirm(QStringLiteral("ロックを解除しますか？"))) {
        Model.Locked = 0;
        ShowUnlockedState();
      }
    } else if (dialogs.Confirm(QStringLiteral("データをロックしますか？"))) {
      Model.Locked = 1;
      ShowLockedState();
    }
  });
}

void TForm1::ChooseLogo(PictureBox* box, QString& logoName) {
  platform::Dialogs& dialogs = platform::CurrentDialogs();
  if (Model.Locked > 0) {
    dialogs.ShowMessage(QStringLiteral("ロックされているので変更はできません"));
    return;
  }
  const QString chosen = dialogs.OpenPicture(
      QStringLiteral("画像ファイルを開く"), Model.LogoFolder + QStringLiteral("/morsund_eng.jpg"),
      QStringLiteral("画像ファイル(*.jpg,*.bmp (*.jpg *.bmp *.JPG *.BMP)"));
  QString name;
  if (!chosen.isEmpty()) {
    // Read once: the bytes shown are the bytes copied into the folder.
    QString reason;
    const std::optional<QByteArray> bytes = TryReadFileWhole(chosen, &reason);
    const QImage picture = bytes ? DecodeLogoPicture(*bytes, chosen, &reason) : QImage();
    if (picture.isNull()) {
      // Refused: the box and the name keep what they had, and nothing is
      // copied into the logo folder.
      dialogs.ShowMessage(UnreadableFileText(QStringLiteral("画像ファイル"), chosen, reason));
      return;
    }
    name = QFileInfo(chosen).fileName();
    if (!TakeLogoIntoFolder(*bytes, name.toLower())) return;
    box->SetPicture(picture);
  } else {
    box->Clear();
    name = QStringLiteral("-");
  }
  logoName = name.toLower();
  // Another box of that name shows the logo folder's picture, which this
  // pick may just have replaced.
  if (!chosen.isEmpty() && IsLogoName(logoName)) ShowLogoInBoxesNamed(logoName, box->Picture());
}

void TForm1::ShowLogoInBoxesNamed(const QString& name, const QImage& picture) {
  const std::pair<PictureBox*, const QString&> boxes[] = {
      {Image2, Model.LogoLeft}, {Image3, Model.LogoMiddle}, {Image4, Model.LogoRight}};
  for (const auto& [box, logo] : boxes)
    if (logo.compare(name, Qt::CaseInsensitive) == 0) box->SetPicture(picture);
}

bool TForm1::TakeLogoIntoFolder(const QByteArray& picture, const QString& name) {
  // A name that could reach outside the folder is no logo; it is kept as
  // picked, and no sheet looks it up.
  if (!IsLogoName(name)) return true;
  const LogoIntake intake = LogoIntakeFor(Model.LogoFolder, name, picture);
  if (intake.need == LogoIntake::Need::Nothing) return true;
  if (intake.need == LogoIntake::Need::Replace &&
      !platform::CurrentDialogs().Confirm(
          QStringLiteral("LOGOフォルダには同じ名前の別の画像があります。\n%1\n"
                         "選んだ画像で置き換えますか？")
              .arg(intake.path)))
    return false;
  SaveFileWhole(intake.path, picture, QStringLiteral("ロゴ画像"));
  return true;
}

void TForm1::Image2Click() {
  platform::Guarded([this] { ChooseLogo(Image2, Model.LogoLeft); });
}
void TForm1::Image3Click() {
  platform::Guarded([this] { ChooseLogo(Image3, Model.LogoMiddle); });
}
void TForm1::Image4Click() {
  platform::Guarded([this] { ChooseLogo(Image4, Model.LogoRight); });
}

void TForm1::Panel20Click() {
  platform::Guarded([this] {
    // The page is handed to the browser only when it is one that can be
    // read; a missing page goes to the shell all the same, as it always did,
    // and a desktop that does not open it is told as for a sheet.
    QString reason;
    if (ExistsInAnyForm(Model.HelpFile) && !TryReadFileWhole(Model.HelpFile, &reason)) {
      platform::CurrentDialogs().ShowMessage(
          QStringLiteral("ヘルプページを開けませんでした。\n%1\n%2").arg(Model.HelpFile, reason));
      return;
    }
    OpenSheet(Model.HelpFile);
  });
}

void TForm1::Panel22Click() { pnlDETAILS->hide(); }

bool TForm1::IsInternetConnected() { return platform::CurrentSystem().IsInternetConnected(); }

void TForm1::Button13Click() {
  platform::Guarded([this] {
    if (!IsInternetConnected()) {
      platform::CurrentDialogs().ShowMessage(QStringLiteral("インターネットに接続されていません"));
      return;
    }
    platform::CurrentShell().StartProgram(Model.CourseProgramPath);
  });
}

}  // namespace kivo
