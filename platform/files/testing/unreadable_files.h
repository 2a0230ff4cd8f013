#pragma once
// The kinds of file that a reader must refuse at once rather than read: a
// FIFO (a plain read would wait for a writer for good), a link to
// /dev/zero (read until the memory runs out), a folder, and a regular file
// larger than kLargestKeptFileRead (sparse: it takes no disk). Tests of
// each reader go through all of them; each comes with the failure that a
// reader with that limit reports.
#include <cerrno>
#include <vector>

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

#include "files/file_failure.h"
#include "files/whole_file.h"

namespace platform::testing {

struct UnreadableFile {
  const char* name;
  // Makes one at `path`, whose folder exists; false when it could not.
  bool (*make)(const QString& path);
  FileFailure failure;
};

inline std::vector<UnreadableFile> UnreadableFiles() {
  FileFailure tooLarge(FileFailure::Kind::TooLarge);
  tooLarge.limit = kLargestKeptFileRead;
  return {
      {"FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
       FileFailure(FileFailure::Kind::NotRegularFile)},
      {"link to /dev/zero",
       [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
       FileFailure(FileFailure::Kind::NotRegularFile)},
      {"folder", [](const QString& path) { return QDir().mkpath(path); }, SystemFailure(EISDIR)},
      {"larger than any real file",
       [](const QString& path) {
         QFile file(path);
         return file.open(QIODevice::WriteOnly) && file.resize(kLargestKeptFileRead + 1);
       },
       tooLarge},
  };
}

}  // namespace platform::testing
