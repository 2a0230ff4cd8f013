/*
 * Turns platform file failures into Japanese reason text and ScorerFileError messages, and wraps
 * the platform's whole-file reads and writes. A failed read or write either throws such an error
 * or hands back its reason. SaveFileWhole and ReadFileWhole throw, while TryReadFileWhole returns
 * nullopt and fills in a reason for callers that show their own message. Every message is built by
 * the *FileText functions as the file kind, the path and the reason on three lines. The last
 * helpers check names and paths taken from kept files before anything is looked up through them.
 */
#include "core/file_io.h"

#include <cerrno>
#include <optional>

#include <QFileInfo>

#include "files/whole_file.h"

namespace kivo {

namespace {

// The errors of the system that a person can do something about, each in
// words of its own; any other in general words.
QString SystemErrorSentence(int error) {
  // Several errno values share one sentence: EACCES and EPERM, ENOSPC and EDQUOT, EMFILE and
  // ENFILE, EBUSY and ETXTBSY. Any value not listed falls to the general sentence at default.
  switch (error) {
    case ENOENT:
      return QStringLiteral("ファイルが見つかりません。");
    case EACCES:
    case EPERM:
      return QStringLiteral("アクセスが許可されていません。");
    case EISDIR:
      return QStringLiteral("ファイルではなくフォルダです。");
    case ENOTDIR:
      return QStringLiteral("パスの途中にフォルダではないものがあります。");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("ディスクに空きがありません。");
    case EFBIG:
      return QStringLiteral("ファイルが大きすぎて書き込めません。");
    case EROFS:
      return QStringLiteral("書き込みのできない場所です。");
    case EIO:
      return QStringLiteral("ディスクの読み書きでエラーが起きました。");
    case ENAMETOOLONG:
      return QStringLiteral("ファイル名が長すぎます。");
    case ELOOP:
      return QStringLiteral("リンクがループしています。");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("開いているファイルが多すぎます。");
    case ENOMEM:
      return QStringLiteral("メモリが足りません。");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("ファイルが使用中です。");
    default:
      return QStringLiteral("ファイルを読み書きできませんでした。");
  }
}

// A sentence, and the English words of the system or the picture library
// after it.
QString WithOwnWords(const QString& sentence, const QString& words) {
  // The parentheses are plain ASCII, so an EISDIR failure whose system text is "Is a directory"
  // gives the sentence followed directly by "(Is a directory)". Empty words leave the sentence
  // alone.
  return words.isEmpty() ? sentence : sentence + QLatin1Char('(') + words + QLatin1Char(')');
}

}  // namespace

QString ReasonText(const platform::FileFailure& failure) {
  using Kind = platform::FileFailure::Kind;
  // Each kind returns its own text. The System kind pairs the errno sentence with the platform's
  // text for the same number.
  switch (failure.kind) {
    case Kind::System:
      return WithOwnWords(SystemErrorSentence(failure.systemError),
                          platform::SystemErrorText(failure.systemError));
    case Kind::NotRegularFile:
      return QStringLiteral("通常のファイルではありません（FIFOやデバイスなど）。");
    case Kind::SymbolicLink:
      return QStringLiteral("シンボリックリンクです。");
    case Kind::TooLarge:
      // This is integer division, so a limit of 104857600 bytes shows 100 and any limit under
      // 1048576 bytes shows 0.
      return QStringLiteral("ファイルが大きすぎます（読み込むのは%1 MBまでです）。")
          .arg(failure.limit / (1024 * 1024));
    case Kind::PictureTooLarge:
      // An invalid size means the dimensions were not known, so the sentence is given without
      // them.
      if (!failure.pictureSize.isValid()) return QStringLiteral("画像が大きすぎて読み込めません。");
      return QStringLiteral("画像が大きすぎて読み込めません（%1×%2ピクセル）。")
          .arg(failure.pictureSize.width())
          .arg(failure.pictureSize.height());
    case Kind::NotPicture:
      return WithOwnWords(QStringLiteral("画像ファイルではないか、壊れています。"), failure.detail);
    case Kind::Codec:
      return WithOwnWords(QStringLiteral("画像を変換できませんでした。"), failure.detail);
  }
  // Reached only for a kind value that none of the cases above names.
  return {};
}

// The message is handed to std::runtime_error as UTF-8 through toStdString, so what() returns the
// Japanese text in that encoding. The path is kept apart for callers that need it.
ScorerFileError::ScorerFileError(const QString& message, const QString& path)
    : std::runtime_error(message.toStdString()), path_(path) {}

void SaveFileWhole(const QString& path, const QByteArray& content, const QString& what) {
  platform::FileFailure failure;
  // WriteFileWhole fills in failure when it returns false, and that failure becomes the reason
  // line of the thrown error.
  if (!platform::WriteFileWhole(path, content, &failure)) throw UnwritableFile(what, path, failure);
}

QString UnwritableFileText(const QString& what, const QString& path, const platform::FileFailure& failure) {
  // The multi-argument arg replaces %1, %2 and %3 in a single pass, so a percent sign inside what
  // or path is never taken for a placeholder.
  return QStringLiteral("%1を書き込めませんでした。\n%2\n%3").arg(what, path, ReasonText(failure));
}

QString UnreadableFileText(const QString& what, const QString& path, const QString& reason) {
  return QStringLiteral("%1を読み込めませんでした。\n%2\n%3").arg(what, path, reason);
}

ScorerFileError UnwritableFile(const QString& what, const QString& path,
                               const platform::FileFailure& failure) {
  return ScorerFileError(UnwritableFileText(what, path, failure), path);
}

ScorerFileError UnreadableFile(const QString& what, const QString& path, const QString& reason) {
  return ScorerFileError(UnreadableFileText(what, path, reason), path);
}

std::optional<QByteArray> TryReadFileWhole(const QString& path, QString* reason) {
  platform::FileFailure failure;
  std::optional<QByteArray> content = platform::ReadFileWhole(path, kLargestFileRead, &failure);
  // The reason is written only on failure and only through a non-null pointer. On success the
  // caller's string keeps whatever it held.
  if (!content && reason != nullptr) *reason = ReasonText(failure);
  return content;
}

QByteArray ReadFileWhole(const QString& path, const QString& what) {
  QString reason;
  std::optional<QByteArray> content = TryReadFileWhole(path, &reason);
  if (!content) throw UnreadableFile(what, path, reason);
  // Moves the bytes out of the optional instead of copying them.
  return *std::move(content);
}

QString SaveNameBase(const QString& name) {
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  // The name is cut at the first dot: "race.1.xml" gives "race", and a name that starts with a dot
  // gives an empty base.
  return dot < 0 ? name : name.left(dot);
}

bool ExistsInAnyForm(const QString& path) {
  const QFileInfo file(path);
  // A path that ends in a separator has an empty file name, so it is refused before exists() is
  // asked.
  return !file.fileName().isEmpty() && file.exists();
}

bool IsFileNameAlone(const QString& name) {
  // "." and ".." name the folder itself or its parent, so they are refused along with an empty
  // name.
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QChar(u'\0'));
}

}  // namespace kivo
