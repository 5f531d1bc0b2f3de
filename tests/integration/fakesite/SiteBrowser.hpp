// SiteBrowser: a plain WebKitGTK web view in a shown window, with a fresh ephemeral session whose
// HTTP proxy is the fake website, so the site's pages run as they would in the engine's view.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <webkit/webkit.h>

#include "FakeSite.hpp"

namespace tv::test {

struct BrowserCookie {
  std::string name, value, domain;
  bool httpOnly = false, secure = false, session = false;
};

class SiteBrowser {
public:
  explicit SiteBrowser(const FakeSite& site);
  ~SiteBrowser();
  SiteBrowser(const SiteBrowser&) = delete;

  // Loads `url` and waits until the load finished (true) or failed / timed out (false).
  bool load(const std::string& url, std::chrono::milliseconds timeout = std::chrono::seconds(15));
  // Evaluates `js` in the main frame; its value as text (String(value)), nothing on an exception.
  std::optional<std::string> eval(const std::string& js);
  // Polls the expression until it is "true".
  bool waitFor(const std::string& js, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  std::string uri() const;
  std::vector<BrowserCookie> cookies();
  std::optional<BrowserCookie> cookie(const std::string& name);

private:
  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent ev, gpointer self);
  static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer self);

  WebKitNetworkSession* session_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GtkWidget* window_ = nullptr;
  bool finished_ = false, failed_ = false;
};

}  // namespace tv::test
