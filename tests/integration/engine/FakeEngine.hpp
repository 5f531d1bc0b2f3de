// A scripted stand-in for the web engine under the leg contract: it answers each day with a text the
// test chose, keeps a login status the test controls, and records what the worker asked of it.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/LegContract.hpp"
#include "platform/Sleep.hpp"
#include "platform/Task.hpp"

namespace tv::test {

class FakeEngine : public LegEngine {
public:
  // The captured text of one day; nullopt is a capture that brought nothing.
  using Answer = std::function<std::optional<std::string>(const std::string& origin, const std::string& dest,
                                                          const std::string& day)>;

  Answer answer = [](const std::string&, const std::string&, const std::string&) { return std::nullopt; };
  // Runs when a run starts, before anything else of it.
  std::function<void()> onRunStart;
  // Runs right before a day's capture, after the abort test and the progress call.
  std::function<void(const std::string& origin, const std::string& dest, const std::string& day)> beforeCapture;
  // Runs when the verification starts and when it ends.
  std::function<void()> onVerifyStart, onVerifyEnd;
  bool loggedOut = false;
  // After this many captures the run ends early (a login window opened, say): days left are absent.
  std::optional<std::size_t> stopAfter;
  std::chrono::milliseconds captureDelay{0};
  // Progress events told before the first day, as the engine does while the login window is open
  // or when it begins its login recovery.
  std::vector<LegEvent> prelude;
  std::chrono::milliseconds verifyDelay{0};

  // What happened.
  std::vector<std::vector<LegGroup>> runs;
  std::vector<ResponseForm> forms;
  std::vector<std::string> captured;  // "ORG-DST/day" in capture order
  int verifyCalls = 0;

  Task<LegRunOutcome> fetchLegs(std::vector<LegGroup> legs, ResponseForm form, AbortTest shouldAbort,
                                LegProgress progress) override {
    runs.push_back(legs);
    forms.push_back(form);
    if (onRunStart) onRunStart();
    LegRunOutcome out;
    std::size_t done = 0;
    for (const LegEvent& e : prelude) {
      if (progress) progress(e);
    }
    for (const auto& g : legs) {
      auto& days = out.texts[g.origin + "-" + g.destination];
      for (const auto& day : g.days) {
        if (shouldAbort && shouldAbort()) co_return ended(std::move(out), RunEnd::stopped);
        if (stopAfter && done >= *stopAfter) co_return ended(std::move(out), RunEnd::loginWindowOpened);
        if (progress) progress(LegEvent::lookingUp(g.origin, g.destination, day));
        if (beforeCapture) beforeCapture(g.origin, g.destination, day);
        co_await tv::sleep(captureDelay);  // a capture always waits for the loop at least once
        captured.push_back(g.origin + "-" + g.destination + "/" + day);
        days[day] = answer(g.origin, g.destination, day);
        ++done;
      }
    }
    co_return ended(std::move(out), RunEnd::complete);
  }

  bool isLoggedOut() const override { return loggedOut; }

  Task<void> verifyLogin() override {
    ++verifyCalls;
    if (onVerifyStart) onVerifyStart();
    co_await tv::sleep(verifyDelay);
    if (onVerifyEnd) onVerifyEnd();
  }

private:
  // As the engine does, the login status read as the run returns has the last word.
  LegRunOutcome ended(LegRunOutcome out, RunEnd reason) const {
    out.end = loggedOut ? RunEnd::loggedOut : reason;
    return out;
  }
};

}  // namespace tv::test
