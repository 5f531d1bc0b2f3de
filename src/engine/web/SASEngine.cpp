// The engine object and its web view: network session with persistent data, tracking prevention off,
// the capture hook in every frame, the "sniff" message handler, the user agent and the login window.
#include "engine/web/SASEngine.hpp"

#include <sys/random.h>

#include <cmath>

#include "engine/web/LoginWindow.hpp"
#include "engine/web/PageLoader.hpp"
#include "engine/PageScripts.hpp"
#include "engine/web/SASEngineLegHost.hpp"
#include "models/TLLog.hpp"
#include "platform/HostSettings.hpp"
#include "platform/MainLoop.hpp"
#include "platform/Paths.hpp"
#include "platform/Utf8.hpp"

namespace tv {

namespace {

// Set on the settings object before the view is built, so the view's first load already sends it.
constexpr const char* kUserAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 "
    "Safari/605.1.15";

// A missing property comes back as JavaScript's undefined, which is not a string, so it reads as
// nothing rather than as the text "undefined". Both the value and its text belong to this function
// and are released here.
std::optional<std::string> textMember(JSCValue* object, const char* name) {
  JSCValue* v = jsc_value_object_get_property(object, name);
  std::optional<std::string> out;
  if (v && jsc_value_is_string(v)) {
    char* s = jsc_value_to_string(v);
    if (s) out = utf8::makeValid(s);
    g_free(s);
  }
  if (v) g_object_unref(v);
  return out;
}

// 128 random bits as hex: the key of this run's capture hook. Pages never see it, so a frame that
// calls the handler itself cannot sign its messages.
std::string newCaptureKey() {
  unsigned char bytes[16];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    // getrandom may return fewer bytes than asked for, so the loop continues after those already
    // filled. An error or zero ends it, and the short count then selects the UUID below.
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::string key;
  if (got == sizeof bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    for (unsigned char b : bytes) {
      // High half first: the byte 0xAF becomes "af", and 16 bytes become 32 characters.
      key += hex[b >> 4];
      key += hex[b & 0x0F];
    }
  } else {
    gchar* uuid = g_uuid_string_random();
    key = uuid;
    g_free(uuid);
  }
  return key;
}

std::optional<int> statusMember(JSCValue* object) {
  JSCValue* v = jsc_value_object_get_property(object, "status");
  std::optional<int> out;
  if (v && jsc_value_is_number(v)) {
    double d = jsc_value_to_double(v);
    // Checked before the cast, since converting NaN or a double outside int's range is undefined
    // behaviour. 200 passes, 1000 and -1 give nothing, and a fraction is cut off.
    if (std::isfinite(d) && d >= 0 && d < 1000) out = static_cast<int>(d);
  }
  if (v) g_object_unref(v);
  return out;
}

}  // namespace

// Built and registered on the first call only, and never deleted, so references to it stay valid
// until the process ends.
SASEngine& SASEngine::shared() {
  // The shared engine is the one the worker's passes use, as the worker registers itself for the engine.
  static SASEngine* engine = [] {
    auto* e = new SASEngine();
    setLegEngine(e);
    return e;
  }();
  return *engine;
}

SASEngine::SASEngine(EngineOptions options)
    : state_(options.state ? options.state : &LoginState::shared()),
      timings_(options.timings),
      clock_(options.clock ? std::move(options.clock) : std::function<Date()>(&dateNow)) {
  std::string data = options.dataDir.empty() ? paths::dataDir() + "/web" : options.dataDir;
  std::string cache = options.cacheDir.empty() ? paths::cacheDir() + "/web" : options.cacheDir;
  buildWebView(data, cache);
  legHost_ = std::make_unique<LegHost>(this);
}

// The order matters. Dropping alive_ first turns callbacks still waiting in the loop into no-ops.
// The window goes while the view still exists, because its destructor takes the view out of its
// box. The loader goes before the final stop, so its timer cannot fire on a dying view.
SASEngine::~SASEngine() {
  alive_.reset();
  tasks_.cancelAll();
  timeoutTask_.cancel();
  g_signal_handler_disconnect(content_.get(), messageHandler_);
  webkit_user_content_manager_unregister_script_message_handler(content_.get(), "sniff", nullptr);
  window_.reset();
  loader_.reset();
  webkit_web_view_stop_loading(view_.get());
}

void SASEngine::buildWebView(const std::string& dataDir, const std::string& cacheDir) {
  paths::ensurePrivateDir(dataDir);
  paths::ensurePrivateDir(cacheDir);
  session_ = GRef<WebKitNetworkSession>::adopt(webkit_network_session_new(dataDir.c_str(), cacheDir.c_str()));
  webkit_network_session_set_itp_enabled(session_.get(), FALSE);
  TLLog::note("ITP slaatt av for soeke-webviewen");
  // The session keeps ownership of its cookie manager, so a reference of our own is taken here;
  // the session itself was newly created and is adopted.
  cookies_ = GRef<WebKitCookieManager>::share(webkit_network_session_get_cookie_manager(session_.get()));
  // Without persistent storage WebKit keeps cookies in memory only, and every restart logs out.
  std::string cookieFile = dataDir + "/cookies.sqlite";
  webkit_cookie_manager_set_persistent_storage(cookies_.get(), cookieFile.c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  const HostSettings& hosts = HostSettings::current();
  if (!hosts.webProxy.empty()) {
    WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new(hosts.webProxy.c_str(), nullptr);
    webkit_network_session_set_proxy_settings(session_.get(), WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
    webkit_network_proxy_settings_free(proxy);
  }

  content_ = GRef<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
  // The key must exist before the hook's source is built: the same value is written into the
  // script and compared in onScriptMessage.
  captureKey_ = newCaptureKey();
  const std::string hookSource = pageScripts::captureHook(captureKey_, hosts.siteHost());
  WebKitUserScript* hook = webkit_user_script_new(hookSource.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                  WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_.get(), hook);
  webkit_user_script_unref(hook);
  webkit_user_content_manager_register_script_message_handler(content_.get(), "sniff", nullptr);
  messageHandler_ = g_signal_connect(content_.get(), "script-message-received::sniff",
                                     G_CALLBACK(&SASEngine::onScriptMessage), this);

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_user_agent(settings, kUserAgent);
  // The session and the content manager can only be given at construction, hence g_object_new with
  // properties instead of setters afterwards.
  GObject* view = static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session_.get(),
                                                     "user-content-manager", content_.get(), "settings", settings,
                                                     nullptr));
  g_object_unref(settings);
  // A new widget has a floating reference; sinking it makes it a real one, which view_ then
  // adopts.
  view_ = GRef<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(g_object_ref_sink(view)));

  loader_ = std::make_unique<PageLoader>(view_.get(), timings_.pageLoadTimeout);
  loader_->signalNavigated().connect([this](const std::string& host) { navHosts_.insert(host); });

  // The window posts both callbacks to the main loop, so one may run after the engine is gone.
  // Each tests the weak pointer before it touches the engine.
  std::weak_ptr<bool> alive = alive_;
  window_ = std::make_unique<LoginWindow>(
      view_.get(),
      [alive, this] {
        if (!alive.expired()) finishLogin();
      },
      [alive, this] {
        if (!alive.expired()) loginWindowClosed();
      });
  window_->layOutHidden();
}

// Takes a message from the page to the engine: shape first, then key, then body, and whatever
// fails a step is dropped silently. Arrays are refused by name because they also count as objects
// in JavaScript.
void SASEngine::onScriptMessage(WebKitUserContentManager*, JSCValue* value, gpointer p) {
  auto* self = static_cast<SASEngine*>(p);
  if (!value || !jsc_value_is_object(value) || jsc_value_is_array(value)) return;
  // WebKit names neither the frame nor the origin of a message: only the hook's key tells ours.
  auto key = textMember(value, "key");
  if (!key || self->captureKey_.empty() || *key != self->captureKey_) return;
  auto body = textMember(value, "body");
  if (!body) return;
  CapturedResponse r;
  // Only the body is required. A missing address becomes empty text, while a missing final address
  // or status stays unset.
  r.url = textMember(value, "url").value_or("");
  r.finalUrl = textMember(value, "final");
  r.body = std::move(*body);
  r.status = statusMember(value);
  // Handed on from the loop, after WebKit's signal emission has returned.
  std::weak_ptr<bool> alive = self->alive_;
  postToLoop([alive, self, r = std::move(r)] {
    if (alive.expired()) return;
    // Subscribers hear of the response before resumeCapture is given it.
    self->captured_.emit(r);
    self->resumeCapture(r);
  });
}

void SASEngine::hideLoginWindow() { window_->hideWindow(); }

void SASEngine::setTimings(const EngineTimings& t) {
  // The loader holds its own copy of the time-out, so it has to be told too. A load already under
  // way keeps the timer it started with.
  timings_ = t;
  loader_->setTimeout(t.pageLoadTimeout);
}

void SASEngine::setLoggedOut(bool autoLoginFailed) { state_->setLoggedOut(autoLoginFailed); }

}  // namespace tv
