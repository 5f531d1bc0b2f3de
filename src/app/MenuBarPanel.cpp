// The panel's rows follow the state on every change while it lives; opening it syncs first, so the
// "NY" badge and the last pass's time are those of the moment it opens.
#include "app/MenuBarPanel.hpp"

#include <gtkmm/eventcontrollerkey.h>

#include "app/PanelPlacement.hpp"
#include "engine/Worker.hpp"
#include "state/AppState.hpp"
#include "views/actions/BookingOpener.hpp"
#include "views/actions/RunPollNow.hpp"

namespace tv::app {

namespace {

// A tray click arrives right after the panel lost the focus to it: within this many microseconds
// the click closes the panel that just hid, instead of opening it again.
constexpr gint64 kRefocusWindow = 400000;

Gtk::Box* spacer() {
  auto* s = Gtk::make_managed<Gtk::Box>();
  s->set_hexpand(true);
  return s;
}

}  // namespace

MenuBarPanel::MenuBarPanel(AppState& state, Worker& worker, LoginControl& login, std::function<void()> openMainWindow)
    : state_(state), worker_(worker), login_(login), openMainWindow_(std::move(openMainWindow)),
      newBadge_(std::string(shell::kNewBadge), TL::success, true) {
  set_title("Tarvolind");
  set_decorated(false);
  set_resizable(false);
  set_default_size(shell::kPanelWidth, -1);
  add_css_class("tl-panel-window");
  build();

  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(sigc::mem_fun(*this, &MenuBarPanel::onKey), false);
  add_controller(keys);
  property_is_active().signal_changed().connect(sigc::mem_fun(*this, &MenuBarPanel::activeChanged));
  signal_realize().connect([this] { placement::markAsPanel(*this); });
  // The window manager may place a mapped window anew: move it once more after the map.
  signal_map().connect([this] {
    if (placeAt_) place(placeAt_->first, placeAt_->second);
  });

  follow_.follow(state_.signalSearches())
      .follow(state_.signalMatches())
      .follow(state_.signalLastPoll())
      .follow(worker_.signalIsRunning())
      .follow(login_.signalLoginStatus());
  follow_.syncNow();
}

MenuBarPanel::~MenuBarPanel() { follow_.stop(); }

void MenuBarPanel::build() {
  column_.add_css_class("tl-panel");
  column_.set_margin(14);
  column_.set_size_request(shell::kPanelWidth - 28, -1);

  dot_.add_css_class("tl-dot");
  dot_.set_size_request(8, 8);
  dot_.set_valign(Gtk::Align::CENTER);
  title_.add_css_class("tl-panel-title");
  time_.add_css_class("tl-caption-text");
  time_.add_css_class("tl-tnum");
  time_.add_css_class("tl-tertiary");
  statusRow_.append(dot_);
  statusRow_.append(title_);
  statusRow_.append(*spacer());
  statusRow_.append(time_);
  column_.append(statusRow_);

  watchers_.add_css_class("tl-caption-text");
  watchers_.add_css_class("tl-tnum");
  watchers_.add_css_class("tl-secondary");
  watchers_.set_xalign(0);
  column_.append(watchers_);

  loggedOutDot_.add_css_class("tl-dot");
  loggedOutDot_.add_css_class("tl-dot-danger");
  loggedOutDot_.set_size_request(7, 7);
  loggedOutDot_.set_valign(Gtk::Align::CENTER);
  loggedOutText_.set_text(std::string(shell::kLoggedOutLine));
  loggedOutText_.add_css_class("tl-caption-text");
  loggedOutText_.add_css_class("tl-danger");
  loggedOutText_.set_wrap(true);
  loggedOutText_.set_xalign(0);
  loggedOut_.append(loggedOutDot_);
  loggedOut_.append(loggedOutText_);
  column_.append(loggedOut_);

  column_.append(hitDivider_);
  newBadge_.set_valign(Gtk::Align::CENTER);
  route_.add_css_class("tl-panel-route");
  route_.set_xalign(0);
  route_.set_ellipsize(Pango::EllipsizeMode::END);
  route_.set_single_line_mode(true);
  fare_.add_css_class("tl-panel-fare");
  fare_.set_xalign(0);
  fare_.set_ellipsize(Pango::EllipsizeMode::END);
  hitText_.append(route_);
  hitText_.append(fare_);
  hitText_.set_hexpand(true);
  hitText_.set_valign(Gtk::Align::CENTER);
  book_.set_label(std::string(shell::kBookButton));
  book_.add_css_class("tl-panel-small");
  book_.set_valign(Gtk::Align::CENTER);
  book_.signal_clicked().connect([this] {
    if (content_.latest && content_.latest->bookingURL) openBookingURL(*content_.latest->bookingURL);
  });
  hitRow_.append(newBadge_);
  hitRow_.append(hitText_);
  hitRow_.append(book_);
  column_.append(hitRow_);

  column_.append(buttonDivider_);
  checkNow_.set_label(std::string(shell::kCheckNow));
  checkNow_.add_css_class("tl-panel-button");
  checkNow_.set_valign(Gtk::Align::CENTER);
  checkNow_.signal_clicked().connect([this] { runPollNow(worker_); });
  openApp_.set_label(std::string(shell::kOpenApp));
  openApp_.add_css_class("tl-panel-small");
  openApp_.add_css_class("tl-brand-button");
  openApp_.set_valign(Gtk::Align::CENTER);
  openApp_.signal_clicked().connect([this] {
    hidePanel();
    if (openMainWindow_) openMainWindow_();
  });
  buttonRow_.append(checkNow_);
  buttonRow_.append(*spacer());
  buttonRow_.append(openApp_);
  column_.append(buttonRow_);

  clamp_.setChild(&column_);
  set_child(clamp_);
}

void MenuBarPanel::sync() {
  content_ = shell::panelContent(state_.searches(), state_.matches(), state_.lastPoll(), worker_.isRunning(),
                                 login_.loginStatus(), dateNow());
  if (content_.hunting) {
    dot_.add_css_class("tl-dot-success");
    dot_.remove_css_class("tl-dot-secondary");
  } else {
    dot_.add_css_class("tl-dot-secondary");
    dot_.remove_css_class("tl-dot-success");
  }
  title_.set_text(content_.title);
  time_.set_text(content_.lastPassTime.value_or(""));
  time_.set_visible(content_.lastPassTime.has_value());
  watchers_.set_text(content_.watcherLine);
  loggedOut_.set_visible(content_.loggedOut);

  const bool hasHit = content_.latest.has_value();
  hitDivider_.set_visible(hasHit);
  hitRow_.set_visible(hasHit);
  if (hasHit) {
    newBadge_.set_visible(content_.latest->isNew);
    route_.set_text(content_.latest->route);
    fare_.set_text(content_.latest->fareLine);
    book_.set_visible(content_.latest->bookingURL.has_value());
  }
  checkNow_.set_sensitive(content_.checkNowEnabled);
}

void MenuBarPanel::toggle(int x, int y, const std::string& activationToken) {
  if (get_visible()) {
    hidePanel();
    return;
  }
  if (hiddenByFocusAt_ && g_get_monotonic_time() - hiddenByFocusAt_ < kRefocusWindow) {
    hiddenByFocusAt_ = 0;
    return;
  }
  openAt(x, y, activationToken);
}

void MenuBarPanel::openAt(int x, int y, const std::string& activationToken) {
  follow_.syncNow();
  hiddenByFocusAt_ = 0;
  // The toolkit drops the focus events of a hidden X11 window, so its idea of the focus may be the
  // one from before it hid: a new surface leaves the old one's late events behind, and the
  // watch starts from whatever the toolkit believes now (a real loss of the focus still reads
  // as one).
  if (get_realized() && !get_visible()) Gtk::Widget::unrealize();
  wasActive_ = is_active();
  // Hosts that know no position send 0, 0: the window manager places the panel then.
  if (x != 0 || y != 0)
    placeAt_ = std::make_pair(x, y);
  else
    placeAt_.reset();
  if (!get_realized()) Gtk::Widget::realize();
  if (placeAt_) place(x, y);
  if (!activationToken.empty()) set_startup_id(activationToken);
  present();
}

void MenuBarPanel::hidePanel() { set_visible(false); }

void MenuBarPanel::place(int x, int y) {
  auto monitor = placement::monitorAt(*this, x, y);
  if (!monitor) return;
  int minH = 0, natH = 0, minB = 0, natB = 0;
  measure(Gtk::Orientation::VERTICAL, shell::kPanelWidth, minH, natH, minB, natB);
  placement::moveTo(*this, shell::panelOrigin(*monitor, x, y, shell::kPanelWidth, natH));
}

void MenuBarPanel::activeChanged() {
  const bool active = is_active();
  if (wasActive_ && !active && get_visible()) {
    hiddenByFocusAt_ = g_get_monotonic_time();
    hidePanel();
  }
  wasActive_ = active;
}

bool MenuBarPanel::onKey(guint keyval, guint, Gdk::ModifierType) {
  if (keyval != GDK_KEY_Escape) return false;
  hidePanel();
  return true;
}

}  // namespace tv::app
