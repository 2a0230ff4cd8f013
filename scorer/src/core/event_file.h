#pragma once
// The event file (*.kivo in the race data folder): the event's own fields,
// its logos and lock, and per race its name, committee member, issued dates
// and the name of its race XML. CP932 text with CR LF, every attribute
// value escaped (tag_reader.h), written whole or not at all.
//
//   <event name="..." rms="..." classname="..." chiefjury="..." eventissued="..." logol="..." logom="..."
//   logor="..." locked="0"/> <races> <race name="..." xml="..." pointcoef="..." seacondx="-" windcondx="-"
//   jury="..." scratchissued="..." resultissued="..."/>
//   </races> </event>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/event_model.h"
#include "core/logo_files.h"

namespace kivo {

// RaceDataFolder + "/" + the save name before its first "." + ".kivo".
QString EventFilePathFor(const EventModel& model);

// The files that a save under the model's SaveName would replace (the
// event file and the current race's XML) that exist and are none of
// `eventFiles`, the files of the event on screen (opened or written by it):
// another event's files, which one slip of the keyboard would overwrite.
QStringList FilesOfAnotherEvent(const EventModel& model, const QStringList& eventFiles);

// The whole event file as written: CP932 bytes, CR LF after every line.
// `rms` is the file name of RmsFile, `xml` that of each race's RaceXmlName;
// a logo name shorter than 3 bytes is written as "-"; one race line per race
// 1..RaceCount, each carrying the event's ScratchIssued and ResultIssued.
QByteArray EventFileText(const EventModel& model);

// Brings the copy beside the web pages (HtmlFolder + "/" + the stored name)
// of each logo (a name longer than 2 bytes, found by FindLogoFile,
// logo_files.h) up to date: written whole when it is not there or differs
// from the logo folder's file, left alone when it is the same. Returns the
// copies that failed: the logo file that is missing, cannot be read or is
// refused by `checkPicture` (it is not copied, so the page never
// shows what the sheets refuse), or the copy that cannot be written, each
// with its reason; a failed copy leaves the earlier one as it was.
QList<LogoProblem> CopyEventLogos(const EventModel& model, const LogoPictureCheck& checkPicture);

// The heading of the message on logo copies that failed.
QString LogoCopyFailureHeading();  // "WEBページ用のロゴ画像をコピーできませんでした。"

// EventFile := EventFilePathFor; writes EventFileText there whole; then the
// logo copies (CopyEventLogos), whose failures it returns. Throws ScorerFileError
// (race_xml.h) naming the file when the event file cannot be written; the
// previous file is then unchanged and no logo is copied. The beep and the
// messages are the caller's.
QList<LogoProblem> SaveEventFile(EventModel& model, const LogoPictureCheck& checkPicture);

// A file name that an event file gives and the reader refuses, since it is
// no name alone (IsFileNameAlone, file_io.h): the file is not looked for.
struct RefusedFileName {
  QString name;    // as the event file gives it
  QString folder;  // the folder it was to be a file of
  int race = 0;    // the race of a race XML name; 0 for the rating data file
  bool operator==(const RefusedFileName&) const = default;
};

// The message on a refused name; it names the name and the folder, and
// says what the officer gets instead: for the rating data file the entries
// page without one, for race 1's race XML the event's own fields alone.
QString RefusedFileNameMessage(const RefusedFileName& refused);

// Reads EventFile into the model: the lines decoded from CP932 and joined
// with no separator, cut into tags; EventName and RmsFile cleared, the
// logos "-", EntryCount 0, RaceName and RaceXmlName of races 1 to 5
// cleared; then the `event` tag's name, rms, logol, logom, logor, locked,
// classname, chiefjury, eventissued (in that order; an absent attribute
// reads "0"), and for the k-th `race` tag race k's name, xml, pointcoef,
// jury and the event's scratchissued and resultissued (the last race line
// wins); RmsFile := RmsFolder + "/" + the rms value.
// The rms value and each race's xml value are file names in RmsFolder and
// XmlFolder: one that is no name alone is refused and returned, in file
// order, and left out of the model (RmsFile := RmsFolder + "/", naming no
// file as after a save without one; the race's RaceXmlName empty), so a
// later save writes no other file's name in its place. An empty rms value
// is no refusal: the event was saved without a rating data file.
// Throws ScorerFileError, whose message names the file and the reason in
// Japanese, when the file cannot be read, is no event file (its first tag
// no `event`, no `race` tag, or cut short before "</event>"), holds a
// `locked` that is no integer, or more races than the model has places
// for; what was read before stays.
QList<RefusedFileName> ReadEventFile(EventModel& model);

// "レースXMLファイルがありません。", the path and "イベントの項目だけを開きました。",
// one a line.
QString MissingRaceXmlMessage(const QString& path);

// What opening an event found besides what it read into the model.
struct OpenedEvent {
  // Whether race 1's race XML was read; false when it does not exist or
  // its name was refused: the event's own fields are read, the race is
  // not.
  bool raceXmlRead = false;
  // The messages the officer is given once the event is shown, in this
  // order: each refused name (RefusedFileNameMessage), then
  // MissingRaceXmlMessage when race 1's race XML does not exist.
  QStringList notices;
};

// Opens the event file at `path` into `model` (a model reset for a new
// event) in full: ReadEventFile, CurrentRace 1, RaceXmlFile := XmlFolder +
// "/" + race 1's RaceXmlName, and, when that file is there in any form
// (ExistsInAnyForm, file_io.h), CheckRaceXmlWhole and ReadRaceResults;
// every text that showing the event reads is checked too (the scratch and
// result issued dates, the race's start and limit, its course type). An
// issued date that reads (ReadIssuedDate in `locale`) is kept from then on
// as IssuedDateText. Throws ScorerFileError naming the event file or the
// race XML and the reason (a race XML that is a FIFO, a device, a folder or
// too large included); a caller that opens into a copy of its model leaves
// its event untouched.
OpenedEvent OpenEventFiles(EventModel& model, const QString& path, const QLocale& locale);

// What a save of the event writes, each text with the path it goes to.
struct EventSave {
  QString eventFile;
  QByteArray eventText;
  QString raceXmlFile;
  QByteArray raceXmlText;
  bool operator==(const EventSave&) const = default;
};

// What a save of `model` (the pages gathered into it) would write now: the
// race XML of the current race named from the save name, then the event
// file that names it. Throws EConvertError for a start that does not read.
EventSave EventSaveFor(EventModel model, const QLocale& locale);

// The message of the save-name field when it holds a character that file
// names built from it cannot carry.
QString ForbiddenSaveNameMessage();  // "この文字は使わないでください"

// One run of the save-name field's change handler (Edit3Change): nullopt
// when the text holds none of ".", ":", "_" and "&"; otherwise the text
// without its last character, which the handler sets after showing the
// message (setting it runs the handler again, until none is left: "a.b.c"
// gives the message four times and ends as "a").
std::optional<QString> SaveNameAfterCheck(const QString& text);

}  // namespace kivo
