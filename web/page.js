// The page around the game, loaded ahead of the compiled program: the
// command line from the address (address.js), the player's files kept in the
// browser (player_files.js), the canvas, keys, pad and sound the web host
// asks for (src/host/web/page.h), and the page API, window.kestrovane.
var kestrovanePage = (function () {
  'use strict';

  const GAME_DIRECTORY = '/game';
  // What a run writes for the visitor (web_main.cpp puts it there), never kept.
  const OUTPUT_DIRECTORY = '/output';
  const SITE_DIRECTORY = '/site';
  // Keys the browser would otherwise act on: focus moves, scrolling, the
  // way back.
  const KEPT_FROM_BROWSER = new Set(['Tab', 'Space', 'ArrowUp', 'ArrowDown', 'ArrowLeft',
                                     'ArrowRight', 'Escape', 'Backspace']);
  const EVENT_KEY_DOWN = 1, EVENT_KEY_UP = 2, EVENT_TEXT = 3, EVENT_LOST_KEYS = 4;

  const screen = document.getElementById('screen');
  const output = document.getElementById('output');
  const soundNote = document.getElementById('sound-note');
  const api = {
    status: 'loading',
    exitCode: undefined,
    waits: 0,
    // What the game waits for while the status is 'waiting': 'a line' (the
    // name), 'a key', 'one key' (the pause's Space) or 'an answer'.
    waitingFor: '',
    // How often the sound ran dry, and the browser's own latency of it.
    soundUnderruns: 0,
    soundLatency() {
      const context = sound.context;
      return context ? {base: context.baseLatency, output: context.outputLatency} : null;
    },
    // A file the run wrote, else one of the game directory, as text; or null.
    readFile(name) {
      for (const directory of [OUTPUT_DIRECTORY, GAME_DIRECTORY]) {
        try {
          return FS.readFile(directory + '/' + name, {encoding: 'utf8'});
        } catch (missing) {
          // not there
        }
      }
      return null;
    },
  };
  window.kestrovane = api;

  function say(text) {
    output.hidden = false;
    output.textContent += text + '\n';
  }

  // --- the picture: blown up by whole factors with hard edges, then
  // smoothly the rest of the way, as the window does. One pass of WebGL
  // where the browser has it (the sharp step worked out in the shader);
  // otherwise two passes of a 2D canvas.
  const VERTEX_SHADER = [
    'attribute vec2 corner;',
    'varying vec2 place;',
    'void main() {',
    'place = vec2(corner.x, 1.0 - corner.y);',
    'gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);',
    '}',
  ].join('\n');
  const FRAGMENT_SHADER = [
    'precision mediump float;',
    'uniform sampler2D picture;',
    'uniform vec2 size;',
    'uniform vec2 factor;',
    'varying vec2 place;',
    'void main() {',
    '// Within a source pixel blown up by the whole factor, only the last',
    '// screen pixel at its edge is blended with the next.',
    'vec2 texel = place * size;',
    'vec2 fromCentre = fract(texel) - 0.5;',
    'vec2 edge = 0.5 - 0.5 / factor;',
    'vec2 blended = (fromCentre - clamp(fromCentre, -edge, edge)) * factor + 0.5;',
    'gl_FragColor = texture2D(picture, (floor(texel) + blended) / size);',
    '}',
  ].join('\n');

  function webglPainter(canvas) {
    const gl = canvas.getContext('webgl', {alpha: false, antialias: false, depth: false});
    if (!gl) return null;
    const compile = (type, text) => {
      const shader = gl.createShader(type);
      gl.shaderSource(shader, text);
      gl.compileShader(shader);
      return shader;
    };
    const program = gl.createProgram();
    gl.attachShader(program, compile(gl.VERTEX_SHADER, VERTEX_SHADER));
    gl.attachShader(program, compile(gl.FRAGMENT_SHADER, FRAGMENT_SHADER));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
    const corner = gl.getAttribLocation(program, 'corner');
    gl.enableVertexAttribArray(corner);
    gl.vertexAttribPointer(corner, 2, gl.FLOAT, false, 0, 0);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    // (No destructuring here: this emscripten's minifier breaks it.)
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    const size = gl.getUniformLocation(program, 'size');
    const factor = gl.getUniformLocation(program, 'factor');
    let width = 0, height = 0;
    return {
      upload(rgba, w, h) {
        width = w;
        height = h;
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
      },
      draw() {
        if (width === 0) return;
        gl.viewport(0, 0, canvas.width, canvas.height);
        gl.uniform2f(size, width, height);
        gl.uniform2f(factor, Math.max(1, Math.floor(canvas.width / width)),
                     Math.max(1, Math.floor(canvas.height / height)));
        gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      },
    };
  }

  function canvasPainter(canvas) {
    const context = canvas.getContext('2d', {alpha: false});
    const source = document.createElement('canvas');
    const sourceContext = source.getContext('2d');
    const sharp = document.createElement('canvas');
    const sharpContext = sharp.getContext('2d');
    return {
      upload(rgba, width, height) {
        if (source.width !== width || source.height !== height) {
          source.width = width;
          source.height = height;
        }
        sourceContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      },
      draw() {
        const factorX = Math.max(1, Math.floor(canvas.width / source.width));
        const factorY = Math.max(1, Math.floor(canvas.height / source.height));
        if (sharp.width !== source.width * factorX || sharp.height !== source.height * factorY) {
          sharp.width = source.width * factorX;
          sharp.height = source.height * factorY;
        }
        sharpContext.imageSmoothingEnabled = false;
        sharpContext.drawImage(source, 0, 0, sharp.width, sharp.height);
        context.imageSmoothingEnabled = true;
        context.imageSmoothingQuality = 'high';
        context.drawImage(sharp, 0, 0, canvas.width, canvas.height);
      },
    };
  }

  const painter = webglPainter(screen) || canvasPainter(screen);

  // The picture fills what the page's controls leave of the window, within
  // its box's padding, where touch controls may be.
  function fitScreen() {
    const box = screen.parentElement, style = getComputedStyle(box);
    const width = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = box.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    const shown = Math.min(width, height * 4 / 3);
    const ratio = window.devicePixelRatio || 1;
    screen.style.width = Math.floor(shown) + 'px';
    screen.style.height = Math.floor(shown * 3 / 4) + 'px';
    screen.width = Math.max(1, Math.floor(shown * ratio));
    screen.height = Math.max(1, Math.floor(shown * 3 / 4 * ratio));
    painter.draw();
  }

  function showPicture(rgba, width, height) {
    painter.upload(rgba, width, height);
    painter.draw();
  }

  // Resolves within the first animation frame at or after `time` (ms), so
  // that what is drawn then is on the screen at that frame; after a tenth of
  // a second where the browser draws none.
  function animationFrameAt(time) {
    return new Promise((resolve) => {
      const timer = setTimeout(resolve, 100);
      const look = (frameTime) => {
        if (frameTime < time) {
          requestAnimationFrame(look);
          return;
        }
        clearTimeout(timer);
        resolve();
      };
      requestAnimationFrame(look);
    });
  }

  // --- sound: the card's samples to the audio worklet (audio_worklet.js),
  // which keeps their queue short and plays them at the context's own rate;
  // the page's controls set the level it is heard at.
  const sound = {
    context: null,
    node: null,
    rate: 0,
    wanted: false,
    allowed: false,
    muted: false,
    open(rate) {
      this.rate = rate;
      this.wanted = true;
      soundNote.hidden = this.allowed;
      this.start();
    },
    start() {
      if (!this.wanted || !this.allowed || this.context) return;
      const context = new AudioContext({latencyHint: 'interactive'});
      this.context = context;
      context.audioWorklet.addModule('audio_worklet.js').then(() => {
        if (this.context !== context) return;
        this.node = new AudioWorkletNode(context, 'kestrovane-sound',
                                         {numberOfInputs: 0, processorOptions: {rate: this.rate}});
        this.node.port.onmessage = (event) => { api.soundUnderruns = event.data.underruns; };
        this.node.connect(kestrovaneControls.soundOutput(context));
      });
      context.resume();
    },
    play(samples) {
      if (!this.node || this.muted) return;
      const heard = new Float32Array(samples.length);
      for (let i = 0; i < samples.length; ++i) heard[i] = samples[i] / 32768;
      this.node.port.postMessage(heard, [heard.buffer]);
    },
    setMuted(muted) {
      this.muted = muted;
      if (muted && this.node) this.node.port.postMessage(null);
    },
    close() {
      this.wanted = false;
      if (this.context) this.context.close();
      this.context = null;
      this.node = null;
    },
  };

  // Browsers let a page play sound only after the player has done something.
  function allowSound() {
    if (sound.allowed) return;
    sound.allowed = true;
    soundNote.hidden = true;
    sound.start();
  }

  // --- keys and pads
  const events = [];
  // A text field of the page hands the game what it types itself.
  const typedInField = (event) => event.target instanceof HTMLInputElement &&
    event.target.type === 'text';

  window.addEventListener('keydown', (event) => {
    if (typedInField(event)) return;
    allowSound();
    if (kestrovaneControls.handledKey(event)) return;
    if (KEPT_FROM_BROWSER.has(event.code)) event.preventDefault();
    events.push({kind: EVENT_KEY_DOWN, text: event.code, label: event.key});
    if (event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey) {
      events.push({kind: EVENT_TEXT, text: event.key});
    }
  });
  window.addEventListener('keyup', (event) => {
    if (typedInField(event)) return;
    if (kestrovaneControls.handledKey(event)) return;
    if (KEPT_FROM_BROWSER.has(event.code)) event.preventDefault();
    events.push({kind: EVENT_KEY_UP, text: event.code});
  });
  // A mouse button gives the browser's leave as it goes down, a finger only
  // as it lifts.
  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse') allowSound();
    screen.focus();
  });
  window.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'mouse') allowSound();
  });
  window.addEventListener('blur', () => events.push({kind: EVENT_LOST_KEYS, text: ''}));
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      events.push({kind: EVENT_LOST_KEYS, text: ''});
      savePlayerFiles();
    }
  });
  new ResizeObserver(fitScreen).observe(screen.parentElement);

  function standardPad() {
    if (!navigator.getGamepads) return null;
    for (const pad of navigator.getGamepads()) {
      if (pad && pad.connected && pad.mapping === 'standard') return pad;
    }
    return null;
  }

  // --- the player's files, kept in the browser; the run's own files
  let playerFiles = null, savesPlayerFiles = false;
  function savePlayerFiles() {
    if (!savesPlayerFiles) return Promise.resolve();
    return playerFiles.save().catch((error) => {
      say('kestrovane: the record could not be kept in the browser: ' + error);
    });
  }

  // A script named on the command line that is not in the game directory is
  // looked for on the site; the argument then names the copy fetched.
  function fetchSiteFiles(args) {
    return Promise.all(kestrovaneAddress.siteFileArguments(args).map((index) => {
      const name = args[index];
      if (FS.analyzePath(GAME_DIRECTORY + '/' + name).exists) return Promise.resolve();
      return fetch(name).then((response) => response.ok ? response.arrayBuffer() : null)
        .catch(() => null)
        .then((content) => {
          if (content) {
            const path = SITE_DIRECTORY + '/' + name.replace(/\//g, '_');
            FS.writeFile(path, new Uint8Array(content));
            args[index] = path;
          }
        });
    }));
  }

  function removeAll(directory) {
    for (const name of FS.readdir(directory)) {
      if (name === '.' || name === '..') continue;
      const path = directory + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) {
        removeAll(path);
        FS.rmdir(path);
      } else {
        FS.unlink(path);
      }
    }
  }

  // A game from the start: the stored record, a clean slate for the run's
  // own files, the site's scripts, then the program.
  let runArgs = [];
  function run(args) {
    runArgs = args;
    api.status = 'loading';
    api.exitCode = undefined;
    api.waits = 0;
    savesPlayerFiles = false;
    events.length = 0;
    output.textContent = '';
    output.hidden = true;
    removeAll(OUTPUT_DIRECTORY);
    removeAll(SITE_DIRECTORY);
    playerFiles.load()
      .catch((error) => say('kestrovane: the saved record could not be read: ' + error))
      .then(() => {
        const named = args.slice();
        return fetchSiteFiles(named).then(() => {
          api.status = 'running';
          kestrovaneProgramMemory.freshForGame();
          callMain(named);
        });
      });
  }

  // Once the program and its data are loaded.
  function start() {
    const line = kestrovaneAddress.commandLine(location.search, location.href);
    if (line.error) {
      say('kestrovane: ' + line.error);
      api.exitCode = 2;
      api.status = 'ended';
      return;
    }
    for (const directory of [GAME_DIRECTORY, OUTPUT_DIRECTORY, SITE_DIRECTORY]) FS.mkdir(directory);
    FS.chdir(GAME_DIRECTORY);
    playerFiles = kestrovanePlayerFiles.keeper(indexedDB, FS, GAME_DIRECTORY);
    run(line.args);
  }

  Module.print = (text) => { say(text); console.log(text); };
  Module.printErr = (text) => { say(text); console.error(text); };
  Module.onRuntimeInitialized = start;

  fitScreen();
  screen.focus();

  return {
    events,
    // A key by its name (`KeyboardEvent.code`), as the keyboard sends it.
    sendKey(code, down) {
      events.push({kind: down ? EVENT_KEY_DOWN : EVENT_KEY_UP, text: code});
    },
    sendText(text) {
      events.push({kind: EVENT_TEXT, text});
    },
    showPicture,
    animationFrameAt,
    standardPad,
    sound,
    setStatus(status, waits, waitingFor) {
      api.status = status;
      api.waits = waits;
      api.waitingFor = waitingFor;
      window.dispatchEvent(new Event('kestrovanestatus'));
    },
    savesPlayerFiles(saves) {
      savesPlayerFiles = saves;
    },
    ended(status) {
      api.exitCode = status;
      soundNote.hidden = true;
      savePlayerFiles().then(() => {
        api.status = 'ended';
        window.dispatchEvent(new Event('kestrovanestatus'));
        const played = savesPlayerFiles && status === 0;
        kestrovaneRunEnd.offer(FS, OUTPUT_DIRECTORY, played ? () => run(runArgs) : null);
      });
    },
  };
})();
