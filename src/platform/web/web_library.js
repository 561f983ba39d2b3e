// The functions of web_bridge.h: the program's side of the page. Each one
// hands over to LullopyHost (web_host.js); those that wait do it through
// Asyncify, which unwinds the program's stack while the browser runs.
mergeInto(LibraryManager.library, {
  lullopy_js_present: function (rgba, width, height) {
    LullopyHost.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },

  lullopy_js_speaker: function (programMs, divisor) {
    LullopyHost.speaker.change(programMs, divisor >>> 0);
  },

  lullopy_js_wait_for_key: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      LullopyHost.waitForKey(wakeUp);
    });
  },

  lullopy_js_play_clip: function (path) {
    var name = UTF8ToString(path);
    return Asyncify.handleSleep(function (wakeUp) {
      LullopyHost.playClip(name).then(function () { wakeUp(); });
    });
  },

  lullopy_js_write_stdout: function (bytes, length) {
    LullopyHost.writeStdout(HEAPU8.slice(bytes, bytes + length));
  },

  lullopy_js_program_ended: function (status) {
    return Asyncify.handleSleep(function (wakeUp) {
      LullopyHost.programEnded(status, wakeUp);
    });
  },

  lullopy_js_trace_device__deps: ['$FS'],
  lullopy_js_trace_device: function (path, size) {
    if (!LullopyHost.traceWanted) return 0;
    stringToUTF8(LullopyHost.makeTraceDevice(FS), path, size);
    return 1;
  },

  lullopy_js_program_started: function () {
    LullopyHost.programStarted();
  },
});
