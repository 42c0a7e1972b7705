// The per-thread linear congruential generator of the C run time.
#include "platform/crt/OdCrtRandom.h"

namespace
{
thread_local OdUInt32 t_state = 1;
}

void odCrtSeedRandom(OdUInt32 seed) { t_state = seed; }

int odCrtRandom()
{
  t_state = t_state * 214013u + 2531011u;
  return int((t_state >> 16) & 0x7FFF);
}
