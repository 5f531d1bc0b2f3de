// LoadEvents: the web view's load-changed and load-failed signals as sigc signals carrying the address.
// Handlers run inside WebKit's own signal emission: they record state and post anything bigger.
#pragma once

#include <string>

#include <sigc++/signal.h>
#include <webkit/webkit.h>

namespace tv::web {

class LoadEvents {
public:
  explicit LoadEvents(WebKitWebView* view);
  ~LoadEvents();
  LoadEvents(const LoadEvents&) = delete;
  LoadEvents& operator=(const LoadEvents&) = delete;

  // Every load-changed event with the web view's address at that moment (empty when it has none).
  sigc::signal<void(WebKitLoadEvent, const std::string&)>& signalChanged() { return changed_; }
  // A load that failed: the address that failed, and whether it was only cancelled (stopped, or
  // replaced by a newer load).
  sigc::signal<void(const std::string&, bool cancelled)>& signalFailed() { return failed_; }

private:
  static void onChanged(WebKitWebView* view, WebKitLoadEvent ev, gpointer self);
  static gboolean onFailed(WebKitWebView* view, WebKitLoadEvent ev, char* uri, GError* err, gpointer self);

  WebKitWebView* view_;
  gulong changedId_ = 0;
  gulong failedId_ = 0;
  sigc::signal<void(WebKitLoadEvent, const std::string&)> changed_;
  sigc::signal<void(const std::string&, bool)> failed_;
};

}  // namespace tv::web
