// The page scripts compiled in as resources (capture hook, renewal page test, form filler), and the
// safe way they receive their settings: every value goes in as a JSON literal, never as pasted text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct HostSettings;

// A script with "__TV_<NAME>__" slots (NAME in A–Z). The source is split once, so a value that
// itself looks like a slot is never filled again.
class ScriptTemplate {
public:
  explicit ScriptTemplate(std::string_view source);
  // The script with each slot replaced by its literal; a slot without one becomes "null".
  std::string build(const std::map<std::string, std::string, std::less<>>& literals) const;
  const std::vector<std::string>& slots() const { return slots_; }

private:
  std::vector<std::string> texts_;  // one more than slots_
  std::vector<std::string> slots_;
};

namespace pageScripts {

// The script world the page tests and the form filler run in: its globals are apart from the page's,
// so a page cannot change what the filler's host test sees.
inline constexpr const char* world = "tarvolind";

// The resource text of one script ("capture-hook.js", …); empty when it is not compiled in.
std::string resource(std::string_view name);
// The capture hook, as injected at document start in every frame: it posts only from documents on
// `siteHost` and signs every message with `key`.
std::string captureHook(std::string_view key, std::string_view siteHost);
// The renewal's page test for these hosts.
std::string ssoState(const HostSettings& hosts);
// The form filler for these hosts, this account and the force flag.
std::string autoLogin(const HostSettings& hosts, std::string_view user, std::string_view password, bool force);
// `s` as a JSON string literal with its quotes; "\"\"" when `s` cannot be written (invalid UTF-8).
std::string jsString(std::string_view s);

}  // namespace pageScripts
}  // namespace tv
