// Follower: connects a view to the signals it reads and runs the view's sync() once per main-loop
// turn, however many of them fire in that turn (a reload emits several in a row).
//
//   class WatchersPage : public Gtk::Box {
//     Follower follow_{[this] { sync(); }};
//     ...
//     follow_.follow(state.signalSearches()).follow(worker.signalIsRunning());
//     follow_.syncNow();  // show the current state at once
//   };
//
// sync() must be idempotent and update widgets in place. The follower is a member of the view, so
// its connections end with the view; a pass still pending then never runs.
#pragma once

#include <glib.h>

#include <functional>
#include <vector>

#include <sigc++/connection.h>

namespace tv::ui {

class Follower {
public:
  explicit Follower(std::function<void()> sync);
  ~Follower();
  Follower(const Follower&) = delete;
  Follower& operator=(const Follower&) = delete;

  // Connects one signal of any signature; its arguments are ignored, each emission asks for a pass.
  // Any object with connect(slot) will do: sigc::signal, a gtkmm SignalProxy, a property proxy's
  // signal_changed().
  template <class Signal>
  Follower& follow(Signal&& signal) {
    connections_.push_back(signal.connect(Poke{this}));
    return *this;
  }

  // A pass on the next main-loop turn, before the toolkit draws; several requests give one pass.
  void schedule();
  // The pass now, dropping one that was pending.
  void syncNow();
  bool pending() const { return source_ != 0; }
  // Ends every connection and the pending pass (the destructor does this too).
  void stop();

private:
  struct Poke {
    Follower* f;
    template <class... A>
    void operator()(A&&...) const {
      f->schedule();
    }
  };
  static gboolean run(gpointer self);

  std::function<void()> sync_;
  std::vector<sigc::connection> connections_;
  guint source_ = 0;
};

}  // namespace tv::ui
