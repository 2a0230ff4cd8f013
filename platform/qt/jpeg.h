#pragma once
// JPEG files through libjpeg, and pictures in general for the logo boxes.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "files/whole_file.h"

namespace platform {

// A larger picture file is refused before it is read.
inline constexpr qint64 kLargestPictureRead = kLargestKeptFileRead;

// The picture in a JPEG file; a null image when the file is missing or not a
// readable JPEG, with the reason in `error` when given. A file on disk is
// read with ReadFileWhole (files/whole_file.h, at most kLargestPictureRead);
// a Qt resource (":/...") through QFile.
QImage DecodeJpegFile(const QString& path, QString* error = nullptr);

// The picture in `data`, the bytes of a file named `name`: JPEG (.jpg,
// .jpeg) through libjpeg, other formats (BMP, PNG, ...) through QImage.
// Null image on failure, reason in `error`.
QImage DecodePicture(const QByteArray& data, const QString& name, QString* error = nullptr);

// A picture file read with ReadFileWhole (at most kLargestPictureRead bytes;
// a FIFO, a device or a folder is refused at once) and decoded as
// DecodePicture does. Null image on failure, reason in `error`.
QImage LoadPicture(const QString& path, QString* error = nullptr);

// The bytes of `image` as a baseline RGB JPEG of the given quality (float
// DCT); empty on failure, reason in `error`.
QByteArray EncodeJpeg(const QImage& image, int quality = 90, QString* error = nullptr);

// Writes `image` as EncodeJpeg encodes it. The file is replaced whole or not
// at all; false on failure, reason in `error`.
bool EncodeJpegFile(const QImage& image, const QString& path, int quality = 90, QString* error = nullptr);

}  // namespace platform
