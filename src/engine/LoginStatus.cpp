// The published login status and login-window flag, and the change to logged out with its notification.
#include "engine/LoginStatus.hpp"

#include <string>

#include "support/Notifier.hpp"

namespace tv {

LoginState& LoginState::shared() {
  static LoginState state;
  return state;
}

void LoginState::setLoginStatus(SASLoginStatus status) {
  status_ = status;
  statusChanged_.emit(status_);
}

void LoginState::setLoginWindowOpen(bool open) {
  windowOpen_ = open;
  windowChanged_.emit(windowOpen_);
}

void LoginState::setLoggedOut(bool autoLoginFailed) {
  bool wasLoggedOut = status_ == SASLoginStatus::loggedOut;
  setLoginStatus(SASLoginStatus::loggedOut);
  if (wasLoggedOut) return;
  std::string body;
  if (windowOpen_) {
    body = loggedOutText::windowOpenStart;
  } else if (autoLoginFailed) {
    body = loggedOutText::autoLoginFailedStart;
  }
  body += loggedOutText::bodyEnd;
  Notifier::post(loggedOutText::title, body);
}

}  // namespace tv
