// The logos through the window: a logo that is no picture file (a FIFO, a
// link to a device, a folder, a file far too large) is named at once
// wherever it is read and never holds the window or half-opens an event; a
// logo copy beside the web pages that fails is told beside the save; and
// the logo boxes, the image sheet and the web page show the logo folder's
// picture of each name, also after it was replaced.
#include <cstdlib>
#include <functional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRadioButton>

#include "core/file_io.h"
#include "event_commands.h"
#include "files/testing/full_disk.h"
#include "files/testing/unreadable_files.h"
#include "qt/jpeg.h"
#include "qt/testing/pictures.h"

namespace kivo::testing {
namespace {

using platform::Answer;

const QString kSaved = QStringLiteral("データが保存されました");
const QString kLockQuestion = QStringLiteral("データロックしますか？");
const QString kUnreadableLogo = QStringLiteral("ロゴ画像を読み込めませんでした。\n");
const QString kUnreadablePick = QStringLiteral("画像ファイルを読み込めませんでした。\n");
const QString kCopyFailed = QStringLiteral("WEBページ用のロゴ画像をコピーできませんでした。\n");
const QString kEventSaved = QStringLiteral("イベントファイルは保存されました。");

class LogoThroughTheWindowTest : public EventCommandsFixture {
 protected:
  // A JPEG of one colour at `relative`; its bytes.
  QByteArray WritePicture(const QString& relative, QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = PathOf(relative);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(platform::EncodeJpegFile(image, path));
    return ReadFile(relative);
  }

  // A picture whose JPEG is large (noise compresses badly).
  QByteArray WriteLargePicture(const QString& relative) {
    QImage image(500, 500, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        seed = seed * 1103515245u + 12345u;
        image.setPixel(x, y, seed >> 8);
      }
    const QString path = PathOf(relative);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(platform::EncodeJpegFile(image, path));
    return ReadFile(relative);
  }

  QString HtmlPath(const QString& name) const {
    return PathOf(QStringLiteral("KIVODATA/OUTPUTDATA/HTML/") + name);
  }

  // Picks `relative` for the logo box `box`, answering the replace
  // question with `replace` when it comes.
  void Pick(kivo::PictureBox* box, const QString& relative, std::optional<Answer> replace = std::nullopt) {
    dialogs().QueueFile(PathOf(relative));
    if (replace) dialogs().QueueAnswer(*replace);
    box->Click();
  }

  void Output(QRadioButton* target, QPushButton* sheet) {
    target->setChecked(true);
    sheet->click();
  }

  void CloseWithoutSaving() {
    if (form().Model.Locked == 0 && form().EventChanged()) dialogs().QueueAnswer(Answer::No);
    CloseForm();
  }
};

// A logo that turns into an unreadable file (UnreadableFiles) or into no
// picture at all: the sheets name it, the save says the event file was saved and names the copy it
// could not make, opening the event again opens it whole (its own files
// saved again without a question) and names the logo, a pick of it is
// refused with its name; each time with the same reason, and nothing waits
// on the file.
TEST_F(LogoThroughTheWindowTest, ALogoThatIsNoPictureFileIsNamedWhereverItIsRead) {
  // Besides the files that no reader reads, one that the picture reader
  // refuses: once copied beside the web pages and told as saved.
  std::vector<platform::testing::UnreadableFile> kinds = platform::testing::UnreadableFiles();
  platform::FileFailure noPicture(platform::FileFailure::Kind::NotPicture);
  noPicture.detail = QStringLiteral("Not a JPEG file: starts with 0x6e 0x6f");
  kinds.push_back({"no picture",
                   [](const QString& path) {
                     QFile file(path);
                     return file.open(QIODevice::WriteOnly) && file.write("no picture at all") > 0;
                   },
                   noPicture});
  int round = 0;
  for (const platform::testing::UnreadableFile& kind : kinds) {
    SCOPED_TRACE(kind.name);
    dialogs().Clear();
    const QString save = QStringLiteral("Cup%1").arg(++round);
    const QString logo = PathOf("KIVODATA/LOGO/club.jpg");
    // The message: `heading`, the logo and the reason for its kind.
    const auto named = [&](const QString& heading) {
      return heading + logo + QLatin1Char('\n') + ReasonText(kind.failure);
    };
    QDir(logo).removeRecursively();
    QFile::remove(logo);
    QFile::remove(HtmlPath("club.jpg"));
    WritePicture("KIVODATA/LOGO/club.jpg", QSize(30, 20), Qt::red);

    StartForm();
    TypeThreeBoatRace(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), save);
    Pick(form().Image2, "KIVODATA/LOGO/club.jpg");
    Calculate();
    Save(Answer::No);
    ASSERT_EQ(dialogs().Messages(), QStringList{kSaved});
    QFile::remove(logo);
    ASSERT_TRUE(kind.make(logo));
    dialogs().Clear();
    shell().Clear();

    // Drawn on the image sheet, and read for the web page.
    Output(form().RadioButton1, form().Button19);
    Output(form().RadioButton2, form().Button18);
    QStringList messages = dialogs().Messages();
    ASSERT_EQ(messages.size(), 2) << messages.join('|').toStdString();
    for (const QString& message : messages) EXPECT_EQ(message, named(kUnreadableLogo));
    EXPECT_TRUE(shell().Calls().empty());

    // Copied at the save.
    dialogs().Clear();
    form().Edit5->setText(QStringLiteral("Other Member"));
    Save(Answer::No);
    messages = dialogs().Messages();
    EXPECT_EQ(messages, QStringList{kEventSaved + QStringLiteral("\n\n") + named(kCopyFailed)});
    EXPECT_TRUE(ReadFile("KIVODATA/RACEDATA/" + save + ".kivo").contains("Other Member"));

    // Read when the event opens: the event opens whole and names the logo.
    Restart();
    dialogs().Clear();
    Open("KIVODATA/RACEDATA/" + save + ".kivo");
    messages = dialogs().Messages();
    EXPECT_EQ(messages, QStringList{named(kUnreadableLogo)});
    EXPECT_EQ(form().Edit2->text(), QStringLiteral("Summer Regatta"));
    EXPECT_EQ(form().Edit3->text(), save);
    EXPECT_EQ(form().ListBox2->count(), 3);
    EXPECT_EQ(form().Model.LogoLeft, QStringLiteral("club.jpg"));
    EXPECT_TRUE(form().Image2->IsEmpty());
    EXPECT_FALSE(form().EventChanged());
    dialogs().Clear();
    Save(Answer::No);
    EXPECT_EQ(dialogs().Questions(), QStringList{kLockQuestion});
    EXPECT_EQ(dialogs().Messages(), QStringList{kEventSaved + QStringLiteral("\n\n") + named(kCopyFailed)});

    // Picked: refused with its name, the box and the name as they were.
    dialogs().Clear();
    Pick(form().Image3, "KIVODATA/LOGO/club.jpg");
    EXPECT_EQ(dialogs().Messages(), QStringList{named(kUnreadablePick)});
    EXPECT_EQ(form().Model.LogoMiddle, QStringLiteral("-"));
    EXPECT_TRUE(dialogs().AllScriptUsed());
    CloseWithoutSaving();
  }
}

// An event opened in the window where another logo was shown: a logo of
// the event that is gone or cannot be read leaves its box empty, so no box
// shows a picture that no sheet prints.
TEST_F(LogoThroughTheWindowTest, AnOpenedEventsLogoThatCannotBeShownLeavesItsBoxEmpty) {
  const struct {
    const char* name;
    bool folder;  // else gone
    const char* logoAfter;
    const char* save;  // a race of its own each
  } cases[] = {{"gone", false, "-", "Gone"}, {"a folder", true, "crest.jpg", "Folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs().Clear();
    const QString logo = PathOf("KIVODATA/LOGO/crest.jpg");
    QDir(logo).removeRecursively();
    QFile::remove(logo);
    WritePicture("KIVODATA/LOGO/crest.jpg", QSize(30, 20), Qt::red);
    StartForm();
    TypeThreeBoatRace(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"),
                      QString::fromLatin1(c.save));
    Pick(form().Image2, "KIVODATA/LOGO/crest.jpg");
    Calculate();
    Save(Answer::No);
    ASSERT_FALSE(form().Image2->IsEmpty());
    QFile::remove(logo);
    if (c.folder) {
      ASSERT_TRUE(QDir().mkdir(logo));
    }

    Open(QStringLiteral("KIVODATA/RACEDATA/%1.kivo").arg(QLatin1String(c.save)));
    EXPECT_EQ(form().Model.LogoLeft, QString::fromLatin1(c.logoAfter));
    EXPECT_TRUE(form().Image2->IsEmpty());
    CloseWithoutSaving();
  }
}

// On a disk that fills while the logo's copy beside the web pages is
// written, every save says that the event file was saved and names the copy
// with the reason, never "saved" alone; with room again the copy is made.
TEST_F(LogoThroughTheWindowTest, ALogoCopyThatFailsIsToldBesideTheSave) {
  struct Case {
    const char* name;
    std::function<void()> save;
    QStringList questions;
  };
  const std::vector<Case> cases = {
      {"save", [this] { Save(Answer::No); }, {kLockQuestion}},
      {"save with lock", [this] { Save(Answer::Yes); }, {kLockQuestion}},
      {"the close's save",
       [this] {
         dialogs().QueueAnswers({Answer::Yes, Answer::No});
         CloseForm();
       },
       {QStringLiteral("データを保存しますか？"), QStringLiteral("データをロックしますか？")}},
  };
  const QByteArray picture = WriteLargePicture("KIVODATA/LOGO/club.jpg");
  ASSERT_GT(picture.size(), 128 * 1024);
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString save = QStringLiteral("Cup%1").arg(++round);
    QFile::remove(HtmlPath("club.jpg"));
    StartForm();
    TypeThreeBoatRace(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), save);
    Pick(form().Image2, "KIVODATA/LOGO/club.jpg");
    Calculate();
    dialogs().Clear();

    {
      // Room for the event file and the race XML, not for the picture.
      platform::testing::FullDiskAfter full(64 * 1024);
      c.save();
    }

    EXPECT_EQ(dialogs().Questions(), c.questions);
    const QStringList messages = dialogs().Messages();
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(kEventSaved + QStringLiteral("\n\n") + kCopyFailed +
                                       HtmlPath("club.jpg") + QLatin1Char('\n')))
        << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(kSaved));
    EXPECT_TRUE(QFileInfo::exists(PathOf("KIVODATA/RACEDATA/" + save + ".kivo")));
    EXPECT_FALSE(QFileInfo::exists(HtmlPath("club.jpg")));
    EXPECT_TRUE(QDir(PathOf("KIVODATA/OUTPUTDATA/HTML"))
                    .entryList(QDir::Files | QDir::Hidden)
                    .filter(QStringLiteral(".club.jpg."))
                    .isEmpty());

    // Room again: saved, and the copy made.
    if (!form().isVisible()) {
      StartForm();
      Open("KIVODATA/RACEDATA/" + save + ".kivo");
    }
    if (form().Model.Locked != 0) {
      dialogs().QueueAnswer(Answer::Yes);
      form().Panel19->Click();
    }
    form().Edit5->setText(QStringLiteral("Other Member"));
    dialogs().Clear();
    Save(Answer::No);
    EXPECT_EQ(dialogs().Messages(), QStringList{kSaved});
    EXPECT_EQ(ReadFile("KIVODATA/OUTPUTDATA/HTML/club.jpg"), picture);
    CloseWithoutSaving();
  }
}

// Two pictures of one name: whichever was last taken into the logo folder
// is what each box of that name, the image sheet and the web page's copy
// show; a logo gone from the folder stops the image and the web page alike
// with its name.
TEST_F(LogoThroughTheWindowTest, EveryBoxAndSheetShowsTheLogoFoldersPicture) {
  const QByteArray red = WritePicture("elsewhere/crest.jpg", QSize(30, 20), Qt::red);
  const QByteArray blue = WritePicture("other/crest.jpg", QSize(50, 40), Qt::blue);
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Pick(form.Image2, "elsewhere/crest.jpg");
  Calculate();
  Save(Answer::No);
  EXPECT_EQ(ReadFile("KIVODATA/OUTPUTDATA/HTML/crest.jpg"), red);
  const QString sheetImage = PathOf("KIVODATA/OUTPUTDATA/PICTURES/Cup_R1_result.jpg");

  struct Step {
    const char* name;
    kivo::PictureBox* box;
    const char* picked;
    QByteArray bytes;
    QSize size;
    QRgb colour;
  };
  const Step steps[] = {
      {"a different picture of that name in the middle box", form.Image3, "other/crest.jpg", blue,
       QSize(50, 40), qRgb(0, 0, 255)},
      {"the first picture again in the left box", form.Image2, "elsewhere/crest.jpg", red, QSize(30, 20),
       qRgb(255, 0, 0)},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    dialogs().Clear();
    shell().Clear();
    Pick(step.box, step.picked, Answer::Yes);
    EXPECT_EQ(ReadFile("KIVODATA/LOGO/crest.jpg"), step.bytes);
    // The page's boxes.
    for (kivo::PictureBox* box : {form.Image2, form.Image3}) EXPECT_EQ(box->Picture().size(), step.size);
    // The image sheet: both logos at their places in the picked colour.
    Output(form.RadioButton1, form.Button19);
    const QImage page = platform::LoadPicture(sheetImage);
    ASSERT_FALSE(page.isNull());
    for (const QPoint& inside : {QPoint(30 + step.size.width() / 2, 20 + step.size.height() / 2),
                                 QPoint(500, 20 + step.size.height() / 2)}) {
      const QRgb pixel = page.pixel(inside);
      EXPECT_NEAR(qRed(pixel), qRed(step.colour), 40) << inside.x();
      EXPECT_NEAR(qBlue(pixel), qBlue(step.colour), 40) << inside.x();
    }
    // The web page's copy.
    Output(form.RadioButton2, form.Button19);
    EXPECT_EQ(ReadFile("KIVODATA/OUTPUTDATA/HTML/crest.jpg"), step.bytes);
    EXPECT_EQ(dialogs().Messages(), QStringList{}) << dialogs().Messages().join('|').toStdString();
    EXPECT_EQ(shell().Calls().size(), 2u);
  }

  // Gone from the logo folder: the image and the web page both stop with
  // the same message, and the web folder's copy is not shown.
  QFile::remove(PathOf("KIVODATA/LOGO/crest.jpg"));
  dialogs().Clear();
  shell().Clear();
  const QByteArray page = ReadFile("KIVODATA/OUTPUTDATA/HTML/Cup_R1_result.html");
  Output(form.RadioButton1, form.Button19);
  Output(form.RadioButton2, form.Button19);
  const QString missing = kUnreadableLogo + PathOf("KIVODATA/LOGO/crest.jpg") +
                          QStringLiteral("\nファイルが見つかりません。(No such file or directory)");
  EXPECT_EQ(dialogs().Messages(), (QStringList{missing, missing}));
  EXPECT_TRUE(shell().Calls().empty());
  EXPECT_EQ(ReadFile("KIVODATA/OUTPUTDATA/HTML/Cup_R1_result.html"), page);
  CloseWithoutSaving();
}

// A camera's photo of 8000 x 6000 pixels picked as a logo: taken into the
// logo folder, shown in its box and drawn on the image sheet shrunk into its
// room (200 x 150, its aspect kept), copied beside the web pages, all
// without a message but the save's.
TEST_F(LogoThroughTheWindowTest, ACamerasPhotoIsTakenAsALogoAndDrawnShrunk) {
  const QRgb red = qRgb(220, 30, 30), blue = qRgb(30, 60, 220);
  QDir().mkpath(PathOf("camera"));
  ASSERT_TRUE(
      platform::testing::WriteTwoColourPicture(PathOf("camera/DSC00042.JPG"), QSize(8000, 6000), red, blue));
  const QByteArray photo = ReadFile("camera/DSC00042.JPG");
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Pick(form.Image2, "camera/DSC00042.JPG");
  EXPECT_EQ(dialogs().Messages(), QStringList{});
  EXPECT_EQ(form.Model.LogoLeft, QStringLiteral("dsc00042.jpg"));
  EXPECT_EQ(ReadFile("KIVODATA/LOGO/dsc00042.jpg"), photo);
  EXPECT_EQ(form.Image2->Picture().size(), QSize(200, 150));

  Calculate();
  Output(form.RadioButton1, form.Button19);
  EXPECT_EQ(dialogs().Messages(), QStringList{});
  const QImage page = platform::LoadPicture(PathOf("KIVODATA/OUTPUTDATA/PICTURES/Cup_R1_result.jpg"));
  ASSERT_EQ(page.size(), QSize(1000, 1414));
  const auto near = [](QRgb pixel, QRgb colour) {
    return std::abs(qRed(pixel) - qRed(colour)) < 30 && std::abs(qGreen(pixel) - qGreen(colour)) < 30 &&
           std::abs(qBlue(pixel) - qBlue(colour)) < 30;
  };
  EXPECT_TRUE(near(page.pixel(30 + 50, 20 + 75), red));
  EXPECT_TRUE(near(page.pixel(30 + 150, 20 + 75), blue));
  EXPECT_TRUE(near(page.pixel(30 + 150, 20 + 148), blue));
  EXPECT_TRUE(near(page.pixel(30 + 205, 20 + 75), qRgb(255, 255, 255)));
  EXPECT_TRUE(near(page.pixel(30 + 150, 20 + 152), qRgb(255, 255, 255)));

  Save(Answer::No);
  EXPECT_EQ(dialogs().Messages(), QStringList{kSaved});
  EXPECT_EQ(ReadFile("KIVODATA/OUTPUTDATA/HTML/dsc00042.jpg"), photo);
  dialogs().Clear();
  Output(form.RadioButton2, form.Button19);
  EXPECT_EQ(dialogs().Messages(), QStringList{});
  CloseWithoutSaving();
}

// A picture file that the picture reader refuses is refused at the pick with
// the reason, and is neither taken into the logo folder nor kept as the
// logo: the box and the name keep what they had.
TEST_F(LogoThroughTheWindowTest, APictureThatCannotBeDecodedIsNotTaken) {
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"flag.jpg", "no picture at all"},
      {"flag.bmp", "BM not really a bitmap"},
      {"flag.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + "cut short"},
  };
  TForm1& form = StartForm();
  WritePicture("elsewhere/crest.jpg", QSize(30, 20), Qt::red);
  Pick(form.Image2, "elsewhere/crest.jpg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString relative = QStringLiteral("elsewhere/") + QString::fromUtf8(c.name);
    WriteFile(relative, c.bytes);
    dialogs().Clear();
    Pick(form.Image2, relative);
    const QStringList messages = dialogs().Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(kUnreadablePick + PathOf(relative) +
                                       QStringLiteral("\n画像ファイルではないか、壊れています。")))
        << messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(PathOf("KIVODATA/LOGO/") + QString::fromUtf8(c.name)));
    EXPECT_EQ(form.Model.LogoLeft, QStringLiteral("crest.jpg"));
    EXPECT_EQ(form.Image2->Picture().size(), QSize(30, 20));
  }
  CloseWithoutSaving();
}

}  // namespace
}  // namespace kivo::testing
