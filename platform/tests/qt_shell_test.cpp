#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QList>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "qt/shell.h"

namespace {

void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(text);
}

// What a started program wrote to `path`, once it is there (a program
// started by the desktop runs on its own).
QByteArray WaitForText(const QString& path) {
  const QDeadlineTimer deadline(10000);
  while (!QFile::exists(path) && !deadline.hasExpired()) QThread::msleep(20);
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// What the desktop was asked to open by the file's type: xdg-open in the
// program, this handler of file addresses here.
class DesktopOpenings : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void Open(const QUrl& url) { urls.append(url); }
};

namespace {

// A desktop of its own: CSV files have a default of their own, as a
// spreadsheet would be, and each test names the default application for
// plain text. The desktop's folders are read once per process, and ctest
// runs each test in a process of its own.
class DesktopShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(QDir().mkpath(Applications()));
    ASSERT_TRUE(QDir().mkpath(home_.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path() + "/data"));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(home_.path() + "/none"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home_.path() + "/none"));
    AddProgram("kivotestsheet", "text/csv");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop_, "Open");
  }
  void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  QString Applications() const { return home_.path() + "/data/applications"; }

  // A program `name` for files of `type` that writes its arguments, one a
  // line, to `name`.args in the home folder; `more` adds lines to its
  // desktop entry.
  void AddProgram(const QString& name, const QByteArray& type, const QByteArray& more = {}) {
    const QString script = home_.path() + "/" + name + ".sh";
    const QString record = home_.path() + "/" + name + ".args";
    WriteText(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(record) + ".part' && mv '" +
                          QFile::encodeName(record) + ".part' '" + QFile::encodeName(record) + "'\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AddEntry(name, "Exec=" + QFile::encodeName(script) + " %f\nMimeType=" + type + ";\n" + more);
  }
  void AddEntry(const QString& name, const QByteArray& lines) {
    WriteText(Applications() + "/" + name + ".desktop",
              "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\n" + lines);
  }
  void SetPlainTextDefault(const QString& name) {
    WriteText(home_.path() + "/config/mimeapps.list", "[Default Applications]\ntext/plain=" + name.toUtf8() +
                                                          ".desktop\ntext/csv=kivotestsheet.desktop\n");
  }
  QString WrittenCsv() {
    const QString folder = home_.path() + "/OUTPUT DATA";
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString csv = folder + "/Cup_R1_result.csv";
    WriteText(csv, "Bravo,JPN-2\r\n");
    return csv;
  }

  QTemporaryDir home_;
  DesktopOpenings desktop_;
};

TEST_F(DesktopShellTest, OpensACsvInThePlainTextDefaultNotInItsOwn) {
  AddProgram("kivotesteditor", "text/plain");
  SetPlainTextDefault("kivotesteditor");
  const QString csv = WrittenCsv();

  const platform::TextEditorOpening opening = platform::CurrentShell().OpenInTextEditor(csv);
  ASSERT_TRUE(opening.opened);
  EXPECT_EQ(WaitForText(home_.path() + "/kivotesteditor.args"), QFile::encodeName(csv) + "\n");
  EXPECT_TRUE(desktop_.urls.isEmpty());
  EXPECT_FALSE(QFile::exists(home_.path() + "/kivotestsheet.args"));
}

// The editor is found but cannot start (its working folder is gone): it is
// named with the desktop's reason, and the file is not handed to the
// desktop, which would open a CSV in the spreadsheet.
TEST_F(DesktopShellTest, AnEditorThatDoesNotStartIsNamedNotReplaced) {
  const QString gone = home_.path() + "/gone";
  AddProgram("kivotesteditor", "text/plain", "Path=" + QFile::encodeName(gone) + "\n");
  SetPlainTextDefault("kivotesteditor");
  const QString csv = WrittenCsv();

  const platform::TextEditorOpening opening = platform::CurrentShell().OpenInTextEditor(csv);
  EXPECT_FALSE(opening.opened);
  EXPECT_EQ(opening.editor, QStringLiteral("kivotesteditor"));
  EXPECT_TRUE(opening.reason.contains(gone)) << opening.reason.toStdString();
  EXPECT_TRUE(desktop_.urls.isEmpty());
  EXPECT_FALSE(QFile::exists(home_.path() + "/kivotesteditor.args"));
}

// With no editor for plain text (the default names a program that does not
// exist, which the desktop passes over) the desktop opens the file by its
// type.
TEST_F(DesktopShellTest, WithNoEditorTheDesktopOpensTheFile) {
  AddEntry("kivotestmissing",
           "Exec=" + QFile::encodeName(home_.path() + "/missing.sh") + " %f\nMimeType=text/plain;\n");
  SetPlainTextDefault("kivotestmissing");
  const QString csv = WrittenCsv();

  const platform::TextEditorOpening opening = platform::CurrentShell().OpenInTextEditor(csv);
  EXPECT_TRUE(opening.opened);
  EXPECT_TRUE(opening.editor.isEmpty());
  EXPECT_EQ(desktop_.urls, QList<QUrl>{QUrl::fromLocalFile(csv)});
}

}  // namespace

#include "qt_shell_test.moc"
