// AutoLoginRows: the last rows of the account card: the automatic-login switch, and while it is on
// the account fields with "Lagre" and the confirmation line. The fields are seeded once the
// application's launch read of the keychain has finished; a save writes the keyring asynchronously
// and holds the fields meanwhile. The stored password never reaches a field.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/passwordentry.h>

#include "platform/Task.hpp"
#include "platform/ui/TaskScope.hpp"
#include "views/settings/SettingsRows.hpp"
#include "views/settings/model/AccountRows.hpp"

namespace tv::ui {

// Finishes once the application's launch read of the keychain has finished, whatever it found; it
// may throw when the read failed. The fields are then seeded from the keychain's copy.
using AccountReadWait = std::function<Task<void>()>;

class AutoLoginRows : public Gtk::Box {
public:
  // Without a wait the fields are seeded at once.
  explicit AutoLoginRows(AccountReadWait launchRead);
  ~AutoLoginRows() override;

  // Idempotent: asks the keychain's copy for the confirmation line each time.
  void sync();

  bool autoLoginOn() const { return autoLoginOn_; }
  AccountRows::Phase phase() const { return phase_; }
  const AccountRows::Fields& fields() const { return fields_; }

  SwitchRow& switchRow() { return switchRow_; }
  Gtk::Widget& fieldsRow() { return fieldsRow_; }
  Gtk::Entry& userField() { return user_; }
  Gtk::PasswordEntry& passwordField() { return password_; }
  Gtk::Button& saveButton() { return save_; }
  Gtk::Label& confirmation() { return confirmation_; }

private:
  static Task<void> awaitLaunchRead(std::weak_ptr<bool> alive, AutoLoginRows* self, AccountReadWait wait);
  static Task<void> writeAccount(std::weak_ptr<bool> alive, AutoLoginRows* self, std::string user,
                                 std::string password);
  void seed();
  void switched(bool on);
  void edited();
  void saveCredentials();
  void saveFinished(bool stored);

  bool autoLoginOn_ = false;
  AccountRows::Phase phase_ = AccountRows::Phase::awaitingRead;
  AccountRows::Fields fields_;
  bool syncing_ = false;

  SwitchRow switchRow_;
  SettingsRow fieldsRow_;
  Gtk::Entry user_;
  Gtk::PasswordEntry password_;
  Gtk::Button save_;
  Gtk::Label confirmation_;
  sigc::connection userChanged_, passwordChanged_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  TaskScope tasks_;  // last: its tasks end before the widgets they use
};

}  // namespace tv::ui
