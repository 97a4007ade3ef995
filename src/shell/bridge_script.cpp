#include "shell/bridge_script.h"

#include <QFile>

namespace tavrin::shell {

namespace {

// Runs in the main world of main frames only. Sub-frames never get the channel.
constexpr char kBootstrap[] = R"JS(
(function () {
  'use strict';
  if (window.top !== window || window.__TAVRIN__) return;
  var pending = new Map();
  var handlers = new Map();
  var backlog = [];
  var nextId = 1;
  var bridge = null;

  // The arguments travel inside the channel's own message, serialised once. The channel
  // drops a message nested too deep for its reader without a word, so deep arguments are
  // refused here with the backend's own text.
  var maxDepth = 128;
  var tooDeepText = 'command arguments nest deeper than 128 levels';
  function nestsDeeper(value, depth, path) {
    if (value === null || typeof value !== 'object') return false;
    if (depth > maxDepth) return true;
    if (path.has(value)) return false;  // a cycle: the channel's stringify refuses it itself
    path.add(value);
    var deeper = false;
    if (Array.isArray(value)) {
      for (var i = 0; i < value.length && !deeper; i++) deeper = nestsDeeper(value[i], depth + 1, path);
    } else {
      for (var key in value) {
        if (Object.prototype.hasOwnProperty.call(value, key) && nestsDeeper(value[key], depth + 1, path)) {
          deeper = true;
          break;
        }
      }
    }
    path.delete(value);
    return deeper;
  }
  function send(id, name, args) {
    bridge.invoke(id, name, args === undefined || args === null ? {} : args);
  }
  function invoke(name, args) {
    return new Promise(function (resolve, reject) {
      if (nestsDeeper(args, 1, new Set())) { reject(tooDeepText); return; }
      var id = nextId++;
      pending.set(id, { resolve: resolve, reject: reject });
      if (bridge) send(id, name, args); else backlog.push([id, name, args]);
    });
  }
  function settle(id, ok, payload) {
    var p = pending.get(id);
    if (!p) return;
    pending.delete(id);
    if (!ok) { p.reject(payload); return; }
    var value;
    try { value = JSON.parse(payload); } catch (e) { p.reject(String(e)); return; }
    p.resolve(value);
  }
  // Answers and events are handled strictly in the order they were sent, each in a task of
  // its own as the channel hands them over (so what an answer's awaiting code does comes
  // before the next event). A large answer is read once from our own scheme by its token;
  // whatever arrives meanwhile waits, and then runs one task at a time.
  var inbox = [];
  var busy = false;
  var tick = new MessageChannel();
  function run(step) {
    try { step(); } catch (e) { console.error(e); }
  }
  tick.port1.onmessage = function () {
    busy = false;
    if (!inbox.length) return;
    run(inbox.shift());
    if (!busy && inbox.length) { busy = true; tick.port2.postMessage(null); }
  };
  function arrive(step) {
    if (busy || inbox.length) inbox.push(step); else run(step);
  }
  function readAnswer(id, token) {
    busy = true;
    var xhr = new XMLHttpRequest();
    // Every ending of the read (loaded, failed, or aborted, as window.stop() does) settles the
    // call and lets the inbox go on: one read that never ends would hold back every answer.
    xhr.onloadend = function () {
      if (xhr.status === 200) settle(id, true, xhr.responseText);
      else settle(id, false, 'the answer could not be read' + (xhr.status ? ' (' + xhr.status + ')' : ''));
      tick.port2.postMessage(null);
    };
    xhr.open('GET', 'app://localhost/.answer/' + token);
    xhr.send();
  }
  function deliver(name, payload) {
    var set = handlers.get(name);
    if (!set) return;
    var value = null;
    try { value = JSON.parse(payload); } catch (e) { value = null; }
    Array.from(set).forEach(function (h) {
      try { h({ event: name, payload: value }); } catch (e) { console.error(e); }
    });
  }
  function listen(name, handler) {
    var set = handlers.get(name);
    var first = !set;
    if (!set) { set = new Set(); handlers.set(name, set); }
    set.add(handler);
    var ready = first ? invoke('event|listen', { event: name }) : Promise.resolve();
    return ready.then(function () {
      return function unlisten() {
        var s = handlers.get(name);
        if (!s || !s.delete(handler)) return;
        if (s.size === 0) {
          handlers.delete(name);
          invoke('event|unlisten', { event: name }).catch(function () {});
        }
      };
    });
  }
  function emit(name, payload) {
    return invoke('event|emit', { event: name, payload: payload === undefined ? null : payload });
  }

  // The channel's JSON reader takes a U+FEFF that begins a string for a byte-order mark and
  // drops it; written as an escape it stays a character. JSON.stringify puts U+FEFF nowhere
  // but inside strings, so nothing else changes.
  var transport = qt.webChannelTransport;
  var keepingMarks = {
    send: function (data) {
      transport.send(typeof data === 'string' && data.indexOf('\uFEFF') >= 0 ? data.replace(/\uFEFF/g, '\\ufeff') : data);
    },
  };
  Object.defineProperty(keepingMarks, 'onmessage', {
    get: function () { return transport.onmessage; },
    set: function (handler) { transport.onmessage = handler; },
  });

  new QWebChannel(keepingMarks, function (channel) {
    bridge = channel.objects.tavrin;
    bridge.reply.connect(function (id, ok, payload) {
      arrive(function () { settle(id, ok, payload); });
    });
    bridge.replyByToken.connect(function (id, token) {
      arrive(function () { readAnswer(id, token); });
    });
    bridge.event.connect(function (name, payload) {
      arrive(function () { deliver(name, payload); });
    });
    backlog.splice(0).forEach(function (c) { send(c[0], c[1], c[2]); });
  });

  window.__TAVRIN__ = { invoke: invoke, listen: listen, emit: emit };

  // A user's primary click on a link to the outside opens it with the system's handler; the
  // window itself never leaves our pages. Only a trusted click: the engine reports a script's
  // navigation as a link click, and a script's a.click() must not reach the opener either.
  window.addEventListener('click', function (e) {
    if (!e.isTrusted || e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
    var a = e.target && e.target.closest ? e.target.closest('a') : null;
    if (!a || !a.href || typeof a.href !== 'string') return;
    var protocol;
    try { protocol = new URL(a.href).protocol; } catch (err) { return; }
    if (['http:', 'https:', 'mailto:', 'tel:'].indexOf(protocol) < 0) return;
    e.preventDefault();
    invoke('opener|open_url', { url: a.href }).catch(function (err) { console.error(err); });
  });

  // The engine's check never sees some navigations (about:blank, a refresh): the page itself
  // refuses every one that would take the window off our document, and every form.
  if (window.navigation) {
    window.navigation.addEventListener('navigate', function (e) {
      var to = null;
      try { to = new URL(e.destination.url); } catch (err) { to = null; }
      var ours = !!to && to.protocol === 'app:' && to.host === 'localhost' &&
          (to.pathname === '/' || to.pathname === '/index.html');
      // A download of a result the page made (a blob) leaves the window where it is.
      var download = !!to && to.protocol === 'blob:' && typeof e.downloadRequest === 'string';
      if ((!ours || e.formData) && !download && e.cancelable) e.preventDefault();
    });
  }

  // Drag regions: a system move starts once the held pointer has moved a few pixels, so a
  // plain click or double click still reaches the page.
  var press = null;
  var interactive = 'button,input,textarea,select,a,[contenteditable=""],[contenteditable="true"],[data-no-drag]';
  window.addEventListener('mousedown', function (e) {
    press = null;
    if (e.button !== 0 || !e.target || !e.target.closest) return;
    if (!e.target.closest('[data-drag-region]') || e.target.closest(interactive)) return;
    press = { x: e.screenX, y: e.screenY };
  }, true);
  window.addEventListener('mousemove', function (e) {
    if (!press) return;
    if ((e.buttons & 1) === 0) { press = null; return; }
    if (Math.abs(e.screenX - press.x) + Math.abs(e.screenY - press.y) < 4) return;
    press = null;
    invoke('window|start_dragging', {}).catch(function () {});
  }, true);
  window.addEventListener('mouseup', function () { press = null; }, true);
})();
)JS";

}  // namespace

QString bridge_script_source() {
  QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (!library.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(library.readAll()) + QString::fromUtf8(kBootstrap);
}

}  // namespace tavrin::shell
