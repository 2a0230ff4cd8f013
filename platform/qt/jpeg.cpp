#include "qt/jpeg.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "files/whole_file.h"

namespace platform {
namespace {

FileFailure PictureTooLarge(const QSize& size) {
  FileFailure failure(FileFailure::Kind::PictureTooLarge);
  failure.pictureSize = size;
  return failure;
}

FileFailure WithDetail(FileFailure::Kind kind, const QString& detail) {
  FileFailure failure(kind);
  failure.detail = detail;
  return failure;
}

bool FitsDecoding(const QSize& size, int bitsPerPixel = 32) {
  return qint64(size.width()) * size.height() * bitsPerPixel / 8 <= kLargestDecodedPicture;
}

QSize WantedSize(const QSize& own, const PictureSizeFor& sizeFor) {
  if (!sizeFor || own.isEmpty()) return own;
  const QSize asked = sizeFor(own);
  return {std::clamp(asked.width(), 1, own.width()), std::clamp(asked.height(), 1, own.height())};
}

// Shrinks a picture that comes row by row, 32-bit pixels, to the wanted
// size: blocks of factor x factor pixels are averaged as their rows come, so
// that only one row of sums is held beside the shrunk picture, and Qt's
// smooth scaling takes the last step, from at most about twice the wanted
// size. At a factor of 1 the rows are kept as they come.
class RowShrinker {
 public:
  // The failure when the shrunk picture cannot be held; `picture` is the
  // picture's own size, which a refusal names.
  std::optional<FileFailure> Start(const QSize& source, const QSize& wanted, QImage::Format format,
                                   const QSize& picture) {
    source_ = source;
    wanted_ = wanted;
    factor_ = std::max(1, std::min(source.width() / wanted.width(), source.height() / wanted.height()));
    const QSize blocked((source.width() + factor_ - 1) / factor_, (source.height() + factor_ - 1) / factor_);
    if (!FitsDecoding(blocked)) return PictureTooLarge(picture);
    blocked_ = QImage(blocked, format);
    if (blocked_.isNull()) return SystemFailure(ENOMEM);
    sums_.assign(factor_ > 1 ? std::size_t(blocked.width()) * 4 : 0, 0);
    return std::nullopt;
  }

  void AddRow(const uchar* row) {
    if (row_ >= source_.height()) return;
    const int y = row_++;
    if (factor_ == 1) {
      std::memcpy(blocked_.scanLine(y), row, std::size_t(source_.width()) * 4);
      return;
    }
    for (int block = 0, x = 0; x < source_.width(); ++block) {
      quint64* sum = &sums_[std::size_t(block) * 4];
      for (const int end = std::min(x + factor_, source_.width()); x < end; ++x)
        for (int channel = 0; channel < 4; ++channel) sum[channel] += row[4 * x + channel];
    }
    if (row_ % factor_ != 0 && row_ != source_.height()) return;
    const int rows = y % factor_ + 1;
    uchar* out = blocked_.scanLine(y / factor_);
    for (int block = 0; block < blocked_.width(); ++block) {
      const quint64 count = quint64(rows) * std::min(factor_, source_.width() - block * factor_);
      quint64* sum = &sums_[std::size_t(block) * 4];
      for (int channel = 0; channel < 4; ++channel) {
        out[4 * block + channel] = uchar((sum[channel] + count / 2) / count);
        sum[channel] = 0;
      }
    }
  }

  QImage Finish() const {
    return blocked_.size() == wanted_
               ? blocked_
               : blocked_.scaled(wanted_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }

 private:
  QSize source_, wanted_;
  int factor_ = 1;
  int row_ = 0;
  QImage blocked_;
  std::vector<quint64> sums_;
};

// A picture that Qt's reader decoded whole, shrunk to `wanted`, a band of
// rows at a time in a format that averages right (alpha premultiplied).
QImage Shrink(const QImage& image, const QSize& wanted, FileFailure* failure) {
  const QImage::Format format =
      image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  RowShrinker shrinker;
  if (const std::optional<FileFailure> refusal = shrinker.Start(image.size(), wanted, format, image.size())) {
    SetFailure(failure, *refusal);
    return {};
  }
  constexpr int kBandRows = 64;
  for (int top = 0; top < image.height(); top += kBandRows) {
    const int rows = std::min(kBandRows, image.height() - top);
    const QImage band =
        image.format() == format ? image : image.copy(0, top, image.width(), rows).convertToFormat(format);
    const int first = image.format() == format ? top : 0;
    for (int y = 0; y < rows; ++y) shrinker.AddRow(band.constScanLine(first + y));
  }
  return shrinker.Finish();
}

// libjpeg reports a fatal error through error_exit, which must not return:
// jump back to the call and report the failure there instead of exiting.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  int code;
  char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  manager->code = info->err->msg_code;
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Warnings (e.g. a file cut short) go nowhere: the picture is still shown.
void IgnoreMessage(j_common_ptr) {}

void InstallErrorManager(j_common_ptr info, ErrorManager& manager) {
  info->err = jpeg_std_error(&manager.base);
  manager.base.error_exit = ErrorExit;
  manager.base.output_message = IgnoreMessage;
  manager.code = 0;
  manager.message[0] = '\0';
}

FileFailure JpegFailure(const ErrorManager& manager, const QSize& picture) {
  switch (manager.code) {
    case JERR_OUT_OF_MEMORY:
      return SystemFailure(ENOMEM);
    // What a file of more pixels than can be held needs kept at once.
    case JERR_NO_BACKING_STORE:
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
      return PictureTooLarge(picture);
    default:
      return WithDetail(FileFailure::Kind::NotPicture, QString::fromLocal8Bit(manager.message));
  }
}

// Adobe CMYK JPEGs store their inks inverted.
QRgb RgbFromInvertedCmyk(const JSAMPLE* cmyk) {
  const int k = cmyk[3];
  return qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
}

// What a JPEG decode keeps outside the frame that libjpeg may jump out of.
struct JpegDecoding {
  const PictureSizeFor* sizeFor = nullptr;
  QSize picture;
  RowShrinker shrinker;
  std::vector<uchar> row;
  std::optional<FileFailure> refusal;

  bool Start(const QSize& decoded, const QSize& wanted) {
    refusal = shrinker.Start(decoded, wanted, QImage::Format_RGB32, picture);
    row.resize(std::size_t(decoded.width()) * 4);
    return !refusal;
  }
};

// Only plain data lives in this frame and is written after setjmp; the rest
// is in `decoding`, so the long jump back skips no destructor.
bool Decompress(const QByteArray& data, JpegDecoding* decoding, ErrorManager* manager) {
  // Zeroed and the jump set before the creation, which can fail too (out of
  // memory); destroying a zeroed object does nothing.
  jpeg_decompress_struct info{};
  InstallErrorManager(reinterpret_cast<j_common_ptr>(&info), *manager);
  if (setjmp(manager->jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
               static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  decoding->picture = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
  const QSize wanted = WantedSize(decoding->picture, *decoding->sizeFor);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  // The smallest of libjpeg's scales, 1/8 to 8/8, that keeps the wanted size.
  for (unsigned int eighths = 1; eighths <= 8; ++eighths) {
    info.scale_num = eighths;
    info.scale_denom = 8;
    jpeg_calc_output_dimensions(&info);
    if (static_cast<int>(info.output_width) >= wanted.width() &&
        static_cast<int>(info.output_height) >= wanted.height())
      break;
  }
  // A progressive file keeps all of its coefficients at once (three to six
  // bytes a pixel): more is refused rather than allocated.
  info.mem->max_memory_to_use = static_cast<long>(kLargestDecodedPicture);
  if (!decoding->Start(QSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height)),
                       wanted)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  JSAMPROW samples = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1)[0];
  auto* pixels = reinterpret_cast<QRgb*>(decoding->row.data());
  while (info.output_scanline < info.output_height) {
    jpeg_read_scanlines(&info, &samples, 1);
    for (JDIMENSION x = 0; x < info.output_width; ++x)
      pixels[x] = cmyk ? RgbFromInvertedCmyk(samples + 4 * x)
                       : qRgb(samples[3 * x], samples[3 * x + 1], samples[3 * x + 2]);
    decoding->shrinker.AddRow(decoding->row.data());
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

QImage DecodeJpeg(const QByteArray& data, const PictureSizeFor& sizeFor, FileFailure* failure) {
  JpegDecoding decoding;
  decoding.sizeFor = &sizeFor;
  ErrorManager manager;
  if (!Decompress(data, &decoding, &manager)) {
    SetFailure(failure, decoding.refusal ? *decoding.refusal : JpegFailure(manager, decoding.picture));
    return {};
  }
  return decoding.shrinker.Finish();
}

// Qt's readers count every picture at four bytes a pixel against their
// allocation limit; for one read the limit is raised as far as this picture
// needs, once its own format has shown that it fits kLargestDecodedPicture.
class RaisedAllocationLimit {
 public:
  explicit RaisedAllocationLimit(const QSize& picture) : saved_(QImageReader::allocationLimit()) {
    if (!picture.isValid()) return;
    const qint64 megabytes = (qint64(picture.width()) * picture.height() * 4 >> 20) + 1;
    if (saved_ > 0 && megabytes > saved_) QImageReader::setAllocationLimit(int(megabytes));
  }
  ~RaisedAllocationLimit() { QImageReader::setAllocationLimit(saved_); }
  RaisedAllocationLimit(const RaisedAllocationLimit&) = delete;
  RaisedAllocationLimit& operator=(const RaisedAllocationLimit&) = delete;

 private:
  int saved_;
};

// Other formats through Qt's readers: decoded whole at their own format (a
// byte a pixel for a palette, a bit for black and white), then shrunk.
QImage DecodeWithQt(const QByteArray& data, const PictureSizeFor& sizeFor, FileFailure* failure) {
  QBuffer buffer;
  buffer.setData(data);
  QImageReader reader(&buffer);
  const QSize own = reader.size();
  if (own.isValid()) {
    const QImage::Format format = reader.imageFormat();
    const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    if (!FitsDecoding(own, bits)) {
      SetFailure(failure, PictureTooLarge(own));
      return {};
    }
  }
  const QImage image = [&] {
    const RaisedAllocationLimit limit(own);
    return reader.read();
  }();
  if (image.isNull()) {
    SetFailure(failure, WithDetail(FileFailure::Kind::NotPicture, reader.errorString()));
    return {};
  }
  const QSize wanted = WantedSize(image.size(), sizeFor);
  return image.size() == wanted ? image : Shrink(image, wanted, failure);
}

bool Compress(const QImage& rgb, int quality, unsigned char** buffer, unsigned long* size,
              ErrorManager* manager) {
  jpeg_compress_struct info{};
  InstallErrorManager(reinterpret_cast<j_common_ptr>(&info), *manager);
  if (setjmp(manager->jump) != 0) {
    // The memory destination hands its block over only at its end: until
    // then *buffer may still name the block it gave back when it grew, and
    // freeing that would free it twice.
    if (info.dest != nullptr) info.dest->term_destination(&info);
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);  // baseline tables
  info.dct_method = JDCT_FLOAT;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

QImage DecodeJpegFile(const QString& path, FileFailure* failure) {
  if (path.startsWith(QLatin1Char(':'))) {
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly)) {
      SetFailure(failure, SystemFailure(ENOENT));
      return {};
    }
    return DecodeJpeg(resource.readAll(), {}, failure);
  }
  const std::optional<QByteArray> data = ReadFileWhole(path, kLargestPictureRead, failure);
  return data ? DecodeJpeg(*data, {}, failure) : QImage();
}

QImage DecodePicture(const QByteArray& data, const QString& name, const PictureSizeFor& sizeFor,
                     FileFailure* failure) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
    return DecodeJpeg(data, sizeFor, failure);
  return DecodeWithQt(data, sizeFor, failure);
}

QImage LoadPicture(const QString& path, FileFailure* failure) { return LoadPicture(path, {}, failure); }

QImage LoadPicture(const QString& path, const PictureSizeFor& sizeFor, FileFailure* failure) {
  const std::optional<QByteArray> data = ReadFileWhole(path, kLargestPictureRead, failure);
  return data ? DecodePicture(*data, path, sizeFor, failure) : QImage();
}

QByteArray EncodeJpeg(const QImage& image, int quality, FileFailure* failure) {
  if (image.isNull()) {
    SetFailure(failure, WithDetail(FileFailure::Kind::Codec, QStringLiteral("empty image")));
    return {};
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  ErrorManager manager;
  const bool compressed = Compress(rgb, quality, &buffer, &size, &manager);
  const QByteArray data =
      compressed ? QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size))
                 : QByteArray();
  std::free(buffer);
  if (!compressed)
    SetFailure(failure, manager.code == JERR_OUT_OF_MEMORY
                            ? SystemFailure(ENOMEM)
                            : WithDetail(FileFailure::Kind::Codec, QString::fromLocal8Bit(manager.message)));
  return data;
}

bool EncodeJpegFile(const QImage& image, const QString& path, int quality, FileFailure* failure) {
  const QByteArray data = EncodeJpeg(image, quality, failure);
  if (data.isEmpty()) return false;
  return WriteFileWhole(path, data, failure);
}

}  // namespace platform
