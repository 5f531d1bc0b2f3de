// Awaiters for the web view's asynchronous calls: script evaluation with a text result, the cookie
// store's list, add and delete, and the removal of website data by domain. Each is one WebKitGTK
// *_async/*_finish pair, awaited once here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <webkit/webkit.h>

#include "platform/GObjectPtr.hpp"
#include "platform/Task.hpp"
#include "platform/web/WebCookie.hpp"

namespace tv::web {

// Evaluates `script` in the main frame of `view`, in the script world `world` (empty: the page's own
// world). The value when it is a string; none for any other value and for a failed evaluation. The
// failure's text is dropped on purpose: engines quote the failing source, which may hold a secret.
Task<std::optional<std::string>> evaluateText(GRef<WebKitWebView> view, std::string script, std::string world);

// Every cookie of the store, in the store's order; empty when the list cannot be read.
Task<std::vector<Cookie>> allCookies(GRef<WebKitCookieManager> store);
// Sets one cookie; whether the store took it. A value that forms no cookie is refused at once.
Task<bool> addCookie(GRef<WebKitCookieManager> store, Cookie cookie);
// Deletes the cookie that matches `cookie` (as listed by allCookies); whether the store did it.
Task<bool> deleteCookie(GRef<WebKitCookieManager> store, Cookie cookie);

// Removes the website data of `types` (WEBKIT_WEBSITE_DATA_DISK_CACHE …) that the data manager holds
// for `domain` or a domain under it, after listing it; whether it removed something and no call failed.
Task<bool> removeWebsiteData(GRef<WebKitWebsiteDataManager> manager, WebKitWebsiteDataTypes types,
                             std::string domain);

}  // namespace tv::web
