#include "program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include "core/data_folders.h"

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

}  // namespace

ScorerStart StartScorer(const QString& guardName, const QString& programFolder) {
  ScorerStart start;
  start.guard = std::make_unique<platform::SingleInstance>(guardName);
  const auto refuse = [] {
    platform::CurrentDialogs().ShowTitledMessage(QStringLiteral("KIVO scorer"),
                                                 QStringLiteral("KIVO SCORERはすでに起動されています。"));
  };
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
  start.treeLock = std::make_unique<platform::FileLock>(dataRoot + QLatin1Char('/') +
                                                        QString::fromUtf8(kDataTreeLockName));
  if (start.treeLock->state() == platform::FileLock::State::HeldElsewhere) {
    refuse();
    const QString running = start.treeLock->NotedServer();
    if (!running.isEmpty()) start.guard->AskRunningCopyToRaise(running);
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
