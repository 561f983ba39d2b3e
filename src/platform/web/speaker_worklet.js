// The speaker on the browser's audio thread. The page posts every speaker
// change stamped with the audio frame it belongs to; each one is applied at
// exactly that frame, whatever the render quantum, and the sound itself is
// the program's own speaker synth (a small WebAssembly module of its own).
'use strict';

class LullopySpeaker extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const instance = new WebAssembly.Instance(options.processorOptions.module, {});
    this.synth = instance.exports;
    if (this.synth._initialize) this.synth._initialize();
    this.synth.speaker_init(sampleRate);
    // Changes not applied yet, in the order they were made: {frame, divisor, id}.
    this.pending = [];
    this.lastFrame = 0;
    // When the page measures timing, every change is reported with the
    // frame it was asked for and the frame it sounded from.
    this.report = !!options.processorOptions.report;
    this.applied = [];
    this.port.onmessage = (event) => this.receive(event.data);
  }

  receive(message) {
    if (message.type === 'change') {
      // Frames never go back: a change made later sounds no earlier.
      const frame = Math.max(message.frame, this.lastFrame);
      this.lastFrame = frame;
      this.pending.push({ frame, divisor: message.divisor, id: message.id, asked: message.frame });
    } else if (message.type === 'now') {
      // Silence at once (the page is going away or sound was turned off).
      this.pending.length = 0;
      this.synth.speaker_set_divisor(0);
    }
  }

  render(channels, from, to) {
    if (to <= from) return;
    const pointer = this.synth.speaker_render(to - from);
    const samples = new Int16Array(this.synth.memory.buffer, pointer, to - from);
    const first = channels[0];
    for (let i = 0; i < samples.length; i++) first[from + i] = samples[i] / 32768;
    for (let c = 1; c < channels.length; c++) channels[c].set(first.subarray(from, to), from);
  }

  process(inputs, outputs) {
    const channels = outputs[0];
    if (!channels || channels.length === 0) return true;
    const count = channels[0].length;
    const start = currentFrame;
    let done = 0;
    while (this.pending.length > 0 && this.pending[0].frame < start + count) {
      const change = this.pending.shift();
      // A change that arrived too late sounds at once; the report shows it.
      const at = Math.max(0, change.frame - start);
      this.render(channels, done, at);
      done = Math.max(done, at);
      this.synth.speaker_set_divisor(change.divisor);
      if (this.report) this.applied.push([change.id, change.asked, start + at]);
    }
    this.render(channels, done, count);
    if (this.report && this.applied.length > 0) {
      this.port.postMessage({ type: 'applied', changes: this.applied });
      this.applied = [];
    }
    return true;
  }
}

registerProcessor('lullopy-speaker', LullopySpeaker);
