// Glyphwright's program entry.
#include "glyphwright/app/settings.h"
#include "glyphwright/app/startup.h"

int main(int argc, char** argv)
{
  settings_init();
  app_state_init();
  return gw_main(argc, argv);
}
