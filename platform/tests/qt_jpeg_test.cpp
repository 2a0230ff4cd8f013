#include <cerrno>
#include <cstdlib>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "files/testing/unreadable_files.h"
#include "qt/jpeg.h"
#include "qt/testing/pictures.h"

namespace {

std::string Text(const platform::FileFailure& failure) {
  return platform::EnglishReason(failure).toStdString();
}

class Jpeg : public ::testing::Test {
 protected:
  QString PathOf(const QString& name) const { return folder_.filePath(name); }

  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Left half one colour, right half another; noisy rows below so that the
  // compressed scan is most of the file.
  static QImage TestPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    std::srand(7);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        QRgb colour = x < width / 2 ? qRgb(200, 40, 90) : qRgb(20, 160, 230);
        if (y >= height / 2) colour = qRgb(std::rand() % 256, std::rand() % 256, std::rand() % 256);
        image.setPixel(x, y, colour);
      }
    return image;
  }

  static void ExpectNear(QRgb actual, QRgb expected) {
    EXPECT_NEAR(qRed(actual), qRed(expected), 8);
    EXPECT_NEAR(qGreen(actual), qGreen(expected), 8);
    EXPECT_NEAR(qBlue(actual), qBlue(expected), 8);
  }

  QTemporaryDir folder_;
};

// Whether the marker segments before the scan include `marker`.
bool HasMarker(const QByteArray& jpeg, unsigned char marker) {
  for (qsizetype i = 2; i + 3 < jpeg.size();) {
    if (static_cast<unsigned char>(jpeg[i]) != 0xFF) return false;
    const auto code = static_cast<unsigned char>(jpeg[i + 1]);
    if (code == marker) return true;
    if (code == 0xDA) return false;  // start of scan
    const int length =
        (static_cast<unsigned char>(jpeg[i + 2]) << 8) | static_cast<unsigned char>(jpeg[i + 3]);
    i += 2 + length;
  }
  return false;
}

// A CMYK file as print shops' programs write it: Adobe marker, inks inverted.
bool WriteInvertedCmykJpeg(const QString& path, int width, int height, const unsigned char ink[4]) {
  return platform::testing::WriteJpegRows(path, QSize(width, height), 4, {95}, [&](int, unsigned char* row) {
    for (int x = 0; x < width; ++x)
      for (int i = 0; i < 4; ++i) row[4 * x + i] = 255 - ink[i];
  });
}

// A room such as a logo's on the image sheet: the picture shrunk into 320 x
// 150 pixels with its aspect.
QSize IntoRoom(const QSize& own) { return own.scaled(QSize(320, 150), Qt::KeepAspectRatio); }

}  // namespace

TEST_F(Jpeg, EncodedPictureDecodesToTheSameSizeAndColours) {
  ASSERT_TRUE(folder_.isValid());
  const QImage picture = TestPicture(120, 80);
  const QString path = PathOf("sheet.jpg");
  platform::FileFailure failure;
  ASSERT_TRUE(platform::EncodeJpegFile(picture, path, 90, &failure)) << Text(failure);

  const QByteArray bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 4);
  EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xD8"));
  EXPECT_TRUE(HasMarker(bytes, 0xC0)) << "baseline frame expected";
  EXPECT_EQ(platform::EncodeJpeg(picture, 90), bytes);  // the file holds the bytes whole

  const QImage decoded = platform::DecodeJpegFile(path, &failure);
  ASSERT_FALSE(decoded.isNull()) << Text(failure);
  EXPECT_EQ(decoded.size(), picture.size());
  EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
  ExpectNear(decoded.pixel(20, 20), qRgb(200, 40, 90));
  ExpectNear(decoded.pixel(100, 20), qRgb(20, 160, 230));
}

TEST_F(Jpeg, GreyscaleJpegDecodesToGrey) {
  QImage grey(16, 16, QImage::Format_Grayscale8);
  grey.fill(128);
  const QString path = PathOf("grey.jpg");
  ASSERT_TRUE(grey.save(path, "JPEG"));  // Qt writes a one-channel file
  const QImage decoded = platform::DecodeJpegFile(path);
  ASSERT_FALSE(decoded.isNull());
  ExpectNear(decoded.pixel(8, 8), qRgb(128, 128, 128));
}

TEST_F(Jpeg, CmykJpegDecodesToItsColours) {
  struct Case {
    unsigned char ink[4];  // cyan, magenta, yellow, black
    QRgb expected;
  };
  const Case cases[] = {
      {{0, 255, 255, 0}, qRgb(255, 0, 0)},
      {{255, 0, 255, 0}, qRgb(0, 255, 0)},
      {{0, 0, 0, 0}, qRgb(255, 255, 255)},
      {{0, 0, 0, 255}, qRgb(0, 0, 0)},
  };
  for (const Case& c : cases) {
    const QString path = PathOf("cmyk.jpg");
    ASSERT_TRUE(WriteInvertedCmykJpeg(path, 16, 8, c.ink));
    const QImage decoded = platform::DecodeJpegFile(path);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(16, 8));
    ExpectNear(decoded.pixel(8, 4), c.expected);
  }
}

TEST_F(Jpeg, BrokenFilesGiveANullImageAndAReason) {
  const QString good = PathOf("good.jpg");
  ASSERT_TRUE(platform::EncodeJpegFile(TestPicture(64, 64), good));
  const QByteArray valid = ReadFile(good);
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"empty", QByteArray()},
      {"text", QByteArray("this is not a picture\r\n")},
      {"start marker then garbage", QByteArray("\xFF\xD8\x12\x34\x56\x78garbage")},
      {"header cut short", valid.left(40)},
      {"random bytes", QByteArray(2000, '\x5A')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = PathOf("broken.jpg");
    WriteFile(path, c.bytes);
    platform::FileFailure failure;
    EXPECT_TRUE(platform::DecodeJpegFile(path, &failure).isNull());
    EXPECT_EQ(failure.kind, platform::FileFailure::Kind::NotPicture);
    EXPECT_FALSE(failure.detail.isEmpty());
    EXPECT_TRUE(platform::LoadPicture(path).isNull());
  }
  platform::FileFailure failure;
  EXPECT_TRUE(platform::DecodeJpegFile(PathOf("missing.jpg"), &failure).isNull());
  EXPECT_EQ(failure, platform::SystemFailure(ENOENT));
}

TEST_F(Jpeg, FileCutInsideTheScanStillGivesThePicture) {
  const QString path = PathOf("cut.jpg");
  ASSERT_TRUE(platform::EncodeJpegFile(TestPicture(200, 150), path));
  const QByteArray valid = ReadFile(path);
  WriteFile(path, valid.left(valid.size() * 6 / 10));
  const QImage decoded = platform::DecodeJpegFile(path);
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(decoded.size(), QSize(200, 150));
  ExpectNear(decoded.pixel(20, 20), qRgb(200, 40, 90));
}

TEST_F(Jpeg, LoadPictureReadsJpegByAnyCaseOfItsNameAndBitmapsThroughQt) {
  const QImage picture = TestPicture(40, 30);
  const QString jpeg = PathOf("Logo_A.JPG");
  const QString bitmap = PathOf("logo_b.bmp");
  ASSERT_TRUE(platform::EncodeJpegFile(picture, jpeg));
  ASSERT_TRUE(picture.save(bitmap, "BMP"));

  const QImage fromJpeg = platform::LoadPicture(jpeg);
  ASSERT_FALSE(fromJpeg.isNull());
  EXPECT_EQ(fromJpeg.size(), picture.size());

  const QImage fromBitmap = platform::LoadPicture(bitmap);
  ASSERT_FALSE(fromBitmap.isNull());
  EXPECT_EQ(fromBitmap.pixel(39, 29), picture.pixel(39, 29));  // lossless

  WriteFile(PathOf("broken.bmp"), "BM not really");
  platform::FileFailure failure;
  EXPECT_TRUE(platform::LoadPicture(PathOf("broken.bmp"), &failure).isNull());
  EXPECT_EQ(failure.kind, platform::FileFailure::Kind::NotPicture);
}

// A picture path that names no regular file, or one far too large, is
// refused at once with a reason: nothing waits for a writer of a FIFO or
// reads a device without end.
TEST_F(Jpeg, PicturesAreReadOnlyFromRegularFilesOfSensibleSize) {
  int round = 0;
  for (const platform::testing::UnreadableFile& kind : platform::testing::UnreadableFiles()) {
    // Both ways of decoding: by libjpeg and by Qt's readers.
    for (const char* suffix : {".jpg", ".bmp"}) {
      const QString path = PathOf(QStringLiteral("picture%1").arg(++round) + QLatin1String(suffix));
      SCOPED_TRACE(path.toStdString() + " " + kind.name);
      ASSERT_TRUE(kind.make(path));
      platform::FileFailure failure;
      EXPECT_TRUE(platform::LoadPicture(path, &failure).isNull());
      EXPECT_EQ(failure, kind.failure) << Text(failure);
      failure = {};
      EXPECT_TRUE(platform::DecodeJpegFile(path, &failure).isNull());
      EXPECT_EQ(failure, kind.failure) << Text(failure);
    }
  }
}

// A small JPEG whose header announces a picture of billions of pixels is
// refused before the picture is made: at its own size, and also shrunk into
// a room when the file is progressive, whose decoder would hold every
// coefficient of the picture at once.
TEST_F(Jpeg, AHeaderThatAnnouncesAHugePictureIsRefused) {
  const struct {
    const char* name;
    bool progressive;
    platform::PictureSizeFor sizeFor;
  } cases[] = {
      {"baseline at its own size", false, {}},
      {"progressive at its own size", true, {}},
      {"progressive into a room", true, IntoRoom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = PathOf("bomb.jpg");
    ASSERT_TRUE(platform::testing::WriteTwoColourPicture(path, QSize(16, 16), qRgb(255, 0, 0),
                                                         qRgb(0, 0, 255), {90, c.progressive}));
    QByteArray bytes = ReadFile(path);
    const qsizetype frame = bytes.indexOf(QByteArray(c.progressive ? "\xFF\xC2" : "\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    // Marker, length, precision, then height and width: 65000 x 65000.
    for (qsizetype at : {frame + 5, frame + 7}) {
      bytes[at] = char(0xFD);
      bytes[at + 1] = char(0xE8);
    }
    WriteFile(path, bytes);
    platform::FileFailure failure;
    EXPECT_TRUE(platform::LoadPicture(path, c.sizeFor, &failure).isNull());
    EXPECT_EQ(failure.kind, platform::FileFailure::Kind::PictureTooLarge) << Text(failure);
    EXPECT_EQ(failure.pictureSize, QSize(65000, 65000));
  }
}

// Pictures as cameras and other programs make them, up to the file limit,
// are decoded shrunk into the room they are wanted in, with their aspect and
// their colours.
TEST_F(Jpeg, LargePicturesAreDecodedShrunkIntoTheirRoom) {
  const QRgb red = qRgb(220, 30, 30), blue = qRgb(30, 60, 220);
  const struct {
    const char* name;
    QSize size;
    qint64 fileSize;  // 0: as written
  } cases[] = {
      {"photo.jpg", QSize(8000, 6000), 0},
      {"square.jpg", QSize(8191, 8191), 0},
      {"limit.jpg", QSize(4760, 4760), platform::kLargestPictureRead - 1},
      {"photo.bmp", QSize(8000, 6000), 0},
      {"square.bmp", QSize(8191, 8191), 0},
      {"limit.bmp", QSize(4760, 4760), platform::kLargestPictureRead - 1},
      {"photo.png", QSize(8000, 6000), 0},
      {"square.png", QSize(8191, 8191), 0},
      {"limit.png", QSize(4760, 4760), platform::kLargestPictureRead - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = PathOf(QString::fromUtf8(c.name));
    ASSERT_TRUE(platform::testing::WriteTwoColourPicture(path, c.size, red, blue));
    if (c.fileSize > 0) {
      ASSERT_TRUE(platform::testing::PadPictureFile(path, c.fileSize));
      ASSERT_EQ(QFileInfo(path).size(), c.fileSize);
    }
    ASSERT_LE(QFileInfo(path).size(), platform::kLargestPictureRead);

    platform::FileFailure failure;
    const QImage shrunk = platform::LoadPicture(path, IntoRoom, &failure);
    ASSERT_FALSE(shrunk.isNull()) << Text(failure);
    EXPECT_EQ(shrunk.size(), IntoRoom(c.size));
    const int middle = shrunk.height() / 2;
    ExpectNear(shrunk.pixel(shrunk.width() / 4, middle), red);
    ExpectNear(shrunk.pixel(shrunk.width() * 3 / 4, middle), blue);
    QFile::remove(path);
  }
}

// A picture that fits its room is decoded as it is, to the last pixel; one a
// little larger is shrunk to the room's size.
TEST_F(Jpeg, APictureWithinItsRoomIsDecodedAsAtItsOwnSize) {
  const QImage picture = TestPicture(300, 140);
  for (const char* name : {"logo.jpg", "logo.bmp", "logo.png"}) {
    SCOPED_TRACE(name);
    const QString path = PathOf(QString::fromUtf8(name));
    ASSERT_TRUE(QString::fromUtf8(name).endsWith(".jpg") ? platform::EncodeJpegFile(picture, path)
                                                         : picture.save(path));
    const QImage own = platform::LoadPicture(path);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(platform::LoadPicture(path, IntoRoom), own);
  }
  const QString larger = PathOf("larger.jpg");
  ASSERT_TRUE(platform::EncodeJpegFile(TestPicture(700, 300), larger));
  const QImage shrunk = platform::LoadPicture(larger, IntoRoom);
  EXPECT_EQ(shrunk.size(), QSize(320, 137));
  ExpectNear(shrunk.pixel(40, 30), qRgb(200, 40, 90));
  ExpectNear(shrunk.pixel(280, 30), qRgb(20, 160, 230));
}

TEST_F(Jpeg, EncodingIntoAMissingFolderFailsWithoutAFile) {
  const QString path = PathOf("no/such/folder/sheet.jpg");
  platform::FileFailure failure;
  EXPECT_FALSE(platform::EncodeJpegFile(TestPicture(8, 8), path, 90, &failure));
  EXPECT_EQ(failure, platform::SystemFailure(ENOENT));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(platform::EncodeJpegFile(QImage(), PathOf("null.jpg")));
}
