// Registration of the font classes at module start and their removal at module stop.
#pragma once

// Registers OdShxFont, OdShxBigFont and OdTrueTypeEngine (the run-time registers OdFont); OdError eExtendedError
// when already registered.
void odFontsInitClasses();
// Unregisters them in reverse order; OdError eNotInitializedYet when they are not registered.
void odFontsUninitClasses();
