// The cookie vault: the blob of saved website cookies kept in the keyring, and the rules that pick
// what a snapshot keeps, what a restore puts back, what a prune removes and how the sign-in cookies
// are summed up for the renewal's diagnostics. No web view here: the engine applies the answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/Date.hpp"
#include "platform/Cookie.hpp"

namespace tv {

// One saved cookie. Its HttpOnly and SameSite are kept too, so a restored login cookie stays out
// of page scripts' reach.
using StoredCookie = Cookie;

namespace cookieVault {

// The vault writes expiry times as seconds since 2001-01-01 00:00:00 UTC.
inline constexpr double kVaultEpoch = 978307200.0;

// The blob: a JSON array of {"name","value","domain","path","secure"[,"expires"],"httpOnly","sameSite"}.
// None when a cookie cannot be written (text that is not UTF-8).
std::optional<std::string> encode(const std::vector<StoredCookie>& cookies);
// The cookies of a blob; none when the blob or any object in it does not read. Objects without
// "httpOnly" or "sameSite" read as not HttpOnly and SameSite None.
std::optional<std::vector<StoredCookie>> decode(std::string_view blob);

// What a restore sets, in vault order: records that form a cookie, have not expired, and either
// have no live cookie of the same name and domain or expire later than it (both with an expiry).
// Every record is compared with the live list as it was before the restore.
std::vector<StoredCookie> toRestore(const std::vector<StoredCookie>& records, const std::vector<Cookie>& live,
                                    Date now);
// What a snapshot keeps, in live order: cookies of the website and sign-in domains that are not prunable.
std::vector<StoredCookie> toKeep(const std::vector<Cookie>& live, std::string_view siteDomain,
                                 std::string_view signInDomain);
// What a prune removes, in live order.
std::vector<Cookie> toPrune(const std::vector<Cookie>& live);
// "name(økt)" or "name→2025-03-14T07:45:00Z" per sign-in cookie, sorted and joined by blanks, or
// "INGEN <domain>-cookies". Values never appear.
std::string summary(const std::vector<Cookie>& live, std::string_view signInDomain);

}  // namespace cookieVault
}  // namespace tv
