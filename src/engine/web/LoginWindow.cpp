// The login window's widgets, its Return shortcut and its hide-on-close behaviour.
#include "engine/web/LoginWindow.hpp"

#include <gtkmm/eventcontroller.h>
#include <gtkmm/shortcut.h>
#include <gtkmm/shortcutaction.h>
#include <gtkmm/shortcutcontroller.h>
#include <gtkmm/shortcuttrigger.h>
#include <pangomm/attrlist.h>

#include "platform/MainLoop.hpp"

namespace tv {

namespace {
constexpr const char* kTitle = "SAS — logg inn på EuroBonus";
constexpr const char* kInstructions =
    "Logg inn på EuroBonus under. Når du er innlogget, trykk Ferdig — etterpå kjører alle søk skjult.";
constexpr const char* kDone = "✓ Ferdig — jeg er innlogget";
}  // namespace

LoginWindow::LoginWindow(WebKitWebView* view, std::function<void()> onDone, std::function<void()> onClosed)
    : view_(view), onDone_(std::move(onDone)), onClosed_(std::move(onClosed)) {
  set_title(kTitle);
  set_default_size(width, height);
  set_resizable(true);
  set_hide_on_close(true);
  // A close button and no minimise button.
  titlebar_.set_decoration_layout(":close");
  set_titlebar(titlebar_);

  label_.set_text(kInstructions);
  label_.set_xalign(0.0f);
  label_.set_hexpand(true);
  label_.set_ellipsize(Pango::EllipsizeMode::END);
  label_.set_single_line_mode(true);
  // Only its height is asked for: it takes the bar's width beside the button and ellipsizes below
  // it, so the window can be made narrower than the page and the done button stays on screen.
  label_.set_size_request(-1, 20);
  label_.set_margin_start(16);
  label_.add_css_class("dim-label");
  Pango::AttrList attrs;
  auto size = Pango::Attribute::create_attr_size(static_cast<int>(12.5 * PANGO_SCALE));
  attrs.insert(size);
  label_.set_attributes(attrs);

  done_.set_label(kDone);
  done_.set_size_request(224, 30);
  done_.set_valign(Gtk::Align::CENTER);
  done_.set_margin_start(16);
  done_.set_margin_end(16);
  done_.signal_clicked().connect([this] {
    auto done = onDone_;
    postToLoop([done] { done(); });
  });

  bar_.set_size_request(-1, barHeight);
  bar_.set_valign(Gtk::Align::START);
  bar_.append(label_);
  bar_.append(done_);

  gtk_widget_set_hexpand(GTK_WIDGET(view_), TRUE);
  gtk_widget_set_vexpand(GTK_WIDGET(view_), TRUE);
  content_.append(bar_);
  gtk_box_append(content_.gobj(), GTK_WIDGET(view_));
  set_child(content_);
  // GTK's default size counts the title bar: add its height so the content area is 1280 × 940.
  int barMin = 0, barNat = 0;
  titlebar_.measure(Gtk::Orientation::VERTICAL, width, barMin, barNat, barMin, barMin);
  set_default_size(width, height + barNat);

  // Return presses the done button only when the page did not take the key: the controller sits
  // in the bubble phase, after the web view, so the page's own forms keep Enter.
  auto shortcuts = Gtk::ShortcutController::create();
  shortcuts->set_propagation_phase(Gtk::PropagationPhase::BUBBLE);
  shortcuts->add_shortcut(Gtk::Shortcut::create(Gtk::KeyvalTrigger::create(GDK_KEY_Return),
                                                Gtk::CallbackAction::create([this](Gtk::Widget&, const Glib::VariantBase&) {
                                                  done_.activate();
                                                  return true;
                                                })));
  add_controller(shortcuts);
}

LoginWindow::~LoginWindow() {
  // The web view belongs to the engine, which outlives this window's children.
  gtk_box_remove(content_.gobj(), GTK_WIDGET(view_));
}

void LoginWindow::showForUser() { present(); }

void LoginWindow::showQuietly() { set_visible(true); }

void LoginWindow::hideWindow() {
  set_visible(false);
  layOutHidden();
}

void LoginWindow::layOutHidden() {
  if (get_visible()) return;
  GtkWidget* w = GTK_WIDGET(view_);
  int min = 0, nat = 0;
  gtk_widget_measure(w, GTK_ORIENTATION_HORIZONTAL, -1, &min, &nat, nullptr, nullptr);
  gtk_widget_measure(w, GTK_ORIENTATION_VERTICAL, width, &min, &nat, nullptr, nullptr);
  GtkAllocation a{0, 0, width, height - barHeight};
  gtk_widget_size_allocate(w, &a, -1);
}

bool LoginWindow::on_close_request() {
  // GTK's own handler hides the window (hide-on-close) instead of destroying it; the engine hears
  // of the closing from the loop.
  auto closed = onClosed_;
  postToLoop([closed] { closed(); });
  return Gtk::Window::on_close_request();
}

}  // namespace tv
