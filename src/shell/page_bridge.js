// The page side of the command channel. The shell injects it at document creation into the main
// world of the main frame of each of our pages, right after Qt's qwebchannel.js and ahead of the
// page's own code. It runs as it is in Chromium 102: one plain script, no imports, no build step.
//
// It gives the page window.__TAVRIN__ (invoke, listen, emit), sends a user's click on a link to
// the outside to the system's handler, keeps the window on our document and starts a system move
// from a drag region.
(function () {
  'use strict';
  // Sub-frames never get the channel; a second injection into the same document changes nothing.
  if (window.top !== window || window.__TAVRIN__) return;

  // --- Calls -------------------------------------------------------------------------------

  const pending = new Map();  // call id -> { resolve, reject }
  const early = [];           // calls made before the channel was ready, in order
  let nextId = 1;
  let program = null;         // the program's channel object, once the channel is ready

  // The arguments travel inside the channel's own message, serialised once (large ones are
  // uploaded aside, below). The channel drops a
  // message nested too deep for its reader without a word, so deep arguments are refused here,
  // with the backend's own text.
  const maxDepth = 128;
  const tooDeepText = 'command arguments nest deeper than 128 levels';

  function nestsDeeper(value, depth, path) {
    if (value === null || typeof value !== 'object') return false;
    if (depth > maxDepth) return true;
    if (path.has(value)) return false;  // a cycle: the channel's own stringify refuses it
    path.add(value);
    const deeper = someChild(value, (child) => nestsDeeper(child, depth + 1, path));
    path.delete(value);
    return deeper;
  }

  // Whether `test` holds for an item of an array or an own property's value of an object; stops
  // at the first that does.
  function someChild(value, test) {
    if (Array.isArray(value)) return value.some(test);
    for (const key in value) {
      if (Object.prototype.hasOwnProperty.call(value, key) && test(value[key])) return true;
    }
    return false;
  }

  function invoke(name, args) {
    return new Promise((resolve, reject) => {
      if (nestsDeeper(args, 1, new Set())) {
        reject(tooDeepText);
        return;
      }
      const call = { id: nextId++, name, args };
      pending.set(call.id, { resolve, reject });
      if (program) dispatch(call);
      else early.push(call);
    });
  }

  // Calls reach the program in the order the page made them: while an upload is under way, the
  // calls made after it wait behind it.
  let handing = null;  // the last upload's hand-over, while one is under way

  function dispatch(call) {
    if (handing) {
      chain(handing.then(() => send(call)));
      return;
    }
    const uploading = send(call);
    if (uploading) chain(uploading);
  }

  function chain(tail) {
    handing = tail;
    tail.then(() => {
      if (handing === tail) handing = null;
    });
  }

  // Sends a call over the channel, or uploads its arguments first when they are large; answers
  // the upload's hand-over then.
  function send(call) {
    if (!uploadUrl || textSize(call.args, uploadFromChars) < uploadFromChars) {
      sendOverChannel(call);
      return null;
    }
    return uploadBody(call.args)
      .then((body) => (body === null ? Promise.reject(null) : upload(body)))
      .then(
        (token) => {
          try {
            program.invokeUploaded(call.id, call.name, token);
          } catch (error) {
            fail(call.id, error);
          }
        },
        (refusal) => {
          if (refusal === null) sendOverChannel(call);
          else fail(call.id, refusal);
        },
      );
  }

  // A call the channel cannot send (its stringify throws on a cycle) fails alone.
  function sendOverChannel(call) {
    try {
      program.invoke(call.id, call.name, call.args ?? {});
    } catch (error) {
      fail(call.id, error);
    }
  }

  // --- Large arguments ---------------------------------------------------------------------

  // Arguments holding at least this much text are uploaded to the program aside from the
  // channel, which would copy and escape them several times on the program's GUI thread.
  const uploadFromChars = 256 * 1024;
  let uploadUrl = '';  // from the program's channel object; empty: nothing is uploaded

  // The upload's body: the arguments' JSON text, byte for byte as JSON.stringify writes it, or
  // null when it cannot be written (the channel fails the call alike). Long strings are written
  // a slice at a time, each slice in a task of its own: one JSON.stringify and one encoding of
  // tens of megabytes would hold the page's thread, which all our windows share, for long.
  async function uploadBody(args) {
    const long = [];
    let text;
    try {
      text = JSON.stringify(args, (key, value) => {
        if (typeof value !== 'string' || value.length < sliceFromChars) return value;
        long.push(value);
        return partMark;
      });
    } catch {
      return null;
    }
    const between = text.split(partMarkJson);
    // A text of the arguments' own that looks like the mark: no slices then.
    if (between.length !== long.length + 1) return new Blob([JSON.stringify(args)]);
    const parts = [];
    for (let i = 0; i < long.length; i += 1) {
      parts.push(between[i], '"');
      for (let from = 0; from < long[i].length;) {
        await pause();
        let to = Math.min(from + sliceChars, long[i].length);
        // A surrogate pair stays in one slice, so each slice is written as the whole would be.
        if (to < long[i].length && isHighSurrogate(long[i].charCodeAt(to - 1))) to -= 1;
        parts.push(new Blob([jsonStringBytes(long[i].slice(from, to))]));
        from = to;
      }
      parts.push('"');
    }
    parts.push(between[long.length]);
    return new Blob(parts);
  }

  const sliceFromChars = 64 * 1024;
  const sliceChars = 256 * 1024;
  // Stands for a long string in the arguments' text until its slices take its place.
  const partMark = '\u0000\u0001 page bridge upload part \u0001\u0000';
  const partMarkJson = JSON.stringify(partMark);

  function isHighSurrogate(code) {
    return code >= 0xd800 && code <= 0xdbff;
  }

  // The UTF-8 of a string's JSON text without its quotes. Printable ASCII without a quote or a
  // backslash is its own text; anything else goes through JSON.stringify first. The encoder
  // writes into a buffer many times faster than it makes one.
  const needsWriting = /[^\x20\x21\x23-\x5b\x5d-\x7e]/;
  const encoder = new TextEncoder();

  function jsonStringBytes(piece) {
    if (!needsWriting.test(piece)) {
      const bytes = new Uint8Array(piece.length);
      encoder.encodeInto(piece, bytes);
      return bytes;
    }
    const text = JSON.stringify(piece).slice(1, -1);
    // A UTF-16 unit takes at most three bytes.
    const bytes = new Uint8Array(text.length * 3);
    return bytes.subarray(0, encoder.encodeInto(text, bytes).written);
  }

  // Lets the tasks queued meanwhile (other windows' calls and answers among them) run first.
  const pauses = [];
  const pauseTick = new MessageChannel();
  pauseTick.port1.onmessage = () => pauses.shift()();

  function pause() {
    return new Promise((resolve) => {
      pauses.push(resolve);
      pauseTick.port2.postMessage(null);
    });
  }

  // Roughly how many characters the arguments' JSON text takes, counted up to `limit`: each
  // string and key by its length, anything else as one.
  function textSize(value, limit) {
    let size = 0;
    const seen = new Set();
    const stack = [value];
    while (stack.length && size < limit) {
      const item = stack.pop();
      if (typeof item === 'string') {
        size += item.length;
      } else if (item === null || typeof item !== 'object') {
        size += 1;
      } else if (!seen.has(item)) {
        seen.add(item);
        if (Array.isArray(item)) {
          for (const child of item) stack.push(child);
        } else {
          for (const key in item) {
            if (!Object.prototype.hasOwnProperty.call(item, key)) continue;
            size += key.length;
            stack.push(item[key]);
          }
        }
      }
    }
    return size;
  }

  // Posts the body to the program; resolves with the token it is kept under. Rejects with the
  // program's refusal, or with null when the upload could not be made at all (the call then
  // goes over the channel).
  function upload(body) {
    return new Promise((resolve, reject) => {
      const request = new XMLHttpRequest();
      request.onloadend = () => {
        if (request.status === 200) resolve(request.responseText);
        else reject(request.status ? request.responseText : null);
      };
      request.open('POST', uploadUrl);
      request.setRequestHeader('Content-Type', 'text/plain');
      request.send(body);
    });
  }

  function fail(id, reason) {
    const call = pending.get(id);
    if (!call) return;
    pending.delete(id);
    call.reject(reason);
  }

  function settle(id, ok, payload) {
    if (!ok) {
      fail(id, payload);
      return;
    }
    const call = pending.get(id);
    if (!call) return;
    pending.delete(id);
    let value;
    try {
      value = JSON.parse(payload);
    } catch (error) {
      call.reject(String(error));
      return;
    }
    call.resolve(value);
  }

  // --- What the program sends back ---------------------------------------------------------

  // Answers and events are handled strictly in the order they were sent, each in a task of its
  // own as the channel hands them over (so what an answer's awaiting code does comes before the
  // next event). A large answer is read once from our own scheme by its token; whatever arrives
  // meanwhile waits, and then runs one task at a time.
  const inbox = [];
  let busy = false;
  const tick = new MessageChannel();
  tick.port1.onmessage = runNext;

  function arrive(step) {
    if (busy || inbox.length) inbox.push(step);
    else run(step);
  }

  function runNext() {
    busy = false;
    if (!inbox.length) return;
    run(inbox.shift());
    if (!busy && inbox.length) scheduleNext();
  }

  function scheduleNext() {
    busy = true;
    tick.port2.postMessage(null);
  }

  function run(step) {
    try {
      step();
    } catch (error) {
      console.error(error);
    }
  }

  // Every ending of the read (loaded, failed, or aborted, as window.stop() does) settles the call
  // and lets the inbox go on: one read that never ends would hold back every answer.
  function readAnswer(id, token) {
    busy = true;
    const request = new XMLHttpRequest();
    request.onloadend = () => {
      if (request.status === 200) settle(id, true, request.responseText);
      else settle(id, false, 'the answer could not be read' + (request.status ? ' (' + request.status + ')' : ''));
      tick.port2.postMessage(null);
    };
    request.open('GET', 'app://localhost/.answer/' + token);
    request.send();
  }

  // --- Events ------------------------------------------------------------------------------

  const handlers = new Map();  // event name -> Set of handlers

  function deliver(name, payload) {
    const set = handlers.get(name);
    if (!set) return;
    let value = null;
    try {
      value = JSON.parse(payload);
    } catch {
      value = null;
    }
    for (const handler of Array.from(set)) {
      try {
        handler({ event: name, payload: value });
      } catch (error) {
        console.error(error);
      }
    }
  }

  function listen(name, handler) {
    let set = handlers.get(name);
    const first = !set;
    if (first) {
      set = new Set();
      handlers.set(name, set);
    }
    set.add(handler);
    const ready = first ? invoke('event|listen', { event: name }) : Promise.resolve();
    return ready.then(() => function unlisten() {
      const current = handlers.get(name);
      if (!current || !current.delete(handler)) return;
      if (current.size === 0) {
        handlers.delete(name);
        invoke('event|unlisten', { event: name }).catch(() => {});
      }
    });
  }

  function emit(name, payload) {
    return invoke('event|emit', { event: name, payload: payload === undefined ? null : payload });
  }

  // --- The channel -------------------------------------------------------------------------

  // The channel's JSON reader takes a U+FEFF that begins a string for a byte-order mark and drops
  // it; written as an escape it stays a character. JSON.stringify puts U+FEFF nowhere but inside
  // strings, so nothing else changes.
  function keepingByteOrderMarks(transport) {
    const wrapped = {
      send(data) {
        transport.send(typeof data === 'string' && data.includes('\uFEFF') ? data.replace(/\uFEFF/g, '\\ufeff') : data);
      },
    };
    Object.defineProperty(wrapped, 'onmessage', {
      get: () => transport.onmessage,
      set: (handler) => { transport.onmessage = handler; },
    });
    return wrapped;
  }

  function connect(channel) {
    program = channel.objects.tavrin;
    uploadUrl = typeof program.uploadUrl === 'string' ? program.uploadUrl : '';
    program.reply.connect((id, ok, payload) => arrive(() => settle(id, ok, payload)));
    program.replyByToken.connect((id, token) => arrive(() => readAnswer(id, token)));
    program.event.connect((name, payload) => arrive(() => deliver(name, payload)));
    early.splice(0).forEach(dispatch);
    reportFirstPaint();
  }

  // The program holds the other windows' pages back until this page has painted its first
  // content, so that their loads do not delay it.
  function reportFirstPaint() {
    if (typeof PerformanceObserver !== 'function' || typeof program.painted !== 'function') return;
    const observer = new PerformanceObserver((list) => {
      if (list.getEntriesByName('first-contentful-paint').length === 0) return;
      observer.disconnect();
      program.painted();
    });
    observer.observe({ type: 'paint', buffered: true });
  }

  // --- Links, navigation and drag regions ----------------------------------------------------

  const outsideProtocols = ['http:', 'https:', 'mailto:', 'tel:'];

  // A user's primary click on a link to the outside opens it with the system's handler; the window
  // itself never leaves our pages. Only a trusted click: the engine reports a script's navigation
  // as a link click, and a script's a.click() must not reach the opener either.
  function openOutsideLink(e) {
    if (!e.isTrusted || e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
    const url = outsideLinkOf(e.target);
    if (!url) return;
    e.preventDefault();
    invoke('opener|open_url', { url }).catch((error) => console.error(error));
  }

  function outsideLinkOf(target) {
    const link = target && target.closest ? target.closest('a') : null;
    if (!link || !link.href || typeof link.href !== 'string') return null;
    let protocol;
    try {
      protocol = new URL(link.href).protocol;
    } catch {
      return null;
    }
    return outsideProtocols.includes(protocol) ? link.href : null;
  }

  // The engine's check never sees some navigations (about:blank, a refresh): the page itself
  // refuses every one that would take the window off our document, and every form.
  function guardNavigation(e) {
    if (e.cancelable && !allowedNavigation(e)) e.preventDefault();
  }

  function allowedNavigation(e) {
    let to = null;
    try {
      to = new URL(e.destination.url);
    } catch {
      return false;
    }
    // A download of a result the page made (a blob) leaves the window where it is.
    if (to.protocol === 'blob:' && typeof e.downloadRequest === 'string') return true;
    const ours = to.protocol === 'app:' && to.host === 'localhost' &&
        (to.pathname === '/' || to.pathname === '/index.html');
    return ours && !e.formData;
  }

  // Drag regions: a system move starts once the held pointer has moved a few pixels, so a plain
  // click or double click still reaches the page.
  const dragThreshold = 4;
  const interactive =
      'button,input,textarea,select,a,[contenteditable=""],[contenteditable="true"],[data-no-drag]';
  let press = null;  // where the primary button went down in a drag region

  function pressed(e) {
    press = startsDrag(e) ? { x: e.screenX, y: e.screenY } : null;
  }

  function startsDrag(e) {
    const target = e.target;
    if (e.button !== 0 || !target || !target.closest) return false;
    return !!target.closest('[data-drag-region]') && !target.closest(interactive);
  }

  function moved(e) {
    if (!press) return;
    if ((e.buttons & 1) === 0) {
      press = null;
      return;
    }
    if (Math.abs(e.screenX - press.x) + Math.abs(e.screenY - press.y) < dragThreshold) return;
    press = null;
    invoke('window|start_dragging', {}).catch(() => {});
  }

  function released() {
    press = null;
  }

  // --- Start -------------------------------------------------------------------------------

  new QWebChannel(keepingByteOrderMarks(qt.webChannelTransport), connect);
  window.__TAVRIN__ = { invoke, listen, emit };
  window.addEventListener('click', openOutsideLink);
  if (window.navigation) window.navigation.addEventListener('navigate', guardNavigation);
  window.addEventListener('mousedown', pressed, true);
  window.addEventListener('mousemove', moved, true);
  window.addEventListener('mouseup', released, true);
})();
