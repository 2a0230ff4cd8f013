#pragma once
// The kinds of file that a reader must refuse at once rather than read: a
// FIFO (a plain read would wait for a writer for good), a link to
// /dev/zero (read until the memory runs out), a folder, and a regular file
// larger than kLargestKeptFileRead (sparse: it takes no disk). Tests of
// each reader go through all of them.
#include <vector>

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

#include "files/whole_file.h"

namespace platform::testing {

struct UnreadableFile {
  const char* name;
  // Makes one at `path`, whose folder exists; false when it could not.
  bool (*make)(const QString& path);
};

inline std::vector<UnreadableFile> UnreadableFiles() {
  return {
      {"FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
      {"link to /dev/zero",
       [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
      {"folder", [](const QString& path) { return QDir().mkpath(path); }},
      {"larger than any real file",
       [](const QString& path) {
         QFile file(path);
         return file.open(QIODevice::WriteOnly) && file.resize(kLargestKeptFileRead + 1);
       }},
  };
}

}  // namespace platform::testing
