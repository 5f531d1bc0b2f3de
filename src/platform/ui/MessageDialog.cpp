// The response signal resolves the pending answer; the dialog's destroy resolves it with the close
// response, so a waiter never hangs on a dialog that went away unanswered.
#include "platform/ui/MessageDialog.hpp"

#include <adwaita.h>
#include <gtkmm/widget.h>
#include <gtkmm/window.h>

namespace tv::ui {

namespace {


// Carries a dialog's answer from GTK signals to an awaiting task. choose() puts a fresh OneShot
// into the shared Answer, and wait() presents the dialog and awaits that shot, which the
// "response" and "destroy" handlers resolve. Each handler owns a heap-allocated shared_ptr to the
// Answer, deleted here when its closure goes, so it can fire after the MessageDialog is gone.
// Responses are to be added before they are configured or offered through choose().
void destroyHolder(gpointer p, GClosure*) { delete static_cast<std::shared_ptr<void>*>(p); }

}  // namespace

MessageDialog::MessageDialog(Gtk::Window* parent, const std::string& heading, const std::string& body)
    : answer_(std::make_shared<Answer>()) {
  GtkWidget* d = adw_message_dialog_new(parent ? parent->gobj() : nullptr, heading.c_str(),
                                        body.empty() ? nullptr : body.c_str());
  dialog_ = GRef<AdwMessageDialog>::share(ADW_MESSAGE_DIALOG(d));
  adw_message_dialog_set_close_response(dialog_.get(), "close");
  // The handlers find the current answer through a shared holder that outlives this object.
  auto* holder = new std::shared_ptr<void>(answer_);
  g_signal_connect_data(dialog_.get(), "response",
                        G_CALLBACK(+[](AdwMessageDialog*, const char* response, gpointer p) {
                          auto a = std::static_pointer_cast<Answer>(*static_cast<std::shared_ptr<void>*>(p));
                          // shot is null until the first choose(), so a response before that is
                          // dropped.
                          if (a->shot) a->shot->resolve(response ? response : "");
                        }),
                        holder, destroyHolder, GConnectFlags(0));
  // A second holder, because each closure deletes its own; one shared by both would be deleted
  // twice.
  auto* holder2 = new std::shared_ptr<void>(answer_);
  g_signal_connect_data(dialog_.get(), "destroy", G_CALLBACK(+[](GtkWidget* w, gpointer p) {
                          auto a = std::static_pointer_cast<Answer>(*static_cast<std::shared_ptr<void>*>(p));
                          // Read when the dialog is destroyed, so an id set later through
                          // setCloseResponse() is the one that counts.
                          const char* close = adw_message_dialog_get_close_response(ADW_MESSAGE_DIALOG(w));
                          if (a->shot) a->shot->resolve(close ? close : "");
                        }),
                        holder2, destroyHolder, GConnectFlags(0));
}

MessageDialog::~MessageDialog() {
  if (isOpen()) gtk_window_destroy(GTK_WINDOW(dialog_.get()));
}

void MessageDialog::addResponse(const std::string& id, const std::string& label, ResponseLook look) {
  // Added first: libadwaita accepts an appearance only for a response id it already knows.
  adw_message_dialog_add_response(dialog_.get(), id.c_str(), label.c_str());
  AdwResponseAppearance a = ADW_RESPONSE_DEFAULT;
  if (look == ResponseLook::suggested) a = ADW_RESPONSE_SUGGESTED;
  if (look == ResponseLook::destructive) a = ADW_RESPONSE_DESTRUCTIVE;
  adw_message_dialog_set_response_appearance(dialog_.get(), id.c_str(), a);
}

void MessageDialog::setResponseEnabled(const std::string& id, bool enabled) {
  adw_message_dialog_set_response_enabled(dialog_.get(), id.c_str(), enabled);
}

void MessageDialog::setDefaultResponse(const std::string& id) {
  adw_message_dialog_set_default_response(dialog_.get(), id.c_str());
}

void MessageDialog::setCloseResponse(const std::string& id) {
  adw_message_dialog_set_close_response(dialog_.get(), id.c_str());
}

void MessageDialog::setExtraChild(Gtk::Widget& child) { adw_message_dialog_set_extra_child(dialog_.get(), child.gobj()); }

void MessageDialog::respond(const std::string& id) {
  if (isOpen()) adw_message_dialog_response(dialog_.get(), id.c_str());
}

// Visibility is the test, so a dialog not yet presented counts as closed and respond() does
// nothing on it.
bool MessageDialog::isOpen() const { return dialog_ && gtk_widget_get_visible(GTK_WIDGET(dialog_.get())); }

Task<std::string> MessageDialog::choose() {
  // Set before wait() presents the dialog, since the handlers look up the current shot at the
  // moment they fire.
  answer_->shot = OneShot<std::string>::make();
  return wait(dialog_, answer_->shot);
}

// Static, with its own references to dialog and shot, so the coroutine never reaches into a
// MessageDialog that may be gone.
Task<std::string> MessageDialog::wait(GRef<AdwMessageDialog> dialog, std::shared_ptr<OneShot<std::string>> shot) {
  gtk_window_present(GTK_WINDOW(dialog.get()));
  try {
    std::string id = co_await *shot;
    co_return id;
  } catch (const Cancelled&) {
    // The owner of the waiting task is gone: its question goes with it.
    if (gtk_widget_get_visible(GTK_WIDGET(dialog.get()))) gtk_window_destroy(GTK_WINDOW(dialog.get()));
    throw;
  }
}

}  // namespace tv::ui
