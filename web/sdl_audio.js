// SDL's browser audio calls two of emscripten's JavaScript helpers that only its own SDL port
// asks for; this entry asks for them on behalf of our SDL build.
mergeInto(LibraryManager.library, {
  ember_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  ember_sdl_audio_helpers: function () {},
});
