// The hatch scale and hatch view context data: run-time classes, accessors, the stroke cache,
// the copy from the hatch, the transform and the DWG and DXF filing (pattern lines and loops
// in the hatch's own forms).
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/annotation/OdDbHatchScaleContextData.h"
#include "database/objects/annotation/OdDbContextDataClassSupport.h"
#include <cmath>
#include "database/core/database/OdDbResidentObject.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchEdges.h"
#include "database/objects/annotation/OdDbHatchScaleContextDataImpl.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/OdGePolyline2d.h"
#include "runtime/OdError.h"

ODDB_CONTEXT_DATA_CLASS(OdDbHatchScaleContextData, OdDbHatchScaleContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbHatchViewContextData, OdDbHatchViewContextDataImpl)

using ScaleImpl = OdDbHatchScaleContextDataImpl;
using ViewImpl = OdDbHatchViewContextDataImpl;
using Loop = OdDbHatchImpl::Loop;

namespace
{
void checkLoop(const ScaleImpl& d, OdUInt32 index)
{
  if (index >= d.m_loops.size()) throw OdError(eInvalidInput);
}

// A loop of the flags holding copies of the edges (none for an empty list).
Loop loopOf(OdInt32 flags, const OdArray<OdGeCurve2d*>& edges)
{
  Loop loop;
  loop.m_loopType = flags;
  if (edges.isEmpty()) return loop;
  OdArray<OdGeCurve2d*> copies;
  for (const OdGeCurve2d* edge : edges)
    if (edge) copies.push_back(static_cast<OdGeCurve2d*>(edge->copy()));
  loop.setEdges(copies);
  return loop;
}

}  // namespace

void odDbTransformHatchPatternLine(OdHatchPatternLine& line, const OdGeMatrix2d& t)
{
  line.m_basePoint.transformBy(t);
  line.m_offset = OdGeVector2d(t.entry[0][0] * line.m_offset.x + t.entry[0][1] * line.m_offset.y,
                               t.entry[1][0] * line.m_offset.x + t.entry[1][1] * line.m_offset.y);
  OdGeVector2d direction(std::cos(line.m_angle), std::sin(line.m_angle));
  direction = OdGeVector2d(t.entry[0][0] * direction.x + t.entry[0][1] * direction.y,
                           t.entry[1][0] * direction.x + t.entry[1][1] * direction.y);
  const double length = direction.length();
  line.m_angle = std::atan2(direction.y, direction.x);
  for (double& dash : line.m_dashes) dash *= length;
}

// ---- hatch scale data -----------------------------------------------------------------------

const OdArray<OdHatchPatternLine>& OdDbHatchScaleContextData::patternLines() const
{
  return readImpl(this)->m_patternLines;
}
void OdDbHatchScaleContextData::setPatternLines(const OdArray<OdHatchPatternLine>& lines)
{
  writeImpl(this)->m_patternLines = lines;
}
double OdDbHatchScaleContextData::patternScale() const { return readImpl(this)->m_patternScale; }
void OdDbHatchScaleContextData::setPatternScale(double scale) { writeImpl(this)->m_patternScale = scale; }
OdGeVector3d OdDbHatchScaleContextData::referenceDirection() const { return readImpl(this)->m_referenceDirection; }
void OdDbHatchScaleContextData::setReferenceDirection(const OdGeVector3d& direction)
{
  writeImpl(this)->m_referenceDirection = direction;
}
OdUInt32 OdDbHatchScaleContextData::numLoops() const { return readImpl(this)->m_loops.size(); }
void OdDbHatchScaleContextData::setNumLoops(OdUInt32 count) { writeImpl(this)->m_loops.resize(count); }

void OdDbHatchScaleContextData::getLoopAt(OdUInt32 index, OdInt32& flags, OdArray<OdGeCurve2d*>& edges) const
{
  const ScaleImpl* impl = readImpl(this);
  checkLoop(*impl, index);
  const Loop& loop = impl->m_loops[index];
  flags = loop.m_loopType;
  edges.clear();
  for (const OdGeCurve2d* edge : loop.edges())
    if (edge) edges.push_back(static_cast<OdGeCurve2d*>(edge->copy()));
}

OdInt32 OdDbHatchScaleContextData::loopTypeAt(OdUInt32 index) const
{
  const ScaleImpl* impl = readImpl(this);
  checkLoop(*impl, index);
  return impl->m_loops[index].m_loopType;
}

void OdDbHatchScaleContextData::setLoopTypeAt(OdUInt32 index, OdInt32 flags)
{
  ScaleImpl* impl = writeImpl(this);
  checkLoop(*impl, index);
  impl->m_loops[index].m_loopType = flags;
}

void OdDbHatchScaleContextData::setLoopAt(OdUInt32 index, OdInt32 flags, const OdArray<OdGeCurve2d*>& edges)
{
  ScaleImpl* impl = writeImpl(this);
  checkLoop(*impl, index);
  impl->m_loops[index] = loopOf(flags, edges);
}

void OdDbHatchScaleContextData::insertLoopAt(OdUInt32 index, OdInt32 flags, const OdArray<OdGeCurve2d*>& edges)
{
  ScaleImpl* impl = writeImpl(this);
  if (index > impl->m_loops.size()) throw OdError(eInvalidInput);
  impl->m_loops.insertAt(index, loopOf(flags, edges));
}

void OdDbHatchScaleContextData::appendLoop(OdInt32 flags, const OdArray<OdGeCurve2d*>& edges)
{
  writeImpl(this)->m_loops.push_back(loopOf(flags, edges));
}

void OdDbHatchScaleContextData::removeLoopAt(OdUInt32 index)
{
  ScaleImpl* impl = writeImpl(this);
  checkLoop(*impl, index);
  impl->m_loops.removeAt(index);
}

void OdDbHatchScaleContextData::clearLoops() { writeImpl(this)->m_loops.clear(); }

bool OdDbHatchScaleContextData::strokesValid() const { return implOf(this)->m_strokesValid; }
void OdDbHatchScaleContextData::setStrokesOutdated(bool outdated) { implOf(this)->m_strokesValid = !outdated; }
OdUInt32 OdDbHatchScaleContextData::numStrokes() const { return implOf(this)->m_strokeStarts.size(); }

void OdDbHatchScaleContextData::getStrokes(OdArray<OdGePoint2d>& starts, OdArray<OdGePoint2d>& ends) const
{
  starts = implOf(this)->m_strokeStarts;
  ends = implOf(this)->m_strokeEnds;
}

void OdDbHatchScaleContextData::setStrokes(const OdArray<OdGePoint2d>& starts, const OdArray<OdGePoint2d>& ends)
{
  ScaleImpl* impl = implOf(this);
  impl->m_strokeStarts = starts;
  impl->m_strokeEnds = ends;
  impl->m_strokesValid = true;
}

void OdDbHatchScaleContextData::strokeAt(OdUInt32 index, OdGePoint2d& start, OdGePoint2d& end) const
{
  const ScaleImpl* impl = implOf(this);
  if (index >= impl->m_strokeStarts.size() || index >= impl->m_strokeEnds.size()) throw OdError(eInvalidIndex);
  start = impl->m_strokeStarts[index];
  end = impl->m_strokeEnds[index];
}

void OdDbHatchScaleContextData::setStrokeAt(OdUInt32 index, const OdGePoint2d& start, const OdGePoint2d& end)
{
  ScaleImpl* impl = implOf(this);
  if (index >= impl->m_strokeStarts.size() || index >= impl->m_strokeEnds.size()) throw OdError(eInvalidIndex);
  impl->m_strokeStarts[index] = start;
  impl->m_strokeEnds[index] = end;
}

void OdDbHatchScaleContextData::transformBy(const OdGeMatrix2d& xform)
{
  ScaleImpl* impl = writeImpl(this);
  for (OdGePoint2d& point : impl->m_strokeStarts) point.transformBy(xform);
  for (OdGePoint2d& point : impl->m_strokeEnds) point.transformBy(xform);
  for (OdHatchPatternLine& line : impl->m_patternLines) odDbTransformHatchPatternLine(line, xform);
  for (Loop& loop : impl->m_loops) {
    if (const OdGePolyline2d* polyline = loop.polyline()) const_cast<OdGePolyline2d*>(polyline)->transformBy(xform);
    for (OdGeCurve2d* edge : loop.edges())
      if (edge) edge->transformBy(xform);
  }
}

void OdDbHatchScaleContextData::copyFrom(const OdRxObject* source)
{
  if (source && source->isA() == isA()) {
    OdDbObject::copyFrom(source);
    return;
  }
  const OdDbHatch* hatch = odDbKindOf<const OdDbHatch>(dynamic_cast<const OdDbObject*>(source));
  if (!hatch || isA() != OdDbHatchScaleContextData::desc()) return;
  hatch->assertReadEnabled();
  ScaleImpl* impl = writeImpl(this);
  impl->m_patternLines = static_cast<const OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch))->m_patternLines;
  // The pattern keeps its paper size: 1 over the scale, when the scale can be had.
  double scale = 0.0;
  if (getScale(scale) == eOk && std::fabs(scale) > 1e-10) impl->m_patternScale = 1.0 / scale;
}

namespace
{
// The loop records: the type word, the geometry and the boundary ids of each, as the hatch
// files them. A loop takes at least its type word and a count.
template <class Io, class Self>
void fileScaleDwg(Io& io, Self& d)
{
  if constexpr (Io::kReading) {
    odDbFileHatchPatternLinesDwg(io, d.m_patternLines);
    d.m_loops.clear();
  } else {
    odDbFileHatchPatternLinesDwg(io, d.m_patternLines);
  }
  if (io.status() != eOk) return;
  io.real(d.m_patternScale);
  io.vector3d(d.m_referenceDirection);
  OdUInt32 loops = d.m_loops.size();
  if (!io.count32(loops, 8)) return;
  if constexpr (Io::kReading) {
    d.m_loops.resize(loops);
    for (OdUInt32 i = 0; i < loops && io.status() == eOk; ++i) odDbFileHatchLoopDwg(io, d.m_loops[i]);
  } else {
    for (const Loop& loop : d.m_loops) odDbFileHatchLoopDwg(io, loop);
  }
}

template <class Io, class Self>
void fileViewDwg(Io& io, Self& d)
{
  io.softPointer(d.m_referencedObject);
  io.vector3d(d.m_direction);
  io.real(d.m_angle);
  io.boolean(d.m_flag);
}

// "No geometry": a loop without any, or an edge loop without edges.
bool noGeometry(const Loop& loop)
{
  if (loop.isPolyline()) return loop.polyline() == nullptr;
  return loop.edges().isEmpty();
}

void writeScaleDxf(OdDbDxfFiler* filer, const ScaleImpl& d)
{
  filer->writeSubclassMarker(OdString(OD_T("AcDbHatchObjectContextData")));
  odDbWriteHatchPatternLinesDxf(filer, d.m_patternLines);
  filer->writeDouble(40, d.m_patternScale);
  filer->writeVector3d(10, d.m_referenceDirection);
  filer->writeInt32(90, OdInt32(d.m_loops.size()));
  for (const Loop& loop : d.m_loops) {
    filer->writeInt32(90, loop.m_loopType);
    // Every polyline loop goes in the polyline form (annotative or not), so that no geometry
    // is dropped and the reader never takes polyline groups for an edge count.
    const bool none = noGeometry(loop);
    filer->writeBool(290, none);
    if (!none) odDbWriteHatchLoopGeometryDxf(filer, loop);
  }
}

OdResult readScaleDxf(OdDbDxfFiler* filer, ScaleImpl& d)
{
  if (!filer->atSubclass(OdString(OD_T("AcDbHatchObjectContextData")))) return eOk;
  d.m_loops.clear();
  d.m_patternLines.clear();
  bool counted = false;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
    case 10: filer->readVector3d(d.m_referenceDirection); break;
    case 40: d.m_patternScale = filer->readDouble(); break;
    case 78: odDbReadHatchPatternLinesDxf(filer, d.m_patternLines); break;
    case 90: {
      const OdInt32 value = filer->readInt32();
      // The first 90 is the count (room only; the loops come with their own 90s).
      if (!counted) {
        counted = true;
        break;
      }
      Loop loop;
      loop.m_loopType = value;
      d.m_loops.push_back(loop);
      break;
    }
    case 290: {
      const bool none = filer->readBool();
      if (none || d.m_loops.isEmpty()) break;
      Loop& last = d.m_loops.last();
      const OdResult geometry = odDbReadHatchLoopGeometryDxf(filer, last);
      if (geometry != eOk) return geometry;
      break;
    }
    default: break;
    }
  }
  return eOk;
}

using VR = DxfRows<ViewImpl>;
const DxfTable<ViewImpl> kViewDxf(OD_T("AcDbHatchViewContextData"), {
    VR::field(330, &ViewImpl::m_referencedObject),
    VR::field(10, &ViewImpl::m_direction),
    VR::field(51, &ViewImpl::m_angle),
    VR::field(290, &ViewImpl::m_flag),
});
}  // namespace

OdResult OdDbHatchScaleContextData::readContextFields(OdDbDwgFiler* filer)
{
  const OdResult base = OdDbAnnotScaleObjectContextData::readContextFields(filer);
  if (base != eOk) return base;
  return odDbContextDataReadWith(filer, this, [&](auto& io) { fileScaleDwg(io, *implOf(this)); });
}

void OdDbHatchScaleContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  OdDbAnnotScaleObjectContextData::writeContextFields(filer);
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileScaleDwg(io, *readImpl(this)); });
}

OdResult OdDbHatchScaleContextData::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult base = OdDbAnnotScaleObjectContextData::readDxfFields(filer);
  if (base != eOk) return base;
  return readScaleDxf(filer, *implOf(this));
}

void OdDbHatchScaleContextData::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbAnnotScaleObjectContextData::writeDxfFields(filer);
  writeScaleDxf(filer, *readImpl(this));
}

// ---- hatch view data ------------------------------------------------------------------------

OdDbObjectId OdDbHatchViewContextData::referencedObject() const { return readImpl(this)->m_referencedObject; }
void OdDbHatchViewContextData::setReferencedObject(const OdDbObjectId& id) { writeImpl(this)->m_referencedObject = id; }
OdGeVector3d OdDbHatchViewContextData::direction() const { return readImpl(this)->m_direction; }
void OdDbHatchViewContextData::setDirection(const OdGeVector3d& direction) { writeImpl(this)->m_direction = direction; }
double OdDbHatchViewContextData::angle() const { return readImpl(this)->m_angle; }
void OdDbHatchViewContextData::setAngle(double angle) { writeImpl(this)->m_angle = angle; }
bool OdDbHatchViewContextData::flag() const { return readImpl(this)->m_flag; }
void OdDbHatchViewContextData::setFlag(bool flag) { writeImpl(this)->m_flag = flag; }

void OdDbHatchViewContextData::copyFrom(const OdRxObject* source)
{
  if (source && source->isA() == isA()) OdDbObject::copyFrom(source);
}

OdResult OdDbHatchViewContextData::readContextFields(OdDbDwgFiler* filer)
{
  const OdResult base = OdDbHatchScaleContextData::readContextFields(filer);
  if (base != eOk) return base;
  return odDbContextDataReadWith(filer, this, [&](auto& io) { fileViewDwg(io, *implOf(this)); });
}

void OdDbHatchViewContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  OdDbHatchScaleContextData::writeContextFields(filer);
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileViewDwg(io, *readImpl(this)); });
}

ODDB_DEFINE_FILING_FORMS(OdDbHatchViewContextData, OdDbHatchScaleContextData, kViewDxf, NONE, NONE, DEF, DEF, NONE, NONE)
