// The C run time's pseudo-random generator as this system's layer answers it: one state per
// thread (a new thread starts at 1), state = state * 214013 + 2531011 modulo 2^32, each draw
// giving bits 16 to 30 of the new state (0 to 32767). Procedural textures depend on exactly
// this sequence.
#pragma once
#include "platform/PlatformTypes.h"

// Sets the calling thread's state.
void odCrtSeedRandom(OdUInt32 seed);
// The calling thread's next draw.
int odCrtRandom();
