// The leg run: at most one recovery, and only before the run's first captured text.
#include "engine/LegRun.hpp"

#include <memory>
#include <optional>

namespace tv {

namespace {

constexpr int kEmptyBeforeRecovery = 3;

// A day ends the run only by turning the login logged out.
enum class DayOutcome { next, loggedOut };

// The state of one run; its coroutines live inside runLegs' frame, which owns it.
struct LegRunner {
  LegRunHost* host;
  ResponseForm form;
  LegProgress progress;
  DayTexts days;  // the current group's days
  int successes = 0;
  int emptyRun = 0;  // carried from group to group
  bool recoveryUsed = false;

  void gotText(const std::string& day, std::string text) {
    days[day] = std::move(text);
    ++successes;
    emptyRun = 0;
    host->confirmLoggedIn();
  }

  // The third empty capture before any text: one renewal (silent, then automatic) and a retry of the day.
  Task<DayOutcome> recover(std::string origin, std::string dest, std::string day) {
    if (progress) progress(LegEvent::renewingLogin());
    bool ok = co_await host->silentRenewal();
    if (!ok && !host->loginWindowOpen()) ok = co_await host->autoLogin();
    if (host->loginWindowOpen()) {
      // The user opened the login window meanwhile: the recovery ended there, and the run ends as
      // at a third empty capture with the window open, without loading the day again.
      days[day] = std::nullopt;
      host->setLoggedOut(false);
      co_return DayOutcome::loggedOut;
    }
    if (ok) {
      host->sessionRefreshed();
      auto text = co_await host->captureDay(origin, dest, day, form);
      if (text) {
        gotText(day, std::move(*text));
        successes = 1;
        recoveryUsed = true;
        co_return DayOutcome::next;
      }
    }
    days[day] = std::nullopt;
    host->setLoggedOut(co_await host->autoLoginConfigured());
    co_return DayOutcome::loggedOut;
  }

  Task<DayOutcome> lookUpDay(std::string origin, std::string dest, std::string day) {
    if (progress) progress(LegEvent::lookingUp(origin, dest, day));
    auto text = co_await host->captureDay(origin, dest, day, form);
    if (text) {
      gotText(day, std::move(*text));
      co_return DayOutcome::next;
    }
    if (successes == 0 && !recoveryUsed && !host->loginWindowOpen() && emptyRun + 1 >= kEmptyBeforeRecovery)
      co_return co_await recover(origin, dest, day);
    days[day] = std::nullopt;
    ++emptyRun;
    if (successes == 0 && emptyRun >= kEmptyBeforeRecovery) {
      // Only reachable with the login window open at the third empty capture: no renewal then.
      host->setLoggedOut(false);
      co_return DayOutcome::loggedOut;
    }
    co_return DayOutcome::next;
  }
};

// The login read last: a login check that shared the web view may have given up meanwhile.
RunEnd endOf(const LegRunHost& host, RunEnd reason) { return host.loggedOut() ? RunEnd::loggedOut : reason; }

}  // namespace

Task<LegRunOutcome> runLegs(LegRunHost* host, std::vector<LegGroup> legs, ResponseForm form, AbortTest shouldAbort,
                            LegProgress progress) {
  // The user first, then a login check that shares the web view: the run takes the view over from neither.
  while (host->loginWindowOpen() || host->probing()) {
    if (host->loginWindowOpen() && progress) progress(LegEvent::waitingForLogin());
    co_await host->pause();
  }
  host->hideLoginWindow();
  co_await host->prepare();

  LegRunOutcome out;
  auto run = std::make_unique<LegRunner>(LegRunner{host, form, std::move(progress), {}});
  for (const LegGroup& g : legs) {
    std::string key = g.origin + "-" + g.destination;
    run->days = out.texts[key];
    std::optional<RunEnd> stop;
    for (const std::string& day : g.days) {
      if (shouldAbort && shouldAbort()) {
        stop = RunEnd::stopped;
      } else if (host->loginWindowOpen()) {
        host->note("runde avbrutt: innloggingsvinduet ble aapnet");
        stop = RunEnd::loginWindowOpened;
      } else if (co_await run->lookUpDay(g.origin, g.destination, day) == DayOutcome::loggedOut) {
        stop = RunEnd::loggedOut;
      }
      if (stop) break;
    }
    out.texts[key] = std::move(run->days);
    if (stop) {
      out.end = endOf(*host, *stop);
      co_return out;
    }
  }
  if (run->successes >= 1) co_await host->snapshotCookies();
  out.end = endOf(*host, RunEnd::complete);
  co_return out;
}

}  // namespace tv
