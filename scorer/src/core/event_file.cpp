/*
 * Writes, reads and opens the event file. EventFileText builds the CP932 text that SaveEventFile
 * writes whole before it brings the logo copies up to date. ReadEventFile needs EventFile set
 * first: it checks the file's shape, then clears the event fields and fills them from the `event`
 * and `race` tags, returning the file names it refused. OpenEventFiles sets that path and wraps
 * the read, turns the refusals into notices, rewrites issued dates, then reads and checks race 1's
 * race XML. EventSaveFor works on a copy of the model, so asking what a save would write changes
 * nothing.
 */
#include "core/event_file.h"

#include <algorithm>
#include <optional>

#include <QFileInfo>
#include <QStringList>

#include "core/file_io.h"
#include "core/local_date_time.h"
#include "core/number_text.h"
#include "core/race_xml.h"
#include "core/rms_text.h"
#include "core/tag_reader.h"
#include "files/whole_file.h"

namespace kivo {
namespace {

// The kind of file named in every read, write and error message here, so each message says which
// file failed.
const QString kEventFileWhat = QStringLiteral("イベントファイル");

// Races that ReadEventFile clears before it reads.
constexpr int kClearedRaces = 5;

// Why `tags` are no whole event file, or nothing when they are.
QString EventFileShapeFault(const QStringList& tags) {
  // The checks run in order and the first that fails decides: an empty tag list or a first tag
  // other than `event` is no event file at all.
  if (tags.isEmpty() || TagName(tags.first()) != QLatin1String("event"))
    return QStringLiteral("イベントファイルの形式ではありません。");
  // A file that ends before its closing tag, for instance after a `race` tag, lands here rather
  // than in the first message.
  if (TagName(tags.last()) != QLatin1String("/event"))
    return QStringLiteral("ファイルが途中で切れています。");
  // A `race` tag anywhere between the opening and closing tags is enough.
  if (std::none_of(tags.begin(), tags.end(),
                   [](const QString& tag) { return TagName(tag) == QLatin1String("race"); }))
    return QStringLiteral("レースの行がありません。");
  return QString();
}

// A logo name as written: "-" for a name shorter than 3 bytes.
QString LogoText(const QString& name) { return AnsiByteLength(name) < 3 ? QStringLiteral("-") : name; }

// The last part of the path: "/data/rms/boats.rms" gives "boats.rms", so the event file stores
// names, not folders.
QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

QString EventFilePathFor(const EventModel& model) {
  // The name always ends in ".kivo", whatever SaveName itself ends in.
  return model.RaceDataFolder + QLatin1Char('/') + SaveNameBase(model.SaveName) + QLatin1String(".kivo");
}

QStringList FilesOfAnotherEvent(const EventModel& model, const QStringList& eventFiles) {
  QStringList own;
  // canonicalFilePath resolves links and "." or ".." parts, so two spellings of one file compare
  // equal. It gives an empty text for a file that no longer exists, which never matches an
  // existing target's path.
  for (const QString& file : eventFiles) own.append(QFileInfo(file).canonicalFilePath());
  QStringList others;
  const QString raceXml =
      model.XmlFolder + QLatin1Char('/') + RaceXmlNameFor(model.SaveName, model.CurrentRace);
  for (const QString& target : {EventFilePathFor(model), raceXml}) {
    const QFileInfo existing(target);
    // Only an existing regular file counts; a target that is missing or is a folder is never
    // reported.
    if (existing.isFile() && !own.contains(existing.canonicalFilePath())) others.append(target);
  }
  return others;
}

QByteArray EventFileText(const EventModel& model) {
  QStringList lines;
  lines.append(QLatin1String("<event") + XmlAttrText("name", model.EventName) +
               XmlAttrText("rms", FileNameOf(model.RmsFile)) + XmlAttrText("classname", model.EventClass) +
               XmlAttrText("chiefjury", model.Chairman) + XmlAttrText("eventissued", model.EventIssued) +
               XmlAttrText("logol", LogoText(model.LogoLeft)) +
               XmlAttrText("logom", LogoText(model.LogoMiddle)) +
               XmlAttrText("logor", LogoText(model.LogoRight)) +
               XmlAttrText("locked", QString::number(model.Locked)) + QLatin1String("/>"));
  lines.append(QStringLiteral("<races>"));
  // Writes at most as many races as the table has usable places: with ten places, a RaceCount of
  // 12 writes races 1 to 9, and a negative count writes none.
  const int races = std::clamp(model.RaceCount, 0, model.RaceName.size() - 1);
  const QString none = QStringLiteral("-");
  for (int race = 1; race <= races; ++race) {
    // ScratchIssued and ResultIssued are event-wide, so every race line carries the same two
    // dates.
    lines.append(QLatin1String("<race") + XmlAttrText("name", model.RaceName[race]) +
                 XmlAttrText("xml", FileNameOf(model.RaceXmlName[race])) +
                 XmlAttrText("pointcoef", model.RacePointCoef[race]) + XmlAttrText("seacondx", none) +
                 XmlAttrText("windcondx", none) + XmlAttrText("jury", model.RaceJury[race]) +
                 XmlAttrText("scratchissued", model.ScratchIssued) +
                 XmlAttrText("resultissued", model.ResultIssued) + QLatin1String("/>"));
  }
  lines.append(QStringLiteral("</races> </event>"));

  QByteArray out;
  for (const QString& line : lines) {
    // Each line goes to CP932 on its own and is followed by CR LF, the last line too.
    out += EncodeAnsi(line);
    out += "\r\n";
  }
  return out;
}

QList<LogoProblem> CopyEventLogos(const EventModel& model, const LogoPictureCheck& checkPicture) {
  QList<LogoProblem> failed;
  QStringList copied;
  for (const QString* name : {&model.LogoLeft, &model.LogoMiddle, &model.LogoRight}) {
    // A name that is no logo is skipped, and so is one already handled, so a logo used in two
    // positions is copied and reported once.
    if (!IsLogoName(*name) || copied.contains(*name)) continue;
    copied.append(*name);
    const QString source = FindLogoFile(model.LogoFolder, *name);
    if (source.isEmpty()) {
      // With no file found, the reported path is the one the stored name would have in the logo
      // folder.
      failed.append({model.LogoFolder + QLatin1Char('/') + *name, MissingLogoReason()});
      continue;
    }
    QString reason;
    const std::optional<QByteArray> picture = TryReadFileWhole(source, &reason);
    if (!picture) {
      failed.append({source, reason});
      continue;
    }
    // A picture that checkPicture refuses is never written beside the pages.
    if (const std::optional<platform::FileFailure> refused = checkPicture(*picture, source)) {
      failed.append({source, ReasonText(*refused)});
      continue;
    }
    // A copy left from an earlier picture of that name would show on the
    // page in place of the logo's own.
    const QString target = model.HtmlFolder + QLatin1Char('/') + *name;
    // When the existing copy already holds the same bytes, it is not written again.
    if (platform::ReadFileWhole(target, kLargestFileRead) == picture) continue;
    platform::FileFailure failure;
    // A failed write is reported with its reason, and the loop goes on to the next logo.
    if (!platform::WriteFileWhole(target, *picture, &failure)) failed.append({target, ReasonText(failure)});
  }
  return failed;
}

QString LogoCopyFailureHeading() { return QStringLiteral("WEBページ用のロゴ画像をコピーできませんでした。"); }

QList<LogoProblem> SaveEventFile(EventModel& model, const LogoPictureCheck& checkPicture) {
  // EventFile is set before the write. If SaveFileWhole throws, the function leaves before
  // CopyEventLogos, so no logo is copied after a failed save.
  model.EventFile = EventFilePathFor(model);
  SaveFileWhole(model.EventFile, EventFileText(model), kEventFileWhat);
  return CopyEventLogos(model, checkPicture);
}

QString RefusedFileNameMessage(const RefusedFileName& refused) {
  const QString what =
      refused.race == 0 ? QStringLiteral("レーティングデータファイル") : QStringLiteral("レースXMLファイル");
  QString message = QStringLiteral(
                        "イベントファイルにある%1の名前「%2」は、フォルダ %3 の中の"
                        "ファイル名ではないため読み込みませんでした。")
                        .arg(what, refused.name, refused.folder);
  // Race 0 is the rating data file, which gets a hint to choose one on the entries page. Race 1
  // gets the note that only the event's fields were opened, as OpenEventFiles skips its race XML.
  // Other races get no extra line.
  if (refused.race == 0)
    message += QStringLiteral("\nエントリーページの「選択」でレーティングデータファイルを選んでください。");
  else if (refused.race == 1)
    message += QStringLiteral("\nイベントの項目だけを開きました。");
  return message;
}

QList<RefusedFileName> ReadEventFile(EventModel& model) {
  QByteArray content = ReadFileWhole(model.EventFile, kEventFileWhat);
  // A CP932 trail byte is never CR or LF, so the line ends can go first.
  content.replace("\r", "");
  content.replace("\n", "");
  const QStringList tags = SplitTags(DecodeAnsi(content));
  // The shape is checked before any field is cleared, so a file that is no event file leaves the
  // model as it was.
  if (const QString fault = EventFileShapeFault(tags); !fault.isEmpty())
    throw UnreadableFile(kEventFileWhat, model.EventFile, fault);

  model.EventName.clear();
  model.RmsFile.clear();
  model.LogoLeft = model.LogoMiddle = model.LogoRight = QStringLiteral("-");
  model.EntryCount = 0;
  // std::min keeps the clearing inside a table with fewer than five race places.
  const int cleared = std::min(kClearedRaces, model.RaceName.size() - 1);
  for (int i = 1; i <= cleared; ++i) {
    model.RaceName[i].clear();
    model.RaceXmlName[i].clear();
  }

  // The usable places: a table of ten places holds races 1 to 9.
  const int racePlaces = model.RaceName.size() - 1;
  int raceCount = 0;
  QString rmsName;
  QList<RefusedFileName> refused;
  // Tags other than `event` and `race` are passed over, and a second `event` tag overwrites what
  // the first set.
  for (const QString& tag : tags) {
    const QString name = TagName(tag);
    if (name == QLatin1String("event")) {
      model.EventName = GetXmlAttr(QStringLiteral("name="), tag);
      rmsName = GetXmlAttr(QStringLiteral("rms="), tag);
      model.LogoLeft = GetXmlAttr(QStringLiteral("logol="), tag);
      model.LogoMiddle = GetXmlAttr(QStringLiteral("logom="), tag);
      model.LogoRight = GetXmlAttr(QStringLiteral("logor="), tag);
      const QString locked = GetXmlAttr(QStringLiteral("locked="), tag);
      // Fields set from this tag before `locked` stay in the model when it throws.
      try {
        model.Locked = ParseXmlInteger(locked);
      } catch (const EConvertError&) {
        throw UnreadableFile(kEventFileWhat, model.EventFile,
                             QStringLiteral("locked の値 \"%1\" が整数ではありません。").arg(locked));
      }
      model.EventClass = GetXmlAttr(QStringLiteral("classname="), tag);
      model.Chairman = GetXmlAttr(QStringLiteral("chiefjury="), tag);
      model.EventIssued = GetXmlAttr(QStringLiteral("eventissued="), tag);
    } else if (name == QLatin1String("race")) {
      // The tag one past the last place throws; races read before it stay.
      if (raceCount == racePlaces)
        throw ScorerFileError(QStringLiteral("イベントファイル %1 のレースが%2を超えています。")
                                  .arg(model.EventFile)
                                  .arg(racePlaces),
                              model.EventFile);
      const int k = ++raceCount;
      model.RaceName[k] = GetXmlAttr(QStringLiteral("name="), tag);
      model.RaceXmlName[k] = GetXmlAttr(QStringLiteral("xml="), tag);
      // An empty xml value is cleared without a refusal, since it names no file.
      if (!IsFileNameAlone(model.RaceXmlName[k])) {
        if (!model.RaceXmlName[k].isEmpty()) refused.append({model.RaceXmlName[k], model.XmlFolder, k});
        model.RaceXmlName[k].clear();
      }
      model.RacePointCoef[k] = GetXmlAttr(QStringLiteral("pointcoef="), tag);
      model.RaceJury[k] = GetXmlAttr(QStringLiteral("jury="), tag);
      // Each race line overwrites these two event-wide dates, so the last race line's values stay.
      model.ScratchIssued = GetXmlAttr(QStringLiteral("scratchissued="), tag);
      model.ResultIssued = GetXmlAttr(QStringLiteral("resultissued="), tag);
    }
  }
  // The rating data file is checked after the loop but put first, ahead of the race names, which
  // keep file order.
  if (!rmsName.isEmpty() && !IsFileNameAlone(rmsName)) {
    refused.prepend({rmsName, model.RmsFolder, 0});
    rmsName.clear();
  }
  // With no name, RmsFile is the folder followed by "/", naming no file.
  model.RmsFile = model.RmsFolder + QLatin1Char('/') + rmsName;
  return refused;
}

QString MissingRaceXmlMessage(const QString& path) {
  return QStringLiteral("レースXMLファイルがありません。\n%1\nイベントの項目だけを開きました。").arg(path);
}

OpenedEvent OpenEventFiles(EventModel& model, const QString& path, const QLocale& locale) {
  // ReadEventFile reads from EventFile, so the path must be set first.
  model.EventFile = path;
  OpenedEvent opened;
  const QList<RefusedFileName> refused = ReadEventFile(model);
  for (const RefusedFileName& name : refused) opened.notices.append(RefusedFileNameMessage(name));
  // An issued date written in the short form of the locale it was saved
  // under reads as before, and is kept from now on in the form that reads
  // the same everywhere.
  for (QString* issued : {&model.EventIssued, &model.ScratchIssued, &model.ResultIssued}) {
    // A text of at most 5 bytes, such as "-" or an empty one, is left as it is; anything longer
    // must read as a date.
    if (AnsiByteLength(*issued) <= 5) continue;
    if (const std::optional<QDate> date = ReadIssuedDate(*issued, locale))
      *issued = IssuedDateText(*date);
    else if (issued != &model.EventIssued)  // shown in no picker: kept as it is
      throw UnreadableFile(kEventFileWhat, path,
                           QStringLiteral("発行日 \"%1\" が日付として読めません。").arg(*issued));
  }

  model.CurrentRace = 1;
  const int r = 1;
  model.RaceXmlFile = model.XmlFolder + QLatin1Char('/') + model.RaceXmlName[r];
  // If race 1's name was refused, its name was cleared, so RaceXmlFile is the folder alone; the
  // open returns with raceXmlRead false and no notice beyond the refusal.
  if (std::any_of(refused.begin(), refused.end(), [](const RefusedFileName& name) { return name.race == r; }))
    return opened;
  // Only a file that is not there is missing; one that cannot be read is
  // named with the reader's reason below.
  if (!ExistsInAnyForm(model.RaceXmlFile)) {
    opened.notices.append(MissingRaceXmlMessage(model.RaceXmlFile));
    return opened;
  }
  const QString& xml = model.RaceXmlFile;
  const QString what = QStringLiteral("レースXMLファイル");
  // The whole-file check comes before the read. A conversion error from the read is rethrown as
  // UnreadableFile carrying the race XML's path and the error's own text.
  CheckRaceXmlWhole(xml);
  try {
    ReadRaceResults(model);
  } catch (const EConvertError& e) {
    throw UnreadableFile(what, xml, QString::fromStdString(e.what()));
  }
  // Only codes 0 to CourseTypeCount - 1 are accepted: a course type of 6 is refused here rather
  // than when the race is shown.
  if (model.RaceType[r] < 0 || model.RaceType[r] >= CourseTypeCount)
    throw UnreadableFile(what, xml, QStringLiteral("コースの種類 %1 はありません。").arg(model.RaceType[r]));
  if (!ReadLocalDateTime(model.RaceStart[r], locale))
    throw UnreadableFile(what, xml,
                         QStringLiteral("スタート \"%1\" が日時として読めません。").arg(model.RaceStart[r]));
  // The limit may be empty; the start must always read.
  if (!model.RaceLimit[r].isEmpty() && !ReadLocalDateTime(model.RaceLimit[r], locale))
    throw UnreadableFile(
        what, xml, QStringLiteral("タイムリミット \"%1\" が日時として読めません。").arg(model.RaceLimit[r]));
  // Set only after every check on the race XML has passed.
  opened.raceXmlRead = true;
  return opened;
}

EventSave EventSaveFor(EventModel model, const QLocale& locale) {
  // The model arrives by value, so the name NameRaceXml gives changes only this copy. It runs
  // first because both paths and both texts are taken after it.
  NameRaceXml(model);
  EventSave save;
  save.raceXmlFile = model.RaceXmlFile;
  save.raceXmlText = RaceXmlText(model, locale);
  save.eventFile = EventFilePathFor(model);
  save.eventText = EventFileText(model);
  return save;
}

QString ForbiddenSaveNameMessage() { return QStringLiteral("この文字は使わないでください"); }

std::optional<QString> SaveNameAfterCheck(const QString& text) {
  static const QString forbidden = QStringLiteral(".:_&");
  // With no forbidden character, nullopt tells the handler to leave the text alone.
  if (std::none_of(text.begin(), text.end(), [](QChar c) { return forbidden.contains(c); }))
    return std::nullopt;
  QString shorter = text;
  // The last character, a pair of surrogates counting as one.
  const bool pair =
      shorter.size() >= 2 && shorter.back().isLowSurrogate() && shorter[shorter.size() - 2].isHighSurrogate();
  // It is the last character that goes, not the forbidden one: "x_y" gives "x_", and the next run
  // gives "x". A surrogate pair goes whole, so no half character is left.
  shorter.chop(pair ? 2 : 1);
  return shorter;
}

}  // namespace kivo
