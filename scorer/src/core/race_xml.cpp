/*
 * Writes the current race of the event model as race XML text and puts it on disk whole,
 * optionally letting the module score a temporary copy before that copy replaces the file. It also
 * reads a scored file back into race 1 of the model. Writing builds one string per element, with
 * each attribute escaped by XmlAttrText, then blanks the characters XML forbids and joins the
 * lines as UTF-8 with CR LF. Reading drops all line ends, splits the text into tags and fills the
 * model tag by tag. It keeps running leg and boat counts that are stored only once every tag has
 * been taken. NameRaceXml must run before the writers and the reader, which all go by RaceXmlFile.
 */
#include "core/race_xml.h"

#include <algorithm>

#include <QFile>
#include <QStringList>

#include "core/file_io.h"
#include "core/local_date_time.h"
#include "core/number_text.h"
#include "core/rms_record.h"
#include "core/rms_text.h"
#include "core/tag_reader.h"
#include "files/whole_file.h"
#include "locale/float_text.h"

namespace kivo {
namespace {

// Names the kind of file in the message of every failed read or write below, so that all of them
// speak of the race XML alike.
const QString kRaceXmlWhat = QStringLiteral("レースXMLファイル");

// ---- writing ---------------------------------------------------------------

// The line with every character that XML 1.0 does not allow (control
// characters other than TAB, LF and CR, which the escaping has already
// turned into references; U+FFFE, U+FFFF; a lone surrogate) as a blank, so
// the module can read the file and a record keeps its columns. 0x1A, the
// old end-of-file mark, is the one that real rating files bring.
QString XmlCharactersOnly(QString line) {
  const qsizetype n = line.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = line[i].unicode();
    // A valid surrogate pair is kept whole and its low half is skipped. A high surrogate at the
    // end of the line, or before anything but a low surrogate, falls through to the check below
    // and becomes a blank. Each bad unit becomes exactly one blank, so the line keeps its length:
    // U+D800 followed by "a" gives " a".
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(line[i + 1].unicode())) {
      ++i;
      continue;
    }
    // Characters below 0x20 pass only as TAB, LF or CR; 0x1A, for one, fails here and is blanked.
    const bool allowed = (c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && !QChar::isSurrogate(c) &&
                         c != 0xFFFE && c != 0xFFFF;
    if (!allowed) line[i] = QLatin1Char(' ');
  }
  return line;
}

QString NumberAttr(const char* name, float value) {
  // The float is widened to double before FloatText writes it with "." as the separator, so
  // ParseXmlFloat reads the value back whatever the user locale.
  return XmlAttrText(name, platform::FloatText(static_cast<double>(value), QLatin1Char('.')));
}

// The places of a table that may be used: the count asked for, within the
// table's 1-based capacity.
int UsablePlaces(int count, int capacity) { return std::clamp(count, 0, capacity - 1); }

}  // namespace

QString ReplaceAmpersand(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('&'), QLatin1Char('-'));
  return out;
}

QByteArray ReplaceAmpersand(QByteArrayView bytes) {
  QByteArray out = bytes.toByteArray();
  out.replace('&', '-');
  return out;
}

QString RaceXmlNameFor(const QString& saveName, int raceNumber) {
  // The save name is trimmed before SaveNameBase, so blanks around it never reach the file name.
  // The race number is written in decimal with no padding, so race 12 ends in "_R12.xml".
  return SaveNameBase(saveName.trimmed()) + QLatin1String("_R") + QString::number(raceNumber) +
         QLatin1String(".xml");
}

void NameRaceXml(EventModel& model) {
  // The name is stored under CurrentRace and the path is joined with "/", so CurrentRace and
  // XmlFolder must be set first.
  const QString name = RaceXmlNameFor(model.SaveName, model.CurrentRace);
  model.RaceXmlName[model.CurrentRace] = name;
  model.RaceXmlFile = model.XmlFolder + QLatin1Char('/') + name;
}

QByteArray RaceXmlText(const EventModel& model, const QLocale& locale) {
  const int r = model.CurrentRace;
  QStringList lines;

  const QString startText = model.RaceStart[r];
  // The start is read before any line is built, so a start text that does not convert throws
  // EConvertError and nothing is produced.
  const DateTimeParts start = LocalDateTimePartsOrThrow(startText, locale);
  lines.append(QLatin1String("<race") + XmlAttrText("start", IsoDateTimeText(start)) +
               NumberAttr("distance", model.CourseDistance[r]) +
               XmlAttrText("type", QString::number(model.RaceType[r])) +
               XmlAttrText("name", model.RaceName[r]) + XmlAttrText("limit", model.RaceLimit[r]) +
               QLatin1Char('>'));

  if (model.RaceType[r] == 0) {
    lines.append(QStringLiteral("<legs>"));
    // UsablePlaces caps the count at the table's last index. With a LegDistance of size 11 and a
    // RaceLegCount of 15, legs 1 to 10 are written; a negative count writes none.
    const int legs = UsablePlaces(model.RaceLegCount[r], model.LegDistance[r].size());
    for (int k = 1; k <= legs; ++k) {
      lines.append(QLatin1String("<leg") + NumberAttr("distance", model.LegDistance[r][k]) +
                   NumberAttr("course", model.LegCourse[r][k]) +
                   NumberAttr("windDirection", model.LegWindDirection[r][k]) +
                   NumberAttr("windSpeed", model.LegWindSpeed[r][k]) + QLatin1String("/>"));
    }
    lines.append(QStringLiteral("</legs>"));
  }

  lines.append(QStringLiteral("<boats>"));
  // Both tables bound the boats, as EntryRecord is indexed by entry alone and BoatFinish by race
  // and entry. With sizes 21 and 16, at most 15 boats are written.
  const int boats =
      UsablePlaces(model.RaceEntryCount[r], std::min(model.EntryRecord.size(), model.BoatFinish[r].size()));
  // The computed attributes are written as "0" here. ReadRaceResults later takes correctedSeconds
  // and constructedCourseVector from the file as it then stands.
  const QString placeholder = QStringLiteral("0");
  for (int j = 1; j <= boats; ++j) {
    QString finish = placeholder;
    const QString& finishText = model.BoatFinish[r][j];
    // A finish text that passes HasFinishTime but does not read with `locale` is written as "0",
    // like no finish at all, whereas a start that does not read throws.
    if (HasFinishTime(finishText)) {
      if (const auto parts = ReadLocalDateTimeParts(finishText, locale)) finish = IsoDateTimeText(*parts);
    }
    // An empty remark goes out as "-", so rmks is never an empty attribute.
    const QString remarks = model.BoatRemarks[r][j].isEmpty() ? QStringLiteral("-") : model.BoatRemarks[r][j];
    lines.append(QLatin1String("<boat") + XmlAttrText("finish", finish) +
                 XmlAttrText("correctedSeconds", placeholder) + XmlAttrText("impliedWind", placeholder) +
                 XmlAttrText("velocity", placeholder) + XmlAttrText("constructedCourseVector", placeholder) +
                 XmlAttrText("rms", DecodeAnsi(ReplaceAmpersand(QByteArrayView(model.EntryRecord[j])))) +
                 XmlAttrText("abbr", model.BoatStatus[r][j]) + XmlAttrText("rmks", remarks) +
                 XmlAttrText("pnlty", model.BoatPenalty[r][j]) + QLatin1String("/>"));
  }
  lines.append(QStringLiteral("</boats>"));
  lines.append(QStringLiteral("</race>"));

  QByteArray out;
  // Each line is filtered and encoded on its own and ended by CR LF, the last line included.
  for (const QString& line : lines) {
    out += XmlCharactersOnly(line).toUtf8();
    out += "\r\n";
  }
  return out;
}

void WriteRaceXml(const EventModel& model, const QLocale& locale) {
  // RaceXmlText is built in full before SaveFileWhole is called, so an EConvertError from the
  // start leaves the disk untouched.
  SaveFileWhole(model.RaceXmlFile, RaceXmlText(model, locale), kRaceXmlWhat);
}

bool WriteAndScoreRaceXml(const EventModel& model, const std::function<bool(const QString&)>& score,
                          const QLocale& locale) {
  const QByteArray content = RaceXmlText(model, locale);
  platform::FileFailure failure;
  // The temporary file beside RaceXmlFile is what `score` works on. A nullopt means it could not
  // be written, and the failure is reported against RaceXmlFile.
  const std::optional<QString> scored = platform::WriteFileBeside(model.RaceXmlFile, content, &failure);
  if (!scored) throw UnwritableFile(kRaceXmlWhat, model.RaceXmlFile, failure);
  bool computed = false;
  // If `score` throws, the temporary file is removed and the exception passes on, so RaceXmlFile
  // is not touched. A false return still moves the unscored text into place below.
  try {
    computed = score(*scored);
  } catch (...) {
    QFile::remove(*scored);
    throw;
  }
  // Only here is RaceXmlFile replaced, and `computed` is returned, whatever its value, once the
  // move has succeeded.
  if (!platform::MoveFileIntoPlace(*scored, model.RaceXmlFile, &failure))
    throw UnwritableFile(kRaceXmlWhat, model.RaceXmlFile, failure);
  return computed;
}

void CheckRaceXmlWhole(const QString& path) {
  QByteArray content = ReadFileWhole(path, kRaceXmlWhat);
  // CR and LF are dropped so that a tag broken over lines splits as one.
  content.replace("\r", "");
  content.replace("\n", "");
  const QStringList tags = SplitTags(QString::fromUtf8(content));
  const bool hasRace = std::any_of(tags.begin(), tags.end(),
                                   [](const QString& tag) { return TagName(tag) == QLatin1String("race"); });
  if (!hasRace)
    throw UnreadableFile(kRaceXmlWhat, path, QStringLiteral("レースXMLファイルの形式ではありません。"));
  // `tags` cannot be empty here, because a file with no tags has no race tag and has already
  // thrown above.
  if (TagName(tags.last()) != QLatin1String("/race"))
    throw UnreadableFile(kRaceXmlWhat, path, QStringLiteral("ファイルが途中で切れています。"));
}

void ReadRaceResults(EventModel& model) {
  // The flags and the finished count are cleared before the file is looked at, so a missing file
  // leaves a race with no results read.
  model.ResultsFlags = 0;
  model.ResultsScored = false;
  // The range check keeps a CurrentRace outside the table from indexing it.
  if (model.CurrentRace >= 0 && model.CurrentRace < model.RaceFinishedCount.size())
    model.RaceFinishedCount[model.CurrentRace] = 0;
  const QString path = model.RaceXmlFile;
  // A FIFO, a device or a folder in its place is named by the reader, not
  // taken for a race never computed.
  if (!ExistsInAnyForm(path)) return;

  // Line ends play no part: the lines are joined with no separator.
  QByteArray content = ReadFileWhole(path, kRaceXmlWhat);
  content.replace("\r", "");
  content.replace("\n", "");
  const QStringList tags = SplitTags(QString::fromUtf8(content));

  // The count reset above used the earlier current race; from here on, the current race is 1 and
  // every value read goes to race 1.
  model.CurrentRace = 1;
  const int r = 1;
  // The tables are 1-based, so their places are their sizes less one: a LegDistance of size 11
  // allows 10 legs, and an 11th leg tag throws.
  const int legPlaces = model.LegDistance[r].size() - 1;
  const int boatPlaces = std::min(model.EntryRecord.size(), model.BoatFinish[r].size()) - 1;
  int legCount = 0;
  int boatCount = 0;
  for (const QString& tag : tags) {
    const QString name = TagName(tag);
    if (name == QLatin1String("race")) {
      model.RaceName[r] = GetXmlAttr(QStringLiteral("name="), tag);
      model.RaceStart[r] = IsoToLocalDateTime(GetXmlAttr(QStringLiteral("start="), tag));
      model.RaceLimit[r] = GetXmlAttr(QStringLiteral("limit="), tag);
      model.CourseDistance[r] =
          static_cast<float>(ParseXmlFloat(GetXmlAttr(QStringLiteral("distance="), tag)));
      model.RaceType[r] = ParseXmlInteger(GetXmlAttr(QStringLiteral("type="), tag));
      const QString version = GetXmlAttr(QStringLiteral("KivoModuleVersion="), tag);
      // A missing attribute, or one of "0", reads as not scored.
      model.ResultsScored = !version.isEmpty() && version != QLatin1String("0");
    } else if (name == QLatin1String("leg")) {
      if (legCount == legPlaces)
        throw ScorerFileError(
            QStringLiteral("レースXMLファイル %1 のLEGが%2を超えています。").arg(path).arg(legPlaces), path);
      const int k = ++legCount;
      model.LegDistance[r][k] =
          static_cast<float>(ParseXmlFloat(GetXmlAttr(QStringLiteral("distance="), tag)));
      model.LegCourse[r][k] = static_cast<float>(ParseXmlFloat(GetXmlAttr(QStringLiteral("course="), tag)));
      model.LegWindDirection[r][k] =
          static_cast<float>(ParseXmlFloat(GetXmlAttr(QStringLiteral("windDirection="), tag)));
      model.LegWindSpeed[r][k] =
          static_cast<float>(ParseXmlFloat(GetXmlAttr(QStringLiteral("windSpeed="), tag)));
    } else if (name == QLatin1String("boat")) {
      if (boatCount == boatPlaces)
        throw ScorerFileError(
            QStringLiteral("レースXMLファイル %1 の艇が%2艇を超えています。").arg(path).arg(boatPlaces),
            path);
      const int j = ++boatCount;
      // The record is encoded back to CP932 bytes, so its columns fall at the byte positions that
      // ParseRmsLine cuts below.
      model.EntryRecord[j] = EncodeAnsi(GetXmlAttr(QStringLiteral("rms="), tag));
      const QString finish = GetXmlAttr(QStringLiteral("finish="), tag);
      const QString status = GetXmlAttr(QStringLiteral("abbr="), tag);
      const QString localFinish = IsoToLocalDateTime(finish);
      // A boat with a finish time, or with any status other than "OK", counts as finished and
      // keeps its finish text as read. An OK boat without a finish time has its finish cleared.
      if (HasFinishTime(localFinish) || status != QLatin1String("OK")) {
        model.BoatFinish[r][j] = localFinish;
        ++model.RaceFinishedCount[r];
        model.BoatFinished[r][j] = 1;
      } else {
        model.BoatFinish[r][j].clear();
        model.BoatFinished[r][j] = 0;
      }
      model.BoatCorrected[r][j] =
          static_cast<float>(ParseXmlFloat(GetXmlAttr(QStringLiteral("correctedSeconds="), tag)));
      model.BoatVector[r][j] = GetXmlAttr(QStringLiteral("constructedCourseVector="), tag);
      model.BoatStatus[r][j] = status.isEmpty() ? QStringLiteral("OK") : status;
      model.BoatRemarks[r][j] = GetXmlAttr(QStringLiteral("rmks="), tag);
      model.BoatPenalty[r][j] = GetXmlAttr(QStringLiteral("pnlty="), tag);
      // The entry's name, sail number, class and GPH are replaced by those cut from the record in
      // the file.
      const CurrentRecord fields = ParseRmsLine(model.EntryRecord[j]);
      model.EntryName[j] = fields.Boatname;
      model.EntrySailNo[j] = fields.SailNumber;
      model.EntryClass[j] = fields.YachtClass;
      model.EntryGph[j] = fields.GPH;
    }
  }

  // The counts are stored only after every tag, so a throw above leaves the earlier counts in
  // place.
  model.RaceLegCount[r] = legCount;
  model.RaceEntryCount[r] = boatCount;
  model.EntryCount = boatCount;
  for (int j = 1; j <= boatCount; ++j) {
    // A course vector text of 11 characters sets kResultsHaveVectors; one of 10 characters does
    // not.
    if (model.BoatVector[r][j].size() > 10) model.ResultsFlags |= kResultsHaveVectors;
    if (HasCorrectedTime(model.BoatCorrected[r][j])) model.ResultsFlags |= kResultsHaveCorrected;
  }
}

}  // namespace kivo
