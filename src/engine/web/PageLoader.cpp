// Own loads: requested → started → committed (or ended by a failure or the timer).
#include "engine/web/PageLoader.hpp"

#include <algorithm>
#include <cmath>

#include "platform/HostRules.hpp"

namespace tv {

PageLoader::PageLoader(WebKitWebView* view, double timeoutSeconds) : view_(view), timeout_(timeoutSeconds), events_(view) {
  events_.signalChanged().connect(sigc::mem_fun(*this, &PageLoader::onChanged));
  // A cancelled load is one this loader stopped or one a newer load replaced: neither is the
  // failure of the load in hand.
  events_.signalFailed().connect([this](const std::string& uri, bool cancelled) {
    if (!cancelled) onFailed(uri);
  });
}

PageLoader::~PageLoader() { stopTimer(); }

std::uint64_t PageLoader::load(const std::string& url) {
  stopTimer();
  ++serial_;
  phase_ = Phase::requested;
  address_.clear();
  double ms = std::isfinite(timeout_) ? std::clamp(timeout_ * 1000.0, 1.0, 3600.0 * 1000.0) : 3600.0 * 1000.0;
  timer_ = g_timeout_add(static_cast<guint>(ms), &PageLoader::timedOut, this);
  webkit_web_view_load_uri(view_, url.c_str());
  return serial_;
}

bool PageLoader::committed(std::uint64_t serial) const { return serial == serial_ && phase_ == Phase::committed; }

void PageLoader::onChanged(WebKitLoadEvent ev, const std::string& uri) {
  if (ev == WEBKIT_LOAD_STARTED || ev == WEBKIT_LOAD_REDIRECTED) {
    std::string host = hostRules::hostOf(uri);
    if (!host.empty()) navigated_.emit(host);
  }
  if (ev == WEBKIT_LOAD_STARTED && phase_ == Phase::requested) phase_ = Phase::started;
  if ((ev == WEBKIT_LOAD_STARTED || ev == WEBKIT_LOAD_REDIRECTED) && phase_ == Phase::started) address_ = uri;
  if (ev == WEBKIT_LOAD_COMMITTED && phase_ == Phase::started) {
    phase_ = Phase::committed;
    stopTimer();
  }
}

void PageLoader::onFailed(const std::string& uri) {
  // Only a failure of the address this load has reached ends it: the load before it may still
  // report its own end after this one was asked for.
  if (phase_ == Phase::started && uri == address_) {
    phase_ = Phase::ended;
    stopTimer();
  }
}

void PageLoader::stopTimer() {
  if (timer_) g_source_remove(timer_);
  timer_ = 0;
}

gboolean PageLoader::timedOut(gpointer p) {
  auto* self = static_cast<PageLoader*>(p);
  self->timer_ = 0;
  if (self->phase_ == Phase::requested || self->phase_ == Phase::started) {
    self->phase_ = Phase::ended;
    webkit_web_view_stop_loading(self->view_);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace tv
