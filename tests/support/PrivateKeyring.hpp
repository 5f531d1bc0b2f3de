// A keyring collection of one test's own, made and removed through the keyring daemon's D-Bus
// interface, so parallel test programs never share or lock one another's items.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tv::test {

class PrivateKeyring {
public:
  // Creates an unlocked collection with a throw-away password and points the keychain at it.
  PrivateKeyring();
  // Points the keychain back at the default collection and deletes this one.
  ~PrivateKeyring();
  PrivateKeyring(const PrivateKeyring&) = delete;

  bool ready() const { return !path_.empty(); }
  // The collection's D-Bus object path.
  const std::string& path() const { return path_; }
  // The collection's password, which its unlock prompt asks for.
  static const char* password();
  void lock();
  void unlock();

  struct Item {
    std::string path;
    std::map<std::string, std::string> attributes;
    std::string secret;
  };
  // Every item of the collection with its secret (the collection must be unlocked).
  std::vector<Item> items();
  // The items whose "service" attribute is `service`.
  std::vector<Item> itemsOf(const std::string& service);
  // Stores an item directly, as another program would.
  void addItem(const std::map<std::string, std::string>& attributes, const std::string& secret);
  void removeItem(const Item& item);

private:
  std::string session_;
  std::string path_;
};

}  // namespace tv::test
