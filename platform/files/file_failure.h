#pragma once
// Why a file could not be read, written or decoded, as the platform layers
// report it: a kind, and for a refusal of the system its error number. The
// layers put no words to it; each program does, in its own language (the
// scorer in Japanese, drevlin in English through EnglishReason), so that no
// message mixes the two.
#include <sys/types.h>

#include <QSize>
#include <QString>

namespace platform {

struct FileFailure {
  enum class Kind {
    System,           // the system refused; systemError (errno) says why
    NotRegularFile,   // a FIFO, a device or a socket, refused unread
    SymbolicLink,     // a link where only the file itself will do (a lock)
    TooLarge,         // a file larger than the reader's limit (limit, in bytes)
    PictureTooLarge,  // more pixels than can be decoded (pictureSize when known)
    NotPicture,       // no picture of a format read here, or a damaged one
    Codec,            // the picture library failed to make a picture
  };
  FileFailure() = default;
  explicit FileFailure(Kind kind) : kind(kind) {}

  Kind kind = Kind::System;
  int systemError = 0;
  qint64 limit = 0;
  QSize pictureSize;
  QString detail;  // the picture library's own words, when it gave any

  bool operator==(const FileFailure&) const = default;
};

FileFailure SystemFailure(int error);

// What a file of `mode` that is no regular file is, as a failure: a folder
// the system's EISDIR, a symbolic link and anything else kinds of their own.
FileFailure NotRegularFileFailure(mode_t mode);

// Gives `reason` to a caller that asked for one (`failure` not null).
void SetFailure(FileFailure* failure, const FileFailure& reason);

// The system's text for `error` in English, whatever the user's locale.
QString SystemErrorText(int error);

// `failure` in English words, for drevlin's messages.
QString EnglishReason(const FileFailure& failure);

}  // namespace platform
