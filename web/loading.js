// The page while the program and its data come: a bar of the bytes come so
// far, then the game's own script; a word instead where the page cannot load.
// It also hands the site to the service worker that keeps it for offline play.
// `Module` is the object the compiled program takes its settings from.
var Module = (function () {
  'use strict';

  const PROGRAM = 'kestrovane.js';
  const box = document.getElementById('loading');
  const track = document.getElementById('loading-track');
  const bar = document.getElementById('loading-bar');
  const text = document.getElementById('loading-text');

  function say(message) {
    track.hidden = true;
    text.textContent = message;
  }

  // A page opened from its file has no server to fetch the rest from.
  if (location.protocol === 'file:') {
    say('This page has to come from a web server: serve it with ./web.sh, or any web server, ' +
        'and open the address it gives.');
    return {};
  }

  // The program and the data package, each its bytes so far of its whole.
  const parts = {program: {loaded: 0, total: 0}, data: {loaded: 0, total: 0}};
  function showProgress() {
    const loaded = parts.program.loaded + parts.data.loaded;
    const total = parts.program.total + parts.data.total;
    const percent = total > 0 ? Math.round(100 * Math.min(1, loaded / total)) : 0;
    bar.style.width = percent + '%';
    box.setAttribute('aria-valuenow', percent);
    text.textContent = 'Loading... ' + percent + ' %';
  }

  function fetchCounted(url, part) {
    return fetch(url, {credentials: 'same-origin'}).then((response) => {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      // A compressed answer's length is not that of what is read.
      const length = Number(response.headers.get('Content-Length'));
      part.total = response.headers.get('Content-Encoding') ? 0 : length;
      const reader = response.body.getReader();
      const chunks = [];
      const read = () => reader.read().then((chunk) => {
        if (chunk.done) return new Blob(chunks).arrayBuffer();
        chunks.push(chunk.value);
        part.loaded += chunk.value.length;
        part.total = Math.max(part.total, part.loaded);
        showProgress();
        return read();
      });
      return read();
    });
  }

  function failed(error) {
    say('The game could not be loaded (' + error.message + '). Reload the page to try again.');
  }

  const module = {
    // The data package says "Downloading data... (LOADED/TOTAL)"; the
    // empty status once the program is ready to run.
    setStatus(status) {
      const counted = /\((\d+)\/(\d+)\)/.exec(status);
      if (counted) {
        parts.data.loaded = Number(counted[1]);
        parts.data.total = Number(counted[2]);
        showProgress();
      } else if (status === '') {
        box.hidden = true;
      }
    },
    instantiateWasm(imports, receive) {
      fetchCounted(PROGRAM.replace(/\.js$/, '.wasm'), parts.program)
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch(failed);
      return {};
    },
  };

  // Once loaded, the site is kept for offline play (where the browser can).
  if (navigator.serviceWorker) {
    navigator.serviceWorker.register('service_worker.js').catch(() => {});
  }

  const script = document.createElement('script');
  script.src = PROGRAM;
  script.onerror = () => failed(new Error(PROGRAM + ' did not load'));
  document.body.appendChild(script);
  return module;
})();
