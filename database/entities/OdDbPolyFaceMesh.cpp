// OdDbPolyFaceMesh: run-time class, the owned vertices and faces, drawing, explode,
// transform, extents, audit and filing.
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/entities/OdDbPolylineR12Dwg.h"
#include <cstdlib>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbFaceRecordImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbPolyFaceMeshImpl.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbSubentMarkers.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/entities/OdDbPolylineDxfRows.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbObjectTexts.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

// Keeps a polyface mesh as one owned list, vertices first and face records after them. A face
// names its corners by their place among the vertices, counted from 1, and a negative number hides
// the edge that starts at that corner. Drawing, explode, extents and the marker counts walk the
// list afresh, while the vertex and face counts are stored beside it. Appending raises those
// counts, reading DXF rebuilds them and the audit corrects them. Vertices therefore have to be
// appended before the first face, and code that changes the list must keep the counts in step.
ODDB_DEFINE_MAP_CLASS(OdDbPolyFaceMesh, OdDbPolyFaceMeshImpl)

OdDbPolyFaceMesh::OdDbPolyFaceMesh(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbPolyFaceMesh::~OdDbPolyFaceMesh() = default;

namespace
{

// The bit of group 70 that marks a polyline record as a polyface mesh. The DXF writer sets it even
// when the stored flags lack it.
const OdUInt16 kPolyFace = 64;

// Reading from a bag filer stops after the mesh's own groups, since no owned entities are read
// from it.
bool polyFaceIsBag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

// The positions of the owned vertices and the face records, in list order.
struct MeshParts
{
  // Vertex number n of a face is positions[n - 1], so the order of the list must be kept here.
  OdGePoint3dArray positions;
  OdArray<OdDbFaceRecordPtr> faces;
};

// Opens the listed entities on each call, so callers take the result once and reuse it. An entity
// that is neither a vertex nor a face record is passed over and takes no number.
MeshParts partsOf(const OdDbPolyFaceMeshImpl& impl)
{
  MeshParts parts;
  for (OdDbObjectIteratorPtr it = impl.newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::castFrom(entity.get()))
      parts.positions.push_back(vertex->position());
    else if (OdDbFaceRecordPtr face = OdDbFaceRecord::castFrom(entity.get()))
      parts.faces.push_back(face);
  }
  return parts;
}
}  // namespace

bool odDbAdmitsPolyFaceEntity(const OdRxClass* cls)
{
  // Classes derived from these two are admitted as well; a null class is refused.
  return cls && (cls->isDerivedFrom(OdDbPolyFaceMeshVertex::desc()) || cls->isDerivedFrom(OdDbFaceRecord::desc()));
}

void OdDbPolyFaceMeshImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdPolylineBaseImpl::completeLoad(object, loadType, version);
  createSeqEnd();
}

// Counts from zero, so it can be called again at any time. Reading DXF needs it because the table
// drops the counts of groups 71 and 72.
void OdDbPolyFaceMeshImpl::recount()
{
  m_numVertices = 0;
  m_numFaces = 0;
  for (const OdDbObjectId& id : entityIds()) {
    // Null and erased ids are passed over before the open, so neither count includes them.
    if (id.isNull() || id.isErased()) continue;
    OdDbObjectPtr entity = id.openObject(OdDbObject::kForRead);
    if (OdDbPolyFaceMeshVertex::castFrom(entity.get()).get()) ++m_numVertices;
    else if (OdDbFaceRecord::castFrom(entity.get()).get()) ++m_numFaces;
  }
}

// ---- the owned list --------------------------------------------------------------------------

OdInt16 OdDbPolyFaceMesh::numVertices() const { return readImpl(this)->m_numVertices; }
// Answers the stored count; the list is not walked.
OdInt16 OdDbPolyFaceMesh::numFaces() const { return readImpl(this)->m_numFaces; }

OdDbObjectId OdDbPolyFaceMesh::appendVertex(OdDbPolyFaceMeshVertex* vertex)
{
  OdDbPolyFaceMeshImpl* impl = writeImpl(this);
  // A vertex behind a face would break the order the audit enforces, which removes such a vertex.
  // The refusal comes before the append, so the list and the count are unchanged by it.
  if (impl->m_numFaces != 0) throw OdError(ePolyfaceMeshVertexAfterFace);
  const OdDbObjectId id = impl->appendSubentity(vertex);
  // Raised after the append, so an append that raises an error leaves the count as it was.
  ++impl->m_numVertices;
  return id;
}

// The vertex numbers are not compared with the mesh here. A number past the vertices shows up
// later: drawing leaves the face out, explode returns eInvalidIndex and the audit removes the
// record.
OdDbObjectId OdDbPolyFaceMesh::appendFaceRecord(OdDbFaceRecord* face)
{
  OdDbPolyFaceMeshImpl* impl = writeImpl(this);
  const OdDbObjectId id = impl->appendSubentity(face);
  ++impl->m_numFaces;
  return id;
}

OdDbPolyFaceMeshVertexPtr OdDbPolyFaceMesh::openVertex(const OdDbObjectId& id, OdDbObject::OpenMode mode,
                                                       bool openErased) const
{
  readImpl(this);
  OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::castFrom(id.openObjectOrThrow(mode, openErased).get());
  // An id that opens as something else, such as a face record of the mesh, ends here.
  if (vertex.isNull()) throw OdError(eNotThatKindOfClass);
  return vertex;
}

OdDbSequenceEndPtr OdDbPolyFaceMesh::openSequenceEnd(OdDbObject::OpenMode mode) const
{
  return readImpl(this)->openSeqEnd(mode);
}

OdDbObjectIteratorPtr OdDbPolyFaceMesh::vertexIterator() const { return readImpl(this)->newIterator(); }

bool OdDbPolyFaceMesh::isPlanar() const { return false; }

// The plane is left untouched; callers must look at the result or at planarity 0 before they use
// it.
OdResult OdDbPolyFaceMesh::getPlane(OdGePlane&, int& planarity) const
{
  readImpl(this);
  planarity = 0;
  return eNonCoplanarGeometry;
}

// ---- drawing, explode, transform, extents ------------------------------------------------------

bool OdDbPolyFaceMesh::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbPolyFaceMeshImpl* impl = readImpl(this);
  if (worldDraw->regenAbort()) return true;
  OdDbDatabase* db = odDbDrawingDatabase(impl, worldDraw);
  // With SPLFRAME on, edges hidden by a negative number are drawn too. Without a database it
  // counts as off.
  const bool frame = db && db->getSPLFRAME();
  const MeshParts parts = partsOf(*impl);
  OdArray<OdInt32> faceList;
  OdArray<OdUInt8> edgeVisibility, faceVisibility;
  OdArray<OdGsMarker> edgeMarkers, faceMarkers;
  OdArray<OdUInt16> faceColors;
  OdArray<OdDbStub*> faceLayers;
  for (const OdDbFaceRecordPtr& face : parts.faces) {
    OdInt16 numbers[4];
    bool inRange = true;
    for (OdUInt16 i = 0; i < 4; ++i) {
      numbers[i] = face->getVertexAt(i);
      // The sign is dropped because it carries edge visibility, not position. A 0 passes this
      // test: it stands for no corner.
      inRange = inRange && std::abs(numbers[i]) <= int(parts.positions.size());
    }
    // A face naming a vertex the mesh lacks is left out: the shell would index past the
    // vertices (the audit removes such faces).
    if (numbers[0] == 0 || !inRange) continue;
    // The shell's face list holds a corner count followed by the corner indexes. The count is not
    // known yet, so its place is kept and filled after the corners.
    const unsigned slot = faceList.size();
    faceList.push_back(0);
    for (int i = 0; i < 4; ++i) {
      const OdInt16 n = numbers[i];
      if (i > 0 && n == 0) continue;
      // A fourth number equal to the third means a triangle. {1, 2, 3, 3} gives the list entries
      // 3, 0, 1, 2, the same as {1, 2, 3, 0}.
      if (i == 3 && n == numbers[2]) continue;
      faceList.push_back(std::abs(n) - 1);
      // One visibility and one marker are added per corner put in the list. The edge arrays must
      // stay as long as the number of corners, because the shell matches them by position.
      edgeVisibility.push_back(frame || n > 0 ? OdUInt8(kOdGiVisible) : OdUInt8(kOdGiInvisible));
      // Edge markers run 6, 10, 14 and face markers 5, 9, 13: the remainder by 4 tells the kind
      // apart, and the rest gives the number counted from 1.
      edgeMarkers.push_back(OdGsMarker(4 * (edgeMarkers.size() + 1) + 2));
    }
    // For the first face with four corners the list has 5 entries and slot is 0, so the count is 5
    // - 0 - 1 = 4.
    faceList[slot] = OdInt32(faceList.size() - slot - 1);
    faceMarkers.push_back(OdGsMarker(4 * (faceMarkers.size() + 1) + 1));
    // Colour, layer and visibility come from the face record, so faces of one mesh can differ in
    // them.
    faceColors.push_back(OdUInt16(face->colorIndex()));
    faceLayers.push_back(face->layerId());
    faceVisibility.push_back(face->visibility() == 1 ? OdUInt8(kOdGiInvisible) : OdUInt8(kOdGiVisible));
  }
  // Fewer than three vertices or no usable face leaves nothing to draw as a shell; true still ends
  // the drawing here.
  if (parts.positions.size() <= 2 || faceMarkers.isEmpty()) return true;
  if (db) worldDraw->subEntityTraits().setLineType(db->getLinetypeContinuousId());
  OdGiEdgeData edges;
  // The edge and face data are given pointers into the arrays above, so those arrays must not grow
  // or go away before the shell call.
  edges.setVisibility(edgeVisibility.getPtr());
  edges.setSelectionMarkers(edgeMarkers.getPtr());
  OdGiFaceData faces;
  faces.setColors(faceColors.getPtr());
  faces.setLayers(faceLayers.getPtr());
  faces.setSelectionMarkers(faceMarkers.getPtr());
  faces.setVisibility(faceVisibility.getPtr());
  odDbFillFacesWhenShaded(worldDraw);
  // The length passed is that of the whole list, the corner counts included, not the number of
  // faces.
  worldDraw->geometry().shell(OdInt32(parts.positions.size()), parts.positions.getPtr(), OdInt32(faceList.size()),
                              faceList.getPtr(), &edges, &faces, nullptr);
  return true;
}

// Returns eInvalidIndex (rather than raising it) for a vertex number past the vertices; the
// faces made before stay in the set.
OdResult OdDbPolyFaceMesh::explodeGeometry(OdRxObjectPtrArray& entitySet) const
{
  return explode(entitySet);
}

OdResult OdDbPolyFaceMesh::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const OdDbPolyFaceMeshImpl* impl = readImpl(this);
  const MeshParts parts = partsOf(*impl);
  const int count = int(parts.positions.size());
  for (const OdDbFaceRecordPtr& record : parts.faces) {
    // A record without a first corner makes no face. This also ensures at least one corner below,
    // where corners - 1 is used as an index.
    if (record->getVertexAt(0) == 0) continue;
    OdDbFacePtr face = OdDbFace::createObject();
    // The new face takes its properties from the face record, not from the mesh.
    face->setPropertiesFrom(record.get(), true);
    OdUInt16 corners = 0;
    for (; corners < 4; ++corners) {
      const OdInt16 n = record->getVertexAt(corners);
      // The first 0 ends the corners; corners then holds how many were set.
      if (n == 0) break;
      if (std::abs(n) > count) return eInvalidIndex;
      face->setVertexAt(corners, parts.positions[std::abs(n) - 1]);
      if (n > 0) face->makeEdgeVisibleAt(corners);
      else face->makeEdgeInvisibleAt(corners);
    }
    for (OdUInt16 i = corners; i < 4; ++i) {
      // A face has four corners, so the missing ones repeat the last one set, with its edge
      // visibility. {1, 2, -3, 0} sets three corners; the fourth gets the position of vertex 3 and
      // a hidden edge.
      OdGePoint3d last;
      face->getVertexAt(OdUInt16(corners - 1), last);
      face->setVertexAt(i, last);
      if (face->isEdgeVisibleAt(OdUInt16(corners - 1))) face->makeEdgeVisibleAt(i);
      else face->makeEdgeInvisibleAt(i);
    }
    entitySet.push_back(face);
  }
  return eOk;
}

OdResult OdDbPolyFaceMesh::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbPolyFaceMeshImpl* impl = writeImpl(this);
  for (OdDbObjectIteratorPtr it = impl->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    // Face records hold vertex numbers and no points, so moving the vertices moves the faces with
    // them.
    if (OdDbPolyFaceMeshVertex::castFrom(entity.get()).get()) entity->transformBy(xform);
    entity->downgradeOpen();
  }
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbPolyFaceMesh::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const OdDbPolyFaceMeshImpl* impl = readImpl(this);
  // Starts from fresh extents and does not add to the caller's. A mesh without vertices returns
  // them as they are, still with eOk. Vertices that no face names count too.
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : partsOf(*impl).positions) extents.addPoint(p);
  return eOk;
}

// The faces the markers may name (the face count) and the edges and vertices (the corners of
// every face record: 4 with a fourth number, else 3 with a third, else 2).
namespace
{
// The order is faces, edges, vertices. Two records {1, 2, 3, 0} and {1, 2, 3, 4} have 3 + 4
// corners, so with a stored face count of 2 the result is 2, 7, 7. A shared vertex counts once for
// each face that uses it.
void polyFaceMarkerCounts(const OdDbPolyFaceMeshImpl& impl, OdInt32 counts[3])
{
  OdInt32 corners = 0;
  for (const OdDbFaceRecordPtr& face : partsOf(impl).faces)
    corners += face->getVertexAt(3) != 0 ? 4 : face->getVertexAt(2) != 0 ? 3 : 2;
  counts[0] = impl.m_numFaces;
  counts[1] = corners;
  counts[2] = corners;
}
}  // namespace

OdResult OdDbPolyFaceMesh::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,
                                                       const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,
                                                       const OdDbObjectIdArray* entAndInsertStack) const
{
  OdInt32 counts[3];
  polyFaceMarkerCounts(*readImpl(this), counts);
  // The way back from path to marker uses the same counts; a change to the numbering must be made
  // for both directions and in the drawing.
  return odDbMeshMarkerToPath(this, type, gsMark, counts, entAndInsertStack, subentPaths);
}

OdResult OdDbPolyFaceMesh::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath,
                                                       OdArray<OdInt32>& gsMarkers) const
{
  OdInt32 counts[3];
  polyFaceMarkerCounts(*readImpl(this), counts);
  return odDbMeshPathToMarker(subPath, counts, gsMarkers);
}

// ---- audit and close ---------------------------------------------------------------------------

void OdDbPolyFaceMesh::audit(OdDbAuditInfo* info)
{
  OdDbEntity::audit(info);
  // The base audit has already run at this point; the checks of the mesh need an info to report
  // to.
  if (!info) return;
  OdDbPolyFaceMeshImpl* impl = implOf(this);
  odDbAuditPolylineFamily(info, *impl, this);
  OdDbDatabase* db = impl->database();
  const bool fix = info->fixErrors();
  auto text = [db](OdResult code) { return odDbAuditMessage(db, code); };
  // An owned entity that is reported and, when fixing, erased.
  auto remove = [&](OdDbEntity* entity, OdResult error) {
    info->errorsFound(1);
    OdString name;
    name.format(text(eEntryObject).c_str(), odDbObjectToStr(entity).c_str());
    info->printError(name, text(error), OdString(), text(eRemoved));
    // Without fixing the entity stays in the list, but it is left out of the counts below just the
    // same.
    if (!fix) return;
    // The flag is raised just for this erase, which sets it apart from an erase asked for
    // elsewhere.
    impl->m_erasingForAudit = true;
    const OdResult erased = entity->erase(true);
    impl->m_erasingForAudit = false;
    // An erase that fails is reported as found but not as fixed.
    if (erased == eOk) info->errorsFixed(1);
  };
  int vertices = 0, faces = 0;
  bool faceSeen = false;
  for (OdDbObjectIteratorPtr it = impl->newIterator(); !it->done(); it->step()) {
    // Opened for write when fixing, because any entity may turn out to need erasing.
    OdDbEntityPtr entity = it->entity(fix ? OdDbObject::kForWrite : OdDbObject::kForRead);
    if (entity.isNull()) continue;
    if (OdDbPolyFaceMeshVertex::castFrom(entity.get()).get()) {
      // A misplaced vertex gets no number. In the list V V V F V F, the fourth vertex is removed,
      // and a last face naming vertex 4 is then removed too, as 4 > 3.
      if (faceSeen) remove(entity.get(), ePolyfaceMeshVertexAfterFace690);
      else ++vertices;
      continue;
    }
    OdDbFaceRecordPtr face = OdDbFaceRecord::castFrom(entity.get());
    if (face.isNull()) continue;
    // Set before the numbers are checked, so an invalid face also ends the run of vertices.
    faceSeen = true;
    bool valid = true;
    // Vertices that count stand before the first face, so their number is already final when a
    // face is checked. A 0 passes as an unused corner.
    for (OdUInt16 i = 0; i < 4; ++i) valid = valid && std::abs(face->getVertexAt(i)) <= vertices;
    if (valid) ++faces;
    else remove(entity.get(), eInvalidVertexIndex688);
  }
  // Compares a stored count with what the list holds once the bad entities are gone; the same
  // mismatch is reported whether or not the audit fixes.
  auto count = [&](OdInt16& stored, int counted, OdResult error) {
    if (stored == counted) return;
    info->errorsFound(1);
    info->printError(this, text(error), text(eInvalid), text(eUpdated));
    if (!fix) return;
    stored = OdInt16(counted);
    info->errorsFixed(1);
  };
  // Must come before the two calls below, which change fields of the mesh directly.
  if (fix) assertWriteEnabled();
  count(impl->m_numVertices, vertices, ePolyfaceMeshVertexsNumber);
  count(impl->m_numFaces, faces, ePolyfaceMeshFacesNumber);
  // A mesh left without a valid face is an error in itself, and the fix erases the whole mesh, not
  // just its records.
  if (faces != 0) return;
  info->errorsFound(1);
  info->printError(this, text(ePolyfaceMeshHasNoValidFaces), text(eInvalid), text(eRemoved));
  if (fix && erase(true) == eOk) info->errorsFixed(1);
}

void OdDbPolyFaceMesh::subClose()
{
  OdDbEntity::subClose();
  // The owned list is dealt with after the entity's own close step.
  odDbCloseOwnedList(*implOf(this), this);
}

// ---- filing ----------------------------------------------------------------------------------

OdResult OdDbPolyFaceMesh::readDxf(OdDbDxfFiler* filer)
{
  OdResult result = OdDbEntity::readDxf(filer);
  // A failed read returns before the owned entities are touched, so their groups are not consumed
  // after an error.
  if (result != eOk || polyFaceIsBag(filer)) return result;
  OdDbPolyFaceMeshImpl* impl = implOf(this);
  result = odDbReadSubEntitiesDxf(filer, *impl, this);
  // Runs even when reading the owned entities failed, so the counts match whatever entries did
  // arrive.
  impl->recount();
  return result;
}

void OdDbPolyFaceMesh::writeDxf(OdDbDxfFiler* filer) const
{
  OdDbEntity::writeDxf(filer);
  // The owned vertices and faces follow the mesh's own record, and just for a file filer; other
  // filers get the mesh groups alone.
  if (filer->filerKind() == OdDbFiler::kFileFiler) readImpl(this)->dxfOut(filer);
}

namespace
{
// The vertex and face counts, then the owned vertices and faces.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbPolyFaceMeshImpl> fileDwg(Io& io, Self& d)
{
  // One body serves reading and writing, so the order of these calls is the order in the file:
  // both counts stand before the owned entities.
  io.int16(d.m_numVertices);
  io.int16(d.m_numFaces);
  odDbFileSubEntities(io, d);
}
}  // namespace

namespace
{
// The value has to be taken from the filer even though nothing keeps it. Groups 71 and 72 are
// recounted from the list, and the mesh has no field for 73 and 74.
void dropInt16(OdDbDxfFiler* filer, OdDbPolyFaceMeshImpl&, OdDbObject*) { filer->readInt16(); }

using PolyFaceMeshRows = DxfRows<OdDbPolyFaceMeshImpl>;
using PolyFacePolylineRows = OdDbPolylineDxfRows<OdDbPolyFaceMeshImpl>;
// The polyline record of a polyface mesh. The counts are written and rebuilt from the owned
// entities on reading; the widths, densities and normal are read and dropped. R12 leaves out
// the normal and the surface type (it reads the type).
const DxfTable<OdDbPolyFaceMeshImpl> kPolyFaceDxf(
    OD_T("AcDbPolyFaceMesh"),
    {
        PolyFacePolylineRows::followMark(),
        PolyFacePolylineRows::origin(),
        PolyFacePolylineRows::droppedOrigin(),
        PolyFaceMeshRows::prop<OdInt16>(
            70, [](const OdDbPolyFaceMeshImpl& d) { return OdInt16(d.m_polyFlags | kPolyFace); },
            [](OdDbPolyFaceMeshImpl& d, OdInt16 v) { d.m_polyFlags = OdUInt16(v); })
            .r12(),
        PolyFacePolylineRows::upNormal().since(12),
        PolyFacePolylineRows::droppedNormal(),
        PolyFaceMeshRows::custom(71, &dropInt16,
                                 [](OdDbDxfFiler* filer, const OdDbPolyFaceMeshImpl& d, const OdDbObject*) {
                                   filer->writeInt16Opt(71, d.m_numVertices, 0);
                                 })
            .r12(),
        PolyFaceMeshRows::custom(72, &dropInt16,
                                 [](OdDbDxfFiler* filer, const OdDbPolyFaceMeshImpl& d, const OdDbObject*) {
                                   filer->writeInt16Opt(72, d.m_numFaces, 0);
                                 })
            .r12(),
        PolyFaceMeshRows::custom(73, &dropInt16, nullptr).r12(),
        PolyFaceMeshRows::custom(74, &dropInt16, nullptr).r12(),
        PolyFacePolylineRows::droppedDouble(40),
        PolyFacePolylineRows::droppedDouble(41),
        PolyFaceMeshRows::field(75, &OdDbPolyFaceMeshImpl::m_curveType).opt(0),
        PolyFaceMeshRows::field(75, &OdDbPolyFaceMeshImpl::m_curveType).readOnly().r12Only(),
    },
    [](OdDbDxfFiler* filer, OdDbPolyFaceMeshImpl&, OdDbObject* mesh, int code) {
      // A group the table does not list goes to the common entity reader, so layer, colour and the
      // like may stand among the mesh's own groups.
      odDbEntityDxfGroup(filer, mesh, code);
    });
}  // namespace

ODDB_DEFINE_FILING_R12(OdDbPolyFaceMesh, OdDbEntity, kPolyFaceDxf)

namespace
{
// R12 DWG: the polyline record with the polyface bit 0x40 in its flags and the vertex and face
// counts as the M and N counts; the rest a polyface mesh does not keep is read and dropped.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbPolyFaceMeshImpl> fileR12Dwg(Io& io, Self& d)
{
  OdDbR12DwgPolylineFields f;
  // Setting 0x40 marks the record as a polyface mesh whatever the stored flags say, and the mask
  // keeps the low byte: stored flags 0 are written as 0x40.
  f.flags = (d.m_polyFlags | 0x40) & 0xFF;
  f.curveType = d.m_curveType;
  f.counts[0] = d.m_numVertices;
  f.counts[1] = d.m_numFaces;
  // The fields are filled beforehand for writing; on reading this call replaces them, so the rules
  // that copy them back must come after it.
  odDbFileR12DwgPolyline(io, f);
  // f is captured by reference, so the rule sees the flags as filed. They are stored with the 0x40
  // bit, as the DXF reader stores group 70 unchanged.
  io.readRule(d.m_polyFlags, [&f](OdUInt16) { return OdUInt16(f.flags); });
  io.readRule(d.m_curveType, [&f](OdInt16) { return f.curveType; });
  // The places of the M and N counts hold the vertex and face counts here, in that order, matching
  // the assignments above.
  io.readRule(d.m_numVertices, [&f](OdInt16) { return f.counts[0]; });
  io.readRule(d.m_numFaces, [&f](OdInt16) { return f.counts[1]; });
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbPolyFaceMesh)
