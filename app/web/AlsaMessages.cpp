#include "app/client/AlsaMessages.h"

// The browser's sound goes through its Web Audio: there is no ALSA to silence.
void AlsaMessages::Silence() {}
