/*
 * Builds picture files for tests. WriteJpegRows streams rows from a callback through libjpeg into
 * a stdio file. WriteTwoColourPicture uses it for .jpg and .jpeg names and Qt's indexed-image
 * writer otherwise. PadPictureFile rereads a written file and rewrites it at an exact size.
 */
#include "qt/testing/pictures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <jpeglib.h>

namespace platform::testing {

bool WriteJpegRows(const QString& path, QSize size, int components, const JpegLayout& layout,
                   const std::function<void(int y, unsigned char* row)>& fill) {
  FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (out == nullptr) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = static_cast<JDIMENSION>(size.width());
  info.image_height = static_cast<JDIMENSION>(size.height());
  info.input_components = components;
  info.in_color_space = components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, layout.quality, TRUE);
  if (layout.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // One row buffer of components × width bytes is reused for every scanline, so memory does not
  // grow with the picture's height.
  std::vector<unsigned char> row(std::size_t(components) * size.width());
  while (info.next_scanline < info.image_height) {
    fill(static_cast<int>(info.next_scanline), row.data());
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // fclose flushes stdio's buffer, so its result is what reports a failed write.
  return std::fclose(out) == 0;
}

bool WriteTwoColourPicture(const QString& path, QSize size, QRgb left, QRgb right, const JpegLayout& layout) {
  // An odd width gives the extra column to the right: width 5 makes columns 0–1 left and 2–4
  // right.
  const int half = size.width() / 2;
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
    return WriteJpegRows(path, size, 3, layout, [&](int, unsigned char* row) {
      for (int x = 0; x < size.width(); ++x) {
        const QRgb colour = x < half ? left : right;
        row[3 * x] = static_cast<unsigned char>(qRed(colour));
        row[3 * x + 1] = static_cast<unsigned char>(qGreen(colour));
        row[3 * x + 2] = static_cast<unsigned char>(qBlue(colour));
      }
    });
  }
  QImage picture(size, QImage::Format_Indexed8);
  if (picture.isNull()) return false;
  // Pixel value 0 indexes `left` and 1 indexes `right` in this two-entry colour table.
  picture.setColorTable({left, right});
  for (int y = 0; y < size.height(); ++y) {
    uchar* line = picture.scanLine(y);
    std::memset(line, 0, std::size_t(half));
    std::memset(line + half, 1, std::size_t(size.width() - half));
  }
  return picture.save(path);
}

bool PadPictureFile(const QString& path, qint64 total) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray content = file.readAll();
  file.close();
  qint64 missing = total - content.size();
  if (missing < 0) return false;
  QByteArray padded;
  padded.reserve(total);
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
    // A comment segment: its marker, its length (counting itself) and up
    // to 65533 bytes.
    constexpr qint64 kLargestSegment = 2 + 65535;
    // The two-byte start-of-image marker stays first, and the comment segments follow it directly.
    padded.append(content.left(2));
    while (missing > 0) {
      qint64 segment = std::min(missing, kLargestSegment);
      // For example, with 65539 bytes missing, a full 65537-byte segment would leave 2, below the
      // 4-byte smallest segment. So this one takes 65533 and leaves 6 for the next.
      if (missing - segment > 0 && missing - segment < 4) segment -= 4;  // room for the last one
      // Only a total shortfall of 1 to 3 bytes can reach this. With nothing missing the loop never
      // runs and the file is rewritten as it was.
      if (segment < 4) return false;
      // A 10-byte segment holds the marker, a length of 8 and 6 spaces.
      const qint64 length = segment - 2;
      padded.append("\xFF\xFE", 2);
      padded.append(static_cast<char>(length >> 8));
      padded.append(static_cast<char>(length & 0xFF));
      padded.append(QByteArray(length - 2, ' '));
      missing -= segment;
    }
    padded.append(content.mid(2));
  } else {
    padded = content;
    padded.append(QByteArray(missing, '\0'));
  }
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(padded) == padded.size() && file.flush();
}

}  // namespace platform::testing
