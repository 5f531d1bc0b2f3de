// The login button action of the sidebar's warning card (and the dashboard's login banner): it opens
// the login window and changes nothing else.
#pragma once

#include "engine/LoginControl.hpp"

namespace tv::app {

inline void openLoginAction(LoginControl& login) { login.openLogin(); }

}  // namespace tv::app
