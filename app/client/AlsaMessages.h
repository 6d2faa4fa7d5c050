#pragma once

// ALSA's library writes its own lines ("ALSA lib pcm.c:...: Unknown PCM default") to stderr when
// SDL probes it on a machine without sound; the client says that once, in its own words. Silence()
// gives the library a handler that drops them. ALSA is loaded by SDL at run time, so it is looked
// up the same way here: without libasound there is nothing to silence.
class AlsaMessages {
 public:
  static void Silence();
};
