// The leg run: at most one recovery, and only before the run's first captured text.
#include "engine/LegRun.hpp"

#include <memory>

namespace tv {

namespace {

constexpr int kEmptyBeforeRecovery = 3;

enum class DayOutcome { next, stop };

// The state of one run; its coroutines live inside runLegs' frame, which owns it.
struct LegRunner {
  LegRunHost* host;
  bool award;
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
    if (progress) progress("logger inn på nytt", "");
    bool ok = co_await host->silentRenewal();
    if (!ok && !host->loginWindowOpen()) ok = co_await host->autoLogin();
    if (host->loginWindowOpen()) {
      // The user opened the login window meanwhile: the recovery ended there, and the run ends as
      // at a third empty capture with the window open, without loading the day again.
      days[day] = std::nullopt;
      host->setLoggedOut(false);
      co_return DayOutcome::stop;
    }
    if (ok) {
      host->sessionRefreshed();
      auto text = co_await host->captureDay(origin, dest, day, award);
      if (text) {
        gotText(day, std::move(*text));
        successes = 1;
        recoveryUsed = true;
        co_return DayOutcome::next;
      }
    }
    days[day] = std::nullopt;
    host->setLoggedOut(co_await host->autoLoginConfigured());
    co_return DayOutcome::stop;
  }

  Task<DayOutcome> lookUpDay(std::string origin, std::string dest, std::string day) {
    if (progress) progress(origin + "→" + dest, day);
    auto text = co_await host->captureDay(origin, dest, day, award);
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
      co_return DayOutcome::stop;
    }
    co_return DayOutcome::next;
  }
};

}  // namespace

Task<LegRunResult> runLegs(LegRunHost* host, std::vector<LegGroup> legs, bool award, AbortTest shouldAbort,
                           LegProgress progress) {
  // The user first, then a login check that shares the web view: the run takes the view over from neither.
  while (host->loginWindowOpen() || host->probing()) {
    if (host->loginWindowOpen() && progress) progress("venter på innlogging", "");
    co_await host->pause();
  }
  host->hideLoginWindow();
  co_await host->prepare();

  LegRunResult result;
  auto run = std::make_unique<LegRunner>(LegRunner{host, award, std::move(progress), {}});
  for (const LegGroup& g : legs) {
    std::string key = g.origin + "-" + g.destination;
    run->days = result[key];
    bool stop = false;
    for (const std::string& day : g.days) {
      if (shouldAbort && shouldAbort()) {
        stop = true;
      } else if (host->loginWindowOpen()) {
        host->note("runde avbrutt: innloggingsvinduet ble aapnet");
        stop = true;
      } else {
        stop = co_await run->lookUpDay(g.origin, g.destination, day) == DayOutcome::stop;
      }
      if (stop) break;
    }
    result[key] = std::move(run->days);
    if (stop) co_return result;
  }
  if (run->successes >= 1) co_await host->snapshotCookies();
  co_return result;
}

}  // namespace tv
