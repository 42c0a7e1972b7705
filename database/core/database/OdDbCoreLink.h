// The database services that the object model reaches through its link, answered by the
// drawing database. Installed by odDbCoreInit and by every database's construction.
#pragma once

void odDbInstallCoreLink();
void odDbRemoveCoreLink();
