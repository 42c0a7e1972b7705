// A viewport's scale (paper height over view height, custom or one of the standard ratios), how
// it plots (wireframe or shaded), its sun object and its defaults from the drawing's measurement
// system.
#include "database/layouts/OdDbViewport.h"

#include <cmath>

#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/objects/render/OdDbRenderSettings.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/gi/OdGiEdgeStyle.h"
#include "runtime/gi/OdGiFaceStyle.h"

namespace
{
// The standard scales in the order they are matched: the code and the ratio of paper height to
// view height. 30 to 32 repeat 4, 3 and 2 (which always match first); 28 is 7's ratio again.
struct StandardScale
{
  OdInt16 code;
  double ratio;
};
const StandardScale kStandardScales[] = {
    {2, 1.0},           {3, 1.0 / 2},     {4, 1.0 / 4},   {5, 1.0 / 8},    {6, 1.0 / 10},   {7, 1.0 / 16},
    {8, 1.0 / 20},      {9, 1.0 / 30},    {10, 1.0 / 40}, {11, 1.0 / 50},  {12, 1.0 / 100}, {13, 2.0},
    {14, 4.0},          {15, 8.0},        {16, 10.0},     {17, 100.0},     {18, 1.0 / 1536}, {19, 1.0 / 768},
    {20, 1.0 / 384},    {21, 1.0 / 192},  {22, 1.0 / 128}, {23, 1.0 / 96}, {24, 1.0 / 64},  {25, 1.0 / 48},
    {26, 1.0 / 32},     {27, 1.0 / 24},   {29, 1.0 / 12}, {30, 1.0 / 4},   {31, 1.0 / 2},   {32, 1.0},
};

// The ratio each code sets; 0 for a code that sets none.
double ratioOfCode(OdInt16 code)
{
  if (code == 28) return 1.0 / 16;
  for (const StandardScale& s : kStandardScales)
    if (s.code == code) return s.ratio;
  return 0.0;
}

// a / b without overflow: 0 for a 0 numerator, +-1e300 for a 0 denominator or a quotient beyond
// the range (positive when the signs agree).
double guardedQuotient(double a, double b)
{
  if (a == 0.0) return 0.0;
  const double big = std::signbit(a) == std::signbit(b) ? 1e300 : -1e300;
  if (b == 0.0) return big;
  int ea = 0, eb = 0;
  std::frexp(a, &ea);
  std::frexp(b, &eb);
  if (ea - eb >= 997) return big;
  return a / b;
}

const OdUInt32 kShadePlotRenderModes = 1;  // render modes 0 and 1 plot as wireframe
}  // namespace

double OdDbViewport::customScale() const
{
  const OdDbViewportImpl* impl = readImpl(this);
  return guardedQuotient(impl->m_height, impl->m_viewHeight);
}

void OdDbViewport::setCustomScale(double scale)
{
  if (scale == 0.0 || !std::isfinite(scale)) throw OdError(eInvalidInput);
  OdDbViewportImpl* impl = writeImpl(this);
  impl->m_viewHeight = impl->m_height / scale;
}

OdInt16 OdDbViewport::standardScale() const
{
  const OdDbViewportImpl* impl = readImpl(this);
  const double ratio = impl->m_height / impl->m_viewHeight;
  for (const StandardScale& s : kStandardScales)
    if (std::fabs(ratio - s.ratio) <= 1e-10) return s.code;
  return 1;
}

void OdDbViewport::setStandardScale(OdInt16 code)
{
  if (code == 0) return zoomExtents();  // scale to fit
  const double ratio = ratioOfCode(code);
  if (ratio == 0.0) throw OdError(eInvalidInput);
  OdDbViewportImpl* impl = writeImpl(this);
  impl->m_viewHeight = impl->m_height / ratio;
}

void OdDbViewport::zoomExtents()
{
  assertWriteEnabled();
  OdDbAbstractViewportDataPtr view = OdDbAbstractViewportData::castFrom(this);
  if (view.isNull()) throw OdError_NotThatKindOfClass(isA(), OdDbAbstractViewportData::desc());
  view->zoomExtents(this, nullptr, 1.02);
}

OdGsView* OdDbViewport::gsView() const { return readImpl(this)->m_pGsView; }

void OdDbViewport::setGsView(OdGsView* view)
{
  // Transient: reading rights suffice and nothing is recorded for undo.
  const_cast<OdDbViewportImpl*>(readImpl(this))->m_pGsView = view;
}

bool OdDbViewport::isTransparent() const
{
  assertReadEnabled();
  return true;
}

OdString OdDbViewport::effectivePlotStyleSheet() const { return readImpl(this)->m_effectivePlotStyleSheet; }

bool OdDbViewport::isWireframePlot() const
{
  const OdDbViewportImpl* impl = readImpl(this);
  OdDbObjectPtr object;
  if (impl->m_shadePlotId.isNull() || impl->m_shadePlotId.openObjectResult(object, kForRead) != eOk)
    return impl->m_renderMode <= kShadePlotRenderModes;
  if (!OdDbRenderSettings::castFrom(object.get()).isNull()) return false;
  OdDbVisualStylePtr style = OdDbVisualStyle::castFrom(object.get());
  if (style.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbVisualStyle::desc());
  if (style->type() == 4 || style->type() == 5) return true;
  return style->faceStyle().lightingModel() == 0 && style->edgeStyle().edgeModel() == 1;
}

bool OdDbViewport::isShadedPlot() const { return !isWireframePlot(); }

OdDbObjectId OdDbViewport::setSun(OdDbObject* sun)
{
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNoDatabase);
  assertWriteEnabled();
  const OdDbObjectId id = db->addObject(sun, objectId());
  writeImpl(this)->m_sunId = id;
  return id;
}

void OdDbViewport::subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents)
{
  OdDbDatabase* db = database ? database : this->database();
  if (!db) throw OdError(eNoDatabase);
  OdDbEntity::subSetDatabaseDefaults(db, doSubents);
  OdDbViewportImpl* impl = writeImpl(this);
  const bool metric = db->getMEASUREMENT() != 0;
  impl->m_width = metric ? 243.84 : 9.6;
  impl->m_height = metric ? 204.216 : 8.04;
  const double step = metric ? 10.0 : 0.5;
  impl->m_snapIncrement = OdGeVector2d(step, step);
  impl->m_gridIncrement = OdGeVector2d(step, step);
}
