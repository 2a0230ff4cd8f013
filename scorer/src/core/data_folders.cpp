/*
 * Lays out the data tree beside the program. SetDataFolderPaths derives every path in the model
 * from the program folder. The other functions walk fixed lists of those paths, either to create
 * folders at start or to clear leftover temporary files, so the paths must be set first.
 */
#include "core/data_folders.h"

#include <QDir>
#include <QFileInfo>

#include "files/whole_file.h"

namespace kivo {

void SetDataFolderPaths(EventModel& model, const QString& programFolder) {
  // Ensures one trailing slash, so "/opt/kivo" and "/opt/kivo/" both give "/opt/kivo/KIVODATA".
  // The data root itself has no trailing slash, so each child adds "/".
  model.ProgramFolder =
      programFolder.endsWith(QLatin1Char('/')) ? programFolder : programFolder + QLatin1Char('/');
  model.DataRoot = model.ProgramFolder + QStringLiteral("KIVODATA");
  model.RmsFolder = model.DataRoot + QStringLiteral("/RMS");
  model.RaceDataFolder = model.DataRoot + QStringLiteral("/RACEDATA");
  model.XmlFolder = model.DataRoot + QStringLiteral("/XML");
  model.LogoFolder = model.DataRoot + QStringLiteral("/LOGO");
  model.MscFolder = model.DataRoot + QStringLiteral("/MSC");
  model.HelpFile = model.DataRoot + QStringLiteral("/help/kivohelp.html");
  model.OutputFolder = model.DataRoot + QStringLiteral("/OUTPUTDATA");
  model.HtmlFolder = model.OutputFolder + QStringLiteral("/HTML");
  model.PicturesFolder = model.OutputFolder + QStringLiteral("/PICTURES");
  model.CsvFolder = model.OutputFolder + QStringLiteral("/CSV");
  model.CourseProgramPath = model.ProgramFolder + QStringLiteral("drevlin");
  model.LastDataFile = model.MscFolder + QStringLiteral("/lastdata.txt");
}

QStringList DataFolderCreationOrder(const EventModel& model) {
  return {model.DataRoot,  model.RmsFolder,    model.RaceDataFolder, model.XmlFolder,      model.LogoFolder,
          model.MscFolder, model.OutputFolder, model.HtmlFolder,     model.PicturesFolder, model.CsvFolder};
}

QStringList CreateDataFolders(const EventModel& model) {
  QStringList failed;
  for (const QString& folder : DataFolderCreationOrder(model)) {
    // A folder that already exists is skipped and never reported.
    if (QFileInfo(folder).isDir()) continue;
    // One folder at a time: its parent exists by now (or failed before).
    if (!QDir().mkdir(folder)) failed << folder;
  }
  return failed;
}

QStringList SaveFolders(const EventModel& model) {
  return {model.RaceDataFolder, model.XmlFolder,      model.LogoFolder, model.MscFolder,
          model.HtmlFolder,     model.PicturesFolder, model.CsvFolder};
}

void RemoveLeftoverSaveFiles(const EventModel& model) {
  // Each save folder is cleared in turn. The data root and the RMS folder are not touched.
  for (const QString& folder : SaveFolders(model)) platform::RemoveLeftoverTemporaryFiles(folder);
}

}  // namespace kivo
