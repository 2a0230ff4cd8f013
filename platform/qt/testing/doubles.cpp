/*
 * Implements the test doubles. ScriptedDialogs logs each dialog as a DialogEvent and serves
 * questions and file dialogs from queues filled beforehand, taking from the front. RecordingShell
 * logs each request and replies with a settable result. FakeSystem keeps a fixed start time and a
 * temp path ending in "/". ScopedDoubles swaps all three in for its lifetime. Tests queue answers
 * and files before the code under test asks, then read Events, Messages, Questions or Unexpected
 * afterwards.
 */
#include "qt/testing/doubles.h"

#include <QDir>

namespace platform::testing {

void ScriptedDialogs::QueueAnswer(Answer answer) { answers_.push_back(answer); }

void ScriptedDialogs::QueueAnswers(std::initializer_list<Answer> answers) {
  answers_.insert(answers_.end(), answers);
}

void ScriptedDialogs::QueueFile(const QString& path) { files_.push_back(path); }

QStringList ScriptedDialogs::Messages() const {
  QStringList texts;
  for (const DialogEvent& event : events_)
    if (event.kind == DialogEvent::Kind::Message) texts << event.text;
  return texts;
}

QStringList ScriptedDialogs::Questions() const {
  QStringList texts;
  for (const DialogEvent& event : events_)
    if (event.kind == DialogEvent::Kind::Confirm || event.kind == DialogEvent::Kind::ConfirmYesNoCancel)
      texts << event.text;
  return texts;
}

// Plain messages are always recorded as expected, so only questions and file dialogs met with an
// empty queue appear here.
QStringList ScriptedDialogs::Unexpected() const {
  QStringList texts;
  for (const DialogEvent& event : events_)
    if (!event.expected) texts << event.text;
  return texts;
}

// Also drops queued answers and files that were never used, so AllScriptUsed is true afterwards.
void ScriptedDialogs::Clear() {
  events_.clear();
  answers_.clear();
  files_.clear();
}

void ScriptedDialogs::ShowMessage(const QString& text) {
  events_.push_back({DialogEvent::Kind::Message, MessageTitle(), text, {}, true});
}

void ScriptedDialogs::ShowTitledMessage(const QString& title, const QString& text) {
  events_.push_back({DialogEvent::Kind::Message, title, text, {}, true});
}

bool ScriptedDialogs::Confirm(const QString& text) {
  return NextAnswer(DialogEvent::Kind::Confirm, text, Answer::No) == Answer::Yes;
}

Answer ScriptedDialogs::ConfirmYesNoCancel(const QString& text) {
  return NextAnswer(DialogEvent::Kind::ConfirmYesNoCancel, text, Answer::Cancel);
}

QString ScriptedDialogs::OpenFile(const QString& title, const QString& folder, const QString& filter) {
  return NextFile(DialogEvent::Kind::OpenFile, title, folder, filter);
}

QString ScriptedDialogs::OpenPicture(const QString& title, const QString& folder, const QString& filter) {
  return NextFile(DialogEvent::Kind::OpenPicture, title, folder, filter);
}

// The event is recorded before the queue is checked, so an unscripted question still shows in
// Events and Unexpected. It is logged under a fixed title, since the Confirm calls pass none.
Answer ScriptedDialogs::NextAnswer(DialogEvent::Kind kind, const QString& text, Answer fallback) {
  const bool expected = !answers_.empty();
  events_.push_back({kind, QStringLiteral("確認"), text, {}, expected});
  if (!expected) return fallback;
  const Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

QString ScriptedDialogs::NextFile(DialogEvent::Kind kind, const QString& title, const QString& folder,
                                  const QString& filter) {
  const bool expected = !files_.empty();
  // The start folder goes into the event's text field. With no path queued, the empty result reads
  // as a cancelled dialog.
  events_.push_back({kind, title, folder, filter, expected});
  if (!expected) return {};
  const QString path = files_.front();
  files_.pop_front();
  return path;
}

bool RecordingShell::Record(ShellCall::Kind kind, const QString& path) {
  calls_.push_back({kind, path});
  return result_;
}

bool RecordingShell::OpenDocument(const QString& pathOrUrl) {
  return Record(ShellCall::Kind::OpenDocument, pathOrUrl);
}

bool RecordingShell::OpenImage(const QString& path) { return Record(ShellCall::Kind::OpenImage, path); }

void RecordingShell::SetTextEditorFailure(const QString& editor, const QString& reason) {
  failedEditor_ = editor;
  failureReason_ = reason;
}

// Once a failed editor is set it takes precedence over SetResult. The call is still recorded but
// reports failure with that editor and reason, and Clear does not reset it.
TextEditorOpening RecordingShell::OpenInTextEditor(const QString& path) {
  if (!failedEditor_.isEmpty()) {
    Record(ShellCall::Kind::OpenInTextEditor, path);
    return {false, failedEditor_, failureReason_};
  }
  return {Record(ShellCall::Kind::OpenInTextEditor, path), {}, {}};
}

bool RecordingShell::StartProgram(const QString& path) { return Record(ShellCall::Kind::StartProgram, path); }

// Starts from a fixed moment so that tests depending on time see the same clock on every run.
FakeSystem::FakeSystem() : now_(QDate(2017, 7, 1), QTime(10, 0, 0)) { SetTempPath(QDir::tempPath()); }

void FakeSystem::SetTempPath(const QString& path) {
  tempPath_ = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// The previous services are read in the initialisers, before the body installs the doubles, so
// they name what was in effect.
ScopedDoubles::ScopedDoubles()
    : previousDialogs_(&CurrentDialogs()),
      previousShell_(&CurrentShell()),
      previousSystem_(&CurrentSystem()),
      previousClock_(&CurrentClock()) {
  SetDialogs(&dialogs);
  SetShell(&shell);
  SetSystem(&system);
}

ScopedDoubles::~ScopedDoubles() {
  SetDialogs(previousDialogs_);
  SetShell(previousShell_);
  // SetSystem installs the old system as the clock too, so the clock read at construction is put
  // back last. Otherwise a clock installed apart from the system would be lost.
  SetSystem(previousSystem_);
  SetClock(previousClock_);
}

}  // namespace platform::testing
