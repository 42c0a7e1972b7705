// Glyphwright's program entry.
#include "glyphwright/app/settings.h"
#include "glyphwright/app/startup.h"
#if defined(GW_WITH_ENGINE)
#include "glyphwright/app/engine_link.h"
#endif

int main(int argc, char** argv)
{
  settings_init();
  app_state_init();
#if defined(GW_WITH_ENGINE)
  engine_link_install();
#endif
  return gw_main(argc, argv);
}
