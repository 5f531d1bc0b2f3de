// The cookie vault through the web view's cookie store and the keyring, and the sign-in pages that
// must not stay in the disk cache.
#include "engine/web/SASEngine.hpp"

#include "engine/CookieVault.hpp"
#include "models/TLLog.hpp"
#include "platform/HostSettings.hpp"
#include "platform/NumText.hpp"
#include "platform/web/WebAwait.hpp"

namespace tv {

Task<void> SASEngine::restoreCookiesIfNeeded() {
  if (cookiesRestored_) co_return;
  // Set before the first wait, so a second caller meanwhile does not put the vault back again.
  cookiesRestored_ = true;
  auto blob = co_await Keychain::loadCookieData();
  if (!blob) co_return;
  auto records = cookieVault::decode(*blob);
  if (!records || records->empty()) co_return;
  auto live = co_await web::allCookies(store());
  std::int64_t count = 0;
  for (const auto& c : cookieVault::toRestore(*records, live, now())) {
    bool set = co_await web::addCookie(store(), c);
    if (set) ++count;
  }
  if (count > 0) TLLog::note("cookie-hvelv: la tilbake " + num::toText(count) + " SAS-cookies");
}

Task<void> SASEngine::snapshotCookies() {
  auto live = co_await web::allCookies(store());
  const HostSettings& hosts = HostSettings::current();
  auto keep = cookieVault::toKeep(live, hosts.siteDomain, hosts.signInDomain);
  // A snapshot never empties the vault: a store without our cookies keeps the last good copy.
  if (keep.empty()) co_return;
  auto blob = cookieVault::encode(keep);
  if (!blob) co_return;
  co_await Keychain::saveCookieData(std::move(*blob));
}

Task<void> SASEngine::pruneCookiesNow() {
  lastCookiePrune_ = now();
  auto live = co_await web::allCookies(store());
  for (const auto& c : cookieVault::toPrune(live)) co_await web::deleteCookie(store(), c);
}

Task<void> SASEngine::pruneCookiesIfStale() {
  // A prune time ahead of the clock (set back meanwhile) counts as recent.
  if (lastCookiePrune_ && now() - *lastCookiePrune_ < timings_.cookiePruneInterval) co_return;
  co_await pruneCookiesNow();
}

Task<void> SASEngine::forgetSignInPages() {
  auto manager = GRef<WebKitWebsiteDataManager>::share(webkit_network_session_get_website_data_manager(session_.get()));
  co_await web::removeWebsiteData(manager, WEBKIT_WEBSITE_DATA_DISK_CACHE, HostSettings::current().signInDomain);
}

Task<std::string> SASEngine::authCookieSummary() {
  auto live = co_await web::allCookies(store());
  co_return cookieVault::summary(live, HostSettings::current().signInDomain);
}

}  // namespace tv
