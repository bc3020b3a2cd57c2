// The page's own controls, around the picture: the sound's level (the
// button, the slider, F7, F8 and F9, as in the window; kept in the browser)
// and full screen (the button and F11). They belong to the page, not to the
// game: their keys never reach it, and no control keeps the keyboard's
// focus, so Enter and Space always go to the game.
var kestrovaneControls = (function () {
  'use strict';

  const STORED_LEVEL = 'kestrovane-sound-level';
  const VOLUME_STEP = 10;

  const screen = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const soundButton = document.getElementById('sound');
  const volumeSlider = document.getElementById('volume');
  const volumeText = document.getElementById('volume-text');
  const fullScreenButton = document.getElementById('full-screen');

  // A browser that keeps nothing for the site still plays, at full volume.
  function storedLevel() {
    try {
      const level = JSON.parse(localStorage.getItem(STORED_LEVEL));
      if (level && Number.isInteger(level.volume) && level.volume >= 0 && level.volume <= 100 &&
          typeof level.on === 'boolean') {
        return level;
      }
    } catch (unreadable) {}
    return {volume: 100, on: true};
  }

  let level = storedLevel();
  // The page plays through one sound context at a time.
  let output = null;

  function showLevel() {
    soundButton.textContent = level.on ? 'Sound on' : 'Sound off';
    soundButton.setAttribute('aria-pressed', String(level.on));
    volumeSlider.value = String(level.volume);
    volumeText.textContent = level.volume + ' %';
    const heard = level.on ? level.volume / 100 : 0;
    if (output) output.gain.value = heard;
  }

  function setLevel(changed) {
    level = changed;
    try {
      localStorage.setItem(STORED_LEVEL, JSON.stringify(level));
    } catch (unwritable) {}
    showLevel();
  }

  const quieter = () => setLevel({volume: Math.max(0, level.volume - VOLUME_STEP), on: level.on});
  const louder = () => setLevel({volume: Math.min(100, level.volume + VOLUME_STEP), on: level.on});
  const toggled = () => setLevel({volume: level.volume, on: !level.on});

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }

  function showFullScreen() {
    fullScreenButton.textContent = document.fullscreenElement ? 'Exit full screen' : 'Full screen';
  }

  // The keys that repeat while held step again, as the window's do.
  const KEYS = {
    F7: {act: quieter, repeats: true},
    F8: {act: louder, repeats: true},
    F9: {act: toggled, repeats: false},
    F11: {act: toggleFullScreen, repeats: false},
  };

  // Whether the page took the key, pressed or let go, for itself.
  function handledKey(event) {
    const key = KEYS[event.code];
    if (!key) return false;
    event.preventDefault();
    if (event.type === 'keydown' && (key.repeats || !event.repeat)) key.act();
    return true;
  }

  function giveFocusBack() {
    screen.focus();
  }

  // A press on a button or a link leaves the focus with the game; should it
  // come to one some other way (a return from the link's tab), it goes back
  // once it has settled: Firefox moves it nowhere from within a focus event.
  const controls = document.getElementById('controls');
  controls.addEventListener('mousedown', (event) => {
    if (event.target.closest('button, a')) event.preventDefault();
  });
  controls.addEventListener('focusin', (event) => {
    if (event.target.matches('button, a')) setTimeout(giveFocusBack);
  });
  soundButton.addEventListener('click', toggled);
  volumeSlider.addEventListener('input', () => {
    setLevel({volume: Number(volumeSlider.value), on: level.on});
  });
  volumeSlider.addEventListener('change', giveFocusBack);
  fullScreenButton.addEventListener('click', toggleFullScreen);
  document.addEventListener('fullscreenchange', showFullScreen);
  // Some browsers (a phone's, often) give a page no full screen of its own.
  fullScreenButton.hidden = !document.fullscreenEnabled;
  showLevel();
  showFullScreen();

  return {
    handledKey,
    toggleFullScreen,
    // Where the page's sound goes: through the player's level to the
    // speakers of `context`.
    soundOutput(context) {
      output = context.createGain();
      output.connect(context.destination);
      showLevel();
      return output;
    },
  };
})();
