// The DXF placeholders: each reads its record once to choose the real class, then lets the
// real object read the record again from the same place.
#include "filers/dxf/loader/OdDbDxfPlaceholders.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
// The placeholders are built joined to the entity implementation, as every entity is.
#include "database/entities/OdDbEntityImpl.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/filing/OdDbDxfFiler.h"
#include "filers/dxf/loader/OdDbDxfLoader.h"
#include "filers/dxf/loader/OdDbDxfMarkerlessFiler.h"
#include "runtime/OdError.h"

// Finds out which concrete entity class a VERTEX, POLYLINE, INSERT or DIMENSION record stands for
// and passes the record on to an object of it. readDxf calls readTarget, which runs the field
// reader for the file's version; that reader leaves its finding in m_kind, and createTarget turns
// m_kind into an object. readDxf then hands over the placeholder's identity, takes the filer back
// and lets the target read. A polyline also tells the loader which class its VERTEX records get,
// so it must be read before them.
ODDB_DEFINE_CLASS(OdDbDxfBase, OdDbEntity, "OdDbDxfBase", odNullConstructor, 0, 0, 0, "", "")

#define ODDB_DXF_PLACEHOLDER_DEFINE(Name)                                                         \
  ODDB_DEFINE_JOINED_CONSTRUCTION(Name, OdDbEntityImpl)                                           \
  ODDB_DEFINE_CLASS(Name, OdDbDxfBase, #Name, Name##_pseudoConstructor, 0, 0, 0, "", "")           \
  Name::~Name() = default;

ODDB_DXF_PLACEHOLDER_DEFINE(OdDbDxfVertex)
ODDB_DXF_PLACEHOLDER_DEFINE(OdDbDxfPolyline)
ODDB_DXF_PLACEHOLDER_DEFINE(OdDbDxfInsert)
ODDB_DXF_PLACEHOLDER_DEFINE(OdDbDxfDimension)

OdDbDxfBase::OdDbDxfBase(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbDxfBase::~OdDbDxfBase() = default;

namespace
{
// Null when the controller is not a DXF loader; callers then do without marks and without the
// VERTEX class mapping.
OdDbDxfLoader* loaderOf(OdDbDxfFiler* filer) { return dynamic_cast<OdDbDxfLoader*>(filer->controller()); }

template <class T>
OdDbObjectPtr make()
{
  OdRxClass* cls = T::desc();
  // A class has no descriptor until its rxInit has run, so a placeholder read before registration
  // ends here.
  if (!cls) throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = cls->createInstance();
  // The made object's class asked first: cheaper than a C++ cast down from OdRxObject.
  return OdDbObjectPtr(!made.isNull() && made->isA()->isDerivedFrom(OdDbObject::desc())
                           ? static_cast<OdDbObject*>(made.get())
                           : nullptr);
}
}  // namespace

// The choice is made completely before anything is handed over, so a failed readTarget leaves the
// placeholder with its own id. A markerless filer is asked about before the loader when going
// back, since a plain restore would leave the groups read here noted as taken.
OdResult OdDbDxfBase::readDxf(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  OdDbDxfLoader* loader = loaderOf(filer);
  // Taken before the first group is read; without a loader this offset is the only way back.
  const OdUInt64 position = filer->tell();
  const OdDbDxfLoader::Mark start = loader ? loader->mark() : OdDbDxfLoader::Mark{position, 0};
  OdDbObjectPtr target;
  const OdResult result = readTarget(filer, target);
  if (result != eOk) return result;
  // Done before the target reads, so that it already has the placeholder's place when its fields
  // arrive. A placeholder without an id has nothing to hand over.
  if (!objectId().isNull()) handOverTo(target.get(), false, false);
  // A record without markers is read again as the target's; a kept record as it stands.
  if (auto* markerless = dynamic_cast<OdDbDxfMarkerlessFiler*>(filer))
    markerless->restart(OdDbLoaderAccess::isProxy(target.get()) ? nullptr : target->isA());
  else if (loader) loader->restore(start);
  else filer->seek(OdInt64(position), kOdSeekFromStart);
  return target->readDxf(filer);
}

OdResult OdDbDxfBase::readTarget(OdDbDxfFiler* filer, OdDbObjectPtr& target)
{
  const OdResult result = filer->fileVersion() <= kDbRelease12 ? readDxfFieldsR12(filer) : readDxfFields(filer);
  if (result != eOk) return result;
  // A kind with no class is refused as a bad sequence, for example a dimension whose low four bits
  // are 7.
  if (!createTarget(target) || target.isNull()) return eBadDxfSequence;
  // A class that does not file its own fields yet keeps the record whole, as a proxy of its
  // class (R13 and later files; R12 records are read into the class's own fields).
  if (filer->fileVersion() > kDbRelease12) {
    // Asked only after createTarget, because the answer depends on the class chosen there.
    OdDbObjectPtr kept = odDbPendingFilingProxy(target->isA());
    if (!kept.isNull()) target = kept;
  }
  return eOk;
}

void OdDbDxfBase::skipToDataEnd(OdDbDxfFiler* filer)
{
  while (!filer->atEndOfObjectData()) filer->nextCode();
}

// Reads on to the end of the current part, so the last 70 wins; without one m_kind keeps its
// value.
void OdDbDxfBase::takeFlags(OdDbDxfFiler* filer)
{
  while (!filer->atEndOfObjectData()) {
    if (filer->nextCode() == 70) m_kind = filer->readInt16();
  }
}

// With first set, stops at the first group of either code and returns true. Without it, reads to
// the record's end or its extended data, leaves the last match in m_kind and returns false, so the
// result tells something only when first is set.
bool OdDbDxfBase::readFlagsR12(OdDbDxfFiler* filer, int codeA, int codeB, bool first)
{
  while (!filer->atObjectEnd() && !filer->atXData()) {
    const int code = filer->nextCode();
    if (code != codeA && code != codeB) continue;
    m_kind = filer->readInt16();
    if (first) return true;
  }
  return false;
}

// Reads the object part, then passes over the entity part, so that a derived reader finds the
// filer at the marker of its own class.
OdResult OdDbDxfBase::readDxfFields(OdDbDxfFiler* filer)
{
  bool ownerSet = false;
  OdInt16 paper = 0;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 330) {
      const OdDbObjectId owner = filer->readObjectId();
      // Each 330 sets the owner again, so the last one in the part stands.
      if (!objectId().isNull()) setOwnerId(owner);
      ownerSet = true;
    } else if (code == 67) {
      paper = filer->readInt16();
    }
  }
  // A record that names no owner goes to paper space when 67 is not zero, else to model space.
  // Vertices are left out, as they belong to a polyline and not to a space.
  if (!ownerSet && !objectId().isNull() && !OdDbDxfVertex::castFrom(this)) {
    OdDbDatabase* db = database();
    if (db) setOwnerId(paper ? db->getPaperSpaceId() : db->getModelSpaceId());
  }
  static const OdString kEntity(OD_T("AcDbEntity"));
  if (filer->atSubclass(kEntity)) skipToDataEnd(filer);
  return eOk;
}

// ---- vertex --------------------------------------------------------------------------

OdResult OdDbDxfVertex::readDxfFields(OdDbDxfFiler* filer)
{
  OdDbDxfBase::readDxfFields(filer);
  // The answer is not needed: the filer is moved on to the next marker either way.
  filer->atSubclass(OD_T("AcDbVertex"));
  skipToDataEnd(filer);
  // The kinds are the flag bits createTarget tests, so both ways of reading end in the same
  // choice: AcDbPolyFaceMeshVertex gives 192, which is 128 + 64.
  static const struct { const OdChar* marker; OdInt16 kind; } kMarkers[] = {
      {OD_T("AcDbPolygonMeshVertex"), 64}, {OD_T("AcDbPolyFaceMeshVertex"), 192},
      {OD_T("AcDb3dPolylineVertex"), 32},  {OD_T("AcDbFaceRecord"), 128},
      {OD_T("AcDb2dVertex"), 0}};
  // The markers that follow, in file order: the first one known decides.
  while (filer->nextCode() == 100) {
    const OdString name = filer->readString();
    for (const auto& row : kMarkers) {
      if (name == row.marker) {
        m_kind = row.kind;
        return eOk;
      }
    }
    // An unknown part may still carry flags; its 70 is kept unless a known marker follows and
    // replaces it.
    takeFlags(filer);
  }
  // The code that ended the loop belongs to what follows the markers, so it is given back.
  filer->pushBack();
  return eOk;
}

OdResult OdDbDxfVertex::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  readFlagsR12(filer, 70, 70, true);
  return eOk;
}

bool OdDbDxfVertex::createTarget(OdDbObjectPtr& target)
{
  const int bits = m_kind & 0xFF;
  // Both bits are tested before either alone, or 192 would be taken for a face record. 128 alone
  // gives the face record, 64 alone a mesh vertex, and 16 falls through to the 2d vertex.
  if ((bits & 128) && (bits & 64)) target = make<OdDbPolyFaceMeshVertex>();
  else if (bits & 128) target = make<OdDbFaceRecord>();
  else if (bits & 64) target = make<OdDbPolygonMeshVertex>();
  else if (bits & 32) target = make<OdDb3dPolylineVertex>();
  else target = make<OdDb2dVertex>();
  return !target.isNull();
}

// ---- polyline ------------------------------------------------------------------------

namespace
{
// The class of the VERTEX records that follow a polyline of the kind.
void chooseVertexClass(OdDbDxfFiler* filer, OdInt16 kind)
{
  OdDbDxfLoader* loader = loaderOf(filer);
  if (!loader) return;
  OdRxClass* cls = nullptr;
  // A polyface mesh mixes vertices and face records, so its VERTEX records go to the placeholder,
  // which decides one by one. The other kinds have one vertex class and skip that extra reading.
  if (kind & 64) cls = OdDbDxfVertex::desc();
  else if (kind & 16) cls = OdDbPolygonMeshVertex::desc();
  else if (kind & 8) cls = OdDb3dPolylineVertex::desc();
  else cls = OdDb2dVertex::desc();
  // Set for every kind, plain 2d included, so the class chosen for an earlier polyline does not
  // carry over.
  loader->setClassForDxfName(OD_T("VERTEX"), cls);
}
}  // namespace

OdResult OdDbDxfPolyline::readDxfFields(OdDbDxfFiler* filer)
{
  OdDbDxfBase::readDxfFields(filer);
  static const struct { const OdChar* marker; OdInt16 kind; } kMarkers[] = {
      {OD_T("AcDb2dPolyline"), 0}, {OD_T("AcDb3dPolyline"), 8}, {OD_T("AcDbPolyFaceMesh"), 64},
      {OD_T("AcDbPolygonMesh"), 16}};
  bool found = false;
  // Relies on a failed atSubclass leaving the marker in place for the next row.
  for (const auto& row : kMarkers) {
    if (filer->atSubclass(row.marker)) {
      m_kind = row.kind;
      found = true;
      break;
    }
  }
  if (!found) takeFlags(filer);
  chooseVertexClass(filer, m_kind);
  return eOk;
}

OdResult OdDbDxfPolyline::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  readFlagsR12(filer, 70, 70, false);
  chooseVertexClass(filer, m_kind);
  return eOk;
}

bool OdDbDxfPolyline::createTarget(OdDbObjectPtr& target)
{
  // Lower flag bits do not matter: 9 (8 + 1) gives a 3d polyline, 17 (16 + 1) a polygon mesh and 1
  // a 2d polyline.
  if (m_kind & 64) target = make<OdDbPolyFaceMesh>();
  else if (m_kind & 16) target = make<OdDbPolygonMesh>();
  else if (m_kind & 8) target = make<OdDb3dPolyline>();
  else target = make<OdDb2dPolyline>();
  return !target.isNull();
}

// ---- block reference ----------------------------------------------------------------

OdResult OdDbDxfInsert::readDxfFields(OdDbDxfFiler* filer)
{
  OdDbDxfBase::readDxfFields(filer);
  static const OdString kMultiple(OD_T("AcDbMInsertBlock")), kSingle(OD_T("AcDbBlockReference"));
  if (filer->atSubclass(kMultiple)) m_kind = 1;
  else filer->atSubclass(kSingle);
  return eOk;
}

OdResult OdDbDxfInsert::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  // The presence of a 70 or 71 group decides, not its value. m_kind holds the number read at this
  // point and is overwritten with 1, so even a count of 0 gives an OdDbMInsertBlock.
  if (readFlagsR12(filer, 70, 71, true)) m_kind = 1;
  return eOk;
}

bool OdDbDxfInsert::createTarget(OdDbObjectPtr& target)
{
  target = m_kind ? make<OdDbMInsertBlock>() : make<OdDbBlockReference>();
  return !target.isNull();
}

// ---- dimension -----------------------------------------------------------------------

OdResult OdDbDxfDimension::readDxfFields(OdDbDxfFiler* filer)
{
  OdDbDxfBase::readDxfFields(filer);
  if (filer->atSubclass(OD_T("AcDbDimension"))) {
    while (!filer->atEndOfObjectData()) {
      if (filer->nextCode() != 70) continue;
      m_kind = filer->readInt16();
      // The rest of the part can stay unread, since the target reads the record again from its
      // start.
      break;
    }
  }
  return eOk;
}

OdResult OdDbDxfDimension::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  readFlagsR12(filer, 70, 70, true);
  return eOk;
}

bool OdDbDxfDimension::createTarget(OdDbObjectPtr& target)
{
  // Only the low four bits hold the type; higher ones are separate flags. 33 (32 + 1) gives an
  // aligned dimension and 160 (128 + 32) a rotated one.
  switch (m_kind & 0x0F) {
  case 0: target = make<OdDbRotatedDimension>(); break;
  case 1: target = make<OdDbAlignedDimension>(); break;
  case 2: target = make<OdDb2LineAngularDimension>(); break;
  case 3: target = make<OdDbDiametricDimension>(); break;
  case 4: target = make<OdDbRadialDimension>(); break;
  case 5: target = make<OdDb3PointAngularDimension>(); break;
  case 6: target = make<OdDbOrdinateDimension>(); break;
  default: return false;
  }
  return !target.isNull();
}

// ---- registration --------------------------------------------------------------------

void odDbDxfPlaceholdersInit()
{
  // The base goes first because the four others name it as their parent class; uninit runs in the
  // opposite order for the same reason.
  OdDbDxfBase::rxInit();
  OdDbDxfVertex::rxInit();
  OdDbDxfPolyline::rxInit();
  OdDbDxfInsert::rxInit();
  OdDbDxfDimension::rxInit();
}

void odDbDxfPlaceholdersUninit()
{
  OdDbDxfDimension::rxUninit();
  OdDbDxfInsert::rxUninit();
  OdDbDxfPolyline::rxUninit();
  OdDbDxfVertex::rxUninit();
  OdDbDxfBase::rxUninit();
}

#undef ODDB_DXF_PLACEHOLDER_DEFINE
