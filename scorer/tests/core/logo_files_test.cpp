/*
 * Tests the rules for logo picture names and how a picked picture enters the LOGO folder.
 * IsLogoName decides whether a name stays within the folder. FindLogoFile finds the stored file
 * whatever its letter case. LogoIntakeFor compares the picked bytes with what the folder holds and
 * chooses nothing, a copy or a replacement. The tests build real folders inside a QTemporaryDir.
 */
#include "core/logo_files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "testing/rms_fixtures.h"

namespace kivo {
namespace {

TEST(IsLogoName, NamesThatStayInTheFolder) {
  const struct {
    QString name;
    bool logo;
  } cases[] = {
      {"club.jpg", true},     {"旗.", true},           {"a.b", true},        {"-", false},
      {"ab", false},          {"旗", false},           {"", false},          {"../club.jpg", false},
      {"x/club.jpg", false},  {"/etc/passwd", false},  {"club..jpg", false}, {"..", false},
      {"x\\club.jpg", false}, {"C:\\club.jpg", false},
  };
  // As the cases show, a name needs a point. It is refused if it holds any slash, backslash or
  // "..", even inside the name as in "club..jpg".
  for (const auto& c : cases) EXPECT_EQ(IsLogoName(c.name), c.logo) << c.name.toStdString();
}

TEST(FindLogoFile, FindsTheLogoWhateverItsLetterCase) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath("LOGO");
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const char* name : {"Club.JPG", "exact.jpg", "EXACT.jpg", "旗艇.Png"})
    ASSERT_TRUE(fixtures::WriteFile(folder + "/" + name, "picture"));
  ASSERT_TRUE(fixtures::WriteFile(dir.filePath("outside.jpg"), "picture"));
  // A folder with a picture's name, used to check that FindLogoFile returns it rather than passing
  // over it.
  ASSERT_TRUE(QDir().mkpath(folder + "/folder.jpg"));

  const struct {
    QString name, found;
  } cases[] = {
      {"club.jpg", folder + "/Club.JPG"},  // stored in lower case by the picture dialog
      {"CLUB.jpg", folder + "/Club.JPG"},
      {"exact.jpg", folder + "/exact.jpg"},  // the exact name first
      {"Exact.JPG", folder + "/EXACT.jpg"},  // else the first in name order
      {"旗艇.png", folder + "/旗艇.Png"},
      {"none.jpg", ""},
      {"folder.jpg", folder + "/folder.jpg"},  // for its reader to refuse with its name
      {"../outside.jpg", ""},
      {"-", ""},
  };
  // "Exact.JPG" matches two files in different case, and neither is exact. "EXACT.jpg" sorts
  // before "exact.jpg" because upper-case letters come first in code order, so that file is
  // returned.
  for (const auto& c : cases) EXPECT_EQ(FindLogoFile(folder, c.name), c.found) << c.name.toStdString();
  // A folder that does not exist gives an empty path, not an error.
  EXPECT_EQ(FindLogoFile(dir.filePath("missing"), "club.jpg"), QString());
}

TEST(LogoIntakeFor, OnlyAPictureTheFolderLacksIsCopiedAndOnlyADifferentOneReplaced) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath("LOGO");
  for (const QString& made : {folder, dir.filePath("same"), dir.filePath("other")})
    ASSERT_TRUE(QDir().mkpath(made));
  ASSERT_TRUE(fixtures::WriteFile(folder + "/Club.JPG", "club picture"));
  ASSERT_TRUE(fixtures::WriteFile(dir.filePath("same/club.jpg"), "club picture"));
  ASSERT_TRUE(fixtures::WriteFile(dir.filePath("other/club.jpg"), "another picture"));
  ASSERT_TRUE(fixtures::WriteFile(dir.filePath("other/new.jpg"), "new picture"));
  ASSERT_TRUE(QDir().mkpath(folder + "/Dir.JPG"));
  using Need = LogoIntake::Need;
  const struct {
    const char* name;
    QString logo, source;
    Need need;
    QString path;
  } cases[] = {
      {"picked in the folder", "club.jpg", folder + "/Club.JPG", Need::Nothing, ""},
      {"the same bytes elsewhere", "club.jpg", dir.filePath("same/club.jpg"), Need::Nothing, ""},
      {"a different picture of that name", "club.jpg", dir.filePath("other/club.jpg"), Need::Replace,
       folder + "/Club.JPG"},
      {"a name the folder lacks", "new.jpg", dir.filePath("other/new.jpg"), Need::Copy, folder + "/new.jpg"},
      {"a folder of that name", "dir.jpg", dir.filePath("other/new.jpg"), Need::Copy, folder + "/Dir.JPG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile source(c.source);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The whole source is passed as bytes, so the comparison is by content. "The same bytes
    // elsewhere" therefore needs nothing, even though its path differs.
    const LogoIntake intake = LogoIntakeFor(folder, c.logo, source.readAll());
    // For "dir.jpg", the folder Dir.JPG is found by letter case but counts as no picture. The need
    // is Copy, aimed at the found path.
    EXPECT_EQ(intake.need, c.need);
    EXPECT_EQ(intake.path, c.path);
  }
}

}  // namespace
}  // namespace kivo
