// OdDbMline: run-time class, accessors and editing, DWG and DXF filing, audit, the close hook,
// explode and the save to R12.
#include "database/entities/OdDbMline.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbMlineImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"

// Holds a multiline as a chain of vertices, each with its point, direction, miter and one entry of
// parameters per style element, and keeps those derived values in step with the style, scale and
// justification. Setters change the implementation and then invalidate the offset, refresh the
// line count or recompute around the vertex touched. The DWG and DXF readers fill the fields
// directly, so they invalidate the offset themselves and give a multiline without a style the
// default one. Audit repairs the style before it compares the line count with it. Closing a
// graphically modified multiline recomputes all vertices, and a save to R12 turns it into an
// anonymous block.
ODDB_DEFINE_MAP_CLASS(OdDbMline, OdDbMlineImpl)

OdDbMline::OdDbMline(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbMline::~OdDbMline() = default;

namespace
{

void mlineSetFlag(OdDbMlineImpl* impl, OdInt16 flag, bool on)
{
  // The int arithmetic is narrowed back to 16 bits. Other bits stay as they are: with flags 5,
  // turning 4 off gives 1, and turning 2 on gives 7.
  impl->m_flags = OdInt16(on ? (impl->m_flags | flag) : (impl->m_flags & ~flag));
}

const MlineVertex* vertexAt(const OdDbMlineImpl* impl, int index)
{
  // Null for a negative index or one at or past the size, so with 3 vertices the valid indexes are
  // 0 to 2. The pointer goes into the array and lasts until the array is next resized.
  return index >= 0 && unsigned(index) < impl->m_vertices.size() ? &impl->m_vertices[unsigned(index)] : nullptr;
}

// Reports a missing or wrong style, named by the id text (of the object opened, when one was).
void reportStyle(OdDbAuditInfo* info, OdDbObject* mline, const OdString& styleText)
{
  // Prints the message but counts nothing: the callers add to the errors found and fixed
  // themselves.
  OdDbAccess::auditPrintError(info, mline, odDbFormatMessage(eMLineStyleId, styleText.c_str()),
                              odDbFormatMessage(eInvalid), OdString(OD_T("Standard")));
}
}  // namespace

// ---- accessors and editing -------------------------------------------------------------------

OdDbObjectId OdDbMline::styleId() const { return readImpl(this)->m_styleId; }

// The id must be stored before the line count is refreshed, since the count follows the style.
// Entries already held by the vertices are not touched here.
void OdDbMline::setStyleId(const OdDbObjectId& id)
{
  OdDbMlineImpl* impl = writeImpl(this);
  impl->m_styleId = id;
  impl->refreshLineCount();
}

OdUInt8 OdDbMline::justification() const { return readImpl(this)->m_justification; }

// Takes the value unchecked; audit reports one above 2 and sets it to 0 when fixing. The offset
// depends on the justification, so it is invalidated with it.
void OdDbMline::setJustification(OdUInt8 justification)
{
  OdDbMlineImpl* impl = writeImpl(this);
  impl->m_justification = justification;
  impl->invalidateOffset();
}

double OdDbMline::scale() const { return readImpl(this)->m_scale; }

void OdDbMline::setScale(double scale)
{
  OdDbMlineImpl* impl = writeImpl(this);
  impl->m_scale = scale;
  impl->invalidateOffset();
}

OdGeVector3d OdDbMline::normal() const { return readImpl(this)->m_normal; }
// Stored as given, without normalizing it and without recomputing the vertices.
void OdDbMline::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = normal; }
bool OdDbMline::isClosed() const { return readImpl(this)->closed(); }

void OdDbMline::setClosed(bool closed)
{
  OdDbMlineImpl* impl = writeImpl(this);
  mlineSetFlag(impl, OdDbMlineImpl::kClosed, closed);
  // The closing segment runs from the last vertex to the first, so the change is worked out around
  // vertex 0. An empty multiline has nothing to recompute.
  if (!impl->m_vertices.isEmpty()) impl->recomputeAround(0);
}

bool OdDbMline::startCapsSuppressed() const
{
  return (readImpl(this)->m_flags & OdDbMlineImpl::kStartCapsSuppressed) != 0;
}
void OdDbMline::setStartCapsSuppressed(bool on)
{
  mlineSetFlag(writeImpl(this), OdDbMlineImpl::kStartCapsSuppressed, on);
}
bool OdDbMline::endCapsSuppressed() const
{
  return (readImpl(this)->m_flags & OdDbMlineImpl::kEndCapsSuppressed) != 0;
}
void OdDbMline::setEndCapsSuppressed(bool on)
{
  mlineSetFlag(writeImpl(this), OdDbMlineImpl::kEndCapsSuppressed, on);
}
int OdDbMline::vertexCount() const { return int(readImpl(this)->m_vertices.size()); }

OdGePoint3d OdDbMline::vertexPoint(int index) const
{
  const MlineVertex* v = vertexAt(readImpl(this), index);
  // An index out of range gives a default point, which a caller cannot tell from a real vertex
  // there; check against vertexCount() first.
  return v ? v->m_point : OdGePoint3d();
}

OdGeVector3d OdDbMline::segmentDirection(int index) const
{
  const MlineVertex* v = vertexAt(readImpl(this), index);
  return v ? v->m_direction : OdGeVector3d(0.0, 0.0, 0.0);
}

OdGeVector3d OdDbMline::miterDirection(int index) const
{
  const MlineVertex* v = vertexAt(readImpl(this), index);
  return v ? v->m_miter : OdGeVector3d(0.0, 0.0, 0.0);
}

void OdDbMline::elementParams(int index, MlineElementParamsArray& params) const
{
  // Cleared first so that an index out of range yields an empty array and not the caller's old
  // contents.
  params.clear();
  if (const MlineVertex* v = vertexAt(readImpl(this), index)) params = v->m_elementParams;
}

void OdDbMline::setElementParams(int index, const MlineElementParamsArray& params)
{
  OdDbMlineImpl* impl = writeImpl(this);
  // Replaces the vertex's whole array, and does nothing for an index out of range. The size is not
  // compared with the line count, but the DWG writer files exactly that many: with a count of 2, a
  // third entry is left out and a lacking second one is filed empty.
  if (vertexAt(impl, index)) impl->m_vertices[unsigned(index)].m_elementParams = params;
}

void OdDbMline::appendVertex(const OdGePoint3d& point)
{
  OdDbMlineImpl* impl = writeImpl(this);
  // Tested before the append, while the array can still be empty: the first point also becomes the
  // base point, through which plane() passes.
  if (impl->m_vertices.isEmpty()) impl->m_basePoint = point;
  MlineVertex vertex;
  vertex.m_point = point;
  impl->m_vertices.append(vertex);
  // The new vertex starts without element parameters; its neighbours are affected too, so the
  // recomputation goes around it rather than over it alone.
  impl->recomputeAround(int(impl->m_vertices.size()) - 1);
}

void OdDbMline::removeLastVertex(OdGePoint3d& lastPoint)
{
  OdDbMlineImpl* impl = writeImpl(this);
  // Thrown before anything is assigned, so lastPoint keeps its value when there is no vertex.
  if (impl->m_vertices.isEmpty()) throw OdError(eNotApplicable);
  lastPoint = impl->m_vertices.last().m_point;
  impl->m_vertices.removeLast();
  // The new last vertex has lost the segment that followed it. When none is left there is nothing
  // to recompute, and the next append sets a new base point.
  if (!impl->m_vertices.isEmpty()) impl->recomputeAround(int(impl->m_vertices.size()) - 1);
}

void OdDbMline::moveVertex(int index, const OdGePoint3d& point)
{
  OdDbMlineImpl* impl = writeImpl(this);
  if (vertexAt(impl, index)) impl->m_vertices[unsigned(index)].m_point = point;
  impl->recomputeAround(index);
}

void OdDbMline::plane(OdGePlane& plane) const
{
  const OdDbMlineImpl* impl = readImpl(this);
  plane.set(impl->m_basePoint, impl->m_normal);
}

// ---- DWG -------------------------------------------------------------------------------------

namespace
{
// A normal along z is filed as exactly (0, 0, 1) when z is positive, else (0, 0, -1).
OdGeVector3d axisNormal(const OdGeVector3d& normal)
{
  // The comparison with 0 is exact, so a normal tilted by the smallest amount is filed unchanged.
  // (0, 0, 5) becomes (0, 0, 1), and a z of 0 falls to the negative side.
  if (normal.x == 0.0 && normal.y == 0.0) return OdGeVector3d(0.0, 0.0, normal.z > 0.0 ? 1.0 : -1.0);
  return normal;
}

// Lives as long as the program because entryAt returns a reference to it; a local empty entry
// would leave that reference dangling.
const MlineElementParams kNoParams;
// The entry of a vertex that the reader sized to the element count, or, for the writer, the
// vertex's entry (an empty one where the vertex has fewer).
MlineElementParams& entryAt(MlineVertex& v, unsigned e) { return v.m_elementParams[e]; }
const MlineElementParams& entryAt(const MlineVertex& v, unsigned e)
{
  // With a line count of 3 and a vertex holding one entry, e = 1 and e = 2 both give the shared
  // empty entry, filed as two zero counts each.
  return e < v.m_elementParams.size() ? v.m_elementParams[e] : kNoParams;
}

// Every vertex holds exactly the element count's entries, so that the reader, which reads
// that many, reads what was written.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbMlineImpl> fileDwg(Io& io, Self& d)
{
  io.real(d.m_scale);
  io.uint8(d.m_justification);
  io.point3d(d.m_basePoint);
  io.converted(d.m_normal, axisNormal, axisNormal, [](auto& inner, auto& v) { inner.vector3d(v); });
  // The writer files the value filedFlags() works out, not m_flags itself; the reader puts what it
  // finds straight into m_flags.
  io.writtenAs(d.m_flags, [&d] { return d.filedFlags(); }, [](auto& inner, auto& v) { inner.int16(v); });
  io.uint8(d.m_lineCount);
  // Taken after the count has been filed, so that on reading it is the file's value; the vertices
  // carry no entry count of their own. It also sets the least size of a vertex: for 2 elements, 18
  // + 32 * 2 = 82.
  const unsigned lineCount = d.m_lineCount;
  // A vertex takes three points and two counts an element at the least.
  io.array32(d.m_vertices, 18 + 32 * lineCount, [lineCount](auto& inner, auto& v) {
    inner.point3d(v.m_point);
    inner.vector3d(v.m_direction);
    inner.vector3d(v.m_miter);
    inner.onRead(v, [lineCount](auto& self) { self.m_elementParams.resize(lineCount); });
    for (unsigned e = 0; e < lineCount; ++e) {
      auto& entry = entryAt(v, e);
      inner.array16(entry.m_segmentParams, 2, [](auto& io2, auto& value) { io2.real(value); });
      inner.array16(entry.m_areaFillParams, 2, [](auto& io2, auto& value) { io2.real(value); });
    }
  });
  io.hardPointer(d.m_styleId);
}

// A multiline read without a style takes the default one (reported to a file's audit); its
// offsets are worked out again.
template <class Io, class Self, class Mline>
OdDbSequenceOf<Self, OdDbMlineImpl> fileDwg(Io& io, Self& d, Mline* mline)
{
  fileDwg(io, d);
  io.onRead(*mline, [&io](auto& self) {
    // After a failed read the fields may be half filled, so neither the style nor the offset is
    // worked on.
    if (io.status() != eOk) return;
    OdDbMlineImpl* impl = implOf(&self);
    if (impl->m_styleId.isNull()) {
      OdDbAuditInfo* info = io.auditInfo();
      if (io.isFile() && info) {
        // Reported before the default style is resolved, so that the text shows the null id that
        // was read. Found and fixed both go up by 1, as the default is applied whatever the
        // audit's mode.
        reportStyle(info, &self, odDbObjectIdToStr(impl->m_styleId));
        OdDbAccess::auditErrorsFound(info, 1);
        OdDbAccess::auditErrorsFixed(info, 1);
      }
      impl->resolveDefaultStyle();
    }
    impl->invalidateOffset();
  });
}
}  // namespace

// By hand: DXF reading (the vertices and the style's default after the rows) and DXF writing
// (nothing of a multiline goes to files of R12 and older).
ODDB_DEFINE_FILING_FORMS(OdDbMline, OdDbEntity, , DEF, DEF, OWN, OWN, NONE, NONE)

// ---- DXF -------------------------------------------------------------------------------------

namespace
{
// After the file: a multiline without a style gets the drawing's "Standard" one.
class MlStyleDxfLoadResolver : public DxfLoadResolver
{
public:
  // Keeps the id and not a pointer, so that resolve() can find out whether the multiline was
  // erased in the meantime.
  explicit MlStyleDxfLoadResolver(const OdDbObjectId& mline) : m_mline(mline) {}
  void resolve() override
  {
    if (m_mline.isNull() || m_mline.isErased()) return;
    OdDbMlinePtr mline = OdDbMline::castFrom(m_mline.openObjectOrThrow(OdDbObject::kForWrite).get());
    if (mline.isNull()) throw OdError(eNotThatKindOfClass);
    OdDbMlineImpl* impl = writeImpl(mline.get());
    // The line count is refreshed only if a default style was found; otherwise the count read from
    // group 73 stands.
    impl->m_styleId = OdDbObjectId();
    impl->resolveDefaultStyle();
    if (!impl->m_styleId.isNull()) impl->refreshLineCount();
  }

private:
  OdDbObjectId m_mline;
};

// The values of a 74 or 75 group: the count, then as many groups of any code, each a double.
void readValues(OdDbDxfFiler* filer, OdArray<double>& values)
{
  // A count of 2 takes the next two groups. Zero or a negative count leaves the array empty, and a
  // count larger than what follows stops at the end of the object's data.
  const int count = filer->readInt16();
  values.clear();
  for (int i = 0; i < count && !filer->atEndOfObjectData(); ++i) {
    filer->nextCode();
    values.append(filer->readDouble());
  }
}

void writeVertices(OdDbDxfFiler* filer, const OdDbMlineImpl& d, const OdDbObject*)
{
  // The order matters to the reader: 74 opens an entry and 75 fills the one opened last. Both
  // counts are therefore written even when they are 0, or later entries would shift to the wrong
  // element.
  for (const MlineVertex& v : d.m_vertices) {
    filer->writePoint3d(11, v.m_point, 16);
    filer->writeVector3d(12, v.m_direction, 16);
    filer->writeVector3d(13, v.m_miter, 16);
    for (const MlineElementParams& entry : v.m_elementParams) {
      filer->writeInt16(74, OdInt16(entry.m_segmentParams.size()));
      for (double value : entry.m_segmentParams) filer->writeDouble(41, value, 16);
      filer->writeInt16(75, OdInt16(entry.m_areaFillParams.size()));
      for (double value : entry.m_areaFillParams) filer->writeDouble(42, value);
    }
  }
}

MlineVertex* currentVertex(OdDbMlineImpl& d)
{
  return d.m_vertices.isEmpty() ? nullptr : &d.m_vertices.last();
}

// The vertex groups: 11 starts a vertex; 12, 13 and 74 belong to the last one (none before
// the first 11); 75 fills the entry the last 74 made, of whichever vertex.
using MlineRows = DxfRows<OdDbMlineImpl>;
// One table serves both directions, and its order is the order of writing. A null reader marks a
// group that is only written, as the style's name, where 340 carries the id; a null writer marks
// one that the row of 11 writes through writeVertices.
const DxfTable<OdDbMlineImpl> kMlineDxf(
    OD_T("AcDbMline"),
    {
        MlineRows::custom(2, nullptr,
                          [](OdDbDxfFiler* filer, const OdDbMlineImpl& d, const OdDbObject*) {
                            OdDbObjectPtr object = d.m_styleId.openObject();
                            // A multiline whose style cannot be opened, or is of another class,
                            // stops the write with an error, since the name has to come from the
                            // style.
                            if (object.isNull()) throw OdError(eMLineStyleIsInvalid);
                            OdDbMlineStylePtr style = OdDbMlineStyle::castFrom(object.get());
                            if (style.isNull()) throw OdError(eNotThatKindOfClass);
                            filer->writeString(2, style->name());
                          }),
        MlineRows::field(340, &OdDbMlineImpl::m_styleId),
        MlineRows::field(40, &OdDbMlineImpl::m_scale),
        MlineRows::prop<OdInt16>(
            70, [](const OdDbMlineImpl& d) { return OdInt16(d.m_justification); },
            [](OdDbMlineImpl& d, OdInt16 v) { d.m_justification = OdUInt8(v); }),
        MlineRows::prop<OdInt16>(
            71, [](const OdDbMlineImpl& d) { return d.filedFlags(); },
            [](OdDbMlineImpl& d, OdInt16 v) { d.m_flags = v; }),
        // The vertices are counted by their 11 groups.
        MlineRows::computed<OdInt16>(72, [](const OdDbMlineImpl& d) { return OdInt16(d.m_vertices.size()); }),
        MlineRows::prop<OdInt16>(
            73, [](const OdDbMlineImpl& d) { return OdInt16(d.m_lineCount); },
            [](OdDbMlineImpl& d, OdInt16 v) { d.m_lineCount = OdUInt8(v); }),
        MlineRows::field(10, &OdDbMlineImpl::m_basePoint).precision(16),
        MlineRows::custom(
            210,
            [](OdDbDxfFiler* filer, OdDbMlineImpl& d, OdDbObject* mline) {
              OdGeVector3d normal(0.0, 0.0, 0.0);
              filer->readVector3d(normal);
              d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), mline->objectId());
            },
            [](OdDbDxfFiler* filer, const OdDbMlineImpl& d, const OdDbObject*) {
              filer->writeVector3dOpt(210, d.m_normal, OdGeVector3d(0.0, 0.0, 0.0));
            }),
        MlineRows::custom(
            11,
            [](OdDbDxfFiler* filer, OdDbMlineImpl& d, OdDbObject*) {
              MlineVertex vertex;
              filer->readPoint3d(vertex.m_point);
              // Only reserves room, so a 73 that is missing or does not match the entries changes
              // nothing in the result.
              vertex.m_elementParams.reserve(d.m_lineCount);
              d.m_vertices.append(vertex);
            },
            &writeVertices),
        MlineRows::custom(
            12,
            [](OdDbDxfFiler* filer, OdDbMlineImpl& d, OdDbObject*) {
              OdGeVector3d v;
              filer->readVector3d(v);
              // The group's value is read even without a vertex, and then dropped.
              if (MlineVertex* vertex = currentVertex(d)) vertex->m_direction = v;
            },
            nullptr),
        MlineRows::custom(
            13,
            [](OdDbDxfFiler* filer, OdDbMlineImpl& d, OdDbObject*) {
              OdGeVector3d v;
              filer->readVector3d(v);
              if (MlineVertex* vertex = currentVertex(d)) vertex->m_miter = v;
            },
            nullptr),
        MlineRows::custom(
            74,
            [](OdDbDxfFiler* filer, OdDbMlineImpl& d, OdDbObject*) {
              MlineVertex* vertex = currentVertex(d);
              if (!vertex) return;
              vertex->m_elementParams.append(MlineElementParams());
              // Kept as an index because a later 11 may move the vertices in memory. In the
              // sequence 11, 74, 11, 75 the 75 still fills the entry of vertex 0.
              d.m_dxfEntryVertex = int(d.m_vertices.size()) - 1;
              readValues(filer, vertex->m_elementParams.last().m_segmentParams);
            },
            nullptr),
        MlineRows::custom(
            75,
            [](OdDbDxfFiler* filer, OdDbMlineImpl& d, OdDbObject*) {
              if (d.m_dxfEntryVertex < 0 || unsigned(d.m_dxfEntryVertex) >= d.m_vertices.size()) return;
              MlineVertex& vertex = d.m_vertices[unsigned(d.m_dxfEntryVertex)];
              if (vertex.m_elementParams.isEmpty()) return;
              readValues(filer, vertex.m_elementParams.last().m_areaFillParams);
            },
            nullptr),
    });
}  // namespace

OdResult OdDbMline::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(kMlineDxf.subclassName())) return eOk;
  OdDbMlineImpl* impl = implOf(this);
  // The row of 11 appends, so vertices from before the read would otherwise stay in front of the
  // new ones.
  impl->m_vertices.clear();
  impl->m_dxfEntryVertex = -1;
  const OdResult rows = kMlineDxf.readRows(filer, *impl, this);
  // Reset before the result is looked at, so that a failed read leaves no index behind either.
  impl->m_dxfEntryVertex = -1;
  if (rows != eOk) return rows;
  // While a file loads, the drawing's styles may not have been read yet, so the default waits in
  // the resolver queue. Otherwise it is resolved at once if there is a database; without one the
  // style stays null.
  if (impl->m_styleId.isNull()) {
    if (OdDbDxfResolverQueue* loader = odDbDxfLoaderOf(filer)) {
      loader->addResolver(new MlStyleDxfLoadResolver(objectId()));
    } else if (impl->database()) {
      impl->resolveDefaultStyle();
      if (!impl->m_styleId.isNull()) impl->refreshLineCount();
    }
    if (OdDbAuditInfo* info = filer->auditInfo()) {
      reportStyle(info, this, odDbObjectIdToStr(OdDbObjectId()));
      OdDbAccess::auditErrorsFound(info, 1);
      OdDbAccess::auditErrorsFixed(info, 1);
    }
  }
  // The rows set scale, justification and style past the setters, which would have invalidated the
  // offset.
  impl->invalidateOffset();
  return eOk;
}

void OdDbMline::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbMlineImpl* impl = readImpl(this);
  // Returns before the entity's own groups, so that an older file gets no part of the object.
  if (filer->fileVersion() < kDbRelease13Early) return;
  OdDbEntity::writeDxfFields(filer);
  kMlineDxf.write(filer, *impl, this);
}

// ---- audit, close, explode, older files ------------------------------------------------------

void OdDbMline::audit(OdDbAuditInfo* info)
{
  OdDbEntity::audit(info);
  implOf(this)->audit(this, info);
}

void OdDbMlineImpl::audit(OdDbMline* mline, OdDbAuditInfo* info)
{
  const bool fix = OdDbAccess::auditFixErrors(info);
  int errors = 0;
  if (m_justification > 2) {
    ++errors;
    OdDbAccess::auditPrintError(info, mline, odDbFormatMessage(eJustification, int(m_justification)),
                                odDbFormatMessage(eNotTo, 0, 2), odDbFormatMessage(eSetTo503, 0));
    if (fix) writeImpl(mline)->m_justification = 0;
  }
  // A missing object and one of another class both end as a null style; the report tells them
  // apart by printing the id or the object.
  OdDbObjectPtr object = m_styleId.openObject();
  OdDbMlineStylePtr style = OdDbMlineStyle::castFrom(object.get());
  if (style.isNull()) {
    ++errors;
    reportStyle(info, mline, object.isNull() ? odDbObjectIdToStr(m_styleId) : odDbObjectToStr(object.get()));
    if (fix) {
      // Called before the members change; its result is not needed, as it is the implementation
      // this method runs on.
      writeImpl(mline);
      m_styleId = OdDbObjectId();
      resolveDefaultStyle();
      // Opened again so that the count below is checked against the replacement. If the line count
      // was 3 and the default style has 2 elements, that is a second error, fixed in the same
      // pass.
      style = OdDbMlineStyle::castFrom(m_styleId.openObject().get());
    }
  }
  if (!style.isNull() && style->numElements() != int(m_lineCount)) {
    ++errors;
    OdDbAccess::auditPrintError(info, mline, odDbFormatMessage(eTheNumberOfElementsInMLineStyle, int(m_lineCount)),
                                odDbFormatMessage(eInvalid), odDbFormatMessage(eSetTo503, style->numElements()));
    if (fix) {
      writeImpl(mline);
      m_lineCount = OdUInt8(style->numElements());
      // The entries belonged to the old number of elements. The offset is invalidated before
      // recomputeAll so that nothing is worked out from the old one.
      for (MlineVertex& vertex : m_vertices) vertex.m_elementParams.clear();
      invalidateOffset();
      recomputeAll();
    }
  }
  if (errors == 0) return;
  OdDbAccess::auditErrorsFound(info, errors);
  if (fix) OdDbAccess::auditErrorsFixed(info, errors);
}

void OdDbMline::subClose()
{
  OdDbEntity::subClose();
  // Recomputes only after a change to the graphics. An undo brings back the earlier values itself,
  // and an erased multiline needs none.
  if (!isWriteEnabled() || !isModifiedGraphics() || isUndoing() || isErased()) return;
  OdDbMlineImpl* impl = implOf(this);
  // During loading the values from the file are kept, and without a usable style there are no
  // elements to work from.
  if (!impl->database() || odDbIsDatabaseLoading(impl->database()) || !impl->styleUsable()) return;
  impl->recomputeAll();
}

OdResult OdDbMline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  // The parts are collected from what the multiline draws, so they follow its drawing without
  // geometry code of their own.
  return odDbExplodeByDrawing(this, entitySet, kOdDbExplodeFull);
}

void OdDbMlineImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  // Needed because the DXF writer puts out nothing for these versions: the anonymous block takes
  // the multiline's place in the file.
  if (version <= kDbRelease12) odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
}
