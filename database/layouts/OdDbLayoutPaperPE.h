// OdDbLayoutPaperPE: lets a host draw a layout's sheet its own way. Each operation gets the
// layout, the draw and the four corners (lower-left, upper-left, upper-right, lower-right) and
// answers true when it has drawn; else the layout draws the default polygon. The kit registers
// the class and attaches no implementation.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "runtime/OdRxObject.h"

class OdDbLayout;
class OdGiWorldDraw;

class OdDbLayoutPaperPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbLayoutPaperPE);
  virtual bool drawPaper(const OdDbLayout* layout, OdGiWorldDraw* worldDraw, const OdGePoint3d corners[4]) = 0;
  virtual bool drawBorder(const OdDbLayout* layout, OdGiWorldDraw* worldDraw, const OdGePoint3d corners[4]) = 0;
  virtual bool drawMargins(const OdDbLayout* layout, OdGiWorldDraw* worldDraw, const OdGePoint3d corners[4]) = 0;
};
typedef OdSmartPtr<OdDbLayoutPaperPE> OdDbLayoutPaperPEPtr;

class OdGiContext;
// Whether a draw context is the drawing context over a database that is not plotting, and its
// palette background (0x00BBGGRR). The graphics context library installs the answer, since it
// sits above the database; without it no paper is drawn.
typedef bool (*OdDbPaperContextFn)(const OdGiContext* context, OdUInt32& paletteBackground);
void odDbSetPaperContextFn(OdDbPaperContextFn fn);
