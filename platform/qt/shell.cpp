#include "qt/shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include "qt/default_text_editor.h"

namespace platform {
namespace {

bool IsWebAddress(const QString& text) {
  return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The desktop picks the program by the file's type (xdg-open underneath).
class DesktopShell : public Shell {
 public:
  bool OpenDocument(const QString& pathOrUrl) override {
    const QUrl url = IsWebAddress(pathOrUrl) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
  }
  bool OpenImage(const QString& path) override {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  }
  // By the file's type a CSV would reach the spreadsheet again, so the
  // plain text application is started itself. xdg-open only when there is
  // none: an editor that failed to start is named instead, so the file does
  // not open in the spreadsheet unasked.
  TextEditorOpening OpenInTextEditor(const QString& path) override {
    const TextEditorStart start = StartDefaultTextEditor(QFile::encodeName(path).toStdString());
    switch (start.outcome) {
      case TextEditorStart::Outcome::Started:
        return {true, {}, {}};
      case TextEditorStart::Outcome::Failed:
        return {false, QString::fromStdString(start.editor), QString::fromStdString(start.reason)};
      case TextEditorStart::Outcome::NoEditor:
        break;
    }
    return {QDesktopServices::openUrl(QUrl::fromLocalFile(path)), {}, {}};
  }
  bool StartProgram(const QString& path) override { return QProcess::startDetached(path, {}); }
};

Shell* installed = nullptr;

}  // namespace

Shell& CurrentShell() {
  static DesktopShell desktopShell;
  return installed != nullptr ? *installed : desktopShell;
}

void SetShell(Shell* shell) { installed = shell; }

}  // namespace platform
