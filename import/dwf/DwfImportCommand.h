// DwfImportCommand: the editor command "dwfIn" (group "IMPORTS"). It asks the user of a
// drawing's command context for the file, its password, the paper size, whether colour indices
// are kept, which sheet to read (or "All") and whether 3D models are read, imports the file
// into the context's drawing and shows the background colour the import found.
#pragma once
#include "runtime/edit/OdEdCommand.h"

class DwfImportCommand : public OdEdCommand
{
public:
  OdString groupName() const override;
  OdString globalName() const override;
  // OdError eNotThatKindOfClass for a context that is no drawing's; the user input's cancel
  // and other answers that are no value pass through.
  void execute(OdEdCommandContext* context) override;
};
