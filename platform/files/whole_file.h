#pragma once
// Whole files: the one way the programs write a file and read one back.
//
// A write goes to a temporary file beside the target
// (".<name>.kivo-writing-XXXXXX", temporary_mark.h), every byte and the
// final sync checked, then renamed over the target: a full disk, a killed
// program or a power cut leaves either the old file or the new one, never
// an empty or cut file. Qt's QSaveFile is not used: in
// Qt 6.4 its commit() reports success when the bytes still buffered fail to
// reach a full disk.
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "files/file_failure.h"

namespace platform {

// Replaces the file at `path` with `content`, or leaves it byte for byte as
// it was. A symbolic link at `path` keeps pointing at the file it names,
// which is replaced; the new file keeps the old one's permissions (a new
// file gets the process's default). On failure the temporary file is gone
// and `failure` (when given) says why: the system's error, or a target that
// is no regular file.
bool WriteFileWhole(const QString& path, QByteArrayView content, FileFailure* failure = nullptr);

// WriteFileWhole in two steps, for a file that is to be worked on before it
// takes its place (the race XML that the module scores): WriteFileBeside
// writes `content` whole and synced to a new temporary file beside `path`,
// marked and with the permissions as above, and returns that file's path;
// `path` itself is not touched. nullopt (reason in `failure`, no file left)
// when it cannot be written. MoveFileIntoPlace then renames it over `path`;
// on failure it is removed and `path` is as it was. A temporary file that
// is not moved is the caller's to remove.
std::optional<QString> WriteFileBeside(const QString& path, QByteArrayView content,
                                       FileFailure* failure = nullptr);
bool MoveFileIntoPlace(const QString& temporary, const QString& path, FileFailure* failure = nullptr);

// The bytes of the regular file at `path`, at most `limit` of them. Opened
// without blocking, so a FIFO or a device named like a data file is refused
// at once; nullopt when the file cannot be opened or read (the system's
// error in `failure`), is no regular file (NotRegularFile; a folder is the
// system's EISDIR) or is larger than `limit` (TooLarge).
std::optional<QByteArray> ReadFileWhole(const QString& path, qint64 limit, FileFailure* failure = nullptr);

// The limit for a file a person picks or keeps (a rating data file of every
// rated boat, an event, a race XML, a picture, the memory file, the help
// page): far above any real one, far below what would strain the machine's
// memory. The README says it.
inline constexpr qint64 kLargestKeptFileRead = 64 * 1024 * 1024;

// Whether `name` (without folder) is a temporary file name as the writers
// make them: ".", a name, kTemporaryMark and six letters or digits. The
// scoring module's own writer marks its temporary files the same way.
bool IsLeftoverTemporaryName(const QString& name);

// Removes the leftover temporary files in `folder` (not below it) that a
// killed writer left: regular files of the current user whose names
// IsLeftoverTemporaryName takes (a symbolic link, a folder or another
// user's file is left alone). Returns the paths removed. Only call it where
// no other writer of the folder can be running.
QStringList RemoveLeftoverTemporaryFiles(const QString& folder);

}  // namespace platform
