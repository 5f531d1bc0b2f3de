// Leg capture: the one capture slot, filled by the page's data request, its time-out or a newer user
// of the web view; and the login probe built on it.
#include "engine/web/SASEngine.hpp"

#include "engine/SASForms.hpp"
#include "engine/web/PageLoader.hpp"
#include "models/DateFmt.hpp"
#include "platform/Sleep.hpp"

namespace tv {

namespace {

void resolveWith(std::shared_ptr<OneShot<std::optional<std::string>>>& slot, std::optional<std::string> v) {
  if (auto p = std::exchange(slot, nullptr)) p->resolve(std::move(v));
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

}  // namespace

std::uint64_t SASEngine::loadOwn(const std::string& url) { return loader_->load(url); }

Task<std::optional<std::string>> SASEngine::capture(std::string origin, std::string dest, std::string outDate,
                                                    ResponseForm form, double timeout) {
  resolveWith(pending_, std::nullopt);
  timeoutTask_.cancel();
  pendingLeg_ = PendingLeg{origin, dest, outDate, form};
  std::string url = SAS::formRules(form).pageURL(origin, dest, outDate);
  if (url.empty()) {
    // Codes or a day that form no address: nothing to load, nothing to wait for.
    pendingLeg_.reset();
    co_return std::nullopt;
  }
  auto shot = OneShot<std::optional<std::string>>::make();
  pending_ = shot;
  loadOwn(url);
  timeoutTask_ = tasks_.spawn("capture-timeout", captureTimeout(alive_, this, timeout));
  co_return co_await *shot;
}

Task<void> SASEngine::captureTimeout(std::weak_ptr<bool> alive, SASEngine* self, double seconds) {
  co_await sleepSeconds(seconds);
  if (alive.expired()) co_return;
  self->pendingLeg_.reset();
  resolveWith(self->pending_, std::nullopt);
}

void SASEngine::resumeCapture(const CapturedResponse& r) {
  if (!pendingLeg_) return;
  const PendingLeg& leg = *pendingLeg_;
  auto isLegs = [&](const std::string& url) {
    return SAS::formRules(leg.form).urlMatches(url, leg.origin, leg.dest, leg.outDate);
  };
  if (!isLegs(r.url)) return;
  timeoutTask_.cancel();
  pendingLeg_.reset();
  // An error answer (a lapsed login's 401, a server error) is no data, and so is an answer from
  // elsewhere: a lapsed login's request redirected to a sign-in page that answers 200. The capture
  // ends now, empty, so the run's recovery can start instead of taking that page as the day.
  bool failed = r.status && !isSuccess(*r.status);
  bool endedElsewhere = r.finalUrl && !r.finalUrl->empty() && !isLegs(*r.finalUrl);
  resolveWith(pending_, failed || endedElsewhere ? std::nullopt : std::optional<std::string>(r.body));
}

void SASEngine::abortCapture() {
  timeoutTask_.cancel();
  pendingLeg_.reset();
  resolveWith(pending_, std::nullopt);
}

Task<bool> SASEngine::probeLogin() {
  std::string day = DateFmt::iso.format(now() + 86400);
  std::erase(day, '-');
  auto text = co_await capture("OSL", "CPH", day, ResponseForm::offers, timings_.probeTimeout);
  co_return text.has_value();
}

}  // namespace tv
