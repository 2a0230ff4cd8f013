/*
 * Checks that ReasonText turns each platform FileFailure into fixed Japanese words, with any
 * system or library detail added in parentheses. It then checks that reading, copying logos and
 * saving all report that same reason for files that cannot be read or written. Each unreadable
 * kind comes from UnreadableFiles. For each kind, the test creates a file, reads it through
 * TryReadFileWhole and ReadFileWhole, and copies it through CopyEventLogos. For every kind except
 * TooLarge, it also saves to a path that is not a regular file, using SaveFileWhole.
 */
#include "core/file_io.h"

#include <cerrno>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "core/event_file.h"
#include "core/logo_files.h"
#include "files/testing/unreadable_files.h"
#include "testing/one_race_model.h"
#include "testing/rms_fixtures.h"

namespace kivo {
namespace {

using platform::FileFailure;
using Kind = platform::FileFailure::Kind;

// Leaving detail empty gives the words without parentheses, as the paired NotPicture and
// PictureTooLarge cases expect.
FileFailure Failure(Kind kind, const QString& detail = QString()) {
  FileFailure failure(kind);
  failure.detail = detail;
  return failure;
}

// The scorer's words for each failure the platform layers report: Japanese,
// with the system's or the picture library's own words after them.
TEST(ReasonText, EveryFailureHasItsJapaneseWords) {
  FileFailure tooLarge(Kind::TooLarge);
  // A limit of 64 × 1024 × 1024 bytes is expected to appear as "64 MB" in the text.
  tooLarge.limit = 64 * 1024 * 1024;
  FileFailure picture(Kind::PictureTooLarge);
  // The size is expected to appear as width×height, here 70000×60000 pixels.
  picture.pictureSize = QSize(70000, 60000);
  const struct {
    FileFailure failure;
    const char* text;
  } cases[] = {
      {platform::SystemFailure(ENOENT), "ファイルが見つかりません。(No such file or directory)"},
      {platform::SystemFailure(EISDIR), "ファイルではなくフォルダです。(Is a directory)"},
      {platform::SystemFailure(EACCES), "アクセスが許可されていません。(Permission denied)"},
      {platform::SystemFailure(ENOSPC), "ディスクに空きがありません。(No space left on device)"},
      {platform::SystemFailure(EFBIG), "ファイルが大きすぎて書き込めません。(File too large)"},
      {platform::SystemFailure(EROFS), "書き込みのできない場所です。(Read-only file system)"},
      {platform::SystemFailure(ENOMEM), "メモリが足りません。(Cannot allocate memory)"},
      {platform::SystemFailure(EXDEV), "ファイルを読み書きできませんでした。(Invalid cross-device link)"},
      {Failure(Kind::NotRegularFile), "通常のファイルではありません（FIFOやデバイスなど）。"},
      {tooLarge, "ファイルが大きすぎます（読み込むのは64 MBまでです）。"},
      {picture, "画像が大きすぎて読み込めません（70000×60000ピクセル）。"},
      {Failure(Kind::PictureTooLarge), "画像が大きすぎて読み込めません。"},
      {Failure(Kind::NotPicture, "Not a JPEG file: starts with 0x42 0x4d"),
       "画像ファイルではないか、壊れています。(Not a JPEG file: starts with 0x42 0x4d)"},
      {Failure(Kind::NotPicture), "画像ファイルではないか、壊れています。"},
      {Failure(Kind::Codec, "empty image"), "画像を変換できませんでした。(empty image)"},
  };
  // Streaming the expected text names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(ReasonText(c.failure), QString::fromUtf8(c.text)) << c.text;
}

// A file that cannot be read gives the same words whether it is a file of
// the event that is read or a logo that is copied beside the web pages.
TEST(ReasonText, EveryRouteGivesTheSameWords) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EventModel model = fixtures::OneRaceModel();
  model.LogoFolder = dir.filePath(QStringLiteral("LOGO"));
  model.HtmlFolder = dir.filePath(QStringLiteral("HTML"));
  ASSERT_TRUE(QDir().mkpath(model.LogoFolder));
  ASSERT_TRUE(QDir().mkpath(model.HtmlFolder));
  // Accepting any bytes means the copy can fail only on reading, never on the picture check.
  const LogoPictureCheck anyBytes = [](const QByteArray&, const QString&) { return std::nullopt; };
  int round = 0;
  for (const platform::testing::UnreadableFile& kind : platform::testing::UnreadableFiles()) {
    SCOPED_TRACE(kind.name);
    const QString reason = ReasonText(kind.failure);
    // The rising number gives each kind its own file inside the logo folder, where CopyEventLogos
    // looks.
    const QString name = QStringLiteral("file%1.jpg").arg(++round);
    const QString path = model.LogoFolder + QLatin1Char('/') + name;
    ASSERT_TRUE(kind.make(path));

    QString read;
    EXPECT_FALSE(TryReadFileWhole(path, &read));
    // On failure, the out-parameter is expected to hold the reason text rather than file contents.
    EXPECT_EQ(read, reason);
    try {
      ReadFileWhole(path, QStringLiteral("イベントファイル"));
      ADD_FAILURE() << "read";
    } catch (const ScorerFileError& e) {
      // The message is expected as the label joined to the phrase, then the path, then the reason,
      // on three lines.
      EXPECT_EQ(QString::fromStdString(e.what()),
                QStringLiteral("イベントファイルを読み込めませんでした。\n%1\n%2").arg(path, reason));
    }
    model.LogoLeft = name;
    // Only this logo is set, so exactly one problem is expected, carrying the full path and the
    // same reason.
    EXPECT_EQ(CopyEventLogos(model, anyBytes), (QList<LogoProblem>{{path, reason}}));
  }

  // Written: what stands in the file's place and is no regular file.
  for (const platform::testing::UnreadableFile& kind : platform::testing::UnreadableFiles()) {
    if (kind.failure.kind == Kind::TooLarge) continue;  // a regular file, replaced
    SCOPED_TRACE(kind.name);
    // round keeps counting from the first loop.
    const QString path = dir.filePath(QStringLiteral("written%1.kivo").arg(++round));
    ASSERT_TRUE(kind.make(path));
    try {
      SaveFileWhole(path, "event", QStringLiteral("イベントファイル"));
      ADD_FAILURE() << "written";
    } catch (const ScorerFileError& e) {
      EXPECT_EQ(QString::fromStdString(e.what()),
                QStringLiteral("イベントファイルを書き込めませんでした。\n%1\n%2")
                    .arg(path, ReasonText(kind.failure)));
    }
  }
}

}  // namespace
}  // namespace kivo
