// OdDbLeader: run-time class, construction, the accessors of its fields and vertices, its
// dimension variables, the annotation link, closing and audit.
#include "database/dimensions/OdDbLeader.h"
#include <cmath>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/dimensions/OdDbDimFiling.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbLeaderImpl.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbAnnotativeDraw.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "database/dimensions/OdDbEvalWatchers.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/objects/OdDbEvalWatcherPE.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

// Keeps a leader's vertices, flags, style and annotation link consistent while callers edit it and
// while its annotation changes, is erased or comes back. Geometry goes through contextData, which
// picks the record of the annotation scale in use or the leader's own default record, so vertex
// edits and queries act on one scale at a time. The link has two ends, the id and type held here
// and a persistent reactor on the annotation; that reactor brings erased and modifiedGraphics
// calls back, and the latter reach followAnnotation through a registered watcher. Closing settles
// the style, a zero scale and the hook line flag, and audit repairs broken links.
ODDB_DEFINE_MAP_CLASS(OdDbLeader, OdDbLeaderImpl)

OdDbLeader::OdDbLeader(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbLeader::~OdDbLeader() = default;

namespace
{

// A reference into the record contextData selects, not a copy. For an annotative leader the count
// and the points therefore belong to the current annotation scale and can differ after that scale
// changes.
const OdArray<OdGePoint3d>& verticesOf(const OdDbLeader* leader) { return readImpl(leader)->contextData(leader).m_vertices; }

// The annotation type of an object: 0 a multiline text, 1 a frame, 2 a block reference, 3
// anything else.
OdUInt8 annotationTypeOf(const OdDbObject* object)
{
  // The casts accept derived classes too. The values are stored as they are in m_annotationType,
  // and kNoAnno doubles as the answer for an object a leader cannot be attached to.
  if (!OdDbMText::castFrom(object).isNull()) return OdDbLeader::kMText;
  if (!OdDbFcf::castFrom(object).isNull()) return OdDbLeader::kFcf;
  if (!OdDbBlockReference::castFrom(object).isNull()) return OdDbLeader::kBlockRef;
  return OdDbLeader::kNoAnno;
}

// The leader's id leaves the annotation's persistent reactors (erased annotations included).
void unlink(const OdDbObjectId& annotation, const OdDbObjectId& leader)
{
  // A leader without an id yet cannot be registered as a reactor, so there is nothing to remove
  // for it.
  if (annotation.isNull() || leader.isNull()) return;
  OdDbObjectPtr object = annotation.openObject(OdDbObject::kForWrite, true);
  if (!object.isNull()) object->removePersistentReactor(leader);
}

// Reactor calls and closing use this to leave the leader alone while its drawing is being read. An
// object outside a database counts as not loading.
bool loading(const OdDbObject* object)
{
  OdDbDatabase* db = object->database();
  return db && OdDbDatabaseImpl::getImpl(db)->isLoading();
}

// The handle in upper-case hexadecimal within parentheses, for audit messages: handle 0x2F gives
// (2F). The cast matches the argument to the width that %llX expects.
OdString handleText(const OdDbObjectId& id)
{
  OdString text;
  text.format(OD_T("(%llX)"), static_cast<unsigned long long>(OdUInt64(id.getHandle())));
  return text;
}
}  // namespace

// ---- the implementation ----------------------------------------------------------------------

OdGePoint3d OdDbLeaderImpl::onPlane(const OdGePoint3d& point) const
{
  // Dividing by the squared length lets the normal have any length. With the origin at 0, normal
  // (0,0,2) and point (1,2,6), the dot product is 12, along is 12 / 4 = 3, and the result is
  // (1,2,0).
  const double squared = m_normal.dotProduct(m_normal);
  // A zero normal defines no plane; the point is returned unchanged instead of dividing by zero.
  if (squared <= 0.0) return point;
  const double along = (point - m_planeOrigin).dotProduct(m_normal) / squared;
  return point - m_normal * along;
}

// Derives the flag from the last segment's slope against the annotation's x direction, using the
// vertices of the record passed in. The flag itself sits on the leader and is shared by its
// scales, so the last record evaluated decides it.
void OdDbLeaderImpl::updateHookLineFlag(const OdDbLeaderObjectContextDataImpl& record)
{
  // Cleared first, so the early return below leaves no flag from an earlier shape.
  m_hasHookLine = 0;
  const unsigned n = record.m_vertices.size();
  // Only a straight leader with at least one segment, ending at a multiline text (0) or a frame
  // (1), can have a hook line.
  if ((m_annotationType != 0 && m_annotationType != 1) || m_splined || n < 2) return;
  // Points from the last vertex back to the one before it, so a segment arriving along the x
  // direction measures 180 degrees, not 0.
  const OdGeVector3d last = record.m_vertices[n - 2] - record.m_vertices[n - 1];
  const double angle =
      last.isZeroLength() || record.m_xDirection.isZeroLength() ? 0.0 : last.angleTo(record.m_xDirection);
  // The limits are 15 and 165 degrees in radians, both excluded. With x direction (1,0), vertices
  // (0,0) and (5,5) give 135 degrees and a hook line; (0,0) and (10,0) give 180 and none. A
  // zero-length vector was given angle 0 above and so yields none.
  m_hasHookLine = angle > 0.2617993877991494 && angle < 2.8797932657906435 ? 1 : 0;
}

// ---- the record of the current scale ---------------------------------------------------------

namespace
{
// Holds a counted reference while the scale factor is read.
typedef OdSmartPtr<OdDbAnnotScaleObjectContextData> ScaleDataPtr;
}  // namespace

// Chooses the geometry record to read or edit. A draw call outside an extents pass asks for its
// viewport's annotation scale; otherwise, or when that gives none, the database's current scale is
// used. Each failed step falls back to the leader's own default record, so callers get a usable
// reference in every case.
OdDbLeaderObjectContextDataImpl& OdDbLeaderImpl::contextData(const OdDbLeader* leader, OdGiCommonDraw* draw) const
{
  // The method is const because getters use it, yet it hands out a writable record. Setters must
  // therefore obtain write access themselves before changing what it returns.
  auto& own = const_cast<OdDbLeaderObjectContextDataImpl&>(m_defaultContext);
  if (!leader || !odDbIsAnnotative(leader)) return own;
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(leader);
  if (pe.isNull()) return own;
  OdDbObjectContextPtr scale;
  if (draw && draw->regenType() != kOdGiForExtents) scale = odDbViewportAnnotationScale(draw, false);
  if (scale.isNull() && database()) scale = OdDbObjectContext::castFrom(database()->getCANNOSCALE().get());
  if (scale.isNull()) return own;
  OdDbObjectContextDataPtr data = pe->getContextData(leader, *scale);
  if (!odDbIsLeaderContextData(data.get())) return own;
  OdDbLeaderObjectContextDataImpl& record = odDbLeaderRecordOf(data.get());
  // Only a record that is not the default gets its ratio recomputed, on each call, so it follows
  // later changes of either scale.
  if (!data->isDefaultContext()) {
    // The arrows keep their paper size: the default scale over this one.
    record.m_scaleRatio = 1.0;
    // The starting default factor of 1 stands when no default record is found or its scale cannot
    // be read.
    double factor = 0.0, defaultFactor = 1.0;
    const ScaleDataPtr scaled = OdDbAnnotScaleObjectContextData::castFrom(data.get());
    const ScaleDataPtr base = OdDbAnnotScaleObjectContextData::castFrom(
        pe->getDefaultContextData(leader, OD_T("ACDB_ANNOTATIONSCALES")).get());
    if (!base.isNull() && base->getScale(defaultFactor) != eOk) defaultFactor = 1.0;
    // A factor of practically zero would blow up the division, so the ratio then stays 1. With a
    // default factor of 0.02 and a factor of 0.01 here, the ratio is 2.
    if (!scaled.isNull() && scaled->getScale(factor) == eOk && std::fabs(factor) > 1e-10)
      record.m_scaleRatio = defaultFactor / factor;
  }
  return record;
}

// Gives writable access to the record inside a given context data object. A leader that is not
// annotative gets null before the data is even looked at; for an annotative one, data of another
// class raises an exception.
OdDbLeaderObjectContextDataImpl* OdDbLeaderImpl::contextDataFor(const OdDbLeader* leader, const OdDbObject* data) const
{
  if (!odDbIsAnnotative(leader)) return nullptr;
  if (!odDbIsLeaderContextData(data))
    throw OdError_NotThatKindOfClass(data ? data->isA() : nullptr, OdDbLeaderObjectContextData::desc());
  return &odDbLeaderRecordOf(const_cast<OdDbObject*>(data));
}

// Copies the geometry of one scale into the leader's default record, whether or not the leader is
// annotative. The type test comes first, so a refused object leaves the default record untouched.
void OdDbLeaderImpl::setFromContextData(const OdDbObject* data)
{
  if (!odDbIsLeaderContextData(data))
    throw OdError_NotThatKindOfClass(data ? data->isA() : nullptr, OdDbLeaderObjectContextData::desc());
  const OdDbLeaderObjectContextDataImpl& from = odDbLeaderRecordOf(const_cast<OdDbObject*>(data));
  // The scale ratio is not among the copied values; it belongs to the record it was computed for.
  m_defaultContext.m_vertices = from.m_vertices;
  m_defaultContext.m_annotationOffset = from.m_annotationOffset;
  m_defaultContext.m_blockOffset = from.m_blockOffset;
  m_defaultContext.m_xDirection = from.m_xDirection;
  m_defaultContext.m_hookLineOnXDir = from.m_hookLineOnXDir;
}

// ---- vertices --------------------------------------------------------------------------------

OdGeVector3d OdDbLeader::normal() const { return readImpl(this)->m_normal; }

// Counts the vertices in the record for the current scale, which is the range vertexAt and
// setVertexAt check against.
int OdDbLeader::numVertices() const { return int(verticesOf(this).size()); }

bool OdDbLeader::appendVertex(const OdGePoint3d& point)
{
  // Write access is taken before the comparison, so even a call that returns false needs it.
  OdDbLeaderImpl* impl = writeImpl(this);
  OdArray<OdGePoint3d>& vertices = impl->contextData(this).m_vertices;
  const OdGePoint3d projected = impl->onPlane(point);
  // Compared after projection: a point that differs from the last vertex only along the normal
  // counts as a duplicate. This keeps zero-length segments out of the path.
  if (!vertices.isEmpty() && vertices.last().isEqualTo(projected)) return false;
  vertices.append(projected);
  return true;
}

void OdDbLeader::removeLastVertex()
{
  OdArray<OdGePoint3d>& vertices = writeImpl(this)->contextData(this).m_vertices;
  // An empty leader is left as it is, without an error.
  if (!vertices.isEmpty()) vertices.removeLast();
}

OdGePoint3d OdDbLeader::vertexAt(int index) const
{
  const OdArray<OdGePoint3d>& vertices = verticesOf(this);
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (index < 0 || unsigned(index) >= vertices.size()) throw OdError_InvalidIndex();
  return vertices[unsigned(index)];
}

OdGePoint3d OdDbLeader::firstVertex() const { return vertexAt(0); }
// Without vertices the index becomes -1, which vertexAt rejects with OdError_InvalidIndex.
// attachAnnotation relies on this for block references.
OdGePoint3d OdDbLeader::lastVertex() const { return vertexAt(numVertices() - 1); }

bool OdDbLeader::setVertexAt(int index, const OdGePoint3d& point)
{
  // Works on the current scale's record only; other scales keep their own vertex at this index.
  OdDbLeaderImpl* impl = writeImpl(this);
  OdArray<OdGePoint3d>& vertices = impl->contextData(this).m_vertices;
  if (index < 0 || unsigned(index) >= vertices.size()) throw OdError_InvalidIndex();
  const unsigned i = unsigned(index);
  const OdGePoint3d projected = impl->onPlane(point);
  // The first vertex has no predecessor; without the i > 0 test the unsigned index would wrap. The
  // vertex's own old position is not compared, so setting it again to the same point returns true.
  if (i > 0 && vertices[i - 1].isEqualTo(projected)) return false;
  if (i + 1 < vertices.size() && vertices[i + 1].isEqualTo(projected)) return false;
  vertices[i] = projected;
  return true;
}

// Uses the effective dimasz and dimscale, overrides included. A size of 0.18 at scale 2 gives
// 0.36, so the first segment must be at least 0.72 long.
bool OdDbLeader::arrowHeadFits() const
{
  const OdDbLeaderImpl* impl = readImpl(this);
  const double size = dimasz();
  const OdArray<OdGePoint3d>& vertices = impl->contextData(this).m_vertices;
  if (!impl->m_arrowHeadOn || std::fabs(size) <= 1e-10 || vertices.size() < 2) return false;
  return dimscale() * size <= vertices[0].distanceTo(vertices[1]) / 2.0;
}

bool OdDbLeader::hasArrowHead() const { return readImpl(this)->m_arrowHeadOn != 0; }
void OdDbLeader::enableArrowHead() { writeImpl(this)->m_arrowHeadOn = 1; }
void OdDbLeader::disableArrowHead() { writeImpl(this)->m_arrowHeadOn = 0; }
// Reads the stored flag. Changing vertices or switching between spline and straight does not
// update it here; subClose recomputes it after a graphics change.
bool OdDbLeader::hasHookLine() const { return readImpl(this)->m_hasHookLine != 0; }
bool OdDbLeader::isHookLineOnXDir() const { return readImpl(this)->contextData(this).m_hookLineOnXDir; }
bool OdDbLeader::isSplined() const { return readImpl(this)->m_splined != 0; }
void OdDbLeader::setToSplineLeader() { writeImpl(this)->m_splined = 1; }
void OdDbLeader::setToStraightLeader() { writeImpl(this)->m_splined = 0; }
OdDbObjectId OdDbLeader::dimensionStyle() const { return readImpl(this)->m_dimStyleId; }
void OdDbLeader::setDimensionStyle(const OdDbObjectId& styleId) { writeImpl(this)->m_dimStyleId = styleId; }

// ---- the annotation --------------------------------------------------------------------------

void OdDbLeader::attachAnnotation(const OdDbObjectId& annotationId)
{
  // The old link is dropped before the new id is examined, so when the new one is refused with an
  // exception the leader is left without an annotation.
  OdDbLeaderImpl* impl = writeImpl(this);
  if (!impl->m_annotationId.isNull()) {
    // Must run while the old id is still stored, since that id is what finds the reactor to
    // remove.
    unlink(impl->m_annotationId, objectId());
    impl->m_annotationType = kNoAnno;
    impl->m_annotationId = OdDbObjectId();
  }
  if (annotationId.isNull()) return;
  // Opened for reading only, to classify it; a refused object is never opened for write.
  OdDbObjectPtr annotation = annotationId.openObject();
  if (annotation.isNull()) throw OdError(eInvalidInput);
  const OdUInt8 type = annotationTypeOf(annotation.get());
  if (type == kNoAnno) throw OdError(eInvalidInput);
  // The block offset needs a vertex: checked before anything links.
  const OdGePoint3d last = type == kBlockRef ? lastVertex() : OdGePoint3d();
  impl->m_annotationType = type;
  impl->m_annotationId = annotationId;
  // Reopened for write because adding the reactor changes the annotation. That reactor is what
  // later delivers erased and modifiedGraphics to the leader.
  annotation = annotationId.openObject(OdDbObject::kForWrite);
  if (!annotation.isNull() && !objectId().isNull()) annotation->addPersistentReactor(objectId());
  if (type == kBlockRef)
    impl->contextData(this).m_blockOffset = last - OdDbBlockReference::castFrom(annotation.get())->position();
}

void OdDbLeader::attachAnnotation(const OdDbObjectId& annotationId, const OdGeVector3d& xDirection, double width,
                                  double height, bool hookLineOnXDir)
{
  // Does the checks and takes write access, so implOf suffices afterwards. If it throws, none of
  // the values below are stored; with a null id they are stored all the same.
  attachAnnotation(annotationId);
  OdDbLeaderImpl* impl = implOf(this);
  OdDbLeaderObjectContextDataImpl& record = impl->contextData(this);
  record.m_xDirection = xDirection;
  record.m_hookLineOnXDir = hookLineOnXDir;
  // Width and height sit on the leader and are shared by its scales, while the direction and hook
  // line side above go to the current scale's record.
  impl->m_annotationWidth = width;
  impl->m_annotationHeight = height;
}

void OdDbLeader::detachAnnotation()
{
  // Tested with read access, so a leader without an annotation is not opened to change for
  // nothing.
  if (readImpl(this)->m_annotationId.isNull()) return;
  OdDbLeaderImpl* impl = writeImpl(this);
  unlink(impl->m_annotationId, objectId());
  impl->m_annotationType = kNoAnno;
  impl->m_annotationId = OdDbObjectId();
}

OdDbLeader::AnnoType OdDbLeader::annoType() const { return AnnoType(readImpl(this)->m_annotationType); }
OdDbObjectId OdDbLeader::annotationObjId() const { return readImpl(this)->m_annotationId; }
OdGeVector3d OdDbLeader::annotationXDir() const { return readImpl(this)->contextData(this).m_xDirection; }
OdGeVector3d OdDbLeader::annotationOffset() const { return readImpl(this)->contextData(this).m_annotationOffset; }
void OdDbLeader::setAnnotationOffset(const OdGeVector3d& offset) { writeImpl(this)->contextData(this).m_annotationOffset = offset; }
double OdDbLeader::annoHeight() const { return readImpl(this)->m_annotationHeight; }
double OdDbLeader::annoWidth() const { return readImpl(this)->m_annotationWidth; }

// Reacts to the annotation being erased or restored. Nothing is done during loading or undo.
void OdDbLeader::erased(const OdDbObject* object, bool erasing)
{
  OdDbLeaderImpl* impl = implOf(this);
  if (!object || loading(this) || object->isUndoing()) return;
  if (erasing) {
    // Notices about other objects are ignored, which matters because a leader may receive them
    // from more than its current annotation.
    if (impl->m_annotationId.isNull() || object->objectId() != impl->m_annotationId) return;
    assertWriteEnabled();
    impl->m_annotationType = kNoAnno;
    // Only the leader's end is cleared. Its reactor stays on the erased annotation, and that is
    // how the un-erase branch recognises it.
    impl->m_annotationId = OdDbObjectId();
    return;
  }
  // Un-erased: an annotation that still holds the leader as a reactor is attached again.
  if (!impl->m_annotationId.isNull() || !object->hasPersistentReactor(objectId())) return;
  // A leader attached to something else in the meantime has already returned above and keeps its
  // newer annotation.
  const OdUInt8 type = annotationTypeOf(object);
  if (type == kNoAnno) return;
  assertWriteEnabled();
  OdDbLeaderObjectContextDataImpl& record = impl->contextData(this);
  // The emptiness test avoids the exception that attachAnnotation raises for a block reference
  // without vertices; here the offset just stays as it was.
  if (type == kBlockRef && !record.m_vertices.isEmpty())
    record.m_blockOffset = record.m_vertices.last() - OdDbBlockReference::castFrom(object)->position();
  impl->m_annotationType = type;
  impl->m_annotationId = object->objectId();
}

// Passes on changes of the current annotation only, and not during loading, undo or while the
// database skips reactor updates. The geometry work is left to the watcher.
void OdDbLeader::modifiedGraphics(const OdDbObject* object)
{
  const OdDbLeaderImpl* impl = implOf(this);
  OdDbDatabase* db = database();
  if (!object || impl->m_annotationId.isNull() || object->objectId() != impl->m_annotationId || loading(this) ||
      odDbSkipsReactorUpdates(db) || object->isUndoing())
    return;
  OdDbEvalWatcherPE::notifyModified(this, object);
}

namespace
{
// The leaders' watcher: a changed annotation that is not erased takes the leader's last vertex
// with it.
class LeaderWatcher : public OdDbEvalWatcherPE
{
public:
  void modified(OdDbObject* watching, const OdDbObject* annotation) override
  {
    OdDbLeader* leader = dynamic_cast<OdDbLeader*>(watching);
    // An erased annotation must not drag the leader along; its link is handled by erased.
    if (!leader || !annotation || annotation->isErased()) return;
    OdDbObjectPtr self;
    // Declared outside the test so that the pointer lives until followAnnotation has finished.
    if (!odDbOpenWatchingForWrite(leader, self)) return;
    OdDbLeaderImpl* impl = implOf(leader);
    // Called without a draw context, so the record moved is that of the database's current
    // annotation scale.
    impl->followAnnotation(impl->contextData(leader), const_cast<OdDbObject*>(annotation), leader);
  }
};
}  // namespace

// Registers the watcher that notifyModified reaches. The object is static, so its address stays
// valid after this function returns.
void odDbAttachLeaderWatcher()
{
  static OdStaticRxObject<LeaderWatcher> watcher;
  odDbAttachEvalWatcher(OdDbLeader::desc(), &watcher);
}
void odDbDetachLeaderWatcher() { odDbDetachEvalWatcher(OdDbLeader::desc()); }

// ---- dimension variables ---------------------------------------------------------------------

#define KIT_LEADER_DIMVAR(Type, name, Name)                                                           \
  Type OdDbLeader::name() const { return OdDbDimOverride::name(readImpl(this)->m_dimStyleId, this); } \
  void OdDbLeader::set##Name(const Type& value)                                                     \
  {                                                                                                   \
    assertWriteEnabled();                                                                             \
    OdDbDimOverride::set##Name(this, value);                                                          \
  }
// The same getter and setter pair with the argument by value, for numbers and flags; colours and
// object ids use the reference form. The choice must match the declaration in the class. The
// getter is given both the style id and the leader so that an override can win over the style.
#define KIT_LEADER_DIMVAR_BY_VALUE(Type, name, Name)                                                  \
  Type OdDbLeader::name() const { return OdDbDimOverride::name(readImpl(this)->m_dimStyleId, this); } \
  void OdDbLeader::set##Name(Type value)                                                            \
  {                                                                                                   \
    assertWriteEnabled();                                                                             \
    OdDbDimOverride::set##Name(this, value);                                                          \
  }
// This line, for example, defines dimasz() and setDimasz(double). The setters need write access
// and change the leader's override, not the shared style.
KIT_LEADER_DIMVAR_BY_VALUE(double, dimasz, Dimasz)
KIT_LEADER_DIMVAR(OdCmColor, dimclrd, Dimclrd)
KIT_LEADER_DIMVAR_BY_VALUE(double, dimgap, Dimgap)
KIT_LEADER_DIMVAR_BY_VALUE(OdInt32, dimlwd, Dimlwd)
KIT_LEADER_DIMVAR(OdDbObjectId, dimldrblk, Dimldrblk)
KIT_LEADER_DIMVAR_BY_VALUE(bool, dimsah, Dimsah)
KIT_LEADER_DIMVAR_BY_VALUE(double, dimscale, Dimscale)
KIT_LEADER_DIMVAR_BY_VALUE(OdInt16, dimtad, Dimtad)
KIT_LEADER_DIMVAR(OdDbObjectId, dimtxsty, Dimtxsty)
KIT_LEADER_DIMVAR_BY_VALUE(double, dimtxt, Dimtxt)
#undef KIT_LEADER_DIMVAR
#undef KIT_LEADER_DIMVAR_BY_VALUE

void OdDbLeader::setDimldrblk(const OdString& arrowName)
{
  // An empty name skips the lookup and passes a null block id as the override.
  assertWriteEnabled();
  OdDbObjectId block;
  if (!arrowName.isEmpty()) odDbGetArrowheadBlockId(block, arrowName, database());
  OdDbDimOverride::setDimldrblk(this, block);
}

void OdDbLeader::getDimstyleData(OdDbDimStyleTableRecord* record) const
{
  odDbGetDimStyleData(readImpl(this)->m_dimStyleId, this, record);
}

void OdDbLeader::setDimstyleData(const OdDbDimStyleTableRecord* record)
{
  odDbSetDimStyleOverrides(writeImpl(this)->m_dimStyleId, this, record);
}

void OdDbLeader::setDimstyleData(const OdDbObjectId& recordId)
{
  // The temporary smart pointer lives until the call ends, which keeps the record open while the
  // other overload reads it.
  setDimstyleData(odDbDimStyleRecordOf(recordId).get());
}

void OdDbLeader::subSetDatabaseDefaults(OdDbDatabase* database, bool)
{
  // A null database leaves the style unset; subClose can supply one later.
  if (database) setDimensionStyle(OdDbDatabaseImpl::getImpl(database)->getDIMSTYLE());
}

// ---- closing and audit -----------------------------------------------------------------------

void OdDbLeader::subClose()
{
  // The base class closes first; the adjustments below then apply to a leader that is in a
  // database, not erased, and neither loading nor being undone.
  OdDbCurve::subClose();
  OdDbLeaderImpl* impl = implOf(this);
  OdDbDatabase* db = database();
  if (!db || loading(this) || isUndoing() || isErased()) return;
  // A new or changed leader without a style takes the drawing's current one.
  if (impl->m_dimStyleId.isNull() && (isNewObject() || isModified()))
    impl->m_dimStyleId = OdDbDatabaseImpl::getImpl(db)->getDIMSTYLE();
  // The remaining steps change the leader, so they need write access, and they matter only after a
  // graphics change.
  if (!isModifiedGraphics() || !isWriteEnabled()) return;
  // Sizes are multiplied by this scale, so zero would make the arrowhead vanish; 1 is stored as an
  // override. The style is settled before this because dimscale() reads from it.
  if (std::fabs(dimscale()) <= 1e-10) setDimscale(1.0);
  impl->updateHookLineFlag(impl->contextData(this));
}

// Checks the style, then the annotation link, then the arrow block override. Changes are made only
// when the audit is asked to fix; otherwise problems are just reported and counted.
void OdDbLeader::audit(OdDbAuditInfo* info)
{
  OdDbCurve::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbLeaderImpl* impl = implOf(this);
  odDbAuditDimStyleReference(info, this, impl->m_dimStyleId);
  // Prints one problem and counts it as found. The fixed count is raised separately, in the
  // branches that really repair.
  auto report = [&](const OdString& what, OdResult value, OdResult action) {
    OdDbAccess::auditPrintError(info, this, what, odDbFormatMessage(value), odDbFormatMessage(action));
    OdDbAccess::auditErrorsFound(info, 1);
  };
  // Type and id must agree: kNoAnno with a null id, or another type with an id that opens. The
  // three branches below exclude one another, so at most one link problem is reported per run.
  const bool typed = impl->m_annotationType != kNoAnno;
  if (typed && impl->m_annotationId.isNull()) {
    report(odDbFormatMessage(eAnnotationEnabledButIdIsNull), eDisparity, eDisableAnnotation);
    if (fix) {
      assertWriteEnabled();
      impl->m_annotationType = kNoAnno;
      OdDbAccess::auditErrorsFixed(info, 1);
    }
  } else if (!typed && !impl->m_annotationId.isNull()) {
    report(odDbFormatMessage(eAnnotationDisabledButIdIsNotNull), eDisparity, eSetToNull);
    if (fix) {
      assertWriteEnabled();
      // Takes the leader off the object's reactors before the id is lost, so no further notices
      // come from it.
      unlink(impl->m_annotationId, objectId());
      impl->m_annotationId = OdDbObjectId();
      OdDbAccess::auditErrorsFixed(info, 1);
    }
  } else if (typed && impl->m_annotationId.openObject().isNull()) {
    report(odDbFormatMessage(eAnnotationId, handleText(impl->m_annotationId).c_str()), eInvalid, eSetToNull);
    if (fix) {
      assertWriteEnabled();
      impl->m_annotationId = OdDbObjectId();
      // Id and type are cleared together; resetting just one would be reported as a mismatch by
      // the next audit.
      impl->m_annotationType = kNoAnno;
      OdDbAccess::auditErrorsFixed(info, 1);
    }
  }
  // An arrow block override that is no block.
  const OdDbObjectId arrow = OdDbDimOverride::hasDimldrblk(this) ? dimldrblk() : OdDbObjectId();
  // Only the leader's own override is examined here; without one the id is null and the test is
  // skipped, whatever block the style names.
  if (!arrow.isNull() && OdDbBlockTableRecord::castFrom(arrow.openObject().get()).isNull()) {
    report(odDbFormatMessage(eArrowHeadBlock), eInvalid, eSetToNull);
    if (fix) {
      assertWriteEnabled();
      // Removing the override, instead of storing a null id, lets the style's arrow block take
      // effect again.
      odDbRemoveDimOverride(this, 341);
      OdDbAccess::auditErrorsFixed(info, 1);
    }
  }
}
