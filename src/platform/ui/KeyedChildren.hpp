// KeyedChildren: the rows of a list view kept as a map from key to widget inside one Gtk::Box. A
// sync reuses the widget of every key still there, creates the new ones, removes the gone ones and
// puts them all in the given order, moving widgets rather than rebuilding them, so typing, focus and
// an open popover in a row survive it.
//
//   KeyedChildren<std::int64_t, WatcherCard> cards_{box_};
//   cards_.sync(ids,
//               [&](std::int64_t id) { return std::make_unique<WatcherCard>(id); },
//               [&](WatcherCard& card, std::int64_t id) { card.sync(state.search(id)); });
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <gtkmm/box.h>

namespace tv::ui {

template <class Key, class W>
class KeyedChildren {
public:
  explicit KeyedChildren(Gtk::Box& box) : box_(box) {}
  ~KeyedChildren() { clear(); }
  KeyedChildren(const KeyedChildren&) = delete;
  KeyedChildren& operator=(const KeyedChildren&) = delete;

  // `keys` in display order (a repeated key counts once, at its first place). `make` builds the
  // widget of a new key; `update` brings every shown widget, new or reused, up to date.
  void sync(const std::vector<Key>& keys, const std::function<std::unique_ptr<W>(const Key&)>& make,
            const std::function<void(W&, const Key&)>& update) {
    std::map<Key, std::unique_ptr<W>> next;
    Gtk::Widget* previous = nullptr;
    for (const Key& k : keys) {
      if (next.count(k)) continue;
      std::unique_ptr<W> w;
      if (auto it = rows_.find(k); it != rows_.end()) {
        w = std::move(it->second);
        rows_.erase(it);
        if (previous) {
          box_.reorder_child_after(*w, *previous);
        } else {
          box_.reorder_child_at_start(*w);
        }
      } else {
        w = make(k);
        if (previous) {
          box_.insert_child_after(*w, *previous);
        } else {
          box_.insert_child_at_start(*w);
        }
      }
      update(*w, k);
      previous = w.get();
      next.emplace(k, std::move(w));
    }
    clear();  // what is left in rows_ is gone from the list
    rows_ = std::move(next);
  }

  W* find(const Key& k) const {
    auto it = rows_.find(k);
    return it == rows_.end() ? nullptr : it->second.get();
  }
  std::size_t size() const { return rows_.size(); }

private:
  void clear() {
    for (auto& [k, w] : rows_) box_.remove(*w);
    rows_.clear();
  }

  Gtk::Box& box_;
  std::map<Key, std::unique_ptr<W>> rows_;
};

}  // namespace tv::ui
