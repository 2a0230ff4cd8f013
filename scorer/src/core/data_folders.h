#pragma once
// The folder tree beside the program in which every file of the system lives.
#include <QString>
#include <QStringList>

#include "core/event_model.h"

namespace kivo {

// Forms every folder path of the model, HelpFile, CourseProgramPath and
// LastDataFile from `programFolder` (a trailing "/" is added when missing).
void SetDataFolderPaths(EventModel& model, const QString& programFolder);

// The folders made at start when missing, parents before children. The help
// folder is not among them: it comes with the program.
QStringList DataFolderCreationOrder(const EventModel& model);

// Creates each missing folder of DataFolderCreationOrder, one at a time.
// Returns the folders that could not be made, in that order (a folder below
// one that failed fails too).
QStringList CreateDataFolders(const EventModel& model);

// The folders the scorer writes files into: the event files, race XML,
// logos picked from elsewhere, the memory file and the three sheet folders.
// Neither the data root, nor the rating data files, nor the help page.
QStringList SaveFolders(const EventModel& model);

// Removes the temporary files that a killed save (of the scorer or of the
// module) left in SaveFolders: only files whose names carry the writers'
// mark (platform::IsLeftoverTemporaryName), so a user's own file is never
// among them. Only while no save can be running: at start, with the data
// tree's lock held, before the window takes any command.
void RemoveLeftoverSaveFiles(const EventModel& model);

}  // namespace kivo
