// The sign-in host (and its look-alike): authorize, the user-name and password forms, the captcha check.
#include "SiteState.hpp"

#include "platform/NumText.hpp"

namespace tv::test {

namespace {

const char* captchaMode(const CaptchaSettings& c) {
  switch (c.mode) {
    case CaptchaSettings::Mode::None: return "none";
    case CaptchaSettings::Mode::Delayed: return "delayed";
    case CaptchaSettings::Mode::NeverFilled: return "empty";
  }
  return "none";
}

bool liveSignIn(const SiteState& s, const SiteRequest& r) {
  auto sso = r.cookie("sso");
  return sso && s.signIns.count(*sso) > 0;
}

std::string callbackWithCode(SiteState& s, const std::string& state) {
  return s.callbackUrl() + "?code=" + s.issueCode(state) + "&state=" + state;
}

void giveSignIn(SiteState& s, SiteExchange& ex) {
  std::string sso = SiteState::newToken();
  s.signIns.insert(sso);
  ex.setCookie("sso=" + sso + "; Domain=" + s.hosts.signInDomain +
               "; Path=/; Max-Age=2592000; HttpOnly; SameSite=Lax");
}

// The form page of one step; `error` non-empty shows the step's error message.
void formPage(SiteState& s, SiteExchange& ex, const char* file, const std::string& state, const std::string& user,
              const std::string& error) {
  // A device cookie of the sign-in host itself, without Domain=: a host-only cookie.
  if (!ex.request().cookie("did")) ex.setCookie("did=" + SiteState::newToken() + "; Path=/; SameSite=Lax");
  ex.html(s.page(file, {{"STATE", state},
                        {"USER", user},
                        {"CAPTCHA", captchaMode(s.captcha)},
                        {"CAPTCHA_APPEAR", num::toText(std::int64_t{s.captcha.appearMs})},
                        {"CAPTCHA_FILL", num::toText(std::int64_t{s.captcha.fillMs})},
                        {"TEMPLATE_HIDDEN", s.faults.visibleErrorTemplate ? "" : "hidden"},
                        {"ERROR", error},
                        {"ERROR_HIDDEN", error.empty() ? "hidden" : ""}}));
}

// What the page's own script guarantees before a real submission: a captcha token when one is
// required, and a value that arrived through input events (the hidden "typed" mirror).
bool submissionTrusted(const SiteState& s, const SiteRequest& r, const char* field) {
  if (s.captcha.required && r.field("captcha").value_or("").empty()) return false;
  auto value = r.field(field);
  return value && !value->empty() && r.field("typed") == value;
}

void authorize(SiteState& s, SiteExchange& ex, bool genuine) {
  const auto& r = ex.request();
  auto state = r.param("state");
  if (!state || !s.flows.count(*state) || r.param("redirect_uri") != s.callbackUrl()) {
    ex.badRequest("Ukjent klient eller adresse.");
    return;
  }
  if (genuine && liveSignIn(s, r)) {
    giveSignIn(s, ex);  // a fresh single sign-on: the deadline rolls on
    ex.redirect(callbackWithCode(s, *state));
    return;
  }
  ex.redirect("/u/login/identifier?state=" + *state);
}

void identifier(SiteState& s, SiteExchange& ex) {
  const auto& r = ex.request();
  auto state = r.param("state");
  if (!state || !s.flows.count(*state)) return ex.badRequest("Innloggingen er utløpt.");
  if (r.method != "POST" || s.faults.userFormComesBack || !submissionTrusted(s, r, "username")) {
    formPage(s, ex, "signin/identifier.html", *state, "", "");
    return;
  }
  s.flows[*state].user = *r.field("username");
  ex.redirect("/u/login/password?state=" + *state);
}

void password(SiteState& s, SiteExchange& ex, bool genuine) {
  const auto& r = ex.request();
  auto state = r.param("state");
  if (!state || !s.flows.count(*state)) return ex.badRequest("Innloggingen er utløpt.");
  const std::string user = s.flows[*state].user;
  if (user.empty()) return ex.redirect("/u/login/identifier?state=" + *state);
  if (r.method != "POST" || s.faults.passwordFormComesBack || !submissionTrusted(s, r, "password")) {
    formPage(s, ex, "signin/password.html", *state, user, "");
    return;
  }
  if (!genuine) {
    ex.html(s.page("signin/thanks.html", {}));
    return;
  }
  if (user != s.user || r.field("password") != s.password) {
    ++s.wrongPasswords;
    formPage(s, ex, "signin/password.html", *state, user, "Feil e-postadresse eller passord.");
    return;
  }
  giveSignIn(s, ex);
  ex.redirect(callbackWithCode(s, *state));
}

// A shortcut for tests (see the website's /__test/quick-signin).
void quickSso(SiteState& s, SiteExchange& ex) {
  auto state = ex.request().param("state");
  if (!state || !s.flows.count(*state)) return ex.badRequest("Ukjent runde.");
  giveSignIn(s, ex);
  ex.redirect(callbackWithCode(s, *state));
}

}  // namespace

void serveSignIn(SiteState& s, SiteExchange& ex, bool genuine) {
  const std::string& p = ex.request().path;
  if (p == "/authorize") return authorize(s, ex, genuine);
  if (p == "/u/login/identifier") return identifier(s, ex);
  if (p == "/u/login/password") return password(s, ex, genuine);
  if (p == "/__test/sso" && genuine) return quickSso(s, ex);
  if (serveStatic(s, ex, "signin/static")) return;
  ex.notFound();
}

}  // namespace tv::test
