// WatcherDialogs: the watchers page's delete confirmations, rename prompts and edit sheets, keyed by
// watcher id. They belong to the page, not to a card, so a reload that removes or rebuilds a card
// closes none of them and loses nothing typed in them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <gtkmm/entry.h>
#include <sigc++/trackable.h>

#include "models/Records.hpp"
#include "platform/ui/MessageDialog.hpp"
#include "platform/ui/TaskScope.hpp"
#include "views/watchers/EditWatcherSheet.hpp"
#include "views/watchers/model/WatcherMenu.hpp"

namespace tv {
class AppState;
}

namespace tv::ui {

class WatcherDialogs : public sigc::trackable {
public:
  // `anchor`: a widget of the page; the dialogs are modal to its window.
  WatcherDialogs(AppState& state, Gtk::Widget& anchor);
  ~WatcherDialogs();
  WatcherDialogs(const WatcherDialogs&) = delete;
  WatcherDialogs& operator=(const WatcherDialogs&) = delete;

  // A card's edit, rename or delete. One dialog of a kind per watcher: asking again shows it again.
  void ask(WatcherAction action, const Search& s);
  // "Slette overvåkeren «…»?": "Slett" deletes the watcher with its seen rows and hits, then reloads.
  void confirmDelete(const Search& s);
  // "Gi søket nytt navn", its field seeded with the stored name: "Lagre" stores it and reloads.
  void rename(const Search& s);
  // The edit sheet seeded from the watcher.
  void edit(const Search& s);

  // What is open for a watcher (scenes drive these).
  MessageDialog* deleteDialog(std::int64_t id) const;
  MessageDialog* renamePrompt(std::int64_t id) const;
  Gtk::Entry* renameEntry(std::int64_t id) const;
  EditWatcherSheet* sheet(std::int64_t id) const;

private:
  struct Prompt {
    Gtk::Entry entry;                       // the dialog's extra child: outlives the dialog
    std::unique_ptr<MessageDialog> dialog;
  };
  static Task<void> runDelete(WatcherDialogs* self, std::int64_t id, MessageDialog* dialog);
  static Task<void> runRename(WatcherDialogs* self, std::int64_t id, Prompt* prompt);
  Gtk::Window* window() const;
  void dropSheet(std::int64_t id);

  AppState& state_;
  Gtk::Widget& anchor_;
  std::map<std::int64_t, std::unique_ptr<MessageDialog>> deletes_;
  std::map<std::int64_t, std::unique_ptr<Prompt>> prompts_;
  std::map<std::int64_t, std::unique_ptr<EditWatcherSheet>> sheets_;
  TaskScope tasks_;  // last: its tasks end before the dialogs they wait on go
};

}  // namespace tv::ui
