#include "qt/default_text_editor.h"

#include <gio/gio.h>

namespace platform {

bool StartDefaultTextEditor(const std::string& path) {
  GAppInfo* editor = g_app_info_get_default_for_type("text/plain", FALSE);
  if (editor == nullptr) return false;
  GFile* file = g_file_new_for_path(path.c_str());
  char* uri = g_file_get_uri(file);
  GList* uris = g_list_append(nullptr, uri);
  GError* error = nullptr;
  const bool started = g_app_info_launch_uris(editor, uris, nullptr, &error) != FALSE;
  g_clear_error(&error);
  g_list_free(uris);
  g_free(uri);
  g_object_unref(file);
  g_object_unref(editor);
  return started;
}

}  // namespace platform
