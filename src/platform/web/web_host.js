// The browser side of the web host: the canvas, the speaker through Web
// Audio, the clip player, the keyboard, the trace. Runs inside the program's
// module (as its pre-js); the page (web/index.html) provides the canvas and
// the hooks in Module.lullopyPage, and calls LullopyHost.pressKey for its
// touch buttons.
'use strict';

var LullopyHost = (function () {
  const params = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  const traceParam = params.get('trace');
  const hooks = () => Module.lullopyPage || {};

  const host = {
    // ?trace=1 keeps the trace in window.lullopyTrace; ?trace=console also
    // writes each line to the console.
    traceWanted: traceParam !== null && traceParam !== '0',
    traceToConsole: traceParam === 'console',
    trace: [],
    stdout: '',
    exits: [],
    keyWaiter: null,
    endWaiter: null,
    programStart: performance.now(),
  };

  // ---- The screen ---------------------------------------------------------

  let canvasContext = null;

  host.present = function (rgba, width, height) {
    const canvas = Module.canvas;
    if (!canvas) return;
    if (!canvasContext) canvasContext = canvas.getContext('2d', { alpha: false });
    const image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height);
    canvasContext.putImageData(image, 0, 0);
  };

  // ---- The speaker --------------------------------------------------------

  // Speaker changes are stamped with the program's clock and sound a fixed
  // latency later on the audio clock, each at its exact frame, so the
  // intervals the program timed are the intervals heard.
  const speaker = {
    context: null,
    node: null,
    ready: false,
    divisor: 0,
    // Audio time (s) = program time (s) + base; null until the next change
    // anchors it.
    base: null,
    latency: 0.04,
    nextId: 0,
    anchors: 0,
    // When measuring: every change with its program time, the frame asked
    // for and (filled in from the worklet) the frame it sounded from.
    log: [],
  };
  host.speaker = speaker;

  speaker.setUp = async function () {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass || !window.AudioWorkletNode) {
      console.warn('lullopy: this browser has no audio worklets; running silent');
      return;
    }
    try {
      this.context = new AudioContextClass({ latencyHint: 'interactive' });
      this.context.onstatechange = () => {
        // Suspended time doesn't count: anchor again when sound comes back.
        this.base = null;
        if (this.running() && this.divisor !== 0) this.change(host.programMs(), this.divisor);
      };
      const [module] = await Promise.all([
        fetch(locateFile('speaker.wasm')).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)),
        this.context.audioWorklet.addModule(locateFile('speaker-worklet.js')),
      ]);
      this.node = new AudioWorkletNode(this.context, 'lullopy-speaker', {
        numberOfInputs: 0,
        outputChannelCount: [1],
        processorOptions: { module, report: host.traceWanted },
      });
      this.node.port.onmessage = (event) => this.applied(event.data);
      this.node.connect(this.context.destination);
      this.ready = true;
      if (this.running() && this.divisor !== 0) this.change(host.programMs(), this.divisor);
    } catch (error) {
      console.warn('lullopy: no sound (' + error + '); running silent');
      this.ready = false;
    }
  };

  speaker.running = function () {
    return this.ready && this.context.state === 'running';
  };

  // Browsers start sound only from a person's key or tap.
  speaker.unlock = function () {
    if (this.context && this.context.state === 'suspended') this.context.resume();
  };

  // The audio time at which program time programMs sounds.
  speaker.audioTime = function (programMs) {
    return programMs / 1000 + this.base;
  };

  speaker.change = function (programMs, divisor) {
    const wasSilent = this.divisor === 0;
    this.divisor = divisor;
    if (!this.running()) return;
    const now = this.context.currentTime;
    let when = this.base === null ? NaN : this.audioTime(programMs);
    // Anchor when there is no anchor, when a change would come too late (the
    // page was busy or hidden), or when the audio clock has fallen behind
    // the program's; the last only at a start from silence, so no tone is
    // ever cut or stretched by it.
    if (!(when >= now + 0.005) || (wasSilent && when > now + this.latency + 0.05)) {
      this.base = now + this.latency - programMs / 1000;
      this.anchors += 1;
      when = this.audioTime(programMs);
    }
    const frame = Math.round(when * this.context.sampleRate);
    const id = this.nextId++;
    this.node.port.postMessage({ type: 'change', frame, divisor, id });
    if (host.traceWanted) this.log.push({ id, programMs, divisor, frame, applied: null, base: this.base });
  };

  speaker.applied = function (message) {
    if (message.type !== 'applied') return;
    for (const change of message.changes) {
      const entry = this.log[change[0]];
      if (entry && entry.id === change[0]) entry.applied = change[2];
    }
  };

  speaker.stop = function () {
    this.divisor = 0;
    this.base = null;
    if (this.node) this.node.port.postMessage({ type: 'now' });
  };

  host.programMs = function () {
    return performance.now() - host.programStart;
  };

  host.programStarted = function () {
    host.programStart = performance.now();
    speaker.stop();
    if (hooks().onStart) hooks().onStart();
  };

  // ---- Sound clips --------------------------------------------------------

  host.clips = [];

  // Plays a preloaded WAV file to its end; the clip starts where the speaker
  // would sound at this moment, so clip and tones keep their order.
  host.playClip = async function (name) {
    let bytes;
    try {
      bytes = FS.readFile(name);
    } catch (error) {
      return;  // no such file: the player fails and nothing is heard
    }
    const context = speaker.context;
    if (!context) return;
    let buffer;
    try {
      buffer = await context.decodeAudioData(bytes.slice().buffer);
    } catch (error) {
      console.warn('lullopy: can\'t play ' + name + ': ' + error);
      return;
    }
    const record = { name, programMs: host.programMs(), seconds: buffer.duration, heard: false };
    host.clips.push(record);
    const waitMs = buffer.duration * 1000;
    if (!speaker.running()) {
      // Without sound the clip still takes its time, as the player would.
      await new Promise((resolve) => setTimeout(resolve, waitMs));
      return;
    }
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    const startAt = speaker.base === null ? context.currentTime : Math.max(context.currentTime, speaker.audioTime(record.programMs));
    await new Promise((resolve) => {
      // Should the audio clock stop (a hidden page), the wait still ends.
      const guard = setTimeout(resolve, (startAt - context.currentTime) * 1000 + waitMs + 1000);
      source.onended = () => {
        clearTimeout(guard);
        record.heard = true;
        resolve();
      };
      source.start(startAt);
    });
  };

  // ---- Keys ---------------------------------------------------------------

  host.waitForKey = function (wakeUp) {
    host.keyWaiter = wakeUp;
  };

  function wakeKeyWaiter() {
    const wakeUp = host.keyWaiter;
    host.keyWaiter = null;
    if (wakeUp) wakeUp();
  }

  const kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8;

  // Hands one key event to the program; true when it was a PC key.
  host.pressKey = function (key, code, modifiers) {
    speaker.unlock();
    if (host.endWaiter) {
      const restart = host.endWaiter;
      host.endWaiter = null;
      restart();
      return true;
    }
    if (!Module._lullopy_web_key || !runtimeInitialized) return false;
    const text = Module._lullopy_web_key_text();
    const bytes = new TextEncoder().encode(key + '\0' + code + '\0').subarray(0, 127);
    HEAPU8.set(bytes, text);
    HEAPU8[text + 127] = 0;
    const taken = Module._lullopy_web_key(modifiers) !== 0;
    if (taken) wakeKeyWaiter();
    return taken;
  };

  function toggleFullscreen() {
    const target = hooks().fullscreenElement || document.documentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (target.requestFullscreen) {
      target.requestFullscreen().catch(() => {});
    }
  }

  host.listen = function () {
    document.addEventListener('keydown', (event) => {
      if (event.isComposing) return;
      const modifiers = (event.shiftKey ? kShift : 0) | (event.ctrlKey ? kCtrl : 0) |
                        (event.altKey ? kAlt : 0) | (event.metaKey ? kMeta : 0);
      if (event.key === 'Enter' && event.altKey && !event.ctrlKey) {
        // Alt+Enter is the page's own, as the window's is on the desktop.
        event.preventDefault();
        if (!event.repeat) toggleFullscreen();
        return;
      }
      if (['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'NumLock'].includes(event.key)) {
        speaker.unlock();
        return;
      }
      if (host.pressKey(event.key, event.code, modifiers)) event.preventDefault();
    });
    // A touch counts as the person's own act only when the finger lifts.
    for (const type of ['pointerup', 'touchend', 'mousedown']) {
      document.addEventListener(type, () => speaker.unlock(), { passive: true });
    }
  };

  // ---- Output, the end of a run, the trace --------------------------------

  const decoder = new TextDecoder('latin1');

  host.writeStdout = function (bytes) {
    const text = decoder.decode(bytes);
    host.stdout += text;
    console.log('lullopy: ' + text.replace(/\n$/, ''));
    if (hooks().onStdout) hooks().onStdout(text);
  };

  host.programEnded = function (status, restart) {
    // The program has silenced the speaker itself; what is still scheduled
    // plays out, so the last note is not cut short.
    host.exits.push(status);
    host.endWaiter = restart;
    if (hooks().onExit) hooks().onExit(status);
  };

  host.restart = function () {
    if (host.endWaiter) host.pressKey('', '', 0);
  };

  let traceDevice = null;
  let traceLine = [];

  host.makeTraceDevice = function (fs) {
    if (!traceDevice) {
      traceDevice = '/dev/lullopy-trace';
      fs.createDevice('/dev', 'lullopy-trace', null, (byte) => {
        if (byte === null || byte === undefined) return;
        if (byte !== 10) {
          traceLine.push(byte);
          return;
        }
        const line = String.fromCharCode.apply(null, traceLine);
        traceLine = [];
        host.trace.push(line);
        if (host.traceToConsole) console.log(line);
      });
    }
    return traceDevice;
  };

  return host;
})();

if (typeof window !== 'undefined') {
  window.LullopyHost = LullopyHost;
  window.lullopyTrace = LullopyHost.trace;
  LullopyHost.listen();
  // After this script has run, so the module knows where its files are.
  setTimeout(() => LullopyHost.speaker.setUp(), 0);
}
