// SDL's browser audio calls two of emscripten's JavaScript helpers that only its own SDL port
// asks for; this entry asks for them on behalf of our SDL build.
mergeInto(LibraryManager.library, {
  ember_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  ember_sdl_audio_helpers: function () {},

  // The browser starts sound only inside a gesture it counts: the end of a touch, a pointer's or
  // a key's press, a click; the start of a touch is not one. Each such gesture asks again until
  // the sound runs, and again should the browser suspend it later (a call on a phone).
  $autoResumeAudioContext: function (context) {
    var gestures = ['touchend', 'pointerup', 'click', 'keydown'];
    var isListening = false;
    function listen(on) {
      if (on === isListening) return;
      isListening = on;
      gestures.forEach(function (gesture) {
        if (on) document.addEventListener(gesture, resume, true);
        else document.removeEventListener(gesture, resume, true);
      });
    }
    function resume() {
      if (context.state !== 'suspended') return;
      context.resume().then(function () { listen(context.state !== 'running'); }, function () {});
    }
    context.addEventListener('statechange', function () { listen(context.state === 'suspended'); });
    listen(context.state !== 'running');
  },
});
