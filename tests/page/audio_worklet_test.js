// The page's sound queue under node: the worklet's script in a scope of its
// own with the few names an audio worklet's scope gives it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const GAME_RATE = 10989;
const OUTPUT_RATE = 48000;
const QUANTUM = 128;
const REFRESH_SECONDS = 800 * 449 / 25175000;

function newSound() {
  let processor = null;
  const scope = {
    sampleRate: OUTPUT_RATE,
    AudioWorkletProcessor: class {
      constructor() {
        this.port = {messages: [], postMessage(m) { this.messages.push(m); }};
      }
    },
    registerProcessor: (name, kind) => {
      processor = new kind({processorOptions: {rate: GAME_RATE}});
    },
  };
  vm.createContext(scope);
  const source = path.join(__dirname, '../../web/audio_worklet.js');
  vm.runInContext(fs.readFileSync(source, 'utf8'), scope);
  return processor;
}

// The game handing a refresh of a steady tone over at a time, its clock
// `pace` times the output's; answers the underruns and the output's holes
// after the first five seconds.
function play(sound, pace, seconds) {
  const output = [new Float32Array(QUANTUM)];
  let nextQuantum = 0;
  let nextFrame = 0;
  let owed = 0;
  let holes = 0;
  while (nextFrame < seconds) {
    if (nextQuantum < nextFrame) {
      sound.process([], [output]);
      if (nextQuantum > 5 && output[0].some((v) => v === 0)) ++holes;
      nextQuantum += QUANTUM / OUTPUT_RATE;
      continue;
    }
    owed += REFRESH_SECONDS * pace * GAME_RATE;
    const count = Math.floor(owed);
    owed -= count;
    sound.take(new Float32Array(count).fill(0.5));
    nextFrame += REFRESH_SECONDS;
  }
  return {underruns: sound.underruns, holes};
}

test('the queue never runs dry when the game runs a little slow or fast', () => {
  for (const pace of [0.997, 1, 1.003]) {
    const sound = newSound();
    const result = play(sound, pace, 300);
    assert.deepStrictEqual(result, {underruns: 0, holes: 0}, `pace ${pace}`);
    assert.ok(sound.aim() / GAME_RATE < 0.02, `pace ${pace}: aim ${sound.aim() / GAME_RATE} s`);
  }
});

test('a dry queue grows the margin and adds no silence; dry after silence does not count', () => {
  const sound = newSound();
  play(sound, 1, 10);
  const margin = sound.margin;
  // A stall: the output drains the queue and finds it dry.
  const output = [new Float32Array(QUANTUM)];
  for (let i = 0; i < 100; ++i) sound.process([], [output]);
  assert.strictEqual(sound.underruns, 1);
  assert.strictEqual(sound.margin, margin + sound.piece);
  sound.take(new Float32Array(10).fill(0.5));
  assert.strictEqual(sound.queued, 10, 'no silence ahead of the samples after a hole');

  const quiet = newSound();
  quiet.take(new Float32Array(100));
  for (let i = 0; i < 100; ++i) quiet.process([], [output]);
  assert.strictEqual(quiet.underruns, 0);
});
