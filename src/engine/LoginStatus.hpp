// The login state of the airline website (`SASLoginStatus`) and the holder that publishes it together
// with the login window's flag; the web engine writes both, the worker and the views read them.
#pragma once

#include <optional>

#include <sigc++/signal.h>

#include "models/Date.hpp"

namespace tv {

// One of four cases; only `loggedIn` carries a value, the moment the login was last confirmed.
// Compare with the case constants: `status == SASLoginStatus::loggedOut`.
class SASLoginStatus {
public:
  enum class Kind { loggedIn, unknown, checking, loggedOut };

  static const SASLoginStatus unknown;
  static const SASLoginStatus checking;
  static const SASLoginStatus loggedOut;
  // Confirmed at `at` (a capture returned data or a check succeeded).
  static constexpr SASLoginStatus loggedIn(Date at) { return SASLoginStatus(Kind::loggedIn, at); }

  constexpr Kind kind() const { return kind_; }
  // The moment of the confirmation; only for `loggedIn`.
  constexpr std::optional<Date> confirmedAt() const {
    return kind_ == Kind::loggedIn ? std::optional<Date>(at_) : std::nullopt;
  }

  // Same case, and for `loggedIn` the very same time value.
  constexpr bool operator==(const SASLoginStatus&) const = default;

private:
  constexpr SASLoginStatus(Kind kind, Date at) : kind_(kind), at_(at) {}
  Kind kind_;
  Date at_;  // 0 unless loggedIn
};

inline constexpr SASLoginStatus SASLoginStatus::unknown{Kind::unknown, 0};
inline constexpr SASLoginStatus SASLoginStatus::checking{Kind::checking, 0};
inline constexpr SASLoginStatus SASLoginStatus::loggedOut{Kind::loggedOut, 0};

// The published login status and login-window flag. Only the engine writes them, on the main loop;
// every write is announced, also one that leaves the value as it was.
class LoginState {
public:
  LoginState() = default;
  LoginState(const LoginState&) = delete;
  LoginState& operator=(const LoginState&) = delete;

  // The one instance of the application (the engine's); tests may build their own.
  static LoginState& shared();

  const SASLoginStatus& loginStatus() const { return status_; }
  void setLoginStatus(SASLoginStatus status);
  sigc::signal<void(const SASLoginStatus&)>& signalLoginStatus() { return statusChanged_; }

  bool isLoginWindowOpen() const { return windowOpen_; }
  void setLoginWindowOpen(bool open);
  sigc::signal<void(bool)>& signalLoginWindowOpen() { return windowChanged_; }

  // The change to `loggedOut` after every recovery failed. The status is always written; only a
  // change from another case posts the logged-out notification, worded for an open login window
  // (which wins) or a failed automatic login.
  void setLoggedOut(bool autoLoginFailed);

private:
  SASLoginStatus status_ = SASLoginStatus::unknown;
  bool windowOpen_ = false;
  sigc::signal<void(const SASLoginStatus&)> statusChanged_;
  sigc::signal<void(bool)> windowChanged_;
};

// The notification texts of the change to `loggedOut`.
namespace loggedOutText {
inline constexpr const char* title = "⚠️ Logget ut av SAS";
inline constexpr const char* bodyEnd = "Søkene får ingen data før du er innlogget igjen.";
inline constexpr const char* windowOpenStart =
    "Automatisk innlogging trenger et dytt — fullfør i innloggingsvinduet som står åpent. ";
inline constexpr const char* autoLoginFailedStart =
    "Automatisk innlogging feilet — sjekk EuroBonus-detaljene i Innstillinger. ";
}  // namespace loggedOutText

}  // namespace tv
