// Each confirmation and prompt is awaited by a task of the page's scope; the answer acts on the
// store by watcher id, so a watcher that changed meanwhile is still the one asked about.
#include "views/watchers/WatcherDialogs.hpp"

#include <glibmm/main.h>
#include <gtkmm/window.h>

#include "state/AppState.hpp"
#include "store/Database.hpp"

namespace tv::ui {

namespace {
// Keeps at most one delete confirmation, one rename prompt and one edit sheet per watcher id, in
// three maps that own them. Delete and rename put the dialog in its map and start a coroutine that
// waits for the answer, drops the dialog and, if confirmed, writes the store and reloads the
// state. Edit sheets have no task: they signal their close and are dropped from an idle callback.
// The strings below are the response ids the coroutines compare with the answer.
constexpr const char* kCancel = "cancel";
constexpr const char* kDelete = "delete";
constexpr const char* kSave = "save";
}  // namespace

WatcherDialogs::WatcherDialogs(AppState& state, Gtk::Widget& anchor) : state_(state), anchor_(anchor) {}

// Tasks are cancelled first, since their coroutines hold a raw pointer to this object and to
// dialogs in the maps.
WatcherDialogs::~WatcherDialogs() {
  tasks_.cancelAll();
  for (auto& [id, sheet] : sheets_) sheet->set_visible(false);
}

// Looked up at each opening, because the anchor has a root only while it sits in a window; without
// one the result is null.
Gtk::Window* WatcherDialogs::window() const { return dynamic_cast<Gtk::Window*>(anchor_.get_root()); }

void WatcherDialogs::ask(WatcherAction action, const Search& s) {
  switch (action) {
    case WatcherAction::edit:
      edit(s);
      break;
    case WatcherAction::rename:
      rename(s);
      break;
    case WatcherAction::remove:
      confirmDelete(s);
      break;
    // Nothing to do: WatcherCard handles toggle itself and does not emit it through its ask
    // signal.
    case WatcherAction::toggle:
      break;
  }
}

void WatcherDialogs::confirmDelete(const Search& s) {
  if (auto* open = deleteDialog(s.id)) {
    gtk_window_present(GTK_WINDOW(open->gobj()));
    return;
  }
  auto d = std::make_unique<MessageDialog>(window(), deleteTitle(s), "");
  d->addResponse(kCancel, "Avbryt");
  d->addResponse(kDelete, "Slett", ResponseLook::destructive);
  d->setCloseResponse(kCancel);
  // The raw pointer is taken before the move, and the map owns the dialog before the task that
  // uses it starts.
  MessageDialog* dialog = d.get();
  deletes_[s.id] = std::move(d);
  tasks_.start("slett-overvaaker", runDelete(this, s.id, dialog));
}

// Takes the id by value, because a coroutine may outlive the Search reference its caller had.
// Erasing the entry destroys the dialog whatever the answer was, so `dialog` must not be used
// after that; `chosen` is a copy and stays valid.
Task<void> WatcherDialogs::runDelete(WatcherDialogs* self, std::int64_t id, MessageDialog* dialog) {
  auto answer = dialog->choose();
  const std::string chosen = co_await std::move(answer);
  self->deletes_.erase(id);
  if (chosen != kDelete) co_return;
  Database::shared().deleteSearch(id);
  self->state_.reload();
}

void WatcherDialogs::rename(const Search& s) {
  if (auto* open = renamePrompt(s.id)) {
    gtk_window_present(GTK_WINDOW(open->gobj()));
    return;
  }
  auto p = std::make_unique<Prompt>();
  p->dialog = std::make_unique<MessageDialog>(window(), std::string(kRenameTitle), std::string(kRenameMessage));
  p->entry.set_placeholder_text(std::string(kRenamePlaceholder));
  p->entry.set_text(renameSeed(s));
  p->entry.set_activates_default(true);
  p->entry.add_css_class("tl-rename-entry");
  p->dialog->setExtraChild(p->entry);
  p->dialog->addResponse(kCancel, "Avbryt");
  p->dialog->addResponse(kSave, "Lagre", ResponseLook::suggested);
  p->dialog->setDefaultResponse(kSave);
  p->dialog->setCloseResponse(kCancel);
  Prompt* prompt = p.get();
  // Stored under the id before the task starts, so a second request finds this prompt and keeps
  // the text typed so far.
  prompts_[s.id] = std::move(p);
  tasks_.start("nytt-navn", runRename(this, s.id, prompt));
  prompt->entry.grab_focus();
}

Task<void> WatcherDialogs::runRename(WatcherDialogs* self, std::int64_t id, Prompt* prompt) {
  auto answer = prompt->dialog->choose();
  const std::string chosen = co_await std::move(answer);
  // The text as typed; the store trims it.
  const std::string name = prompt->entry.get_text();
  // Destroys the prompt together with its entry, which is why the name is copied out above, even
  // for an answer that discards it.
  self->prompts_.erase(id);
  if (chosen != kSave) co_return;
  Database::shared().renameSearch(id, name);
  self->state_.reload();
}

void WatcherDialogs::edit(const Search& s) {
  if (auto* open = sheet(s.id)) {
    open->present();
    return;
  }
  auto sh = std::make_unique<EditWatcherSheet>(state_, s, window());
  // Dropped on the next turn: the sheet's own handler is still running when it reports its close.
  sh->signalClosed().connect([this, id = s.id] {
    // mem_fun on a sigc::trackable: if this object is destroyed before the idle turn, the queued
    // call does nothing.
    Glib::signal_idle().connect_once(sigc::bind(sigc::mem_fun(*this, &WatcherDialogs::dropSheet), id));
  });
  EditWatcherSheet* shown = sh.get();
  sheets_[s.id] = std::move(sh);
  shown->present();
}

// The visibility check covers a sheet reopened in between. If watcher 7's sheet closes and edit is
// asked again before the idle turn, sheet(7) still finds it and presents it; this call then sees
// it visible and keeps it.
void WatcherDialogs::dropSheet(std::int64_t id) {
  auto it = sheets_.find(id);
  if (it != sheets_.end() && !it->second->get_visible()) sheets_.erase(it);
}

// Null means no confirmation is open for the id, which is how confirmDelete decides between
// presenting and creating.
MessageDialog* WatcherDialogs::deleteDialog(std::int64_t id) const {
  auto it = deletes_.find(id);
  return it == deletes_.end() ? nullptr : it->second.get();
}

MessageDialog* WatcherDialogs::renamePrompt(std::int64_t id) const {
  auto it = prompts_.find(id);
  return it == prompts_.end() ? nullptr : it->second->dialog.get();
}

// Points into the Prompt the map owns, so it is valid only until runRename erases that prompt.
Gtk::Entry* WatcherDialogs::renameEntry(std::int64_t id) const {
  auto it = prompts_.find(id);
  return it == prompts_.end() ? nullptr : &it->second->entry;
}

EditWatcherSheet* WatcherDialogs::sheet(std::int64_t id) const {
  auto it = sheets_.find(id);
  return it == sheets_.end() ? nullptr : it->second.get();
}

}  // namespace tv::ui
