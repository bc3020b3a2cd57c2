// The game's sound on the browser's audio thread: its samples come at the
// card's rate from the page (in messages), wait in a short queue and go out
// at the context's own rate, each output sample on the straight line between
// two of the game's. The queue is aimed as the window's is: at the level that
// keeps what the output leaves at its lowest of the last 8 s a margin above
// empty. The margin starts at 3 ms, grows a piece of about 5 ms each time the
// output finds the queue dry while sound plays and shrinks a piece after 20 s
// without; the level is steered to the aim by bending the rate by at most a
// hundredth. Silence is added only when the sound starts, and only what would
// take the queue a refresh and a piece past its level is dropped.
'use strict';

const PIECE_SECONDS = 256 / 48000;
const LEAST_MARGIN_SECONDS = 0.003;
const SAFE_SECONDS = 0.16;
const STEADY_SECONDS = 20;
const BURST_SECONDS = 0.015;
const WINDOW_SECONDS = 1;
const WINDOWS = 8;
const MOST_BEND = 0.01;
const BEND_PER_SECOND_OFF = 2;  // 0.2 % for each millisecond
const MEAN_STEPS = 64;

class KestrovaneSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.rate = options.processorOptions.rate;
    this.baseStep = this.rate / sampleRate;
    this.step = this.baseStep;
    this.piece = Math.round(PIECE_SECONDS * this.rate);
    this.leastMargin = Math.round(LEAST_MARGIN_SECONDS * this.rate);
    this.margin = this.leastMargin;
    this.safe = Math.round(SAFE_SECONDS * this.rate);
    this.burst = Math.round(BURST_SECONDS * this.rate);
    // Until the queue's fall has been measured, it is taken to be a refresh.
    this.depths = new Array(WINDOWS).fill(this.burst);
    this.nextDepth = 0;
    this.startWindow();
    this.queue = new Float32Array(this.safe + this.burst + this.piece);
    this.readAt = 0;
    this.queued = 0;
    this.position = 0;
    this.last = 0;
    this.mean = 0;
    this.primed = false;
    this.lastQuiet = true;
    this.dry = false;
    this.steady = 0;
    this.underruns = 0;
    this.port.onmessage = (event) => this.take(event.data);
  }

  aim() {
    return Math.min(this.margin + Math.max(...this.depths), this.safe);
  }

  startWindow() {
    this.windowSum = 0;
    this.windowCount = 0;
    this.windowLowest = Infinity;
    this.windowTaken = 0;
  }

  take(samples) {
    if (samples === null) {
      this.queued = 0;
      this.primed = false;
      return;
    }
    if (!this.primed) {
      this.primed = true;
      while (this.queued < this.aim()) this.push(0);
      this.mean = this.queued;
    }
    this.lastQuiet = samples.every((s) => s === 0);
    const level = Math.min(Math.max(this.aim(), this.mean), this.safe);
    const limit = level + this.burst + this.piece;
    for (let i = 0; i < samples.length && this.queued < limit; ++i) this.push(samples[i]);
  }

  push(value) {
    if (this.queued === this.queue.length) return;
    this.queue[(this.readAt + this.queued) % this.queue.length] = value;
    ++this.queued;
  }

  // The output took `used` of the game's samples and left `queued`; `dry`
  // if it found none when it wanted one.
  taken(used, dry) {
    if (!this.primed) return;
    // A hole counts once, however long it lasts.
    const holeStarts = dry && !this.dry && !this.lastQuiet;
    this.dry = dry;
    if (holeStarts) {
      ++this.underruns;
      this.margin = Math.min(this.margin + this.piece, this.safe);
      this.steady = 0;
      this.port.postMessage({underruns: this.underruns, targetSeconds: this.aim() / this.rate});
    } else if ((this.steady += used) >= STEADY_SECONDS * this.rate) {
      this.steady = 0;
      this.margin = Math.max(this.margin - this.piece, this.leastMargin);
    }
    this.mean += (this.queued - this.mean) / MEAN_STEPS;
    this.windowSum += this.queued;
    ++this.windowCount;
    this.windowLowest = Math.min(this.windowLowest, this.queued);
    if ((this.windowTaken += used) >= WINDOW_SECONDS * this.rate) {
      this.depths[this.nextDepth] = Math.max(this.windowSum / this.windowCount - this.windowLowest, 0);
      this.nextDepth = (this.nextDepth + 1) % WINDOWS;
      this.startWindow();
    }
    // Fuller than the aim: a little more of the game's sound to each output
    // sample, so the queue drains a little faster than it fills.
    const off = (this.mean - this.aim()) / this.rate;
    const bend = Math.max(-MOST_BEND, Math.min(MOST_BEND, off * BEND_PER_SECOND_OFF));
    this.step = this.baseStep * (1 + bend);
  }

  process(inputs, outputs) {
    for (const channel of outputs[0]) channel.fill(0);
    const out = outputs[0][0];
    let used = 0;
    let dry = false;
    for (let i = 0; i < out.length; ++i) {
      while (this.position >= 1) {
        if (this.queued === 0) {
          dry = true;
          break;
        }
        this.last = this.queue[this.readAt];
        this.readAt = (this.readAt + 1) % this.queue.length;
        --this.queued;
        ++used;
        this.position -= 1;
      }
      if (this.position >= 1) {
        out[i] = 0;
        continue;
      }
      const next = this.queued > 0 ? this.queue[this.readAt] : this.last;
      out[i] = this.last + (next - this.last) * this.position;
      this.position += this.step;
    }
    this.taken(used, dry);
    for (let c = 1; c < outputs[0].length; ++c) outputs[0][c].set(out);
    return true;
  }
}

registerProcessor('kestrovane-sound', KestrovaneSound);
