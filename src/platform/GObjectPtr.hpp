// GRef<T>: an owning pointer to a GObject (or any type with a matching unref), and GError to text.
#pragma once

#include <string>
#include <utility>

#include <glib-object.h>

namespace tv {

template <class T>
class GRef {
public:
  GRef() = default;
  // Takes over one reference the caller already owns.
  static GRef adopt(T* p) {
    GRef r;
    r.p_ = p;
    return r;
  }
  // Adds a reference of its own.
  static GRef share(T* p) {
    if (p) g_object_ref(p);
    return adopt(p);
  }
  GRef(const GRef& o) : p_(o.p_) {
    if (p_) g_object_ref(p_);
  }
  GRef(GRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  GRef& operator=(GRef o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~GRef() {
    if (p_) g_object_unref(p_);
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T* release() { return std::exchange(p_, nullptr); }

private:
  T* p_ = nullptr;
};

// Frees the error and returns its message (empty for no error).
inline std::string takeError(GError*& err) {
  if (!err) return {};
  std::string m = err->message ? err->message : "";
  g_clear_error(&err);
  return m;
}

}  // namespace tv
