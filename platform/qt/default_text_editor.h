#pragma once
// The desktop's default application for plain text, started through GIO.
// Kept free of Qt's headers: Qt's `signals` macro breaks GLib's.
#include <string>

namespace platform {

// What became of starting the text editor on a file.
struct TextEditorStart {
  enum class Outcome { Started, NoEditor, Failed };
  Outcome outcome = Outcome::NoEditor;
  std::string editor;  // Failed: the editor's name (UTF-8)
  std::string reason;  // Failed: the desktop's reason (UTF-8)
};

// Starts the default application of text/plain on the local file `path`
// (in the file system's encoding), whatever the file's own type.
TextEditorStart StartDefaultTextEditor(const std::string& path);

}  // namespace platform
