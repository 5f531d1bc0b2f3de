// FakeStatusWatcher: an org.kde.StatusNotifierWatcher of the tests' own, on a connection of its own to
// the session bus, so it is a separate peer from the code under test (as a desktop panel would be).
// It records every item registration and can play a host coming and going, and a panel restarting.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <gio/gio.h>

namespace tv::test {

class FakeStatusWatcher {
public:
  struct Registration {
    std::string service;  // what the item registered as
    std::string sender;   // the unique name it called from
  };
  // How the watcher tells about host changes: its own signals, or only PropertiesChanged.
  enum class HostNews { signals, properties };

  explicit FakeStatusWatcher(bool hostRegistered = true, HostNews news = HostNews::signals);
  ~FakeStatusWatcher();
  FakeStatusWatcher(const FakeStatusWatcher&) = delete;
  FakeStatusWatcher& operator=(const FakeStatusWatcher&) = delete;

  // Connects (a fresh connection each time), exports the watcher and takes its bus name.
  void start();
  // Closes the connection, as a panel that quits: the name goes with it.
  void stop();
  // Gives the name up and takes it back on the same connection.
  void releaseAndReown();
  // Changes whether a host is registered and tells as configured.
  void setHost(bool registered);
  // Sends StatusNotifierHostUnregistered without changing the flag: one host of several left.
  void announceOneHostGone();

  bool running() const { return conn_ != nullptr; }
  const std::vector<Registration>& registrations() const { return registrations_; }
  // Spins the main loop until `n` registrations came; false after `timeout`.
  bool waitForRegistrations(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // How many times the host flag was read.
  int hostReads() const { return hostReads_; }
  // The watcher's connection; tests call the item from it, as a host would.
  GDBusConnection* connection() const { return conn_; }

private:
  static void methodCall(GDBusConnection*, const char* sender, const char*, const char*, const char* method,
                         GVariant* args, GDBusMethodInvocation* call, gpointer self);
  static GVariant* property(GDBusConnection*, const char*, const char*, const char*, const char* name, GError**,
                            gpointer self);
  void requestName();
  void emit(const char* signal, GVariant* args);

  bool host_;
  HostNews news_;
  GDBusConnection* conn_ = nullptr;
  guint objectId_ = 0;
  std::vector<Registration> registrations_;
  int hostReads_ = 0;
};

// A new connection of its own to the session bus (another peer), for tests that act as a third program.
GDBusConnection* newPeerConnection();

// Calls a method from `conn` and spins the main loop until the reply (the code under test answers
// from this same loop); `args` is consumed. The reply body, or null with `error` set.
GVariant* callAndWait(GDBusConnection* conn, const std::string& dest, const std::string& path,
                      const std::string& iface, const std::string& method, GVariant* args,
                      std::string* error = nullptr);

}  // namespace tv::test
