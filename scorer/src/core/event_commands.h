#pragma once
// What saving an event and closing the window decide from the data check:
// whether the race XML is scored on the way, and whether the close asks to
// lock the event.
#include <QString>

#include "core/event_model.h"

namespace kivo {

// Whether a save scores the race XML before it takes its place: only for a
// race with results (RaceHasResults), as the race XML is their only store;
// any other race is written with the placeholders.
bool ScoresRaceXmlAtSave(const EventModel& model);

// Whether saving an unlocked event at the close asks LockAtCloseQuestion()
// first (Yes: saved locked, No: unlocked): only for a race with results;
// any other race is saved unlocked without the question.
bool AsksToLockAtClose(const EventModel& model);

QString LockAtCloseQuestion();  // "データをロックしますか？"

}  // namespace kivo
