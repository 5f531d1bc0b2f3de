// The opener on Gio's default-handler launch, behind the website check of support/BookingLink.
#include "views/actions/BookingOpener.hpp"

#include <gio/gio.h>

#include "models/TLLog.hpp"
#include "support/BookingLink.hpp"

namespace tv {

namespace {

void launchDefault(const std::string& url) {
  // The outcome is the browser's business; a failure to launch only goes to the log.
  g_app_info_launch_default_for_uri_async(
      url.c_str(), nullptr, nullptr,
      [](GObject*, GAsyncResult* res, gpointer) {
        GError* err = nullptr;
        if (!g_app_info_launch_default_for_uri_finish(res, &err)) {
          TLLog::note(std::string("booking: lenken kunne ikke aapnes: ") + (err ? err->message : "ukjent feil"));
          g_clear_error(&err);
        }
      },
      nullptr);
}

BookingLauncher& launcher() {
  static BookingLauncher l = launchDefault;
  return l;
}

}  // namespace

void openBookingURL(std::string_view url) {
  std::string safe = safeBookingURL(url);
  if (safe.empty()) {
    // The link itself stays out of the log: it may carry the traveller's search.
    TLLog::note("booking: lenke utenfor nettstedet ble ikke aapnet");
    return;
  }
  launcher()(safe);
}

void setBookingLauncher(BookingLauncher l) { launcher() = l ? std::move(l) : BookingLauncher(launchDefault); }

}  // namespace tv
