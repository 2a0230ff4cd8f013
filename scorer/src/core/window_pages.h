#pragma once
// Which pages of the window open, by the numbers that ShowPage takes: 0
// cover, 1 event, 2 race and course, 3 entries, 4 finishes, 5 results.
#include <QString>

#include "core/event_model.h"

namespace kivo {

// Why `page` does not open, empty when it opens. The finish and the result
// page need an entry in the current race and a course distance other than
// 0 (a negative one passes), as the data check left them in the model;
// every other page opens.
QString PageRefusal(const EventModel& model, int page);

}  // namespace kivo
