// Published<T>: one published field of a shared object, its value and the signal that tells of a change.
//
// A change is announced only when the value really changed, and only when its owner says so: an update
// that sets several fields stages each of them first and then announces them all, so no handler ever
// reads half-new state.
//
//   Published<bool, void(bool)> running_;
//   running_.set(true);                         // stage + announce
//   if (a_.stage(x) | b_.stage(y)) ...;         // stage several,
//   announceAll(a_, b_);                        // then tell of each change
#pragma once

#include <type_traits>
#include <utility>

#include <sigc++/signal.h>

namespace tv {

template <class T, class Signature = void()>
class Published {
public:
  using Signal = sigc::signal<Signature>;

  Published() = default;
  explicit Published(T initial) : value_(std::move(initial)) {}
  Published(const Published&) = delete;
  Published& operator=(const Published&) = delete;

  const T& get() const { return value_; }
  Signal& signal() { return changed_; }

  // Takes the value without telling anyone yet; true when it differs from the one before.
  bool stage(T value) {
    if (value == value_) return false;
    value_ = std::move(value);
    pending_ = true;
    return true;
  }

  // Tells of a staged change, once.
  void announce() {
    if (!pending_) return;
    pending_ = false;
    if constexpr (std::is_same_v<Signature, void()>) {
      changed_.emit();
    } else {
      changed_.emit(value_);
    }
  }

  void set(T value) {
    stage(std::move(value));
    announce();
  }

private:
  T value_{};
  bool pending_ = false;
  Signal changed_;
};

// Announces every staged change of `fields`, in the order given.
template <class... Fields>
void announceAll(Fields&... fields) {
  (fields.announce(), ...);
}

}  // namespace tv
