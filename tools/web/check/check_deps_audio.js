// Stand-in Web Audio for running the dependency check under node, which has
// none: enough of AudioContext for SDL2's emscripten audio driver to open,
// and Module.tessaroPullAudio() to ask for one buffer the way a browser's
// audio thread would, returning its loudest sample in thousandths.
(function () {
  if (typeof AudioContext !== 'undefined') return;
  var processor = null;
  globalThis.AudioContext = function () {
    this.sampleRate = 44100;
    this.state = 'running';
    this.destination = {};
  };
  AudioContext.prototype.resume = function () {};
  AudioContext.prototype.close = function () { this.state = 'closed'; };
  AudioContext.prototype.createScriptProcessor = function (frames, inputs, outputs) {
    processor = { frames: frames, outputs: outputs, onaudioprocess: null,
                  connect: function () {}, disconnect: function () {} };
    return processor;
  };
  // SDL asks for capture support through navigator and lets a key or a tap
  // resume the context through document; node has neither.
  if (typeof navigator === 'undefined') globalThis.navigator = {};
  if (typeof document === 'undefined') {
    globalThis.document = { getElementById: function () { return null; },
                            addEventListener: function () {}, removeEventListener: function () {} };
  }
  Module.tessaroPullAudio = function () {
    if (!processor || !processor.onaudioprocess) return -1;
    var channels = [];
    for (var c = 0; c < processor.outputs; ++c) channels.push(new Float32Array(processor.frames));
    processor.onaudioprocess({ outputBuffer: { numberOfChannels: processor.outputs,
                                               getChannelData: function (c) { return channels[c]; } } });
    var peak = 0;
    channels.forEach(function (data) {
      data.forEach(function (v) { peak = Math.max(peak, Math.abs(v)); });
    });
    return Math.round(peak * 1000);
  };
})();
