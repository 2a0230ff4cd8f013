/*
 * Tests the event file round trip and what opening an event reads. EventFileText renders the
 * model's event and race fields as CP932 lines ending in CR LF. SaveEventFile writes them into
 * RaceDataFolder under the save name's base plus .kivo, copies the logos beside the web pages and
 * returns the logo problems. ReadEventFile reads a file back: it raises ScorerFileError for a
 * malformed file and returns the rms and xml names it refused. OpenEventFiles opens the event with
 * its race XML and collects notices. Each test works in a fresh temporary directory holding the
 * five folders the fixture points the model at.
 */
#include "core/event_file.h"

#include <cerrno>
#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "core/number_text.h"
#include "core/race_xml.h"
#include "core/rms_text.h"
#include "core/tag_reader.h"
#include "files/testing/full_disk.h"
#include "files/testing/unreadable_files.h"
#include "testing/one_race_model.h"
#include "testing/rms_fixtures.h"

namespace kivo {
namespace {

using fixtures::Cp932;

const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);

// The picture reader as the copies of the logos see it: here, bytes that
// begin with "no picture" are none.
std::optional<platform::FileFailure> StandInReader(const QByteArray& bytes, const QString&) {
  if (!bytes.startsWith("no picture")) return std::nullopt;
  platform::FileFailure failure(platform::FileFailure::Kind::NotPicture);
  failure.detail = QStringLiteral("stand-in");
  return failure;
}

// A missing or unopenable file reads as an empty array.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EventFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops the test if the temporary directory could not be made.
    ASSERT_TRUE(dir_.isValid());
    model_ = fixtures::OneRaceModel();
    // mkpath also makes OUTPUTDATA, the parent of the HTML folder.
    for (const char* sub : {"RMS", "RACEDATA", "XML", "LOGO", "OUTPUTDATA/HTML"})
      ASSERT_TRUE(QDir(dir_.path()).mkpath(QString::fromLatin1(sub)));
    model_.RmsFolder = dir_.filePath(QStringLiteral("RMS"));
    model_.RaceDataFolder = dir_.filePath(QStringLiteral("RACEDATA"));
    model_.XmlFolder = dir_.filePath(QStringLiteral("XML"));
    model_.LogoFolder = dir_.filePath(QStringLiteral("LOGO"));
    model_.HtmlFolder = dir_.filePath(QStringLiteral("OUTPUTDATA/HTML"));
  }

  // Fills every field that the event line and race line write. LogoMiddle "ab" and LogoRight "-"
  // both end up as "-" in the written file. RmsFile is a full path, of which only the file name is
  // written.
  void FillEvent() {
    model_.EventName = QStringLiteral("春季大会");
    model_.SaveName = QStringLiteral("Cup");
    model_.RmsFile = model_.RmsFolder + QStringLiteral("/JPN2017.rms");
    model_.EventClass = QStringLiteral("TarvelC");
    model_.Chairman = QStringLiteral("山田 太郎");
    model_.EventIssued = QStringLiteral("2017/06/04");
    model_.LogoLeft = QStringLiteral("left.jpg");
    model_.LogoMiddle = QStringLiteral("ab");
    model_.LogoRight = QStringLiteral("-");
    model_.Locked = 1;
    model_.RaceName[1] = QStringLiteral("第1レース");
    model_.RaceXmlName[1] = QStringLiteral("Cup_R1.xml");
    model_.RacePointCoef[1] = QStringLiteral("1");
    model_.RaceJury[1] = QStringLiteral("佐藤");
    model_.ScratchIssued = QStringLiteral("2017/06/05");
    model_.ResultIssued = QStringLiteral("2017/06/06");
  }

  // A fresh model that reads the event file just saved.
  EventModel ReadBack() const {
    // The rms name is read back joined to RmsFolder, so only that folder and the file path are
    // copied in; every other field must come from the file.
    EventModel back = fixtures::EmptyModel();
    back.RmsFolder = model_.RmsFolder;
    back.EventFile = model_.EventFile;
    ReadEventFile(back);
    return back;
  }

  QString EventPath(const char* name) const {
    return model_.RaceDataFolder + QLatin1Char('/') + QLatin1String(name);
  }

  // The event Cup.kivo with its race XML Cup_R1.xml of one boat, as a save
  // leaves them; returns the event file's path.
  QString SaveWholeEvent() {
    FillEvent();
    model_.RaceStart[1] = QStringLiteral("2017/06/04 10:30:00");
    model_.RaceType[1] = 1;
    model_.CourseDistance[1] = 10;
    fixtures::EnterBoat(model_, {.record = fixtures::SyntheticRecord(1, "Alpha"),
                                 .finish = QStringLiteral("2017/06/04 12:34:56")});
    // NameRaceXml runs before the XML is written and the event is saved, so the race XML gets its
    // Cup_R1.xml name and the race line can point to it.
    NameRaceXml(model_);
    WriteRaceXml(model_, kJapanese);
    SaveEventFile(model_, StandInReader);
    return model_.EventFile;
  }

  // A fresh model, as the window opens an event into, opened from `path`.
  EventModel OpenedFrom(const QString& path, OpenedEvent* found) const {
    EventModel opened = fixtures::OneRaceModel();
    opened.RmsFolder = model_.RmsFolder;
    opened.XmlFolder = model_.XmlFolder;
    *found = OpenEventFiles(opened, path, kJapanese);
    return opened;
  }

  QTemporaryDir dir_;
  EventModel model_;
};

// The four kinds are the event line, <races>, one race line per race, and the closing line. The
// written logom and logor are "-", and the sea and wind condition attributes are "-" here.
TEST_F(EventFileTest, WritesTheFourKindsOfLineInCp932WithCrLf) {
  FillEvent();
  const QByteArray expected = Cp932(
      "<event name=\"春季大会\" rms=\"JPN2017.rms\" classname=\"TarvelC\" chiefjury=\"山田 太郎\" "
      "eventissued=\"2017/06/04\" logol=\"left.jpg\" logom=\"-\" logor=\"-\" locked=\"1\"/>\r\n"
      "<races>\r\n"
      "<race name=\"第1レース\" xml=\"Cup_R1.xml\" pointcoef=\"1\" seacondx=\"-\" windcondx=\"-\" jury=\"佐藤\" "
      "scratchissued=\"2017/06/05\" resultissued=\"2017/06/06\"/>\r\n"
      "</races> </event>\r\n");
  EXPECT_EQ(EventFileText(model_), expected);
}

// The save name Cup.2017 gives Cup.kivo, so the part from the dot on is dropped. Afterwards the
// folder holds only that file.
TEST_F(EventFileTest, SaveWritesTheFileNamedAfterTheSaveName) {
  FillEvent();
  model_.SaveName = QStringLiteral("Cup.2017");
  SaveEventFile(model_, StandInReader);
  EXPECT_EQ(model_.EventFile, EventPath("Cup.kivo"));
  EXPECT_EQ(ReadAll(model_.EventFile), EventFileText(model_));
  EXPECT_EQ(QDir(model_.RaceDataFolder).entryList(QDir::Files), QStringList{QStringLiteral("Cup.kivo")});
}

// The characters &, ", < and > in values are written as entities and turned back on reading. The
// middle logo "ab" reads back as "-", the value the file holds.
TEST_F(EventFileTest, EscapesValuesAndReadsThemBack) {
  FillEvent();
  model_.EventName = QStringLiteral("A&B \"Open\" <2017>");
  model_.Chairman = QStringLiteral("Smith & Sons");
  model_.RaceName[1] = QStringLiteral("R<1>");
  SaveEventFile(model_, StandInReader);
  const QByteArray bytes = ReadAll(model_.EventFile);
  EXPECT_TRUE(bytes.contains("name=\"A&amp;B &quot;Open&quot; &lt;2017&gt;\""));

  const EventModel back = ReadBack();
  EXPECT_EQ(back.EventName, model_.EventName);
  EXPECT_EQ(back.Chairman, model_.Chairman);
  EXPECT_EQ(back.RaceName[1], model_.RaceName[1]);
  EXPECT_EQ(back.EventClass, model_.EventClass);
  EXPECT_EQ(back.EventIssued, model_.EventIssued);
  EXPECT_EQ(back.RmsFile, model_.RmsFile);
  EXPECT_EQ(back.LogoLeft, QStringLiteral("left.jpg"));
  EXPECT_EQ(back.LogoMiddle, QStringLiteral("-"));
  EXPECT_EQ(back.Locked, 1);
  EXPECT_EQ(back.RaceXmlName[1], QStringLiteral("Cup_R1.xml"));
  EXPECT_EQ(back.RacePointCoef[1], QStringLiteral("1"));
  EXPECT_EQ(back.RaceJury[1], QStringLiteral("佐藤"));
  EXPECT_EQ(back.ScratchIssued, model_.ScratchIssued);
  EXPECT_EQ(back.ResultIssued, model_.ResultIssued);
}

// Because quotes in a value are escaped, text looking like locked="1" or rms="y.rms" inside a name
// stays part of that name, and the real locked and rms values are read.
TEST_F(EventFileTest, ANameHoldingAnotherAttributeReadsBackWhole) {
  FillEvent();
  model_.EventName = QStringLiteral("a locked=\"1\" b");
  model_.RaceName[1] = QStringLiteral("x rms=\"y.rms\" z");
  model_.Locked = 0;
  SaveEventFile(model_, StandInReader);

  const EventModel back = ReadBack();
  EXPECT_EQ(back.EventName, model_.EventName);
  EXPECT_EQ(back.Locked, 0);
  EXPECT_EQ(back.RmsFile, model_.RmsFile);
  EXPECT_EQ(back.RaceName[1], model_.RaceName[1]);
}

TEST_F(EventFileTest, ReadsAFileWithTwoRaceLines) {
  // As an older version wrote it: no escaping, a lone "&" in the name.
  model_.EventFile = EventPath("Two.kivo");
  ASSERT_TRUE(fixtures::WriteFile(
      model_.EventFile,
      Cp932(
          "<event name=\"秋&冬\" rms=\"JPN2016.rms\" classname=\"TarvelC\" chiefjury=\"Chair\" "
          "eventissued=\"2016/10/01\" logol=\"l.jpg\" logom=\"m.png\" logor=\"-\" locked=\"0\"/>\r\n"
          "<races>\r\n"
          "<race name=\"First\" xml=\"Two_R1.xml\" pointcoef=\"1\" seacondx=\"-\" windcondx=\"-\" jury=\"J1\" "
          "scratchissued=\"2016/10/02\" resultissued=\"2016/10/03\"/>\r\n"
          "<race name=\"Second\" xml=\"Two_R2.xml\" pointcoef=\"2\" seacondx=\"-\" windcondx=\"-\" jury=\"J2\" "
          "scratchissued=\"2016/10/04\" resultissued=\"2016/10/05\"/>\r\n"
          "</races> </event>\r\n")));
  // Stale values are planted to show that reading clears them: the entry count returns to 0, and
  // the third race name, absent from the file, becomes empty.
  model_.EntryCount = 5;
  model_.RaceName[3] = QStringLiteral("stale");
  ReadEventFile(model_);
  EXPECT_EQ(model_.EventName, QStringLiteral("秋&冬"));
  // The rms name is joined to RmsFolder with a slash.
  EXPECT_EQ(model_.RmsFile, model_.RmsFolder + QStringLiteral("/JPN2016.rms"));
  EXPECT_EQ(model_.EventClass, QStringLiteral("TarvelC"));
  EXPECT_EQ(model_.Chairman, QStringLiteral("Chair"));
  EXPECT_EQ(model_.EventIssued, QStringLiteral("2016/10/01"));
  EXPECT_EQ(model_.LogoLeft, QStringLiteral("l.jpg"));
  EXPECT_EQ(model_.LogoMiddle, QStringLiteral("m.png"));
  EXPECT_EQ(model_.LogoRight, QStringLiteral("-"));
  EXPECT_EQ(model_.Locked, 0);
  EXPECT_EQ(model_.EntryCount, 0);
  EXPECT_EQ(model_.RaceName[1], QStringLiteral("First"));
  EXPECT_EQ(model_.RaceXmlName[1], QStringLiteral("Two_R1.xml"));
  EXPECT_EQ(model_.RaceJury[1], QStringLiteral("J1"));
  EXPECT_EQ(model_.RaceName[2], QStringLiteral("Second"));
  EXPECT_EQ(model_.RaceXmlName[2], QStringLiteral("Two_R2.xml"));
  EXPECT_EQ(model_.RacePointCoef[2], QStringLiteral("2"));
  EXPECT_EQ(model_.RaceJury[2], QStringLiteral("J2"));
  EXPECT_EQ(model_.RaceName[3], QString());
  // The issued dates are those of the last race line.
  EXPECT_EQ(model_.ScratchIssued, QStringLiteral("2016/10/04"));
  EXPECT_EQ(model_.ResultIssued, QStringLiteral("2016/10/05"));
}

TEST_F(EventFileTest, AbsentAttributesReadZeroAndLineLayoutPlaysNoPart) {
  model_.EventFile = EventPath("Short.kivo");
  // The whole file is one line with no line ends. Every absent attribute reads as "0", so the rms
  // path ends in /0 and the lock reads as 0.
  ASSERT_TRUE(
      fixtures::WriteFile(model_.EventFile, "<event name=\"E\"/><races><race name=\"R\"/></races></event>"));
  ReadEventFile(model_);
  EXPECT_EQ(model_.EventName, QStringLiteral("E"));
  EXPECT_EQ(model_.RmsFile, model_.RmsFolder + QStringLiteral("/0"));
  EXPECT_EQ(model_.LogoLeft, QStringLiteral("0"));
  EXPECT_EQ(model_.Locked, 0);
  EXPECT_EQ(model_.RaceXmlName[1], QStringLiteral("0"));
  EXPECT_EQ(model_.ScratchIssued, QStringLiteral("0"));
}

TEST_F(EventFileTest, AFileThatIsNoWholeEventFileIsRefusedNamingItAndTheReason) {
  // The error text is a fixed heading, the file path and the reason, each on its own line. The
  // cases are: an empty file, a binary blob, a file cut inside a race line or before </races>, one
  // with its race lines taken out, and a locked value that is not an integer.
  const QByteArray whole = Cp932(
      "<event name=\"E\" rms=\"a.rms\" classname=\"C\" chiefjury=\"J\" eventissued=\"\" logol=\"-\" logom=\"-\" "
      "logor=\"-\" locked=\"0\"/>\r\n<races>\r\n<race name=\"R\" xml=\"E_R1.xml\" pointcoef=\"\" seacondx=\"-\" "
      "windcondx=\"-\" jury=\"J\" scratchissued=\"\" resultissued=\"\"/>\r\n</races> </event>\r\n");
  QByteArray binary;
  for (int i = 0; i < 256; ++i) binary += static_cast<char>((i * 37) % 256);
  QByteArray badLock = whole;
  badLock.replace("locked=\"0\"", "locked=\"abc\"");
  QByteArray noRace = whole;
  // Removes everything from the first "<race " up to "</races>", leaving "<races>" followed by a
  // CR LF and then "</races>".
  noRace.replace(noRace.indexOf("<race "), noRace.indexOf("</races>") - noRace.indexOf("<race "), "");
  const struct {
    const char* name;
    QByteArray content;
    const char* reason;
  } cases[] = {
      {"empty", QByteArray(), "イベントファイルの形式ではありません。"},
      {"binary", binary, "イベントファイルの形式ではありません。"},
      {"cut in the race line", whole.left(whole.indexOf(" jury=")), "ファイルが途中で切れています。"},
      {"cut before the last line", whole.left(whole.indexOf("</races>")), "ファイルが途中で切れています。"},
      {"no race line", noRace, "レースの行がありません。"},
      {"locked no integer", badLock, "locked の値 \"abc\" が整数ではありません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model_.EventFile = EventPath("Bad.kivo");
    ASSERT_TRUE(fixtures::WriteFile(model_.EventFile, c.content));
    try {
      ReadEventFile(model_);
      ADD_FAILURE() << "no error";
    } catch (const ScorerFileError& e) {
      EXPECT_EQ(QString::fromStdString(e.what()),
                QStringLiteral("イベントファイルを読み込めませんでした。\n") + model_.EventFile +
                    QLatin1Char('\n') + QString::fromUtf8(c.reason));
    }
  }
  // The whole file reads.
  ASSERT_TRUE(fixtures::WriteFile(model_.EventFile, whole));
  // The uncut file reads, so each failure came from its one change.
  EXPECT_NO_THROW(ReadEventFile(model_));
}

// An event file may come from another club: its rms and xml values are
// names of files in the rating data and race XML folders, and a name that
// leads out of them (or names a folder) is refused rather than followed.
// What a save then writes is empty, never the name of another file.
TEST_F(EventFileTest, ANameThatIsNoFileNameAloneIsRefusedAndLeftOutOfTheModel) {
  // A name with leading dots but no separator is kept, and so is the empty name. Any slash,
  // backslash, drive path, "." or ".." is refused.
  const struct {
    const char* name;
    bool refused;
  } cases[] = {
      {"JPN2017.rms", false},
      {"JPN 2017 (2).rms", false},
      {"..JPN2017.rms", false},
      {"", false},  // saved with no rating data file
      {"../x.rms", true},
      {"../../../private.txt", true},
      {"/etc/passwd", true},
      {"sub/x.rms", true},
      {"x.rms/", true},
      {"..", true},
      {".", true},
      // As a Windows machine writes a path.
      {"..\\x.rms", true},
      {"sub\\x.rms", true},
      {"C:\\KIVO\\KIVODATA\\RMS\\x.rms", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromUtf8(c.name);
    model_.EventFile = EventPath("Other.kivo");
    // Built with XmlAttrText and EncodeAnsi, so the name is escaped and encoded as a save writes
    // it.
    ASSERT_TRUE(fixtures::WriteFile(
        model_.EventFile, EncodeAnsi(QStringLiteral("<event") + XmlAttrText("name", QStringLiteral("E")) +
                                     XmlAttrText("rms", name) + XmlAttrText("locked", QStringLiteral("0")) +
                                     QStringLiteral("/><races><race") + XmlAttrText("xml", name) +
                                     QStringLiteral("/></races> </event>"))));
    // A refused name comes back twice, once with RmsFolder and 0 and once with XmlFolder and 1.
    // The model keeps an empty name in its place, and the text written afterwards holds empty
    // values.
    const QList<RefusedFileName> refused = ReadEventFile(model_);
    const QString kept = c.refused ? QString() : name;
    EXPECT_EQ(refused,
              c.refused ? (QList<RefusedFileName>{{name, model_.RmsFolder, 0}, {name, model_.XmlFolder, 1}})
                        : QList<RefusedFileName>{});
    EXPECT_EQ(model_.RmsFile, model_.RmsFolder + QLatin1Char('/') + kept);
    EXPECT_EQ(model_.RaceXmlName[1], kept);
    const QString written = DecodeAnsi(EventFileText(model_));
    EXPECT_TRUE(written.contains(XmlAttrText("rms", kept))) << written.toStdString();
    EXPECT_TRUE(written.contains(XmlAttrText("xml", kept))) << written.toStdString();
  }
}

TEST_F(EventFileTest, OpeningAnEventFromElsewhereReadsNothingOutsideTheDataFolders) {
  // The saved event is edited to point at a copy of its race XML and at a file in the temporary
  // root, one level above the data folders. Opening refuses both, with one notice each naming the
  // value and the folder. The rms and race XML paths are left as the bare folder with a slash, no
  // boat is read, and the event's own fields still open.
  const QString event = SaveWholeEvent();
  // The race and a file of the user's beside the data folders.
  ASSERT_TRUE(QFile::copy(model_.RaceXmlFile, dir_.filePath(QStringLiteral("Outside_R1.xml"))));
  ASSERT_TRUE(fixtures::WriteFile(dir_.filePath(QStringLiteral("private.txt")), "secret\r\n"));
  QByteArray text = ReadAll(event);
  text.replace("rms=\"JPN2017.rms\"", "rms=\"../private.txt\"");
  text.replace("xml=\"Cup_R1.xml\"", "xml=\"../Outside_R1.xml\"");
  ASSERT_TRUE(fixtures::WriteFile(event, text));

  OpenedEvent found;
  const EventModel opened = OpenedFrom(event, &found);
  EXPECT_FALSE(found.raceXmlRead);
  EXPECT_EQ(found.notices,
            (QStringList{
                QStringLiteral("イベントファイルにあるレーティングデータファイルの名前「../private.txt」は、"
                               "フォルダ %1 の中のファイル名ではないため読み込みませんでした。\n"
                               "エントリーページの「選択」でレーティングデータファイルを選んでください。")
                    .arg(model_.RmsFolder),
                QStringLiteral("イベントファイルにあるレースXMLファイルの名前「../Outside_R1.xml」は、"
                               "フォルダ %1 の中のファイル名ではないため読み込みませんでした。\n"
                               "イベントの項目だけを開きました。")
                    .arg(model_.XmlFolder)}));
  EXPECT_EQ(opened.RmsFile, model_.RmsFolder + QLatin1Char('/'));
  EXPECT_EQ(opened.RaceXmlFile, model_.XmlFolder + QLatin1Char('/'));
  EXPECT_EQ(opened.RaceEntryCount[1], 0);
  EXPECT_EQ(opened.EventName, model_.EventName);
}

TEST_F(EventFileTest, ARaceXmlThatIsThereButCannotBeReadIsNamedWithTheReadersReason) {
  // First the untouched event opens with its one boat and no notices. Then, for each kind of
  // unreadable file, the open raises ScorerFileError, whose reason is the one TryReadFileWhole
  // gives for the same path.
  const QString event = SaveWholeEvent();
  const QString xml = model_.RaceXmlFile;
  {
    OpenedEvent found;
    EXPECT_EQ(OpenedFrom(event, &found).RaceEntryCount[1], 1);
    EXPECT_TRUE(found.raceXmlRead);
    EXPECT_TRUE(found.notices.isEmpty());
  }
  for (const platform::testing::UnreadableFile& kind : platform::testing::UnreadableFiles()) {
    SCOPED_TRACE(kind.name);
    // Some kinds leave a folder rather than a file at the path, so either removal may be the one
    // that works.
    ASSERT_TRUE(QFile::remove(xml) || QDir(xml).removeRecursively());
    ASSERT_TRUE(kind.make(xml));
    QString reason;
    ASSERT_FALSE(TryReadFileWhole(xml, &reason));
    try {
      OpenedEvent found;
      OpenedFrom(event, &found);
      ADD_FAILURE() << "opened";
    } catch (const ScorerFileError& e) {
      EXPECT_EQ(QString::fromStdString(e.what()),
                QStringLiteral("レースXMLファイルを読み込めませんでした。\n%1\n%2").arg(xml, reason));
    }
    ASSERT_TRUE(QFile::remove(xml) || QDir(xml).removeRecursively());
  }

  // Not there at all: the event's own fields open, and the officer is told.
  OpenedEvent found;
  const EventModel opened = OpenedFrom(event, &found);
  EXPECT_FALSE(found.raceXmlRead);
  EXPECT_EQ(found.notices, QStringList{MissingRaceXmlMessage(xml)});
  EXPECT_EQ(MissingRaceXmlMessage(xml), QStringLiteral("レースXMLファイルがありません。\n") + xml +
                                            QStringLiteral("\nイベントの項目だけを開きました。"));
  EXPECT_EQ(opened.EventName, model_.EventName);
  EXPECT_EQ(opened.RaceEntryCount[1], 0);

  // A link that leads nowhere is missing too.
  ASSERT_TRUE(QFile::link(dir_.filePath(QStringLiteral("gone.xml")), xml));
  OpenedFrom(event, &found);
  EXPECT_EQ(found.notices, QStringList{MissingRaceXmlMessage(xml)});
}

TEST_F(EventFileTest, FailuresNameTheFile) {
  // A missing event file fails on reading with the heading and its path.
  model_.EventFile = EventPath("missing.kivo");
  try {
    ReadEventFile(model_);
    ADD_FAILURE() << "no error";
  } catch (const ScorerFileError& e) {
    EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(
        QStringLiteral("イベントファイルを読み込めませんでした。\n") + model_.EventFile))
        << e.what();
  }

  FillEvent();
  // A save into a folder that does not exist fails, and path() names the file it tried to write.
  model_.RaceDataFolder = dir_.filePath(QStringLiteral("no such folder"));
  try {
    SaveEventFile(model_, StandInReader);
    ADD_FAILURE() << "no error";
  } catch (const ScorerFileError& e) {
    EXPECT_EQ(e.path(), model_.RaceDataFolder + QStringLiteral("/Cup.kivo"));
    EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(
        QStringLiteral("イベントファイルを書き込めませんでした。\n") + e.path()))
        << e.what();
  }
}

// The event file is smaller than the race XML, so through the window a full
// disk stops the save at the race XML first; here the event file meets it.
TEST_F(EventFileTest, AFullDiskKeepsThePreviousEventFile) {
  FillEvent();
  SaveEventFile(model_, StandInReader);
  const QByteArray previous = ReadAll(model_.EventFile);
  model_.Chairman = QStringLiteral("Another Chair");
  {
    // Within this scope FullDiskAfter(100) makes the disk report full, and the save throws
    // ScorerFileError.
    platform::testing::FullDiskAfter full(100);
    EXPECT_THROW(SaveEventFile(model_, StandInReader), ScorerFileError);
  }
  // The earlier file is intact, and no other file, hidden ones included, is left in the folder.
  EXPECT_EQ(ReadAll(model_.EventFile), previous);
  EXPECT_EQ(QDir(model_.RaceDataFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"Cup.kivo"});
}

TEST_F(EventFileTest, MoreRaceLinesThanPlacesStopWithAClearError) {
  // Ten race lines are read into places in order: the ninth, R9, is filled before the tenth
  // raises.
  QByteArray text = "<event name=\"E\" locked=\"0\"/><races>";
  for (int i = 1; i <= 10; ++i) text += "<race name=\"R" + QByteArray::number(i) + "\"/>";
  text += "</races> </event>";
  model_.EventFile = EventPath("Many.kivo");
  ASSERT_TRUE(fixtures::WriteFile(model_.EventFile, text));
  EXPECT_THROW(ReadEventFile(model_), ScorerFileError);
  EXPECT_EQ(model_.RaceName[9], QStringLiteral("R9"));
}

// The copy beside the web pages is the logo folder's picture: made when
// missing, replaced when an earlier picture of that name is there; a copy
// that cannot be made is returned with its file and reason.
TEST_F(EventFileTest, LogoCopiesFollowTheLogoFolderAndTheFailedOnesAreReturned) {
  FillEvent();
  model_.LogoLeft = QStringLiteral("left.jpg");
  model_.LogoMiddle = QStringLiteral("stale.jpg");
  model_.LogoRight = QStringLiteral("gone.jpg");
  ASSERT_TRUE(fixtures::WriteFile(model_.LogoFolder + QStringLiteral("/left.jpg"), "new left"));
  ASSERT_TRUE(fixtures::WriteFile(model_.LogoFolder + QStringLiteral("/stale.jpg"), "new middle"));
  ASSERT_TRUE(fixtures::WriteFile(model_.LogoFolder + QStringLiteral("/ab"), "short name"));
  ASSERT_TRUE(fixtures::WriteFile(model_.HtmlFolder + QStringLiteral("/stale.jpg"), "old middle"));
  // left.jpg is copied, and stale.jpg replaces the earlier HTML copy. gone.jpg, absent from the
  // logo folder, is the one problem returned, with its logo-folder path and MissingLogoReason, and
  // it gets no copy.
  EXPECT_EQ(SaveEventFile(model_, StandInReader),
            (QList<LogoProblem>{{model_.LogoFolder + QStringLiteral("/gone.jpg"), MissingLogoReason()}}));
  EXPECT_EQ(ReadAll(model_.HtmlFolder + QStringLiteral("/left.jpg")), QByteArray("new left"));
  EXPECT_EQ(ReadAll(model_.HtmlFolder + QStringLiteral("/stale.jpg")), QByteArray("new middle"));
  EXPECT_FALSE(QFile::exists(model_.HtmlFolder + QStringLiteral("/gone.jpg")));

  // A copy that cannot be written names the copy; the other logos are
  // still copied.
  ASSERT_TRUE(QDir().mkpath(model_.HtmlFolder + QStringLiteral("/blocked.jpg")));
  ASSERT_TRUE(fixtures::WriteFile(model_.LogoFolder + QStringLiteral("/blocked.jpg"), "blocked"));
  ASSERT_TRUE(fixtures::WriteFile(model_.LogoFolder + QStringLiteral("/gone.jpg"), "back"));
  model_.LogoLeft = QStringLiteral("blocked.jpg");
  const QList<LogoProblem> failed = CopyEventLogos(model_, StandInReader);
  ASSERT_EQ(failed.size(), 1);
  EXPECT_EQ(failed[0].path, model_.HtmlFolder + QStringLiteral("/blocked.jpg"));
  EXPECT_EQ(failed[0].reason, ReasonText(platform::SystemFailure(EISDIR)));
  EXPECT_EQ(ReadAll(model_.HtmlFolder + QStringLiteral("/gone.jpg")), QByteArray("back"));

  // A logo that the picture reader refuses is named with its reason and not
  // copied, over an earlier copy neither: the page gets no copy of what no
  // sheet can draw.
  ASSERT_TRUE(fixtures::WriteFile(model_.LogoFolder + QStringLiteral("/photo.jpg"), "no picture at all"));
  ASSERT_TRUE(fixtures::WriteFile(model_.LogoFolder + QStringLiteral("/new.jpg"), "no picture either"));
  ASSERT_TRUE(fixtures::WriteFile(model_.HtmlFolder + QStringLiteral("/photo.jpg"), "earlier photo"));
  model_.LogoLeft = QStringLiteral("photo.jpg");
  model_.LogoRight = QStringLiteral("new.jpg");
  // The expected reason is built the same way the picture check builds it.
  platform::FileFailure refused(platform::FileFailure::Kind::NotPicture);
  refused.detail = QStringLiteral("stand-in");
  EXPECT_EQ(SaveEventFile(model_, StandInReader),
            (QList<LogoProblem>{{model_.LogoFolder + QStringLiteral("/photo.jpg"), ReasonText(refused)},
                                {model_.LogoFolder + QStringLiteral("/new.jpg"), ReasonText(refused)}}));
  EXPECT_EQ(ReadAll(model_.HtmlFolder + QStringLiteral("/photo.jpg")), QByteArray("earlier photo"));
  EXPECT_FALSE(QFile::exists(model_.HtmlFolder + QStringLiteral("/new.jpg")));
  // gone.jpg now exists, so it adds no problem below.
  model_.LogoRight = QStringLiteral("gone.jpg");

  // A name of two bytes is neither copied nor written.
  model_.LogoLeft = QStringLiteral("ab");
  // The logo folder does hold a file named ab, so the name's length alone stops the copy; the
  // other two logos now give no problem.
  EXPECT_TRUE(CopyEventLogos(model_, StandInReader).isEmpty());
  EXPECT_FALSE(QFile::exists(model_.HtmlFolder + QStringLiteral("/ab")));
  EXPECT_TRUE(EventFileText(model_).contains("logol=\"-\""));
  // A Japanese name of one character is two bytes: "-" as well.
  model_.LogoLeft = QStringLiteral("旗");
  EXPECT_TRUE(EventFileText(model_).contains("logol=\"-\""));
  // The limit counts encoded bytes: 旗. is three bytes in CP932, so it is written as it stands.
  model_.LogoLeft = QStringLiteral("旗.");
  EXPECT_TRUE(EventFileText(model_).contains(Cp932("logol=\"旗.\"")));
}

TEST(SaveNameAfterCheck, RemovesTheLastCharacterWhileAForbiddenOneIsLeft) {
  // SaveNameAfterCheck returns nothing when no forbidden character is in the name. Otherwise it
  // returns the name without its last character, whatever that character is.
  EXPECT_EQ(SaveNameAfterCheck(QStringLiteral("Cup2017")), std::nullopt);
  EXPECT_EQ(SaveNameAfterCheck(QString()), std::nullopt);
  EXPECT_EQ(SaveNameAfterCheck(QStringLiteral("春季大会")), std::nullopt);
  EXPECT_EQ(SaveNameAfterCheck(QStringLiteral("Cup_")), QStringLiteral("Cup"));

  // As the handler runs: the message each time, until none is left.
  const struct {
    const char* typed;
    int messages;
    const char* left;
  } cases[] = {{"a.b.c", 4, "a"}, {"Cup_", 1, "Cup"}, {"x:y", 2, "x"}, {"&", 1, ""}, {"AB&", 1, "AB"}};
  for (const auto& c : cases) {
    QString text = QString::fromLatin1(c.typed);
    int messages = 0;
    // Each shorter name is checked again, one message per round, until the check returns nothing.
    while (const auto shorter = SaveNameAfterCheck(text)) {
      ++messages;
      text = *shorter;
    }
    EXPECT_EQ(messages, c.messages) << c.typed;
    EXPECT_EQ(text, QString::fromLatin1(c.left)) << c.typed;
  }
  EXPECT_EQ(ForbiddenSaveNameMessage(), QStringLiteral("この文字は使わないでください"));
}

// The race XML and the event file share the base Cup: XML/Cup_R1.xml and RACEDATA/Cup.kivo. The
// event file's race line names the XML by its file name alone.
TEST_F(EventFileTest, SaveAndRaceXmlShareTheBaseOfTheSaveName) {
  FillEvent();
  model_.SaveName = QStringLiteral("Cup");
  NameRaceXml(model_);
  SaveEventFile(model_, StandInReader);
  EXPECT_EQ(model_.RaceXmlFile, model_.XmlFolder + QStringLiteral("/Cup_R1.xml"));
  EXPECT_EQ(model_.EventFile, EventPath("Cup.kivo"));
  EXPECT_TRUE(ReadAll(model_.EventFile).contains("xml=\"Cup_R1.xml\""));
}

}  // namespace
}  // namespace kivo
