// SettingsView: the settings page: four cards on one scrolling column at most 620 wide: the airline
// account (login window, login check, automatic login with the stored account), notifications,
// sharing, and the minutes between passes. A sync only shows the settings; only the controls write.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include "engine/LoginControl.hpp"
#include "engine/Worker.hpp"
#include "platform/ui/Clamp.hpp"
#include "platform/ui/Follower.hpp"
#include "state/AppState.hpp"
#include "views/dashboard/SASLoginPill.hpp"
#include "views/settings/AutoLoginRows.hpp"
#include "views/settings/IntervalPicker.hpp"
#include "views/settings/SettingsRows.hpp"
#include "views/settings/model/SettingsPageModel.hpp"

namespace tv::ui {

class SettingsView : public Gtk::ScrolledWindow {
public:
  // `launchRead` is the application's launch read of the keychain (see AccountReadWait).
  SettingsView(AppState& state, Worker& worker, LoginControl& login, AccountReadWait launchRead);
  ~SettingsView() override;

  static constexpr std::string_view title() { return SettingsPage::kTitle; }

  Gtk::Widget& column() { return column_; }
  Gtk::Button& openLoginButton() { return openLogin_; }
  SASLoginPill& loginPill() { return pill_; }
  Gtk::Button& checkLoginButton() { return checkLogin_; }
  AutoLoginRows& autoLogin() { return autoLogin_; }
  SwitchRow& notifyRow() { return notify_; }
  SwitchRow& soldOutRow() { return soldOut_; }
  Gtk::Button& testButton() { return test_; }
  SwitchRow& shareRow() { return share_; }
  IntervalPicker& intervalPicker() { return picker_; }

private:
  void buildAccountCard();
  void buildNotifyCard();
  void buildShareAndIntervalCards();
  void sync();

  void checkLogin();
  void notifyChanged(bool on);
  void soldOutChanged(bool on);
  void shareChanged(bool on);
  void intervalChosen(std::size_t segment);

  AppState& state_;
  Worker& worker_;
  LoginControl& login_;
  Clamp clamp_{SettingsPage::kMaxWidth};
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 22};

  SettingsSection account_{SettingsPage::kAccountSection};
  Gtk::Box loginRow_{Gtk::Orientation::HORIZONTAL, 14};
  Gtk::Button openLogin_;
  SettingsDivider divider1_, divider2_;
  SettingsRow statusRow_;
  SASLoginPill pill_;
  Gtk::Button checkLogin_;
  AutoLoginRows autoLogin_;

  SettingsSection notifications_{SettingsPage::kNotifySection};
  SwitchRow notify_{SettingsPage::kNotifyTitle, SettingsPage::kNotifyText};
  SettingsDivider divider3_, divider4_;
  SwitchRow soldOut_{SettingsPage::kSoldOutTitle, SettingsPage::kSoldOutText};
  SettingsRow testRow_;
  Gtk::Button test_;

  SettingsSection sharing_{SettingsPage::kShareSection};
  SwitchRow share_{SettingsPage::kShareTitle, SettingsPage::kShareText};

  SettingsSection interval_{SettingsPage::kIntervalSection};
  SettingsRow intervalRow_;
  IntervalPicker picker_;

  Follower follow_{[this] { sync(); }};
};

}  // namespace tv::ui
