// The touch controls, for a page played without a keyboard: each control
// sends its key's name down the page's key path (kestrovanePage.sendKey),
// as the keyboard does, so the game cannot tell a finger from a key. Shown
// from the first touch (or at once on a coarse pointer) until a key is
// pressed. Also the name typed in a text field, so that a phone brings up
// its own keyboard, the screen kept awake and full screen at the first tap.
// The game's script comes after this one (web/loading.js fetches it), so
// kestrovanePage and window.kestrovane are looked up as they are needed.
(function () {
  'use strict';

  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const picture = screen.parentElement;
  const controls = document.getElementById('touch-controls');
  const nameForm = document.getElementById('touch-name');
  const nameField = document.getElementById('touch-name-field');
  // The waits that any key ends, where a tap on the picture is Space.
  const KEY_WAITS = new Set(['a key', 'one key']);
  const LINE_WAIT = 'a line';

  let touching = false;
  const status = () => (window.kestrovane ? window.kestrovane.status : 'loading');
  const playing = () => status() === 'running' || status() === 'waiting';
  const waitingFor = () => (status() === 'waiting' ? window.kestrovane.waitingFor : '');
  const sendKey = (key, down) => kestrovanePage.sendKey(key, down);

  // --- where the picture is in its box, for the controls to keep clear of it
  function placeControls() {
    const around = picture.getBoundingClientRect();
    const shown = screen.getBoundingClientRect();
    controls.style.setProperty('--picture-left', shown.left - around.left + 'px');
    controls.style.setProperty('--picture-right', shown.right - around.left + 'px');
    controls.style.setProperty('--picture-bottom', shown.bottom - around.top + 'px');
  }

  function update() {
    controls.hidden = !touching || !playing();
    const waiting = waitingFor();
    const nameBegun = touching && waiting === LINE_WAIT && controls.dataset.waitingFor !== LINE_WAIT;
    controls.dataset.waitingFor = waiting;
    if (nameBegun) {
      startName();
    } else if (waiting !== LINE_WAIT && document.activeElement === nameField) {
      nameField.blur();
    }
    keepAwake();
  }

  function showControls(shown) {
    if (shown === touching) return;
    touching = shown;
    document.documentElement.classList.toggle('touch', shown);
    update();
    placeControls();
  }

  // --- the keys held: a key is down while any finger is on its control
  const fingers = new Map();  // pointer id: the control under it
  const held = new Map();     // key name: how many fingers hold it

  const keyOf = (control) => (control === screen ? 'Space' : control.dataset.key);

  function buttonAt(x, y) {
    const under = document.elementFromPoint(x, y);
    const button = under && under.closest('[data-key]');
    return button && controls.contains(button) ? button : null;
  }

  function hold(control, by) {
    const key = keyOf(control);
    const count = held.get(key) || 0;
    if (by > 0 && count === 0) sendKey(key, true);
    if (by < 0 && count === 1) sendKey(key, false);
    held.set(key, count + by);
    control.classList.toggle('held', count + by > 0);
  }

  function fingerDown(event) {
    if (!touching) return;
    const button = buttonAt(event.clientX, event.clientY);
    const control = button ||
      (event.target === screen && KEY_WAITS.has(waitingFor()) ? screen : null);
    if (!control) return;
    fingers.set(event.pointerId, control);
    hold(control, 1);
  }

  // A finger slid from one button onto another lets the first go.
  function fingerMoved(event) {
    const control = fingers.get(event.pointerId);
    if (control === undefined || control === screen) return;
    const now = buttonAt(event.clientX, event.clientY);
    if (now === control) return;
    if (control) hold(control, -1);
    if (now) hold(now, 1);
    fingers.set(event.pointerId, now);
  }

  let fullScreenOffered = false;
  function fingerUp(event) {
    const control = fingers.get(event.pointerId);
    if (control === undefined) return;
    fingers.delete(event.pointerId);
    if (control) hold(control, -1);
    // Full screen needs the leave that only a lifted finger gives.
    if (event.type === 'pointerup' && !fullScreenOffered && document.fullscreenEnabled &&
        !document.fullscreenElement) {
      fullScreenOffered = true;
      kestrovaneControls.toggleFullScreen();
    }
  }

  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') showControls(true);
    fingerDown(event);
  });
  window.addEventListener('pointermove', fingerMoved);
  window.addEventListener('pointerup', fingerUp);
  window.addEventListener('pointercancel', fingerUp);
  window.addEventListener('keydown', (event) => {
    if (event.target !== nameField) showControls(false);
  });
  // No long-press menu on the controls or the picture; the name's field
  // keeps its own, for pasting.
  stage.addEventListener('contextmenu', (event) => {
    if (touching && event.target !== nameField) event.preventDefault();
  });

  // --- the name, typed in a field: the game's line follows the field's
  // text, with Backspace for what was taken back
  let sent = '';
  function startName() {
    nameField.value = '';
    sent = '';
    nameField.focus({preventScroll: true});
  }

  nameField.addEventListener('input', () => {
    const now = Array.from(nameField.value);
    const was = Array.from(sent);
    let same = 0;
    while (same < now.length && same < was.length && now[same] === was[same]) ++same;
    for (let i = same; i < was.length; ++i) {
      sendKey('Backspace', true);
      sendKey('Backspace', false);
    }
    if (same < now.length) kestrovanePage.sendText(now.slice(same).join(''));
    sent = nameField.value;
  });
  nameForm.addEventListener('submit', (event) => {
    event.preventDefault();
    sendKey('Enter', true);
    sendKey('Enter', false);
  });

  // --- the screen kept awake while a touch game is played
  let awake = null;  // the wake lock asked for, a promise
  function keepAwake() {
    const wanted = touching && playing() && !document.hidden && 'wakeLock' in navigator;
    if (wanted && !awake) {
      const asked = navigator.wakeLock.request('screen');
      awake = asked;
      asked.then((lock) => {
        // The browser lets go of it when the page is hidden.
        lock.addEventListener('release', () => { if (awake === asked) awake = null; });
        if (awake !== asked) lock.release();
      }, () => { if (awake === asked) awake = null; });
    } else if (!wanted && awake) {
      awake.then((lock) => lock.release(), () => {});
      awake = null;
    }
  }

  // A status changes many times in one turn of the game (each character of
  // the line read); only where it stands when the page has control counts.
  let updating = false;
  window.addEventListener('kestrovanestatus', () => {
    if (updating) return;
    updating = true;
    queueMicrotask(() => {
      updating = false;
      update();
    });
  });
  document.addEventListener('visibilitychange', keepAwake);
  window.addEventListener('resize', placeControls);
  new ResizeObserver(placeControls).observe(screen);

  const coarse = window.matchMedia('(pointer: coarse)');
  showControls(coarse.matches);
})();
