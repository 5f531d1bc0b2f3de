// The narrow login control that views receive, never the web engine behind it: the published login
// status and login-window flag, opening the login window, and the login check. The engine implements it.
#pragma once

#include <sigc++/signal.h>

#include "engine/LoginStatus.hpp"
#include "platform/Task.hpp"

namespace tv {

class LoginControl {
public:
  virtual ~LoginControl() = default;

  virtual const SASLoginStatus& loginStatus() const = 0;
  virtual sigc::signal<void(const SASLoginStatus&)>& signalLoginStatus() = 0;
  virtual bool isLoginWindowOpen() const = 0;
  virtual sigc::signal<void(bool)>& signalLoginWindowOpen() = 0;

  // Shows the visible login window with the airline's login page; closing it later starts a pass
  // when a watcher is enabled, else a login check.
  virtual void openLogin() = 0;
  // The login check; returns at once while the window is open, another check runs or a pass runs.
  // Its outcome is only the published status.
  virtual Task<void> verifyLogin() = 0;
};

}  // namespace tv
