// The fake website's server: listening, routing by host, holding answers back, the request log.
#include "FakeSite.hpp"

#include <glib.h>
#include <libsoup/soup.h>

#include "SiteExchange.hpp"
#include "SiteState.hpp"
#include "platform/NumText.hpp"

#ifndef TV_SITE_ROOT
// Used only when the build defines no path of its own. It is relative, so it resolves against the
// working directory of the process.
#define TV_SITE_ROOT "tests/fixtures/site"
#endif

namespace tv::test {

// One paused answer. It owns a reference on `msg` and the id of the timer that will resume it, and
// is freed either by release() when the timer fires or by stop(), whichever comes first.
struct FakeSite::Held {
  FakeSite* site;
  SoupServerMessage* msg;
  guint source = 0;
};

namespace {

std::string lower(std::string v) {
  // ASCII folding does not depend on the locale, so host names compare the same on every machine.
  for (char& c : v) c = static_cast<char>(g_ascii_tolower(c));
  return v;
}

SiteRequest recordOf(SoupServerMessage* msg, int id) {
  SiteRequest r;
  r.id = id;
  r.method = soup_server_message_get_method(msg);
  GUri* uri = soup_server_message_get_uri(msg);
  // GLib returns null for a missing host or query, and a std::string must not be built from null,
  // hence the empty text instead.
  r.host = lower(g_uri_get_host(uri) ? g_uri_get_host(uri) : "");
  r.path = g_uri_get_path(uri);
  r.query = g_uri_get_query(uri) ? g_uri_get_query(uri) : "";
  gchar* url = g_uri_to_string(uri);
  r.url = url;
  g_free(url);
  SoupMessageHeadersIter it;
  soup_message_headers_iter_init(&it, soup_server_message_get_request_headers(msg));
  const char *name, *value;
  while (soup_message_headers_iter_next(&it, &name, &value)) r.headers.emplace_back(name, value);
  // Flattening returns a reference that has to be given back, so the bytes are copied into the
  // record before the unref.
  GBytes* body = soup_message_body_flatten(soup_server_message_get_request_body(msg));
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(body, &size));
  // The data pointer can be null for an empty body; the record's body then stays empty.
  if (data) r.body.assign(data, size);
  g_bytes_unref(body);
  return r;
}

}  // namespace

std::string FakeSite::defaultFixtureRoot() { return TV_SITE_ROOT; }

FakeSite::FakeSite(std::string fixtureRoot, SiteHosts hosts) : s_(std::make_unique<SiteState>()) {
  s_->root = std::move(fixtureRoot);
  s_->hosts = std::move(hosts);
}

FakeSite::~FakeSite() { stop(); }

bool FakeSite::start(int port) {
  // A second start while running succeeds without doing anything: the requested port is ignored
  // and port() keeps its value.
  if (server_) return true;
  server_ = soup_server_new("server-header", "fakesite", nullptr);
  // The null path makes this the handler for every path. `this` is passed as a bare pointer, so
  // the object has to stay at its address while the server lives.
  soup_server_add_handler(server_, nullptr, &FakeSite::handle, this, nullptr);
  GError* err = nullptr;
  if (!soup_server_listen_local(server_, static_cast<guint>(port), SOUP_SERVER_LISTEN_IPV4_ONLY, &err)) {
    g_warning("fakesite: cannot listen: %s", err ? err->message : "?");
    g_clear_error(&err);
    // Dropping the server here keeps running() false and lets a later start() try again, for
    // example on another port.
    g_clear_object(&server_);
    return false;
  }
  // The port is read back from the listening address, because with `port` 0 the system picks it
  // and the argument does not tell which one it is.
  GSList* uris = soup_server_get_uris(server_);
  port_ = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : 0;
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  return true;
}

void FakeSite::stop() {
  // Held answers go out now rather than never; the connections then close with the server.
  for (Held* h : held_) {
    // The timer has to go before its record is deleted; otherwise release() would later run on
    // freed memory.
    g_source_remove(h->source);
    soup_server_message_unpause(h->msg);
    g_object_unref(h->msg);
    delete h;
  }
  held_.clear();
  // Lets stop() be called twice, as happens when a test stops the site and the destructor then
  // does it again.
  if (!server_) return;
  soup_server_disconnect(server_);
  g_clear_object(&server_);
  port_ = 0;
}

bool FakeSite::running() const { return server_ != nullptr; }

void FakeSite::handle(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, void* self) {
  static_cast<FakeSite*>(self)->serve(msg);
}

void FakeSite::serve(SoupServerMessage* msg) {
  SiteRequest rec = recordOf(msg, nextId_++);
  SiteExchange ex(msg, rec);
  // Routing decides the outcome and leaves it in `ex`; the branches below then carry it out on the
  // connection. A drop is tested first, so a dropped request is never also held.
  route(ex);
  if (ex.dropped()) {
    rec.dropped = true;
    // Status 0 marks a request that got no HTTP answer at all.
    rec.status = 0;
    // Taking the connection over and closing it: the client sees the socket end with no answer.
    GIOStream* io = soup_server_message_steal_connection(msg);
    if (io) {
      g_io_stream_close(io, nullptr, nullptr);
      // The stolen stream belongs to this code, so it is released here after being closed.
      g_object_unref(io);
    }
  } else if (ex.heldMs() > 0) {
    rec.delayMs = ex.heldMs();
    hold(msg, ex.heldMs());
  }
  // Logged before the callback runs, so the callback already finds this request last in
  // requests().
  log_.push_back(rec);
  if (onRequest_) {
    auto fn = onRequest_;  // the callback may replace itself
    fn(rec);
  }
}

void FakeSite::route(SiteExchange& ex) {
  const auto& r = ex.request();
  const auto& h = s_->hosts;
  // Tested before the hosts, since a CONNECT asks for a tunnel to one of them; an https address of
  // the fake website ends here with 501.
  if (r.method == "CONNECT") return ex.reply(501, "text/plain", "fakesite: no tunnels, plain HTTP only");
  // The request's host was lower-cased by recordOf and the configured one is compared as it
  // stands, so the names in SiteHosts must be lower case to match.
  if (r.host == h.site) return serveWebsite(*s_, ex);
  if (r.host == h.signIn) return serveSignIn(*s_, ex, true);
  if (r.host == h.lookAlikeSignIn) return serveSignIn(*s_, ex, false);
  if (r.host == h.lookAlikeSite) return serveLookAlikeSite(*s_, ex);
  if (r.host == h.thirdParty) return serveThirdParty(*s_, ex);
  // Never forwarded: the tests must not reach any real host.
  ex.reply(502, "text/plain", "fakesite: unknown host");
}

void FakeSite::hold(SoupServerMessage* msg, int ms) {
  auto* h = new Held{this, msg};
  // The reference keeps the message alive until the timer fires, and the pause keeps the answer
  // already prepared by route() from being sent before then.
  g_object_ref(msg);
  soup_server_message_pause(msg);
  h->source = g_timeout_add(static_cast<guint>(ms), &FakeSite::release, h);
  held_.push_back(h);
}

int FakeSite::release(void* p) {
  auto* h = static_cast<Held*>(p);
  auto& list = h->site->held_;
  // Taken off the list before it is freed, so a later stop() does not touch it again.
  std::erase(list, h);
  soup_server_message_unpause(h->msg);
  g_object_unref(h->msg);
  delete h;
  // Ends the timer after one run; a repeat would use the deleted record.
  return G_SOURCE_REMOVE;
}

std::string FakeSite::proxyUrl() const { return "http://127.0.0.1:" + num::toText(std::int64_t{port_}); }
const SiteHosts& FakeSite::hosts() const { return s_->hosts; }
std::string FakeSite::siteUrl() const { return s_->siteUrl(); }
std::string FakeSite::signInUrl() const { return s_->signInUrl(); }
std::string FakeSite::loginUrl() const { return siteUrl() + "/auth/login?ui_locales=nb&returnTo=%2F"; }

std::string FakeSite::awardPageUrl(const std::string& o, const std::string& d, const std::string& day8) const {
  // "20250307" becomes "2025-03-07"; a text of any other length is passed on unchanged.
  std::string dashedDay = day8.size() == 8 ? day8.substr(0, 4) + "-" + day8.substr(4, 2) + "-" + day8.substr(6, 2) : day8;
  return siteUrl() + "/booking/award/flights?origin=" + o + "&destination=" + d + "&outboundDate=" + dashedDay +
         "&adults=1";
}

std::string FakeSite::pointsPageUrl(const std::string& o, const std::string& d, const std::string& day8) const {
  // The day goes in as given, without dashes added: OSL, CPH and "20250307" give
  // "OW_OSL-CPH-20250307".
  return siteUrl() + "/book/flights/?search=OW_" + o + "-" + d + "-" + day8 +
         "_a1c0i0y0&view=upsell&bookingFlow=points&sortBy=rec,rec&filterBy=all,all";
}

std::string FakeSite::quickSignInUrl() const { return siteUrl() + "/__test/quick-signin?returnTo=%2F"; }

std::vector<std::pair<std::string, std::string>> FakeSite::env() const {
  // The proxy entry contains the port, which is 0 until start() has succeeded, so this is to be
  // read after starting.
  return {{"TARVOLIND_SITE_URL", siteUrl()},
          {"TARVOLIND_SITE_DOMAIN", s_->hosts.siteDomain},
          {"TARVOLIND_SIGNIN_URL", signInUrl()},
          {"TARVOLIND_SIGNIN_DOMAIN", s_->hosts.signInDomain},
          {"TARVOLIND_WEB_PROXY", proxyUrl()}};
}

void FakeSite::applyEnv() const {
  // TRUE replaces values already set in the process, so settings inherited from the shell do not
  // win over this site's.
  for (const auto& [k, v] : env()) g_setenv(k.c_str(), v.c_str(), TRUE);
}

void FakeSite::setAccount(std::string user, std::string password) {
  s_->user = std::move(user);
  s_->password = std::move(password);
}
const std::string& FakeSite::user() const { return s_->user; }
const std::string& FakeSite::password() const { return s_->password; }

SiteFaults& FakeSite::faults() { return s_->faults; }
CaptchaSettings& FakeSite::captcha() { return s_->captcha; }

void FakeSite::setRequestStyle(DataForm form, RequestStyle style) {
  (form == DataForm::Award ? s_->awardStyle : s_->offersStyle) = style;
}

// Sessions and sign-ons are stored apart, so clearing one leaves the other; a test that wants both
// gone calls both methods.
void FakeSite::lapseSession() { s_->sessions.clear(); }
void FakeSite::lapseSignIn() { s_->signIns.clear(); }
size_t FakeSite::liveSessions() const { return s_->sessions.size(); }
size_t FakeSite::liveSignIns() const { return s_->signIns.size(); }
int FakeSite::wrongPasswords() const { return s_->wrongPasswords; }

namespace {
std::string upperCode(std::string v) {
  for (char& c : v) c = static_cast<char>(g_ascii_toupper(c));
  return v;
}
std::string digitsOf(const std::string& day) {
  std::string d;
  // Only dashes are removed, so "2025-03-07" and "20250307" lead to the same entry, and "" stays
  // "" as the key for every day of the route.
  for (char c : day) {
    if (c != '-') d += c;
  }
  return d;
}
}  // namespace

void FakeSite::setData(DataForm form, const std::string& origin, const std::string& dest, const std::string& day,
                       std::string body) {
  // Replaces the body of an existing entry. Codes are upper-cased for the key, so "osl" and "OSL"
  // name the same route.
  s_->data[{form, upperCode(origin), upperCode(dest), digitsOf(day)}] = std::move(body);
}

void FakeSite::clearData(DataForm form, const std::string& origin, const std::string& dest, const std::string& day) {
  // Removes the one entry with exactly this key: an empty day clears the route's general entry and
  // leaves its dated ones. A missing entry is no error.
  s_->data.erase({form, upperCode(origin), upperCode(dest), digitsOf(day)});
}

void FakeSite::clearAllData() { s_->data.clear(); }

void FakeSite::setDefaultData(DataForm form, std::string body) {
  (form == DataForm::Award ? s_->defaultAward : s_->defaultOffers) = std::move(body);
}

std::string FakeSite::fixture(const std::string& name) const {
  // Only a plain file name is joined to the data folder; others give the same empty text as a file
  // that cannot be read.
  if (!isPlainFileName(name)) return {};
  return readTextFile(s_->file("data/" + name)).value_or("");
}

std::vector<SiteRequest> FakeSite::requestsTo(const std::string& host, const std::string& pathPrefix) const {
  std::vector<SiteRequest> out;
  for (const auto& r : log_) {
    // rfind from position 0 can match only at the start of the path, and an empty prefix matches
    // every path. `host` has to be in lower case, as the log holds it.
    if (r.host == host && r.path.rfind(pathPrefix, 0) == 0) out.push_back(r);
  }
  return out;
}

size_t FakeSite::countRequests(const std::string& host, const std::string& pathPrefix) const {
  return requestsTo(host, pathPrefix).size();
}

}  // namespace tv::test
