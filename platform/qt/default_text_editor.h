#pragma once
// The desktop's default application for plain text, started through GIO.
// Kept free of Qt's headers: Qt's `signals` macro breaks GLib's.
#include <string>

namespace platform {

// Starts the default application of text/plain on the local file `path`
// (in the file system's encoding), whatever the file's own type; false when
// there is none or it did not start.
bool StartDefaultTextEditor(const std::string& path);

}  // namespace platform
