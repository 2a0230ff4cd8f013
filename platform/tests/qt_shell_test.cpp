#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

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

// A desktop of its own: the default application for plain text is a script
// that records its arguments, and CSV files have another default, as a
// spreadsheet would be. The desktop's folders are read once per process,
// and ctest runs each test in a process of its own.
class DesktopShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    const QString applications = home_.path() + "/data/applications";
    ASSERT_TRUE(QDir().mkpath(applications));
    ASSERT_TRUE(QDir().mkpath(home_.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path() + "/data"));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(home_.path() + "/none"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home_.path() + "/none"));
    AddProgram(applications, "kivotesteditor", "text/plain");
    AddProgram(applications, "kivotestsheet", "text/csv");
    WriteText(home_.path() + "/config/mimeapps.list",
              "[Default Applications]\n"
              "text/plain=kivotesteditor.desktop\n"
              "text/csv=kivotestsheet.desktop\n");
  }

  // A program `name` for files of `type` that writes its arguments, one a
  // line, to `name`.args in the home folder.
  void AddProgram(const QString& applications, const QString& name, const QByteArray& type) {
    const QString script = home_.path() + "/" + name + ".sh";
    const QString record = home_.path() + "/" + name + ".args";
    WriteText(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(record) + ".part' && mv '" +
                          QFile::encodeName(record) + ".part' '" + QFile::encodeName(record) + "'\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteText(applications + "/" + name + ".desktop",
              "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                  "\nExec=" + QFile::encodeName(script) + " %f\nMimeType=" + type + ";\n");
  }

  QTemporaryDir home_;
};

TEST_F(DesktopShellTest, OpensACsvInThePlainTextDefaultNotInItsOwn) {
  const QString folder = home_.path() + "/OUTPUT DATA";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString csv = folder + "/Cup_R1_result.csv";
  WriteText(csv, "Bravo,JPN-2\r\n");

  ASSERT_TRUE(platform::CurrentShell().OpenInTextEditor(csv));
  EXPECT_EQ(WaitForText(home_.path() + "/kivotesteditor.args"), QFile::encodeName(csv) + "\n");
  EXPECT_FALSE(QFile::exists(home_.path() + "/kivotestsheet.args"));
}

}  // namespace
