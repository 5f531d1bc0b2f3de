// Notifier: every system notification of the application goes through here, and a new hit's cabin
// is announced at most once in three hours.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "models/Date.hpp"
#include "models/Records.hpp"

typedef struct _GApplication GApplication;

namespace tv {

struct Notifier {
  // The desktop asks no permission of a GIO application; kept so the start-up reads as it should.
  static void requestPermission();
  // The application whose notifications these are (a Gio::Application's gobj()); not owned. Without
  // one, GIO's default application is used: the first one the process created.
  static void setApplication(GApplication* app);

  // Posts at once with a fresh identifier unless `kv` "native_notify" is off. GIO has no sound
  // setting: the server plays its default.
  static void post(std::string_view title, std::string_view body);

  // A new hit of a polling pass; repeats of the same fare and cabin within three hours are dropped.
  static void notifyNewFare(const Match& m);
  // A hit shared by other users; the application state makes sure it comes only once.
  static void notifyCommunityFare(const Match& m);
  // Cabins of a fare that vanished, unless `kv` "notify_soldout" is off.
  static void notifySoldOut(std::string_view label, const std::set<std::string>& cabins);

  // Test hooks: the clock of the three-hour rule (null restores the real one) and a fresh memory.
  static void setClockForTesting(std::function<Date()> now);
  static void forgetRecentForTesting();

private:
  static bool shouldNotify(const std::string& fareCabinKey);
  static std::map<std::string, Date>& recentlyNotified();
};

}  // namespace tv
