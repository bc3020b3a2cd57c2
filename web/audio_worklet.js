// The game's sound on the browser's audio thread: its samples come at the
// card's rate from the page (in messages), wait in a short queue and go out
// at the context's own rate, each output sample on the straight line between
// two of the game's. The queue's target starts at two pieces of about 5 ms,
// grows by as much each time the queue runs dry and shrinks a step after
// 20 s without; what would take the queue a refresh and a piece beyond it is
// dropped, and only that (as the window's queue does).
'use strict';

const PIECE_SECONDS = 256 / 48000;
const SAFE_SECONDS = 0.16;
const SHRINK_SECONDS = 0.01;
const STEADY_SECONDS = 20;
const BURST_SECONDS = 0.015;

class KestrovaneSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.step = options.processorOptions.rate / sampleRate;
    this.rate = options.processorOptions.rate;
    this.piece = Math.round(PIECE_SECONDS * this.rate);
    this.low = 2 * this.piece;
    this.target = this.low;
    this.queue = new Float32Array(Math.ceil(this.rate * 0.5));
    this.readAt = 0;
    this.queued = 0;
    this.position = 0;
    this.last = 0;
    this.primed = false;
    this.dry = false;
    this.steady = 0;
    this.underruns = 0;
    this.port.onmessage = (event) => this.take(event.data);
  }

  take(samples) {
    if (samples === null) {
      this.queued = 0;
      this.primed = false;
      return;
    }
    if (!this.primed || this.dry) {
      if (this.primed) {
        ++this.underruns;
        this.target = Math.min(this.target + this.low, Math.round(SAFE_SECONDS * this.rate));
        this.port.postMessage({underruns: this.underruns, targetSeconds: this.target / this.rate});
      }
      this.primed = true;
      this.dry = false;
      this.steady = 0;
      for (let i = this.queued; i < this.target; ++i) this.push(0);
    } else {
      this.steady += samples.length;
      if (this.steady >= STEADY_SECONDS * this.rate) {
        this.steady = 0;
        this.target = Math.max(this.target - Math.round(SHRINK_SECONDS * this.rate), this.low);
      }
    }
    const limit = this.target + Math.round(BURST_SECONDS * this.rate) + this.piece;
    for (let i = 0; i < samples.length && this.queued < limit; ++i) this.push(samples[i]);
  }

  push(value) {
    if (this.queued === this.queue.length) return;
    this.queue[(this.readAt + this.queued) % this.queue.length] = value;
    ++this.queued;
  }

  process(inputs, outputs) {
    for (const channel of outputs[0]) channel.fill(0);
    const out = outputs[0][0];
    for (let i = 0; i < out.length; ++i) {
      while (this.position >= 1) {
        if (this.queued === 0) {
          this.dry = this.primed;
          break;
        }
        this.last = this.queue[this.readAt];
        this.readAt = (this.readAt + 1) % this.queue.length;
        --this.queued;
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
    for (let c = 1; c < outputs[0].length; ++c) outputs[0][c].set(out);
    return true;
  }
}

registerProcessor('kestrovane-sound', KestrovaneSound);
