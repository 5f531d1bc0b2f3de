// Connection of the two load signals of one web view, undone when the adapter goes.
#include "platform/web/LoadEvents.hpp"

namespace tv::web {

LoadEvents::LoadEvents(WebKitWebView* view) : view_(view) {
  g_object_ref(view_);
  changedId_ = g_signal_connect(view_, "load-changed", G_CALLBACK(&LoadEvents::onChanged), this);
  failedId_ = g_signal_connect(view_, "load-failed", G_CALLBACK(&LoadEvents::onFailed), this);
}

LoadEvents::~LoadEvents() {
  g_signal_handler_disconnect(view_, changedId_);
  g_signal_handler_disconnect(view_, failedId_);
  g_object_unref(view_);
}

void LoadEvents::onChanged(WebKitWebView* view, WebKitLoadEvent ev, gpointer self) {
  const char* uri = webkit_web_view_get_uri(view);
  static_cast<LoadEvents*>(self)->changed_.emit(ev, uri ? uri : "");
}

gboolean LoadEvents::onFailed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* err, gpointer self) {
  bool cancelled = err && g_error_matches(err, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
  static_cast<LoadEvents*>(self)->failed_.emit(uri ? uri : "", cancelled);
  return FALSE;  // WebKit shows its own error page, as without us
}

}  // namespace tv::web
