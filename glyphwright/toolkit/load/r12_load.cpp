// R12-family DWG reader (AC1002 to AC1009).
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/toolkit.h"

int r12_load_dwg(load_state* ls, const uint8_t* image, size_t size)
{
  (void)ls;
  (void)image;
  (void)size;
  return tk_fail(TKE_BAD_RELEASE);
}
