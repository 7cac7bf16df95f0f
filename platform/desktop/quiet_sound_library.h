#pragma once

namespace vt {

// On a machine with no sound card, ALSA's own library prints its failed
// configuration lookups to stderr (eight lines before the game says a word).
// This routes them nowhere; the game's one "sound:" line says why sound is off.
// Call before SDL opens audio. It is a no-op where ALSA is not installed.
void quietSoundLibraryErrors();

}  // namespace vt
