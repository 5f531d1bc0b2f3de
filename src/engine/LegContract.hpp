// The meeting point of the polling worker and the web engine: leg groups, the leg run's progress events,
// result and end, the engine side the worker calls and the worker side the engine calls, and the slots
// that connect them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ResponseForm.hpp"
#include "platform/Task.hpp"

namespace tv {

// One run of consecutive legs of one route: the days are "yyyyMMdd", in batch order.
struct LegGroup {
  std::string origin;
  std::string destination;
  std::vector<std::string> days;

  bool operator==(const LegGroup&) const = default;
};

// Day text (as handed in) to the captured response text; nullopt when the capture brought nothing.
// Days the run never reached are absent.
using DayTexts = std::map<std::string, std::optional<std::string>>;
// Pair key (origin + "-" + destination) to its days. A pair found in several groups has one entry.
using LegRunResult = std::map<std::string, DayTexts>;

// Why a leg run ended.
enum class RunEnd {
  complete,           // every day was looked up
  stopped,            // the abort test said so
  loginWindowOpened,  // the user opened the login window before a day
  loggedOut,          // the login reads logged out as the run returns
};

struct LegRunOutcome {
  LegRunResult texts;
  RunEnd end = RunEnd::complete;
};

// What the run is doing, told as it goes.
struct LegEvent {
  enum class Kind {
    waitingForLogin,  // once a second while the login window is open before the run starts
    renewingLogin,    // the run begins its one login recovery
    lookingUp,        // right before a day's capture (not again for the retry after a recovery)
  };
  Kind kind = Kind::lookingUp;
  // Of a lookingUp event: the leg's codes and its day as handed in.
  std::string origin;
  std::string destination;
  std::string day;

  static LegEvent waitingForLogin() { return {Kind::waitingForLogin, {}, {}, {}}; }
  static LegEvent renewingLogin() { return {Kind::renewingLogin, {}, {}, {}}; }
  static LegEvent lookingUp(std::string origin, std::string destination, std::string day) {
    return {Kind::lookingUp, std::move(origin), std::move(destination), std::move(day)};
  }
  bool operator==(const LegEvent&) const = default;
};

// Asked before each day's capture; true ends the run, which then returns what it has.
using AbortTest = std::function<bool()>;
using LegProgress = std::function<void(const LegEvent&)>;

// What the worker needs of the engine. All calls run on the main loop; none fails.
class LegEngine {
public:
  virtual ~LegEngine() = default;
  // Looks up every day of the groups in order, in the form's pages, and returns the captured texts
  // (see LegRunResult) and why the run ended. Arguments are taken by value: they must live across
  // the run's suspensions.
  virtual Task<LegRunOutcome> fetchLegs(std::vector<LegGroup> legs, ResponseForm form, AbortTest shouldAbort,
                                        LegProgress progress) = 0;
  // The login status read: true exactly when the status is `loggedOut`.
  virtual bool isLoggedOut() const = 0;
  // Confirms or restores the login (probe, silent renewal, automatic login); the status tells the outcome.
  virtual Task<void> verifyLogin() = 0;
};

// What the engine needs of the worker. `Worker` implements it.
class PollingSide {
public:
  virtual ~PollingSide() = default;
  // A polling pass is under way (the engine skips its login check meanwhile).
  virtual bool isRunning() const = 0;
  // Lets the next pass try a login revival at once; called whenever the login window closes.
  virtual void clearLastRevivalAttempt() = 0;
  // The login window's follow-up: a polling pass when a watcher is enabled, else a login check
  // through the plugged-in engine. The engine spawns it and does not wait for it.
  virtual Task<void> loginFollowUp() = 0;
};

// The engine the worker uses. The application plugs in the web engine at start; tests plug in a
// fake. With none plugged in, a pass reaches no day. The pointer is not owned and must outlive its use.
void setLegEngine(LegEngine* engine);
LegEngine* legEngine();

// The worker side the engine talks to: Worker::shared() registers itself when it is created (the
// application creates it at launch); a test may register a stand-in, and nullptr unregisters.
// Without a registration the engine gets a side that is never running and does nothing.
void setPollingSide(PollingSide* side);
PollingSide& pollingSide();

}  // namespace tv
