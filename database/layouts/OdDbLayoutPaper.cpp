// The sheet a paper layout draws: the paper filled in the palette background, its border and the
// printable area, each through the layout's paper extension when a host attached one.
#include "database/layouts/OdDbLayoutPaperPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "geometry/OdGeExtents2d.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiTypes.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdRxClass.h"
#include "runtime/color/OdCmEntityColor.h"

KIT_RX_DEFINE(OdDbLayoutPaperPE, OdRxObject);

namespace
{
// One function for the whole process, not one per drawing; installing null turns sheet drawing off
// again.
OdDbPaperContextFn g_paperContext = nullptr;
}

void odDbSetPaperContextFn(OdDbPaperContextFn fn) { g_paperContext = fn; }

bool OdDbLayout::worldDraw(OdGiWorldDraw* worldDraw) const
{
  // The sheet is left out of an extents pass; addPaperToExtents adds it separately.
  if (!worldDraw || worldDraw->regenType() == kOdGiForExtents) return true;
  OdUInt32 background = 0;
  if (!g_paperContext || !g_paperContext(worldDraw->context(), background)) return true;
  // The unsigned cast catches negative values too: -1 becomes 4294967295 and is rejected like 6.
  if (OdUInt32(plotType()) > 5) return true;
  OdGePoint3d paper[4], margins[4];
  OdDbLayoutImpl::getImpl(this)->getPaperImage(paper, margins);
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  traits.setLineWeight(OdDb::kLnWt000);
  traits.setFillType(kOdGiFillAlways);
  // Red is in the low byte: 0x00112233 gives red 0x33, green 0x22 and blue 0x11.
  traits.setTrueColor(OdCmEntityColor(OdUInt8(background & 0xFF), OdUInt8((background >> 8) & 0xFF),
                                      OdUInt8((background >> 16) & 0xFF)));
  traits.setLineType(nullptr);
  OdDbLayoutPaperPEPtr pe = OdDbLayoutPaperPE::castFrom(this);
  // The paper must come first, since it is filled and would cover the outlines. Each of the three
  // steps falls back to its own polygon, so an extension may draw one part and answer false for
  // the others.
  if (pe.isNull() || !pe->drawPaper(this, worldDraw, paper)) worldDraw->geometry().polygon(4, paper);
  // Without this the border and margin polygons would be filled and hide the paper.
  traits.setFillType(kOdGiFillNever);
  traits.setColor(7);
  if (pe.isNull() || !pe->drawBorder(this, worldDraw, paper)) worldDraw->geometry().polygon(4, paper);
  if (pe.isNull() || !pe->drawMargins(this, worldDraw, margins)) worldDraw->geometry().polygon(4, margins);
  return true;
}

void OdDbLayout::viewportDraw(OdGiViewportDraw*) const {}

void OdDbLayoutImpl::addPaperToExtents(OdGeExtents2d& extents) const
{
  OdGePoint3d paper[4], margins[4];
  getPaperImage(paper, margins);
  // Only the paper corners count, with z dropped; margins is there because getPaperImage fills
  // both arrays.
  for (const OdGePoint3d& p : paper) extents.addPoint(OdGePoint2d(p.x, p.y));
}
