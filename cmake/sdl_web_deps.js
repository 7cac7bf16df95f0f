// SDL's audio calls these JavaScript helpers, which emscripten leaves out
// unless something asks for them: this stand-in asks, and the link keeps it
// (-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE names it; a "$" in that flag itself
// does not survive the build tool's quoting).
mergeInto(LibraryManager.library, {
  vt_sdl_web_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  vt_sdl_web_deps: function() {},
});
