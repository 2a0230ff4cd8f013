#pragma once
// Picture files for the tests and benchmarks of the picture reader: JPEGs
// written a row at a time, so that a picture of tens of megapixels takes
// little memory to make, and files padded to an exact size.
#include <functional>

#include <QRgb>
#include <QSize>
#include <QString>

namespace platform::testing {

// How a JPEG is written: libjpeg's defaults otherwise (YCbCr 4:2:0, as
// cameras write).
struct JpegLayout {
  int quality = 90;
  bool progressive = false;
};

// Writes a JPEG of `size` whose rows `fill` gives: RGB samples (components
// 3), or inverted CMYK inks with an Adobe marker as print shops' programs
// write them (components 4). False when it could not be written.
bool WriteJpegRows(const QString& path, QSize size, int components, const JpegLayout& layout,
                   const std::function<void(int y, unsigned char* row)>& fill);

// A picture of `size` whose left half is `left` and right half `right`, in
// the format its name ends in: .jpg as WriteJpegRows writes it, .bmp and
// .png by Qt's writers from an 8-bit indexed picture (a byte a pixel).
bool WriteTwoColourPicture(const QString& path, QSize size, QRgb left, QRgb right,
                           const JpegLayout& layout = {});

// Pads the picture file at `path` to exactly `total` bytes, as readers pass
// over the padding: a JPEG with comment segments after its start marker,
// any other file with zero bytes after its end. False when the file is
// larger already, or too few bytes short for a comment, or cannot be
// rewritten.
bool PadPictureFile(const QString& path, qint64 total);

}  // namespace platform::testing
