#pragma once
// The event's logo pictures in LogoFolder. A logo name comes from the
// picture dialog (stored in lower case) or from an event file that may have
// been shared, so it is looked up whatever its letter case, and a name that
// could reach outside the folder is no logo.
#include <functional>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "files/file_failure.h"

namespace kivo {

// Whether `name` names a logo: longer than 2 bytes (so not the "-" that
// marks none), a file name alone (IsFileNameAlone, file_io.h) and without
// "..".
bool IsLogoName(const QString& name);

// The path of the logo `name` in `folder`: the entry of exactly that name,
// else the one whose name differs only in letter case (a regular file
// before any other kind, then the first in name order). Whatever its kind:
// a folder, a FIFO or a link to a device is found too, so that its reader
// can say why it is no picture. Empty when `name` is no logo name or
// nothing of that name is there.
QString FindLogoFile(const QString& folder, const QString& name);

// A logo file that could not be read or copied: the file and the reason.
struct LogoProblem {
  QString path;
  QString reason;
  bool operator==(const LogoProblem&) const = default;
};

// The reason given for a logo that is not in the logo folder: that of a
// missing file (ReasonText, file_io.h).
QString MissingLogoReason();

// The picture reader's verdict on `bytes`, the content of the logo file
// `name`: nothing when the sheets can draw it, else why not. The core
// decodes no pictures; the window hands in the platform's reader.
using LogoPictureCheck =
    std::function<std::optional<platform::FileFailure>(const QByteArray& bytes, const QString& name)>;

// The heading of the message on logos that cannot be read.
QString UnreadableLogoHeading();  // "ロゴ画像を読み込めませんでした。"

// One message for `problems`: `heading`, then each file and its reason on
// lines of their own. Empty when there are none.
QString LogoProblemsText(const QString& heading, const QList<LogoProblem>& problems);

// What taking the picture `picture` (the bytes of the file picked) as the
// logo `name` needs, so that every later use finds it in `folder`: nothing
// when the folder already holds it (a file of that name with the same
// bytes, the picked file itself among them); a copy
// to `path` when no file of that name is there; a replacement of `path`, a
// different picture of that name, which the user is to agree to first. An
// entry of that name that is no regular file is to be copied over, which
// fails with its reason.
struct LogoIntake {
  enum class Need { Nothing, Copy, Replace };
  Need need = Need::Nothing;
  QString path;
};
LogoIntake LogoIntakeFor(const QString& folder, const QString& name, const QByteArray& picture);

}  // namespace kivo
