#include "fonts/core/OdFontClasses.h"

#include "fonts/shx/OdShxBigFont.h"
#include "fonts/shx/OdShxFont.h"

void odFontsInitClasses()
{
  OdShxFont::rxInit();
  OdShxBigFont::rxInit();
}

void odFontsUninitClasses()
{
  OdShxBigFont::rxUninit();
  OdShxFont::rxUninit();
}
