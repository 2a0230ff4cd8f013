/*
 * Both the save-time scoring of the race XML and the close-time lock question follow
 * RaceHasResults alone.
 */
#include "core/event_commands.h"

#include "core/result_commands.h"

namespace kivo {

bool ScoresRaceXmlAtSave(const EventModel& model) { return RaceHasResults(model); }

bool AsksToLockAtClose(const EventModel& model) { return RaceHasResults(model); }

QString LockAtCloseQuestion() { return QStringLiteral("データをロックしますか？"); }

}  // namespace kivo
