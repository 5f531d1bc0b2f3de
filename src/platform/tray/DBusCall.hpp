// Owning GVariant references and one awaited D-Bus method call, for the tray item's talks with the watcher.
#pragma once

#include <string>
#include <utility>

#include <gio/gio.h>

#include "platform/GObjectPtr.hpp"
#include "platform/Task.hpp"

namespace tv::tray {

// Owns one GVariant reference (a floating one is sunk on adoption).
class VariantRef {
public:
  VariantRef() = default;
  static VariantRef adopt(GVariant* v) {
    VariantRef r;
    r.p_ = v ? g_variant_take_ref(v) : nullptr;
    return r;
  }
  VariantRef(const VariantRef& o) : p_(o.p_ ? g_variant_ref(o.p_) : nullptr) {}
  VariantRef(VariantRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  VariantRef& operator=(VariantRef o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~VariantRef() {
    if (p_) g_variant_unref(p_);
  }
  GVariant* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

private:
  GVariant* p_ = nullptr;
};

// The reply of one call: its body, or no body and the error's text.
struct DBusReply {
  VariantRef body;
  std::string error;
  explicit operator bool() const { return bool(body); }
};

// One method call, awaited; `args` is consumed (a floating tuple, or null for none). Cancelling the
// task cancels the call.
Task<DBusReply> callMethod(GRef<GDBusConnection> bus, std::string dest, std::string path, std::string iface,
                           std::string method, VariantRef args, std::string replyType);

// Reads one property through org.freedesktop.DBus.Properties.Get: the inner value, or none.
Task<DBusReply> readProperty(GRef<GDBusConnection> bus, std::string dest, std::string path, std::string iface,
                             std::string name);

}  // namespace tv::tray
