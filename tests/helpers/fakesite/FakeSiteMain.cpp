// tv-fakesite: serves the fake airline website by hand, for looking at its pages in a browser that
// uses it as its HTTP proxy. Prints the environment for the application, then logs each request.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <glib-unix.h>
#include <glib.h>

#include "FakeSite.hpp"
#include "platform/NumText.hpp"

namespace {

void usage() {
  std::puts(
      "usage: tv-fakesite [--port N] [--signed-out-data] [fault…]\n"
      "faults: data401 no-data-request drop-connection slow-login stall-login via-sign-in look-alike\n"
      "        user-form-back password-form-back visible-error-template neighbour-day no-captcha\n"
      "        empty-captcha");
}

bool applyFault(tv::test::FakeSite& site, const std::string& f) {
  // A reference to the site's own switches, so each fault named on the command line adds to the
  // ones set before it.
  auto& x = site.faults();
  if (f == "data401") x.data401 = true;
  else if (f == "no-data-request") x.noDataRequest = true;
  else if (f == "drop-connection") x.dropConnection = true;
  else if (f == "slow-login") x.slowLoginRedirectMs = 5000;
  else if (f == "stall-login") x.loginPageStalls = true;
  else if (f == "via-sign-in") x.alwaysViaSignIn = true;
  else if (f == "look-alike") x.lookAlikeSignIn = true;
  else if (f == "user-form-back") x.userFormComesBack = true;
  else if (f == "password-form-back") x.passwordFormComesBack = true;
  else if (f == "visible-error-template") x.visibleErrorTemplate = true;
  else if (f == "neighbour-day") x.neighbourDayFirst = true;
  else if (f == "no-captcha") { site.captcha().mode = tv::test::CaptchaSettings::Mode::None; site.captcha().required = false; }
  else if (f == "empty-captcha") site.captcha().mode = tv::test::CaptchaSettings::Mode::NeverFilled;
  else return false;
  // Reached only when a name matched; an unknown one returns false, and main then prints the usage
  // and exits with 2.
  return true;
}

gboolean quit(gpointer loop) {
  // Only asks the loop to end; main continues after g_main_loop_run and does the cleaning up
  // there.
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  tv::test::FakeSite site;
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // "--port" as the last argument has no value and falls through to applyFault, which does not
    // know it, so the usage is shown.
    if (a == "--port" && i + 1 < argc) {
      // ++i consumes the value so that it is not read as a fault name. Text that is not a number
      // becomes 0, which picks a free port.
      port = static_cast<int>(tv::num::parseInt(argv[++i]).value_or(0));
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else if (!applyFault(site, a)) {
      usage();
      return 2;
    }
  }
  // Some data on every route, so the pages show flights.
  site.setDefaultData(tv::test::DataForm::Award, site.fixture("award-flights.json"));
  site.setDefaultData(tv::test::DataForm::Offers, site.fixture("offers-flights.json"));
  site.onRequest([](const tv::test::SiteRequest& r) {
    // Method, host, path and status only: bodies carry the password and headers the cookies.
    std::printf("%s %s%s -> %s\n", r.method.c_str(), r.host.c_str(), r.path.c_str(),
                r.dropped ? "dropped" : tv::num::toText(std::int64_t{r.status}).c_str());
    // Output to a pipe or file is buffered in blocks, so without the flush the lines would show up
    // late.
    std::fflush(stdout);
  });
  // Data and callback are in place before listening begins, so they apply from the first request
  // on. The environment is printed only afterwards, because the proxy address needs the actual
  // port.
  if (!site.start(port)) return 1;
  for (const auto& [k, v] : site.env()) std::printf("export %s=%s\n", k.c_str(), v.c_str());
  std::printf("# account: %s (its password: SiteState.hpp)\n# open %s through the proxy\n",
              site.user().c_str(), site.siteUrl().c_str());
  std::fflush(stdout);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // GLib delivers these signals through the main loop, so quit() runs as an ordinary callback,
  // free of the limits of a signal handler. Ctrl+C thus ends in a normal return from main, and the
  // site's destructor stops the server.
  g_unix_signal_add(SIGINT, quit, loop);
  g_unix_signal_add(SIGTERM, quit, loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
