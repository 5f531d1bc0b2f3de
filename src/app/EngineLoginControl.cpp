// Every call goes straight to the engine; the signals are its login state's.
#include "app/EngineLoginControl.hpp"

#include "engine/web/SASEngine.hpp"

namespace tv::app {

const SASLoginStatus& EngineLoginControl::loginStatus() const { return engine_.loginStatus(); }
sigc::signal<void(const SASLoginStatus&)>& EngineLoginControl::signalLoginStatus() {
  return engine_.state().signalLoginStatus();
}
bool EngineLoginControl::isLoginWindowOpen() const { return engine_.isLoginWindowOpen(); }
sigc::signal<void(bool)>& EngineLoginControl::signalLoginWindowOpen() { return engine_.state().signalLoginWindowOpen(); }
void EngineLoginControl::openLogin() { engine_.openLogin(); }
Task<void> EngineLoginControl::verifyLogin() { return engine_.verifyLogin(); }

}  // namespace tv::app
