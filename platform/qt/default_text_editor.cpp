/*
 * Asks GIO for the desktop's default text/plain application and launches it on the file's URI,
 * reporting Started, Failed with the editor's name and GLib's message, or NoEditor.
 */
#include "qt/default_text_editor.h"

#include <gio/gio.h>

namespace platform {

TextEditorStart StartDefaultTextEditor(const std::string& path) {
  GAppInfo* editor = g_app_info_get_default_for_type("text/plain", FALSE);
  // The default-constructed result is Outcome::NoEditor, and nothing has been allocated yet to
  // free.
  if (editor == nullptr) return {};
  GFile* file = g_file_new_for_path(path.c_str());
  char* uri = g_file_get_uri(file);
  GList* uris = g_list_append(nullptr, uri);
  GError* error = nullptr;
  TextEditorStart start;
  if (g_app_info_launch_uris(editor, uris, nullptr, &error) != FALSE) {
    start.outcome = TextEditorStart::Outcome::Started;
  } else {
    start.outcome = TextEditorStart::Outcome::Failed;
    if (const char* name = g_app_info_get_display_name(editor)) start.editor = name;
    if (error != nullptr && error->message != nullptr) start.reason = error->message;
  }
  g_clear_error(&error);
  g_list_free(uris);
  g_free(uri);
  g_object_unref(file);
  g_object_unref(editor);
  return start;
}

}  // namespace platform
