// Form filler of the automatic login: tells where the sign-in flow stands and, on the sign-in host's
// user-name or password form, types the account in and submits. The account is filled only on the
// exact sign-in host over the sign-in address's scheme. Results: "done", "waiting", "error",
// "captcha-pending", "filled-user", "filled-pass".
(function (cfg, FORCE, USER, PASSWORD) {
  'use strict';
  function visible(el) { return !!el && el.offsetParent !== null; }
  var host = location.hostname.toLowerCase();
  if (host !== cfg.signInHost) {
    var onSite = host === cfg.siteDomain || host.endsWith('.' + cfg.siteDomain);
    return onSite && location.pathname.indexOf('/auth/') !== 0 ? 'done' : 'waiting';
  }
  if (location.protocol !== cfg.signInScheme) return 'waiting';

  // Hidden templates with unfilled "#{…}" placeholders are on the page from the start: only a
  // visible, filled-in message is an error.
  var messages = document.querySelectorAll('[id^=error-element], .ulp-input-error-message');
  for (var i = 0; i < messages.length; i++) {
    if (!visible(messages[i])) continue;
    var text = (messages[i].innerText || '').trim();
    if (text && text.indexOf('#{') < 0) return 'error';
  }

  // No captcha field yet usually means its script has not inserted it: submitting now only brings
  // the form back. Forms without a captcha get through by the forced step.
  var token = document.querySelector('input[name=captcha]');
  var tokenMissing = !token || !token.value;

  var setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  function fill(field, value) {
    setValue.call(field, value);
    field.dispatchEvent(new Event('input', { bubbles: true }));
    field.dispatchEvent(new Event('change', { bubbles: true }));
  }
  function submit() {
    var button = document.querySelector('button[name=action][value=default]');
    if (button) { button.click(); return; }
    var form = document.querySelector('form');
    if (form) form.submit();
  }

  var password = null;
  var fields = document.querySelectorAll('input[type=password]');
  for (var j = 0; j < fields.length; j++) {
    if (visible(fields[j])) { password = fields[j]; break; }
  }
  if (password && !window.__tlPass) {
    if (tokenMissing && !FORCE) return 'captcha-pending';
    window.__tlPass = 1;
    fill(password, PASSWORD);
    submit();
    return 'filled-pass';
  }
  var user = document.querySelector('input#username');
  if (visible(user) && !window.__tlUser) {
    if (tokenMissing && !FORCE) return 'captcha-pending';
    window.__tlUser = 1;
    fill(user, USER);
    submit();
    return 'filled-user';
  }
  return 'waiting';
})(__TV_CONFIG__, __TV_FORCE__, __TV_USER__, __TV_PASSWORD__)
