// The page follows the state, the login status and the worker's running flag (the check button is
// disabled while a pass runs, as the engine would skip the check then). The store-backed switches
// show the stored text at every sync.
#include "views/settings/SettingsView.hpp"

#include "platform/Spawn.hpp"
#include "platform/ui/Appearance.hpp"
#include "store/Settings.hpp"
#include "support/Notifier.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {

Task<void> verify(LoginControl* login) {
  auto check = login->verifyLogin();
  co_await std::move(check);
}

Task<void> refreshShared(AppState* state) {
  auto refresh = state->refreshCommunity();
  co_await std::move(refresh);
}

Gtk::Label* text(std::string_view t, const char* cssClass) {
  auto* l = Gtk::make_managed<Gtk::Label>(std::string(t));
  l->add_css_class(cssClass);
  l->set_xalign(0);
  return l;
}

}  // namespace

SettingsView::SettingsView(AppState& state, Worker& worker, LoginControl& login, AccountReadWait launchRead)
    : state_(state), worker_(worker), login_(login), pill_(login), autoLogin_(std::move(launchRead)) {
  tlPage(*this);
  column_.set_margin(24);
  column_.set_valign(Gtk::Align::START);
  buildAccountCard();
  buildNotifyCard();
  buildShareAndIntervalCards();
  column_.append(account_);
  column_.append(notifications_);
  column_.append(sharing_);
  column_.append(interval_);
  clamp_.setChild(&column_);
  set_child(clamp_);

  // Any change of the state redraws the page, so the store-backed switches show what others wrote.
  follow_.follow(state_.signalNotifyOn())
      .follow(state_.signalPollIntervalMin())
      .follow(state_.signalSearches())
      .follow(state_.signalMatches())
      .follow(state_.signalLastPoll())
      .follow(state_.signalCommunityHits())
      .follow(login_.signalLoginStatus())
      .follow(worker_.signalIsRunning())
      .follow(Appearance::signalChanged());
  follow_.syncNow();
}

SettingsView::~SettingsView() {
  follow_.stop();
  // The clamp is no gtkmm container: it lets go of the column before the column goes.
  clamp_.setChild(nullptr);
}

void SettingsView::buildAccountCard() {
  loginRow_.add_css_class("tl-settings-login-row");
  auto* circle = Gtk::make_managed<Gtk::Box>();
  circle->add_css_class("tl-settings-login-icon");
  circle->set_size_request(38, 38);
  circle->set_valign(Gtk::Align::CENTER);
  circle->set_hexpand(false);
  auto* person = symbolImage("person.fill", 16);
  person->set_hexpand(true);
  person->set_halign(Gtk::Align::CENTER);
  circle->append(*person);
  auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
  texts->set_valign(Gtk::Align::CENTER);
  texts->set_hexpand(true);
  texts->append(*text(SettingsPage::kLoginTitle, "tl-settings-login-title"));
  auto* note = text(SettingsPage::kLoginText, "tl-caption-text");
  note->add_css_class("tl-secondary");
  note->set_wrap(true);
  note->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  note->set_max_width_chars(1);
  texts->append(*note);
  openLogin_.set_label(std::string(SettingsPage::kOpenLogin));
  openLogin_.set_valign(Gtk::Align::CENTER);
  openLogin_.signal_clicked().connect([this] { login_.openLogin(); });
  loginRow_.append(*circle);
  loginRow_.append(*texts);
  loginRow_.append(openLogin_);

  checkLogin_.set_label(std::string(SettingsPage::kCheckLogin));
  checkLogin_.add_css_class("tl-small-button");
  checkLogin_.set_valign(Gtk::Align::CENTER);
  checkLogin_.signal_clicked().connect(sigc::mem_fun(*this, &SettingsView::checkLogin));
  statusRow_.append(pill_);
  statusRow_.addSpace();
  statusRow_.append(checkLogin_);

  account_.add(loginRow_);
  account_.add(divider1_);
  account_.add(statusRow_);
  account_.add(divider2_);
  account_.add(autoLogin_);
}

void SettingsView::buildNotifyCard() {
  notify_.signalChanged().connect(sigc::mem_fun(*this, &SettingsView::notifyChanged));
  soldOut_.signalChanged().connect(sigc::mem_fun(*this, &SettingsView::soldOutChanged));
  auto* testText = text(SettingsPage::kTestText, "tl-settings-row-title");
  testText->add_css_class("tl-secondary");
  test_.set_label(std::string(SettingsPage::kTestButton));
  test_.add_css_class("tl-small-button");
  test_.set_valign(Gtk::Align::CENTER);
  test_.signal_clicked().connect(
      [] { Notifier::post(SettingsPage::kTestNoticeTitle, SettingsPage::kTestNoticeBody); });
  testRow_.append(*testText);
  testRow_.addSpace();
  testRow_.append(test_);
  notifications_.add(notify_);
  notifications_.add(divider3_);
  notifications_.add(soldOut_);
  notifications_.add(divider4_);
  notifications_.add(testRow_);
}

void SettingsView::buildShareAndIntervalCards() {
  share_.signalChanged().connect(sigc::mem_fun(*this, &SettingsView::shareChanged));
  sharing_.add(share_);
  intervalRow_.append(*text(SettingsPage::kIntervalText, "tl-settings-row-title"));
  intervalRow_.addSpace();
  intervalRow_.append(picker_);
  picker_.signalChosen().connect(sigc::mem_fun(*this, &SettingsView::intervalChosen));
  interval_.add(intervalRow_);
}

void SettingsView::sync() {
  checkLogin_.set_sensitive(SettingsPage::canCheckLogin(login_.loginStatus(), worker_.isRunning()));
  notify_.setActive(state_.notifyOn());
  soldOut_.setActive(settings::notifySoldout());
  share_.setActive(settings::shareHits());
  picker_.setSelected(SettingsPage::selectedInterval(state_.pollIntervalMin()));
  autoLogin_.sync();
}

// Neither kept nor cancelled: its outcome reaches the page through the login status.
void SettingsView::checkLogin() { spawn("innlogging-sjekk", verify(&login_)); }

void SettingsView::notifyChanged(bool on) {
  state_.setNotifyOn(on);
  settings::setFlag(settings::kNativeNotify, on);
}

// The switch shows the stored text again at the next sync, so a failed write shows.
void SettingsView::soldOutChanged(bool on) {
  settings::setFlag(settings::kNotifySoldout, on);
  follow_.schedule();
}

// The refresh belongs to the state: it outlives the page.
void SettingsView::shareChanged(bool on) {
  settings::setFlag(settings::kShareHits, on);
  spawn("deling", refreshShared(&state_));
  follow_.schedule();
}

// The worker reads the key after each pass, so the sleep under way keeps its length.
void SettingsView::intervalChosen(std::size_t segment) {
  const double minutes = SettingsPage::kIntervals[segment];
  state_.setPollIntervalMin(minutes);
  settings::setPollIntervalMin(minutes);
}

}  // namespace tv::ui
