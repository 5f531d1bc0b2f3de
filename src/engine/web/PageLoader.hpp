// PageLoader: the loads the engine itself starts in its web view, each with a time-out timer of its
// own (WebKit requests have none), and the record of which of them has committed.
#pragma once

#include <cstdint>
#include <string>

#include <sigc++/signal.h>
#include <webkit/webkit.h>

#include "platform/web/LoadEvents.hpp"

namespace tv {

class PageLoader {
public:
  PageLoader(WebKitWebView* view, double timeoutSeconds);
  ~PageLoader();
  PageLoader(const PageLoader&) = delete;
  PageLoader& operator=(const PageLoader&) = delete;

  // Starts loading `url` and returns the load's serial. The previous own load's timer ends here.
  // If this load has not committed when the timer fires, it is stopped; a navigation the page
  // itself starts (a form, the user's own sign-in) is never stopped.
  std::uint64_t load(const std::string& url);
  // Whether `serial` is the latest own load and it has committed (pages after it, started by the
  // page itself, keep that answer).
  bool committed(std::uint64_t serial) const;
  std::uint64_t latest() const { return serial_; }
  bool timerRunning() const { return timer_ != 0; }
  // The time-out of the loads started from now on.
  void setTimeout(double seconds) { timeout_ = seconds; }

  // The lower-case host of every navigation that starts or is redirected by the server.
  sigc::signal<void(const std::string&)>& signalNavigated() { return navigated_; }

private:
  enum class Phase { idle, requested, started, committed, ended };
  void onChanged(WebKitLoadEvent ev, const std::string& uri);
  void onFailed(const std::string& uri);
  void stopTimer();
  static gboolean timedOut(gpointer self);

  WebKitWebView* view_;
  double timeout_;
  web::LoadEvents events_;
  std::uint64_t serial_ = 0;
  Phase phase_ = Phase::idle;
  std::string address_;  // where the own load has got to (its start and each redirect)
  guint timer_ = 0;
  sigc::signal<void(const std::string&)> navigated_;
};

}  // namespace tv
