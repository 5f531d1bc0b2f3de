// Capture hook: runs in every frame before the page's own scripts and posts the address, final
// address, HTTP status and complete text of every finished data request of the two availability
// forms to the "sniff" handler. The page's own requests behave exactly as without it; nothing here
// may throw into the page.
//
// Every frame of every origin reaches the handler, so a message counts only when it carries this
// run's key, which lives in this closure alone, and the hook posts only from a document on the
// website host itself: a third-party frame's copy of the hook stays silent.
(function (cfg) {
  'use strict';
  if (window.__tlHooked) return;
  window.__tlHooked = true;

  var here = window.location;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var sniff = handlers && handlers.sniff;
  var send = sniff && sniff.postMessage;

  function onWebsite() {
    try {
      return String(here.hostname).toLowerCase() === cfg.siteHost;
    } catch (e) {
      return false;
    }
  }

  function post(url, finalUrl, body, status) {
    try {
      if (!onWebsite()) return;
      send.call(sniff, { key: cfg.key, url: url, final: finalUrl, body: body, status: status });
    } catch (e) {}
  }

  function asText(v) {
    try {
      return v == null ? '' : String(v);
    } catch (e) {
      return '';
    }
  }

  function wanted(v) {
    var s = asText(v);
    return s.indexOf('api/offers/flights') >= 0 || s.indexOf('award-api/flights') >= 0;
  }

  var savedFetch = window.fetch;
  if (typeof savedFetch === 'function') {
    window.fetch = function (input) {
      var p = savedFetch.apply(this, arguments);
      try {
        var asked = '';
        if (typeof input === 'string') asked = input;
        else if (input != null && input.url != null) asked = asText(input.url);
        // Registered before the page gets the promise, so the clone is taken before the page reads the body.
        p.then(function (r) {
          try {
            if (wanted(r.url) || wanted(asked)) {
              var status = r.status;
              var finalUrl = asText(r.url);
              r.clone().text().then(function (text) { post(asked, finalUrl, text, status); }, function () {});
            }
          } catch (e) {}
        }, function () {});
      } catch (e) {}
      return p;
    };
  }

  var proto = window.XMLHttpRequest && window.XMLHttpRequest.prototype;
  if (proto) {
    var savedOpen = proto.open;
    var savedSend = proto.send;
    proto.open = function (method, url) {
      try { this.__tlU = url; } catch (e) {}
      return savedOpen.apply(this, arguments);
    };
    proto.send = function () {
      var x = this;
      try {
        x.addEventListener('load', function () {
          try {
            if (wanted(x.responseURL) || wanted(x.__tlU)) {
              post(x.responseURL ? x.responseURL : asText(x.__tlU), asText(x.responseURL), x.responseText, x.status);
            }
          } catch (e) {}
        });
      } catch (e) {}
      return savedSend.apply(this, arguments);
    };
  }
})(__TV_CONFIG__);
