#include "program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include "core/data_folders.h"
#include "core/file_io.h"

#include "qt/dialogs.h"

namespace kivo {

std::unique_ptr<QTranslator> InstallQtJapanese() {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

namespace {

// KIVODATA beside the program, as the window's start names it.
QString DataRootOf(const QString& programFolder) {
  EventModel model;
  SetDataFolderPaths(model, programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
  return model.DataRoot;
}

// Why the start cannot lock the data tree, and what the user can do: a
// thing in the lock file's place is named and can be removed once no other
// copy runs; a file that cannot be made needs a folder that can be written.
QString LockRefusal(const QString& path, const platform::FileFailure& failure) {
  const QFileInfo place(path);
  if (!place.exists() && !place.isSymLink()) {
    return QStringLiteral(
               "KIVO SCORERを起動できません。データフォルダにロックファイルを作成できません。\n"
               "%1\n%2\n\nフォルダ %3 があり、書き込めることを確かめてから、もう一度起動してください。")
        .arg(path, ReasonText(failure), place.absolutePath());
  }
  const QString kind =
      place.isDir() && !place.isSymLink() ? QStringLiteral("フォルダ") : QStringLiteral("ファイル");
  return QStringLiteral(
             "KIVO SCORERを起動できません。データフォルダのロックファイルを使えません。\n"
             "%1\n%2\n\nほかにKIVO SCORERが起動していないことを確かめてから、この%3を"
             "削除して、もう一度起動してください。")
      .arg(path, ReasonText(failure), kind);
}

}  // namespace

ScorerStart StartScorer(const QString& guardName, const QString& programFolder) {
  ScorerStart start;
  start.guard = std::make_unique<platform::SingleInstance>(guardName);
  const auto tell = [](const QString& text) {
    platform::CurrentDialogs().ShowTitledMessage(QStringLiteral("KIVO scorer"), text);
  };
  const auto refuse = [&] { tell(QStringLiteral("KIVO SCORERはすでに起動されています。")); };
  // The user reads the message first; the running copy comes to the front
  // once it is closed.
  if (start.guard->AnotherCopyRuns()) {
    refuse();
    start.guard->AskRunningCopyToRaise();
    return start;
  }
  // Two copies with different temporary folders do not see each other's
  // socket: the lock in the data tree keeps them from saving over each
  // other's event. The folder is made here when missing, as the start
  // would make it next.
  const QString dataRoot = DataRootOf(programFolder);
  if (!QFileInfo(dataRoot).isDir()) QDir().mkdir(dataRoot);
  const QString lockPath = dataRoot + QLatin1Char('/') + QString::fromUtf8(kDataTreeLockName);
  start.treeLock = std::make_unique<platform::FileLock>(lockPath);
  switch (start.treeLock->state()) {
    case platform::FileLock::State::Held:
      break;
    case platform::FileLock::State::HeldElsewhere: {
      refuse();
      // A holder that could note nothing (a lock file not its own) is
      // looked for under the socket name this copy knows.
      const QString running = start.treeLock->NotedServer();
      if (running.isEmpty() || !start.guard->AskRunningCopyToRaise(running))
        start.guard->AskRunningCopyToRaise();
      return start;
    }
    case platform::FileLock::State::Unavailable:
      // Never unguarded: a second copy could save over this one's event.
      // Told before anything can be typed.
      tell(LockRefusal(lockPath, start.treeLock->failure()));
      return start;
  }
  if (!start.guard->Start()) {
    // A copy started between the look and the start; it was asked already.
    refuse();
    return start;
  }
  start.treeLock->NoteServer(start.guard->FullServerName());
  QApplication::setApplicationName(QStringLiteral("MORSUND KIVO SCORER 2017"));
  start.form = std::make_unique<TForm1>(programFolder);
  TForm1* form = start.form.get();
  QObject::connect(start.guard.get(), &platform::SingleInstance::raiseRequested, form, [form] {
    form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->show();
    form->raise();
    form->activateWindow();
  });
  form->show();
  return start;
}

}  // namespace kivo
