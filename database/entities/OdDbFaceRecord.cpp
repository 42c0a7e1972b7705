// OdDbFaceRecord: run-time class, vertex numbers, the mesh's face count and filing.
#include "database/entities/OdDbFaceRecord.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbPolylineR12Dwg.h"
#include <cstdlib>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbFaceRecordImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdCmColor.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshImpl.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError.h"

// Implements a face of a polyface mesh as four signed vertex numbers, where the sign carries edge
// visibility, so the edge methods and the vertex accessors work on one array. Erasing reaches up
// to the owning mesh to adjust its face count, and completing a load copies properties down from
// that mesh. The filing part sends the same four numbers through a DWG template, a DXF table and
// an R12 DWG template, each with its own rules for what is left out.
ODDB_DEFINE_MAP_CLASS(OdDbFaceRecord, OdDbFaceRecordImpl)

OdDbFaceRecord::OdDbFaceRecord(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbFaceRecord::~OdDbFaceRecord() = default;

namespace
{

// The index is unsigned, so one upper bound is enough: a caller's -1 arrives as 65535 and is
// refused too.
void faceRecordCheckIndex(OdUInt16 index)
{
  if (index > 3) throw OdError(eInvalidIndex);
}
}  // namespace

// Returns the stored number with its sign, so a caller that looks up the vertex must take the
// absolute value first.
OdInt16 OdDbFaceRecord::getVertexAt(OdUInt16 index) const
{
  faceRecordCheckIndex(index);
  return readImpl(this)->m_vertexIndex[index];
}

void OdDbFaceRecord::setVertexAt(OdUInt16 index, OdInt16 vertexNumber)
{
  faceRecordCheckIndex(index);
  writeImpl(this)->m_vertexIndex[index] = vertexNumber;
}

// The test is for greater than 0, so both a hidden edge (-5) and an absent corner (0) report
// false.
bool OdDbFaceRecord::isEdgeVisibleAt(OdUInt16 index) const { return getVertexAt(index) > 0; }

void OdDbFaceRecord::makeEdgeVisibleAt(OdUInt16 index)
{
  faceRecordCheckIndex(index);
  OdInt16& number = writeImpl(this)->m_vertexIndex[index];
  // Dropping the sign keeps the vertex: -5 becomes 5. An absent corner stays 0 and still reports
  // no visible edge.
  number = OdInt16(std::abs(number));
}

void OdDbFaceRecord::makeEdgeInvisibleAt(OdUInt16 index)
{
  faceRecordCheckIndex(index);
  OdInt16& number = writeImpl(this)->m_vertexIndex[index];
  // Negating the absolute value, not the number itself, makes a second call harmless: 5 becomes -5
  // and stays -5.
  number = OdInt16(-std::abs(number));
}

OdResult OdDbFaceRecord::subErase(bool erasing)
{
  // The base class goes first; if it refuses, or there is no owner, the function returns before
  // the mesh's count is touched.
  const OdResult result = OdDbEntity::subErase(erasing);
  if (result != eOk || ownerId().isNull()) return result;
  OdDbObjectPtr owner = ownerId().openObject(OdDbObject::kForWrite, true);
  if (owner.isNull()) return result;
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::castFrom(owner.get());
  if (mesh.isNull()) throw OdError(eNotThatKindOfClass);
  OdInt16& faces = implOf(mesh.get())->m_numFaces;
  // Erasing one face of 12 leaves 11, and un-erasing it brings back 12.
  faces = OdInt16(faces + (erasing ? -1 : 1));
  return eOk;
}

// The face holds only vertex numbers; the coordinates belong to the mesh's vertices, so the
// argument is left untouched.
OdResult OdDbFaceRecord::subGetGeomExtents(OdGeExtents3d&) const { return eInvalidExtents; }

void OdDbFaceRecordImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbEntityImpl::completeLoad(object, loadType, version);
  OdDbFaceRecord* face = static_cast<OdDbFaceRecord*>(object);
  // Extended data marks a face that keeps its own properties: the function returns before anything
  // is taken from the mesh.
  if (!face->xData().isNull()) {
    face->setColor(face->color(), false);
    return;
  }
  const OdDbObjectId ownerId = face->ownerId();
  // A null owner id, or an owner of another class, ends in a null mesh, and the face then keeps
  // what it loaded.
  OdDbPolyFaceMeshPtr mesh =
      OdDbPolyFaceMesh::castFrom(ownerId.isNull() ? nullptr : ownerId.openObject(OdDbObject::kForRead).get());
  if (mesh.isNull()) return;
  // An explicit colour on the face survives, whereas the layer and shadow flags below follow the
  // mesh whatever the face had. Each setter runs only on a difference.
  if (face->color().isByLayer() && face->color() != mesh->color()) face->setColor(mesh->color(), false);
  if (face->layerId() != mesh->layerId()) face->setLayer(mesh->layerId(), false);
  if (face->castShadows() != mesh->castShadows()) face->setCastShadows(mesh->castShadows());
  if (face->receiveShadows() != mesh->receiveShadows()) face->setReceiveShadows(mesh->receiveShadows());
}

// ---- filing ----------------------------------------------------------------------------------

namespace
{
// The four vertex indexes.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbFaceRecordImpl> fileDwg(Io& io, Self& d)
{
  // The numbers go out signed and zeros included, so hidden edges need no field of their own and
  // the count is fixed at four.
  for (auto& number : d.m_vertexIndex) io.int16(number);
}
}  // namespace

namespace
{
using FaceRecordRows = DxfRows<OdDbFaceRecordImpl>;
// A face record is a vertex at the origin flagged 128 that names its corners' vertices; R12
// leaves out each index of 0, the later form only the fourth. Its position is read and dropped.
const DxfTable<OdDbFaceRecordImpl> kFaceRecordDxf(
    OD_T("AcDbFaceRecord"),
    {
        FaceRecordRows::computed<OdGePoint3d>(10, [](const OdDbFaceRecordImpl&) { return OdGePoint3d(); })
            .r12(),
        FaceRecordRows::custom(
            10,
            [](OdDbDxfFiler* filer, OdDbFaceRecordImpl&, OdDbObject*) {
              OdGePoint3d dropped;
              // The value has to be consumed although it is unused, so that the filer moves on to
              // the next group.
              filer->readPoint3d(dropped);
            },
            nullptr),
        FaceRecordRows::computed<OdInt16>(70, [](const OdDbFaceRecordImpl&) { return OdInt16(128); }).r12(),
        FaceRecordRows::custom(
            70, [](OdDbDxfFiler* filer, OdDbFaceRecordImpl&, OdDbObject*) { filer->readInt16(); }, nullptr),
        FaceRecordRows::element(71, &OdDbFaceRecordImpl::m_vertexIndex, 0),
        FaceRecordRows::element(72, &OdDbFaceRecordImpl::m_vertexIndex, 1),
        FaceRecordRows::element(73, &OdDbFaceRecordImpl::m_vertexIndex, 2),
        FaceRecordRows::element(71, &OdDbFaceRecordImpl::m_vertexIndex, 0).opt(0).r12Only(),
        FaceRecordRows::element(72, &OdDbFaceRecordImpl::m_vertexIndex, 1).opt(0).r12Only(),
        FaceRecordRows::element(73, &OdDbFaceRecordImpl::m_vertexIndex, 2).opt(0).r12Only(),
        FaceRecordRows::element(74, &OdDbFaceRecordImpl::m_vertexIndex, 3).opt(0).r12(),
        // A vertex lies where its polyline does: its own paper-space flag is read and dropped.
        FaceRecordRows::custom(
            67, [](OdDbDxfFiler* filer, OdDbFaceRecordImpl&, OdDbObject*) { filer->readInt16(); }, nullptr)
            .r12Only(),
    },
    [](OdDbDxfFiler* filer, OdDbFaceRecordImpl&, OdDbObject* face, int code) {
      odDbEntityDxfGroup(filer, face, code);
    });
}  // namespace

OdResult OdDbFaceRecord::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  // Must come between the entity's groups and the table, which reads from the record's own
  // subclass on. The result is not tested here.
  filer->atSubclass(OD_T("AcDbVertex"));
  return kFaceRecordDxf.read(filer, *implOf(this), this);
}

// DXF reading takes the vertex marker before the record's own.
ODDB_DEFINE_FILING_FORMS(OdDbFaceRecord, OdDbEntity, kFaceRecordDxf, DEF, DEF, OWN, DEF, DEF, DEF)

namespace
{
// R12 DWG: the vertex record marked a face record (bit 0x4000), from R12 on without a position
// (before, the one read is dropped), the vertex flags 0x80 of a face record (always written),
// the four vertex indexes when not 0; the other vertex fields are read and dropped.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbFaceRecordImpl> fileR12Dwg(Io& io, Self& d)
{
  io.mark(0x4000);
  // Only a release 12 record with option 0x4000 set goes without the point; in every other case it
  // must be passed over to keep the following fields aligned.
  if (!(io.version() == kDbRelease12 && io.hasOption(0x4000))) {
    OdGePoint3d dropped;
    io.elevationPoint(dropped);
  }
  io.skipReal(0x01);
  io.skipReal(0x02);
  io.skipReal(0x04);
  OdUInt8 faceFlags = 0x80;
  // The condition is constantly true, so the byte is written even though a default is given. On
  // reading, the value lands in a local variable and is dropped.
  io.optionWhen(0x08, true, faceFlags, OdUInt8(0), OdDbR12Byte());
  io.skipReal(0x10);
  // These older records end differently and carry no vertex indexes, so the function leaves before
  // the loop.
  if (io.version() < kDbRelease11Early) {
    odDbSkipR12DwgVertexEnd(io);
    return;
  }
  // The option bits are 0x20, 0x40, 0x80 and 0x100. A triangle 1, 2, 3, 0 sets the first three,
  // together 0xE0, and stores three numbers.
  for (unsigned i = 0; i < 4; ++i) io.option(0x20u << i, d.m_vertexIndex[i], OdInt16(0), OdDbR12Int16());
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbFaceRecord)
