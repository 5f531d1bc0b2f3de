// The rows' own state lives here; the switch writes "auto_login", the save writes the keyring and
// nothing else. A save's write is spawned, not owned: leaving the page must not cut it off.
#include "views/settings/AutoLoginRows.hpp"

#include "models/TLLog.hpp"
#include "platform/Spawn.hpp"
#include "store/Settings.hpp"
#include "support/Keychain.hpp"

namespace tv::ui {

using AccountRows::Phase;

AutoLoginRows::AutoLoginRows(AccountReadWait launchRead)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      autoLoginOn_(settings::autoLogin()),
      switchRow_(AccountRows::kSwitchTitle, AccountRows::kSwitchText) {
  user_.set_placeholder_text(std::string(AccountRows::kUserPrompt));
  user_.set_hexpand(true);
  password_.property_placeholder_text() = std::string(AccountRows::kPasswordPrompt);
  password_.set_hexpand(true);
  save_.set_label(std::string(AccountRows::kSaveButton));
  save_.set_valign(Gtk::Align::CENTER);
  fieldsRow_.append(user_);
  fieldsRow_.append(password_);
  fieldsRow_.append(save_);

  confirmation_.set_text(std::string(AccountRows::kConfirmation));
  confirmation_.add_css_class("tl-caption-text");
  confirmation_.add_css_class("tl-account-confirmation");
  confirmation_.set_xalign(0);

  append(switchRow_);
  append(fieldsRow_);
  append(confirmation_);

  switchRow_.signalChanged().connect(sigc::mem_fun(*this, &AutoLoginRows::switched));
  userChanged_ = user_.signal_changed().connect(sigc::mem_fun(*this, &AutoLoginRows::edited));
  passwordChanged_ = password_.signal_changed().connect(sigc::mem_fun(*this, &AutoLoginRows::edited));
  save_.signal_clicked().connect(sigc::mem_fun(*this, &AutoLoginRows::saveCredentials));

  if (launchRead) {
    tasks_.start("kontofelt", awaitLaunchRead(alive_, this, std::move(launchRead)));
  } else {
    seed();
  }
  sync();
}

AutoLoginRows::~AutoLoginRows() {
  *alive_ = false;
  // An entry taken down may still report a change, when the other field is already gone.
  userChanged_.disconnect();
  passwordChanged_.disconnect();
}

Task<void> AutoLoginRows::awaitLaunchRead(std::weak_ptr<bool> alive, AutoLoginRows* self, AccountReadWait wait) {
  try {
    auto read = wait();
    co_await std::move(read);
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    // The copy answers then, as the keychain's own reads do when the keyring cannot be read.
    TLLog::note("innstillinger: noekkelringen kunne ikke leses ved oppstart");
  }
  if (alive.expired()) co_return;
  self->seed();
}

void AutoLoginRows::seed() {
  fields_ = AccountRows::seeded(Keychain::load());
  phase_ = Phase::ready;
  sync();
}

void AutoLoginRows::sync() {
  syncing_ = true;
  switchRow_.setActive(autoLoginOn_);
  if (user_.get_text().raw() != fields_.user) user_.set_text(fields_.user);
  if (password_.get_text().raw() != fields_.password) password_.set_text(fields_.password);
  syncing_ = false;

  const bool sensitive = AccountRows::fieldsSensitive(phase_);
  save_.set_sensitive(AccountRows::saveEnabled(phase_, fields_));
  user_.set_sensitive(sensitive);
  password_.set_sensitive(sensitive);
  fieldsRow_.set_visible(autoLoginOn_);
  const bool stored = Keychain::load().has_value();
  confirmation_.set_visible(phase_ != Phase::awaitingRead &&
                            AccountRows::showsConfirmation(autoLoginOn_, stored, fields_.edited));
}

void AutoLoginRows::switched(bool on) {
  autoLoginOn_ = on;
  settings::setFlag(settings::kAutoLogin, on);
  sync();
}

// Only the user's typing counts: the seeding and the reset after a save are guarded.
void AutoLoginRows::edited() {
  if (syncing_) return;
  fields_.user = user_.get_text();
  fields_.password = password_.get_text();
  fields_.edited = true;
  sync();
}

void AutoLoginRows::saveCredentials() {
  if (!AccountRows::saveEnabled(phase_, fields_)) return;
  auto account = AccountRows::toStore(fields_, Keychain::load());
  phase_ = Phase::saving;
  sync();
  spawn("kontolagring", writeAccount(alive_, this, std::move(account.user), std::move(account.password)));
}

Task<void> AutoLoginRows::writeAccount(std::weak_ptr<bool> alive, AutoLoginRows* self, std::string user,
                                       std::string password) {
  auto write = Keychain::save(std::move(user), std::move(password));
  bool stored = co_await std::move(write);
  if (!stored) TLLog::note(std::string(AccountRows::kSaveFailedLog));
  if (alive.expired()) co_return;
  self->saveFinished(stored);
}

void AutoLoginRows::saveFinished(bool stored) {
  fields_ = AccountRows::afterSave(fields_, stored);
  phase_ = Phase::ready;
  sync();
}

}  // namespace tv::ui
