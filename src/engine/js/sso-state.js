// Page test of the silent renewal: "form" when the sign-in host shows its login form, "done" when the
// page is back on the website outside its sign-in pages, else "waiting". Hosts are compared exactly:
// a look-alike host that merely contains the real name is neither.
(function (cfg) {
  'use strict';
  function visible(el) { return !!el && el.offsetParent !== null; }
  var host = location.hostname.toLowerCase();
  if (host === cfg.signInHost) {
    var fields = document.querySelectorAll('input[type=password]');
    for (var i = 0; i < fields.length; i++) {
      if (visible(fields[i])) return 'form';
    }
    return visible(document.querySelector('input#username')) ? 'form' : 'waiting';
  }
  var onSite = host === cfg.siteDomain || host.endsWith('.' + cfg.siteDomain);
  if (onSite && location.pathname.indexOf('/auth/') !== 0) return 'done';
  return 'waiting';
})(__TV_CONFIG__)
