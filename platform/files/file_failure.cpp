/*
 * Builds FileFailure values from system error numbers and file modes, hands them only to callers
 * that passed a place for them, and puts them into English words: the system's own text for an
 * error number and a fixed text for each other kind.
 */
#include "files/file_failure.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform {

FileFailure SystemFailure(int error) {
  FileFailure failure(FileFailure::Kind::System);
  failure.systemError = error;
  return failure;
}

FileFailure NotRegularFileFailure(mode_t mode) {
  if (S_ISDIR(mode)) return SystemFailure(EISDIR);
  if (S_ISLNK(mode)) return FileFailure(FileFailure::Kind::SymbolicLink);
  return FileFailure(FileFailure::Kind::NotRegularFile);
}

void SetFailure(FileFailure* failure, const FileFailure& reason) {
  if (failure != nullptr) *failure = reason;
}

QString SystemErrorText(int error) {
  // strerror would follow the user's locale.
  if (const char* text = ::strerrordesc_np(error)) return QString::fromLatin1(text);
  // strerrordesc_np gives null for a number it has no description of; the number itself is then
  // shown, as in "Unknown error 4242".
  return QStringLiteral("Unknown error %1").arg(error);
}

QString EnglishReason(const FileFailure& failure) {
  // The picture library's words follow in parentheses only when there are any; an empty detail
  // adds nothing.
  const auto withDetail = [&failure](const QString& text) {
    return failure.detail.isEmpty() ? text : text + QStringLiteral(" (") + failure.detail + QLatin1Char(')');
  };
  switch (failure.kind) {
    case FileFailure::Kind::System:
      return SystemErrorText(failure.systemError);
    case FileFailure::Kind::NotRegularFile:
      return QStringLiteral("Not a regular file (a FIFO or a device)");
    case FileFailure::Kind::SymbolicLink:
      return QStringLiteral("Is a symbolic link");
    case FileFailure::Kind::TooLarge:
      // The byte limit is shown in whole megabytes, rounded down: kLargestKeptFileRead, 64 * 1024
      // * 1024, gives "64 MB".
      return QStringLiteral("File too large (at most %1 MB is read)").arg(failure.limit / (1024 * 1024));
    case FileFailure::Kind::PictureTooLarge:
      if (failure.pictureSize.isValid())
        return QStringLiteral("Picture too large to decode (%1x%2)")
            .arg(failure.pictureSize.width())
            .arg(failure.pictureSize.height());
      return QStringLiteral("Picture too large to decode");
    case FileFailure::Kind::NotPicture:
      return withDetail(QStringLiteral("Not a picture, or a damaged one"));
    case FileFailure::Kind::Codec:
      return withDetail(QStringLiteral("The picture could not be converted"));
  }
  // Reached only for a value outside the enumeration, which gets an empty text.
  return {};
}

}  // namespace platform
