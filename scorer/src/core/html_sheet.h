#pragma once
// The result and scratch sheets as web pages: one fixed template (a style
// sheet, a heading with logos, event name, title and race details, one row
// per boat), English or Japanese by Language. The page is CP932 text with
// CR LF, labelled Shift_JIS; every value from the event is HTML-escaped.
#include <QByteArray>
#include <QLocale>
#include <QString>

#include "core/event_model.h"
#include "locale/user_locale.h"

namespace kivo {

// HtmlFolder + "/" + SheetBaseName + "_result.html" / "_scratch.html".
QString ResultHtmlPathFor(const EventModel& model);
QString ScratchHtmlPathFor(const EventModel& model);

// The whole result page of the current race, rows in ResultOrder (as
// RankRaceBoats left it). A boat shows its finish and penalty where it has
// an elapsed time (ResultTimesOf: a finish time and the status "OK"); the
// others show "-" for the finish and no penalty. Elapsed and corrected seconds, each with
// its position, show where ResultTimesOf has them, else "-" and an empty
// position. The penalised corrected seconds read the penalty by
// PenaltyOrThrow; the distance is ShortFloatText with `locale`'s separator.
// Throws EConvertError when a boat with a corrected time has a penalty that
// does not read.
QByteArray ResultHtmlText(const EventModel& model, const QLocale& locale = platform::UserLocale());

// The whole scratch page: rows in entry order, each boat's seven
// allowances in the `hc` attribute of cells "w<entry>_<knots>", and the
// script that shows them with one decimal when the page loads.
QByteArray ScratchHtmlText(const EventModel& model, const QLocale& locale = platform::UserLocale());

// ResultHtmlFile := ResultHtmlPathFor, then the page written there whole.
// Throws EConvertError (penalty) or ScorerFileError (the file cannot be
// written, naming it); the page on disk is then as it was.
void WriteResultHtml(EventModel& model, const QLocale& locale = platform::UserLocale());
// The same for the scratch page and ScratchHtmlFile.
void WriteScratchHtml(EventModel& model, const QLocale& locale = platform::UserLocale());

}  // namespace kivo
