// The modeler-geometry implementation base: the caches, the modeler body made on first use
// and the choice of the data filed for each ACIS version and format.
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbSplineImpl.h"
#include <algorithm>
#include <cmath>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/entities/OdDbSubentMarkers.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdGiDrawObjectForExplode.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbModelerCreatorClass.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdModelerGeometryCreator.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"

// Holds a body as ACIS data and, once something asks for it, as a live modeler body made from that
// data. The data is the lasting form: modeler() makes the body from it at most once per data set,
// and explode, sub-entity and marker queries work on that body. transformBody and booleanBody
// change the live body first and then write it back to the data, so the two must be brought into
// step again on every way out. setAcisData is the way in for new data and drops all that was
// derived from the old. acisFor goes the other way, handing out the held bytes where they serve
// and having them converted or written again where not.
void OdDbModelerGeometryImpl::resetCaches()
{
  m_cachedTransform.setToIdentity();
  m_cachedIndex = -1;
  m_cachedList.clear();
  m_cachedRecordValid = false;
  m_secondCache.clear();
  m_pCachedObject.release();
  m_cachedArray.clear();
  m_cacheFlag = false;
}

namespace
{
// The dictionary can hold any kind of object under the name, so the cast gives null for an entry
// that is not a class. A missing entry ends the same way.
OdRxClass* registeredModelerCreatorClass()
{
  OdRxDictionaryPtr services = odRuntimeServiceDictionary();
  return services.isNull() ? nullptr
                           : dynamic_cast<OdRxClass*>(services->valueByKey(OD_T("OdModelerGeometryCreator")).get());
}
}  // namespace

// Looks the class up before loading anything, so the module is asked for only while the service is
// not registered. With the runtime stopped neither the dictionary nor the linker is touched.
OdRxClass* odDbModelerCreatorClass()
{
  if (!odRuntimeIsRunning()) return nullptr;
  if (OdRxClass* cls = registeredModelerCreatorClass()) return cls;
  if (OdRxDynamicLinker* linker = odRuntimeLinker()) {
    try {
      // Loading is expected to register the service, hence the second lookup below. A load that
      // fails with an OdError counts as having no modeler.
      linker->acquireModule(OD_T("ModelerGeometry"), true);
    } catch (const OdError&) {
      return nullptr;
    }
  }
  return registeredModelerCreatorClass();
}

int odDbAcisHeaderVersion(const OdDbAcisBlock& body)
{
  if (body.binary) {
    static const char kSignature[] = "ACIS BinaryFile";
    // sizeof counts the closing zero, so the length is 15, and at least 19 bytes are needed for
    // the signature and the version after it.
    const size_t length = sizeof(kSignature) - 1;
    if (body.data.size() < length + 4 || body.data.compare(0, length, kSignature) != 0) return 0;
    OdUInt32 version = 0;
    // Goes from the last byte to the first, the lowest byte coming first in the data: 08 52 00 00
    // gives 0x5208, which is 21000. The cast keeps a byte of 0x80 or more from being extended with
    // its sign.
    for (int i = 3; i >= 0; --i) version = (version << 8) | static_cast<unsigned char>(body.data[length + i]);
    return version > 0xFFFFFF ? 0 : static_cast<int>(version);
  }
  int version = 0;
  for (char c : body.data) {
    if (c >= '0' && c <= '9') {
      version = version * 10 + (c - '0');
      // Checked after each digit, so the product never overflows an int: the largest value carried
      // on is 0xFFFFFF, and ten times that plus 9 still fits.
      if (version > 0xFFFFFF) return 0;
    } else if (version || (c != ' ' && c != '\r' && c != '\n')) {
      break;
    }
  }
  return version;
}

// The pointer returned is borrowed from holder and is good only as long as holder keeps the
// object. A created object of another class gives null, though holder still owns it.
const OdModelerGeometryCreator* odDbModelerCreator(OdRxObjectPtr& holder)
{
  OdRxClass* cls = odDbModelerCreatorClass();
  holder = cls ? cls->createInstance() : OdRxObjectPtr();
  return dynamic_cast<const OdModelerGeometryCreator*>(holder.get());
}

OdModelerGeometryPtr odDbModelerFromAcis(const std::string& data, std::string& reason)
{
  OdRxObjectPtr made;
  const OdModelerGeometryCreator* creator = odDbModelerCreator(made);
  if (!creator) {
    reason = "no solid modeler is loaded";
    return OdModelerGeometryPtr();
  }
  return creator->createFromAcis(data, reason);
}

// Lends check a throwaway body that belongs to no entity; the reference must not be kept after the
// call. Unlike odDbModelerCreator, a service object of the wrong class throws here instead of
// counting as no modeler.
OdResult odDbCheckWithScratchModeler(const std::function<OdResult(const OdModelerGeometry&)>& check)
{
  OdRxClass* cls = odDbModelerCreatorClass();
  if (!cls) return eInvalidInput;
  OdRxObjectPtr made = cls->createInstance();
  if (made.isNull()) return eInvalidInput;
  const OdModelerGeometryCreator* creator = dynamic_cast<const OdModelerGeometryCreator*>(made.get());
  if (!creator) throw OdError_NotThatKindOfClass(made->isA(), cls);
  std::string reason;
  OdModelerGeometryPtr scratch = creator->createFromAcis(std::string(), reason);
  if (scratch.isNull()) return eInvalidInput;
  return check(*scratch);
}

OdModelerGeometry* OdDbModelerGeometryImpl::modeler() const
{
  // A failed attempt is remembered as well, so data that does not read is parsed once and later
  // calls return null with m_modelerError still telling why. Without data the flag stays clear.
  if (m_modelerTried || !m_body.present) return m_modeler.get();
  m_modelerTried = true;
  m_modeler = odDbModelerFromAcis(m_body.data, m_modelerError);
  return m_modeler.get();
}

// The body, the tried flag and the error text go together: with the flag left set, modeler() would
// keep returning null for the new data.
void OdDbModelerGeometryImpl::setAcisData(const OdDbAcisBlock& body)
{
  m_body = body;
  m_modeler.release();
  m_modelerTried = false;
  m_modelerError.clear();
  resetCaches();
  clearWireframe();
}

OdResult OdDbModelerGeometryImpl::transformBody(const OdGeMatrix3d& xform, std::string* reason)
{
  // The matrix is judged before the data, so a bad matrix is refused even for an entity that holds
  // nothing.
  if (xform.isSingular()) return eDegenerateGeometry;
  if (!xform.isUniformlyScaledOrthogonal() || xform.isPerspective()) return eCannotTransformByNonUniformScalingMatrix;
  if (!m_body.present) return eOk;
  std::string why;
  OdModelerGeometry* body = modeler();
  if (!body) {
    if (reason) *reason = m_modelerError;
    return eGeneralModelingFailure;
  }
  const OdResult result = body->transformBy(xform, why);
  if (result != eOk) {
    if (reason) *reason = why;
    return result;
  }
  // Written to a block of its own, so m_body stays as it was until a write has succeeded.
  OdDbAcisBlock moved;
  moved.present = true;
  const OdUInt32 version = OdUInt32(body->acisVersion());
  // SAB is tried only when the held data is SAB. If that write fails, moved.binary ends up false
  // and the next test tries SAT.
  moved.binary = m_body.binary && body->writeAcis(version | OdModelerGeometry::kSab, moved.data, why);
  if (!moved.binary && !body->writeAcis(version | OdModelerGeometry::kSat, moved.data, why)) {
    // The modeler moved a body it cannot write: it is made again from the data as it was.
    m_modeler.release();
    // Without this the release above would leave the entity without a body, since modeler() would
    // not try again.
    m_modelerTried = false;
    if (reason) *reason = why;
    return eGeneralModelingFailure;
  }
  // setAcisData is not used here because the live body already stands where the new data puts it
  // and need not be parsed again. The matrix is multiplied in from the left, so it acts after the
  // moves already gathered.
  m_body = moved;
  m_cachedTransform.preMultBy(xform);
  clearWireframe();
  return eOk;
}

OdResult OdDbModelerGeometryImpl::booleanBody(int operation, const OdDbModelerGeometryImpl* other, std::string* reason)
{
  if (operation < 0 || operation > 2 || !other || !other->m_body.present || !m_body.present) return eInvalidInput;
  OdModelerGeometry* body = modeler();
  const OdModelerGeometry* with = other->modeler();
  if (!body || !with) {
    // With both bodies missing, the error reported is this entity's own.
    if (reason) *reason = body ? other->m_modelerError : m_modelerError;
    return eGeneralModelingFailure;
  }
  std::string why;
  const OdResult result = body->booleanOperation(operation, with, why);
  if (result != eOk) {
    if (reason) *reason = why;
    return result;
  }
  OdDbAcisBlock combined;
  // An empty result, such as a body less one that covers it, skips the write; combined then stays
  // not present and the entity ends up without data.
  if (!body->isEmpty()) {
    combined.present = body->writeAcis(OdUInt32(body->acisVersion()) | OdModelerGeometry::kSat, combined.data, why);
    if (!combined.present) {
      // The modeler made a body it cannot write: it is made again from the data as it was.
      m_modeler.release();
      m_modelerTried = false;
      if (reason) *reason = why;
      return eGeneralModelingFailure;
    }
  }
  // Drops the live body too, so the next use parses the SAT text just written, which is now the
  // data held.
  setAcisData(combined);
  return eOk;
}

// The wires, the edges body and its curves must go together, since wires of edge curves refer to
// the curves by index. m_referencePoint keeps its old value and means nothing while its flag is
// false.
void OdDbModelerGeometryImpl::clearWireframe()
{
  m_wireframePresent = m_wiresPresent = false;
  m_hasReferencePoint = false;
  m_isolines = -1;
  m_isolinesV = -1;
  m_wires.clear();
  m_wireColoursApplied = false;
  m_silhouettes.reset();
  m_edgesBody = OdDbAcisBlock();
  m_edgeCurves.clear();
}

bool OdDbModelerGeometryImpl::acisFor(int version, bool binary, bool otherFormatToo, OdDbAcisBlock& out,
                                      std::string& note) const
{
  note.clear();
  // An entity without data returns true with out not present, so a caller has to look at
  // out.present as well as the result.
  out = OdDbAcisBlock();
  if (!m_body.present) return true;
  // Version 0 hands over what is held whatever format was asked, except SAB for a caller that
  // takes no other format, which goes on to the checks below.
  if (version == 0 && (otherFormatToo || !m_body.binary)) {
    out = m_body;
    return true;
  }
  // The data's own version comes from its header, so that data already of the version and
  // format asked goes as it is without the modeler making a body of it; the modeler is asked
  // only for a header that names none, or to write another version or format.
  int own = odDbAcisHeaderVersion(m_body);
  const OdModelerGeometry* body = own ? nullptr : modeler();
  if (body) own = body->acisVersion();
  // From 21200 on a body is not raised above its own version (nor below 400).
  if (version >= 21200 && own) version = std::min(version, std::max(own, 400));
  const bool asked = version == 0 || version == own;
  if (asked && m_body.binary == binary) {
    out = m_body;
    return true;
  }
  // SAB asked as SAT of its own version: converted over its bytes where the modeler takes the
  // data so, the body not made for it (the same text the body would write).
  if (asked && m_body.binary && !binary && !m_modelerTried) {
    OdRxObjectPtr made;
    const OdModelerGeometryCreator* creator = odDbModelerCreator(made);
    if (creator && creator->sabToSat(m_body.data, out.data)) {
      out.present = true;
      out.binary = false;
      return true;
    }
    // A conversion that failed may have left text in out.data.
    out = OdDbAcisBlock();
  }
  if (!body) body = modeler();
  std::string reason;
  // Writes to a local string and fills out only on success, so a failed try leaves nothing behind.
  // The first reason given is kept, so the note speaks of the earliest failure rather than the
  // last fallback.
  auto write = [&](int v, bool sab) {
    std::string data, why;
    if (!body || !body->writeAcis(OdUInt32(v) | (sab ? OdModelerGeometry::kSab : OdModelerGeometry::kSat), data, why)) {
      if (reason.empty()) reason = why;
      return false;
    }
    out.present = true;
    out.binary = sab;
    out.data.swap(data);
    return true;
  };
  if (body) {
    if (write(version, binary) || (otherFormatToo && write(version, !binary))) return true;
    // Asked for SAT 400 of a body of 700, with the other format allowed, the order is SAT 400, SAB
    // 400, SAT 700, SAB 700. When the version asked is already the body's own, these tries would
    // only repeat the ones above.
    if (!asked && (write(own, binary) || (otherFormatToo && write(own, !binary)))) {
      note = "written in its own ACIS version " + std::to_string(own) + " (" + reason + ")";
      return true;
    }
  } else {
    reason = m_modelerError;
  }
  // The last resort ignores the version but not the format: held data of the wrong format goes out
  // only if the caller takes either.
  if (m_body.binary == binary || otherFormatToo) {
    out = m_body;
    note = "its ACIS data written as read (" + reason + ")";
    return true;
  }
  note = reason;
  return false;
}

void OdDbModelerGeometryImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // R12 holds none of these entities: the base's replacement (decomposeForSave) puts the block
  // of the wire form in the entity's place; one without a wire form is left out, and said.
  if (version <= kDbRelease12 && object && !object->isErased()) {
    OdDbEntity* entity = static_cast<OdDbEntity*>(object);
    OdRxObjectPtrArray parts;
    // The parts serve only to learn whether there is a wire form and are then dropped. The flag is
    // the one decomposeForVersion uses, so both come to the same answer.
    odDbExplodeByDrawing(entity, parts, kOdDbExplodeAsR12);
    if (parts.isEmpty()) {
      OdString text;
      text.format(OD_T("%ls %llX left out of the save: the release has no such entity and it has no wire form"),
                  entity->isA()->getDxfClassName().c_str(),
                  static_cast<unsigned long long>(OdUInt64(entity->objectId().getHandle())));
      OdDbAccess::warning(entity->database(), text);
      // Erasing needs the entity open for write. The base's step is skipped afterwards, as nothing
      // is left to replace.
      if (!entity->isWriteEnabled()) entity->upgradeOpen();
      entity->erase();
      return;
    }
  }
  OdDbEntityImpl::prepareForSave(object, saveType, version);
}

namespace
{
// A face copied alone as an entity with the properties of the one it came from: a region when
// planar, a surface for another face of a sheet, a body for a sphere's or a torus's or a
// solid's.
OdDbEntityPtr faceEntity(const OdDbEntity* entity, const OdModelerFacePart& face)
{
  // Kind 3 is the planar face and kind 4 another face of a sheet; a round face of kind 4 falls
  // through to a body.
  OdDbEntityPtr part;
  if (face.kind == 3)
    part = OdDbRegion::createObject();
  else if (face.kind == 4 && !face.round)
    part = OdDbSurface::createObject();
  else
    part = OdDbBody::createObject();
  part->setPropertiesFrom(entity);
  OdDbAcisBlock data;
  data.present = true;
  data.binary = face.binary;
  data.data = face.data;
  // The cast holds only while the implementations of regions, surfaces and bodies all derive from
  // this class; another class made above would break it.
  static_cast<OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(part.get()))->setAcisData(data);
  return part;
}
}  // namespace

namespace
{
// The explode collector fed with the body's edges: a region, or a body of one face, comes apart
// into its boundary curves whatever its regeneration draws (faces, when drawings are saved with
// facets).
class EdgeExplode : public OdGiDrawObjectForExplode
{
public:
  // Keeps a reference only, so the body must outlive the collector.
  explicit EdgeExplode(const OdModelerGeometry& body) : m_body(body) {}
  void drawWithFallback(const OdDbEntity*) override
  {
    m_body.draw(static_cast<OdGiWorldDraw*>(this), OdModelerGeometry::kDrawEdges);
  }

private:
  const OdModelerGeometry& m_body;
};
}  // namespace

OdResult OdDbModelerGeometryImpl::explodeBody(const OdDbEntity* entity, OdRxObjectPtrArray& parts) const
{
  const OdModelerGeometry* body = modeler();
  if (!body) return eNotApplicable;
  std::vector<OdModelerFacePart> faces;
  std::string reason;
  // A region or a wire body leaves faces empty and so takes the curve branch below, as does a body
  // of one face. A box, with six planar faces, comes apart into six regions.
  if (!OdDbRegion::castFrom(entity).isNull() || body->bodyKind() == 1) {
    // (A wire body has no faces.)
  } else if (body->explodeFaces(faces, reason) != eOk) {
    return eCanNotExplodeEntity;
  }
  if (faces.size() < 2) {
    // Collected apart, so parts is left untouched when the explode fails.
    OdRxObjectPtrArray curves;
    if (EdgeExplode(*body).explode(entity, curves) != eOk || curves.isEmpty()) return eCanNotExplodeEntity;
    parts.append(curves);
    return eOk;
  }
  for (const OdModelerFacePart& face : faces) parts.append(OdRxObjectPtr(faceEntity(entity, face).get()));
  return eOk;
}

OdDbEntityPtr OdDbModelerGeometryImpl::subentityEntity(const OdDbEntity* entity, const OdDbSubentId& id) const
{
  const OdModelerGeometry* body = modeler();
  if (!body) return OdDbEntityPtr();
  OdModelerFacePart face;
  OdModelerEdge edge;
  OdGePoint3d point;
  // Turns the sub-entity type into the modeler's own code; any other type becomes 0 and gives
  // null.
  const int type = id.type() == OdDb::kFaceSubentType ? 1 : id.type() == OdDb::kEdgeSubentType ? 2
                                                         : id.type() == OdDb::kVertexSubentType ? 3 : 0;
  if (!type || body->subentity(type, id.index(), face, edge, point) != eOk) return OdDbEntityPtr();
  if (type == 1) return faceEntity(entity, face);
  OdDbEntityPtr part;
  if (type == 3) {
    OdDbPointPtr made = OdDbPoint::createObject();
    made->setPosition(point);
    part = made;
  } else if (edge.spline) {
    part = odDbSplineOfCurve(*edge.spline, 1e-10, true, 1e-9);
  } else if (!edge.elliptical) {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setStartPoint(edge.start);
    made->setEndPoint(edge.end);
    part = made;
  } else if (std::fabs(edge.radiusRatio - 1.0) > 1e-12) {
    const OdGeVector3d minor = edge.normal.normal().crossProduct(edge.majorAxis) * edge.radiusRatio;
    auto parameterOf = [&](const OdGePoint3d& p) {
      const OdGeVector3d d = p - edge.center;
      // Dividing by the squared lengths gives the ellipse's parameter, not the angle seen from the
      // centre. With a major axis of 4 and a ratio of 0.5, the offset (2.83, 1.41) gives 0.707 for
      // both terms and so a quarter of pi, though its angle is about 27 degrees.
      return std::atan2(d.dotProduct(minor) / minor.lengthSqrd(), d.dotProduct(edge.majorAxis) / edge.majorAxis.lengthSqrd());
    };
    const double from = edge.closed ? 0.0 : parameterOf(edge.start);
    double to = edge.closed ? 2.0 * 3.14159265358979323846 : parameterOf(edge.end);
    // atan2 stays within plus and minus pi, so an arc across that seam ends below its start: from
    // 135 to -135 degrees becomes 135 to 225.
    if (to <= from) to += 2.0 * 3.14159265358979323846;
    OdDbEllipsePtr made = OdDbEllipse::createObject();
    made->set(edge.center, edge.normal.normal(), edge.majorAxis, edge.radiusRatio, from, to);
    part = made;
  } else if (edge.closed) {
    OdDbCirclePtr made = OdDbCircle::createObject();
    made->setCenter(edge.center);
    made->setNormal(edge.normal.normal());
    made->setRadius(edge.majorAxis.length());
    part = made;
  } else {
    // Angles from the axes the arc's normal gives it.
    const OdGeMatrix3d plane = OdGeMatrix3d::planeToWorld(edge.normal.normal());
    const OdGeVector3d x = plane.getCsXAxis(), y = plane.getCsYAxis();
    // The radius scales both terms alike, so no division is needed as it is for the ellipse.
    auto angleOf = [&](const OdGePoint3d& p) { return std::atan2((p - edge.center).dotProduct(y), (p - edge.center).dotProduct(x)); };
    OdDbArcPtr made = OdDbArc::createObject();
    made->setCenter(edge.center);
    made->setNormal(edge.normal.normal());
    made->setRadius(edge.majorAxis.length());
    made->setStartAngle(angleOf(edge.start));
    made->setEndAngle(angleOf(edge.end));
    part = made;
  }
  part->setPropertiesFrom(entity);
  return part;
}

OdResult OdDbModelerGeometryImpl::subentPathsAtMarker(const OdDbEntity* entity, OdDb::SubentType type, OdInt32 marker,
                                                      const OdDbObjectIdArray* containers,
                                                      OdDbFullSubentPathArray& paths) const
{
  const OdModelerGeometry* body = modeler();
  if (!body) return eInvalidIndex;
  OdArray<OdInt64> indices;
  const OdResult result = body->getSubentsAtMarker(int(type), marker, indices);
  // Returns before the loop, so paths gains nothing from a failed query.
  if (result != eOk) return result;
  // An edge's marker asked for faces names the faces about the edge.
  const OdDb::SubentType found = type == OdDb::kFaceSubentType && marker % 4 == 2 ? OdDb::kFaceSubentType : type;
  for (OdInt64 index : indices) paths.push_back(odDbSubentPathOf(entity, containers, found, OdInt32(index)));
  return eOk;
}

OdResult OdDbModelerGeometryImpl::markersAtSubentPath(const OdDbFullSubentPath& path, OdArray<OdInt32>& markers) const
{
  const OdModelerGeometry* body = modeler();
  const OdDbSubentId& id = path.subentId();
  // Tested before the body, so a vertex path gives the wrong-type code even for an entity without
  // a modeler body.
  if (id.type() != OdDb::kFaceSubentType && id.type() != OdDb::kEdgeSubentType) return eWrongSubentityType;
  if (!body) return eInvalidIndex;
  OdArray<OdInt32> found;
  const OdResult result = body->getMarkersAtSubent(int(id.type()), id.index(), found);
  if (result == eOk) markers.append(found);
  return result;
}

OdDbObjectPtr OdDbModelerGeometryImpl::decomposeForVersion(OdDbEntity* entity, int version) const
{
  if (version > kDbRelease12) return OdDbObjectPtr();
  OdRxObjectPtrArray parts;
  // Only tests for a wire form; the block is made from the entity by the call at the end, not from
  // these parts.
  odDbExplodeByDrawing(entity, parts, kOdDbExplodeAsR12);
  if (parts.isEmpty()) return OdDbObjectPtr();
  return odDbExplodeToAnonymousBlock(entity, version, false);
}
