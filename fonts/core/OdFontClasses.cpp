/*
 * Registers the SHX font, SHX big font and TrueType engine classes in turn, and unregisters them
 * last first.
 */
#include "fonts/core/OdFontClasses.h"

#include "fonts/shx/OdShxBigFont.h"
#include "fonts/shx/OdShxFont.h"
#include "fonts/table/OdTrueTypeEngine.h"

void odFontsInitClasses()
{
  OdShxFont::rxInit();
  OdShxBigFont::rxInit();
  OdTrueTypeEngine::rxInit();
}

void odFontsUninitClasses()
{
  OdTrueTypeEngine::rxUninit();
  OdShxBigFont::rxUninit();
  OdShxFont::rxUninit();
}
