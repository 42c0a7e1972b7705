// Glyphwright's program entry: the desktop window when one can be opened, else the
// headless seam (every dialog then closes at once).
#include "glyphwright/app/settings.h"
#include "glyphwright/app/startup.h"
#if defined(GW_WITH_ENGINE)
#include "glyphwright/app/dialogs/main_dialog.h"
#include "glyphwright/app/engine_link.h"
#endif
#if defined(GW_WITH_WX)
#include "platform/ui_wx/ui_wx.h"
#endif

int main(int argc, char** argv)
{
  settings_init();
  app_state_init();
#if defined(GW_WITH_ENGINE)
  engine_link_install();
  main_dialog_install();
#endif
#if defined(GW_WITH_WX)
  ui_wx_start(argc, argv);
#endif
  return gw_main(argc, argv);
}
