#pragma once
// JPEG files through libjpeg, and pictures in general for the logos.
#include <functional>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "files/file_failure.h"
#include "files/whole_file.h"

namespace platform {

// A larger picture file is refused before it is read.
inline constexpr qint64 kLargestPictureRead = kLargestKeptFileRead;

// The most memory a picture may take decoded, or a decoder may hold to make
// it: 8191 x 8191 pixels at four bytes a pixel, and every uncompressed
// picture that a file of kLargestPictureRead can hold (at most two bytes a
// pixel of the decoded picture's for each byte of the file).
inline constexpr qint64 kLargestDecodedPicture = 256 * 1024 * 1024;

// The size at which a picture of size `own` is wanted (a logo: shrunk into
// its room). A picture is never made larger than its own size, nor smaller
// than one pixel.
using PictureSizeFor = std::function<QSize(const QSize& own)>;

// The picture in a JPEG file at its own size; a null image when the file is
// missing or not a readable JPEG, with the reason in `failure` when given.
// A file on disk is read with ReadFileWhole (files/whole_file.h, at most
// kLargestPictureRead); a Qt resource (":/...") through QFile.
QImage DecodeJpegFile(const QString& path, FileFailure* failure = nullptr);

// The picture in `data`, the bytes of a file named `name`: JPEG (.jpg,
// .jpeg) through libjpeg, other formats (BMP, PNG, ...) through Qt's
// readers; at the size `sizeFor` asks (its own size when empty). A JPEG
// is decoded at the least of libjpeg's scales 1/8 to 8/8 that keeps that
// size, its rows shrunk as they come, so that a camera's photo of any size
// within the file limit makes a small picture in little memory; other
// formats are decoded whole, then shrunk. Null image on failure, reason in
// `failure`: PictureTooLarge when the picture, or what its decoder holds,
// would take more than kLargestDecodedPicture; NotPicture for data that is
// no picture.
QImage DecodePicture(const QByteArray& data, const QString& name, const PictureSizeFor& sizeFor,
                     FileFailure* failure = nullptr);

// A picture file read with ReadFileWhole (at most kLargestPictureRead bytes;
// a FIFO, a device or a folder is refused at once) and decoded as
// DecodePicture does, at its own size or at the size `sizeFor` asks. Null
// image on failure, reason in `failure`.
QImage LoadPicture(const QString& path, FileFailure* failure = nullptr);
QImage LoadPicture(const QString& path, const PictureSizeFor& sizeFor, FileFailure* failure = nullptr);

// The bytes of `image` as a baseline RGB JPEG of the given quality (float
// DCT); empty on failure, reason in `failure`.
QByteArray EncodeJpeg(const QImage& image, int quality = 90, FileFailure* failure = nullptr);

// Writes `image` as EncodeJpeg encodes it. The file is replaced whole or not
// at all; false on failure, reason in `failure`.
bool EncodeJpegFile(const QImage& image, const QString& path, int quality = 90,
                    FileFailure* failure = nullptr);

}  // namespace platform
