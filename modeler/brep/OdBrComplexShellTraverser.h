// OdBrComplexShellTraverser: the shells of a lump.
#pragma once
#include "modeler/brep/OdBrTraverser.h"

class OdBrComplex;
class OdBrShell;

class OdBrComplexShellTraverser : public OdBrTraverser
{
public:
  OdBrComplexShellTraverser();
  // Starts at the first shell: 2 when the handle is not a lump, 5 when it has no shell.
  int setComplex(const OdBrComplex& complex);
  // Starts again at shell under the same lump: 5 without a lump or a shell.
  int setShell(const OdBrShell& shell);
  // Starts at shell under its lump: 5 when it is not a shell or has no lump.
  int setComplexAndShell(const OdBrShell& shell);
  OdBrComplex getComplex() const;
  OdBrShell getShell() const;
};
