// The tray tests' fixture: an item of the code under test, the host-side calls a panel makes to it,
// and the history of its host flag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeStatusWatcher.hpp"
#include "RunTask.hpp"
#include "platform/tray/StatusNotifierItem.hpp"

namespace tv::test {

class TrayTest : public ::testing::Test {
protected:
  TrayTest() {
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) ADD_FAILURE() << "run inside tests/run-in-env";
  }

  void startItem(tray::ItemLook look = {}) {
    item = std::make_unique<tray::StatusNotifierItem>(std::move(look));
    item->signalHostAvailableChanged().connect([this](bool shown) { hostChanges.push_back(shown); });
    item->start();
  }
  bool waitForHost(bool shown) {
    return spinUntil([&] { return item && item->hostAvailable() == shown; });
  }

  // One property of the item, read from `peer` as a host would; null when the read fails.
  GVariant* itemProperty(GDBusConnection* peer, const char* name) {
    GVariant* r = callAndWait(peer, item->serviceName(), tray::StatusNotifierItem::kObjectPath,
                              "org.freedesktop.DBus.Properties", "Get",
                              g_variant_new("(ss)", "org.kde.StatusNotifierItem", name));
    if (!r) return nullptr;
    GVariant* inner = nullptr;
    g_variant_get(r, "(v)", &inner);
    g_variant_unref(r);
    return inner;
  }
  std::string itemText(GDBusConnection* peer, const char* name) {
    GVariant* v = itemProperty(peer, name);
    std::string out = v && g_variant_is_of_type(v, G_VARIANT_TYPE_STRING) ? g_variant_get_string(v, nullptr) : "<none>";
    if (v) g_variant_unref(v);
    return out;
  }

  std::unique_ptr<tray::StatusNotifierItem> item;
  std::vector<bool> hostChanges;
};

}  // namespace tv::test
