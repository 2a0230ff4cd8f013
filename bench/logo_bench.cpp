// Reads logo pictures as the scorer reads them (shrunk into their room on
// the image sheet) and draws and encodes the 19-boat result sheet with the
// logo in all three places, and prints for each picture the milliseconds of
// the read and of the sheet and the peak memory of the whole. Each picture
// is read in a process of its own (this program started again with
// "--one PATH"), so that each peak is that picture's: the first line is a
// sheet without a logo, the least a run takes. The pictures are made in a
// temporary folder: photo-like JPEGs of 8000 x 6000 (a 48-megapixel
// camera's) and 8191 x 8191, a noisy JPEG of 4760 x 4760 padded to the
// file limit less one byte, two-colour BMPs and PNGs of the same sizes and
// an RGB PNG of 8000 x 6000.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "locale/user_locale.h"
#include "qt/jpeg.h"
#include "qt/testing/pictures.h"
#include "sheet_image_drawing.h"
#include "testing/sheet_model.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(const std::function<void()>& step) {
  const auto start = Clock::now();
  step();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The peak resident memory of this process since it started: VmHWM, which
// a new program starts afresh (getrusage's peak carries the starting
// process's over).
long long PeakKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLongLong();
  return -1;
}

// One picture: read as a logo, then the sheet drawn and encoded. Prints the
// two times and the peak resident memory in kilobytes.
int ReadAndDraw(const QString& path) {
  kivo::SheetLogos logos;
  QString reason;
  const double read =
      path.isEmpty() ? 0 : Milliseconds([&] { logos.left = kivo::ReadLogoPicture(path, &reason); });
  if (!path.isEmpty() && logos.left.isNull()) {
    std::printf("refused: %s\n", qPrintable(reason));
    return 1;
  }
  logos.middle = logos.right = logos.left;
  const double sheet = Milliseconds([&] {
    const kivo::SheetImage drawn = kivo::DrawSheetImage(kivo::fixtures::SheetModel(19, kivo::kResultSheet),
                                                        logos, platform::UserLocale());
    platform::EncodeJpeg(drawn.page, 90);
  });
  std::printf("%.1f %.1f %lld\n", read, sheet, PeakKilobytes());
  return 0;
}

// Smooth light and shade with a little grain, as a photo has: it compresses
// as photos do.
void PhotoRow(int y, unsigned char* row, int width, std::mt19937& grain, int grainSize = 12) {
  std::uniform_int_distribution<int> noise(-grainSize, grainSize);
  for (int x = 0; x < width; ++x) {
    const int base = (x * 255 / width + y / 40) % 256;
    row[3 * x] = static_cast<unsigned char>(std::clamp(base + noise(grain), 0, 255));
    row[3 * x + 1] = static_cast<unsigned char>(std::clamp(255 - base + noise(grain), 0, 255));
    row[3 * x + 2] = static_cast<unsigned char>(std::clamp((x + y) / 64 % 256 + noise(grain), 0, 255));
  }
}

struct Picture {
  QString name;
  QSize size;
  std::function<bool(const QString& path, QSize size)> make;
};

std::vector<Picture> Pictures() {
  const auto photo = [](const QString& path, QSize size) {
    std::mt19937 grain(7);
    return platform::testing::WriteJpegRows(
        path, size, 3, {90}, [&](int y, unsigned char* row) { PhotoRow(y, row, size.width(), grain); });
  };
  const auto noiseAtTheLimit = [](const QString& path, QSize size) {
    std::mt19937 grain(7);
    std::uniform_int_distribution<int> sample(0, 255);
    return platform::testing::WriteJpegRows(path, size, 3, {100},
                                            [&](int, unsigned char* row) {
                                              for (int i = 0; i < 3 * size.width(); ++i)
                                                row[i] = static_cast<unsigned char>(sample(grain));
                                            }) &&
           platform::testing::PadPictureFile(path, platform::kLargestPictureRead - 1);
  };
  const auto twoColours = [](const QString& path, QSize size) {
    return platform::testing::WriteTwoColourPicture(path, size, qRgb(220, 30, 30), qRgb(30, 60, 220));
  };
  const auto twoColoursAtTheLimit = [twoColours](const QString& path, QSize size) {
    return twoColours(path, size) &&
           platform::testing::PadPictureFile(path, platform::kLargestPictureRead - 1);
  };
  const auto rgbPhoto = [](const QString& path, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 grain(7);
    std::vector<unsigned char> row(std::size_t(size.width()) * 3);
    for (int y = 0; y < size.height(); ++y) {
      PhotoRow(y, row.data(), size.width(), grain, 0);  // a PNG of grain passes the file limit
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < size.width(); ++x) line[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    return image.save(path);
  };
  return {
      {"photo.jpg", QSize(8000, 6000), photo},
      {"square.jpg", QSize(8191, 8191), photo},
      {"noise-limit.jpg", QSize(4760, 4760), noiseAtTheLimit},
      {"photo.bmp", QSize(8000, 6000), twoColours},
      {"square.bmp", QSize(8191, 8191), twoColours},
      {"limit.bmp", QSize(4760, 4760), twoColoursAtTheLimit},
      {"photo.png", QSize(8000, 6000), twoColours},
      {"square.png", QSize(8191, 8191), twoColours},
      {"limit.png", QSize(4760, 4760), twoColoursAtTheLimit},
      {"photo-rgb.png", QSize(8000, 6000), rgbPhoto},
  };
}

// Runs this program again on `path` ("" for none) and prints its line.
bool Measure(const QString& label, const QString& path) {
  QProcess one;
  one.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), path});
  if (!one.waitForFinished(-1) || one.exitCode() != 0) {
    std::printf("%-32s %s\n", qPrintable(label), one.readAllStandardOutput().trimmed().constData());
    return false;
  }
  const QByteArray reply = one.readAllStandardOutput().trimmed();
  const QList<QByteArray> figures = reply.split(' ');
  if (figures.size() != 3) {
    std::printf("%-32s %s\n", qPrintable(label), reply.constData());
    return false;
  }
  const QString bytes =
      path.isEmpty() ? QStringLiteral("-") : QString::number(QFileInfo(path).size() / 1048576.0, 'f', 1);
  std::printf("%-32s %9s %10s %10s %12.0f\n", qPrintable(label), qPrintable(bytes), figures[0].constData(),
              figures[1].constData(), figures[2].toDouble() / 1024);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--one") return ReadAndDraw(QString::fromLocal8Bit(argv[2]));

  QTemporaryDir temporary;
  if (!temporary.isValid()) return 1;
  std::printf("%-32s %9s %10s %10s %12s\n", "logo", "file MiB", "read ms", "sheet ms", "peak RSS MiB");
  bool measured = Measure(QStringLiteral("none"), QString());
  for (const Picture& picture : Pictures()) {
    const QString path = temporary.filePath(picture.name);
    if (!picture.make(path, picture.size)) {
      std::printf("%s could not be made\n", qPrintable(picture.name));
      return 1;
    }
    measured &= Measure(
        QStringLiteral("%1 %2x%3").arg(picture.name).arg(picture.size.width()).arg(picture.size.height()),
        path);
    QFile::remove(path);
  }
  return measured ? 0 : 1;
}
