// OdDwgR12FileLoader: the entity records' common part, their bodies (through the R12 sequence
// of the class the record's type, and for some types its flags, name) and their extended
// data. Each body is read through a filer over its own bytes, so that no field reads past its
// record.
#include "database/blocks/OdDbBlockReference.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/filing/OdDbPlainHeader.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "filers/dwg/r12/OdDwgR12FileLoader.h"
#include "filers/dwg/r12/OdR12DwgFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxRuntime.h"

namespace {
// The entity of a class made through the class dictionary; 63 when it is no entity.
OdDbEntityPtr makeEntity(const OdString& className)
{
  OdRxObjectPtr made = odRuntimeCreateFromClassName(className);
  OdDbEntityPtr entity = OdDbEntity::castFrom(made.get());
  if (entity.isNull()) throw OdError(eNotThatKindOfClass);
  return entity;
}


// The class of a vertex record in the owner's sequence (a 2D polyline's outside one): the
// polyface mesh's face record or vertex, the mesh's, the 3D polyline's or the 2D polyline's.
const OdRxClass* vertexClass(const OdDbEntity* owner, bool faceRecord)
{
  const OdString name = owner ? owner->isA()->getClassName() : OdString();
  if (name == OD_T("AcDbPolyFaceMesh")) return faceRecord ? OdDbFaceRecord::desc() : OdDbPolyFaceMeshVertex::desc();
  if (name == OD_T("AcDbPolygonMesh")) return OdDbPolygonMeshVertex::desc();
  if (name == OD_T("AcDb3dPolyline")) return OdDb3dPolylineVertex::desc();
  return OdDb2dVertex::desc();
}

// The class of a polyline record by its flags: polyface mesh, mesh, 3D or 2D polyline.
const OdRxClass* polylineClass(OdUInt8 flags)
{
  if (flags & 0x40) return OdDbPolyFaceMesh::desc();
  if (flags & 0x10) return OdDbPolygonMesh::desc();
  if (flags & 0x08) return OdDb3dPolyline::desc();
  return OdDb2dPolyline::desc();
}

// The class of a dimension record by the kind in its flags; OdError eInvalidIndex past the
// seven kinds.
const OdRxClass* dimensionClass(OdUInt8 flags)
{
  switch (flags & 0x1F) {
  case 0: return OdDbRotatedDimension::desc();
  case 1: return OdDbAlignedDimension::desc();
  case 2: return OdDb2LineAngularDimension::desc();
  case 3: return OdDbDiametricDimension::desc();
  case 4: return OdDbRadialDimension::desc();
  case 5: return OdDb3PointAngularDimension::desc();
  case 6: return OdDbOrdinateDimension::desc();
  default: throw OdError(eInvalidIndex);
  }
}

// The byte skip bytes on in the body, left to be read.
OdUInt8 peekUInt8(OdR12DwgFiler& f, OdUInt64 skip = 0)
{
  const OdUInt64 at = f.tell();
  if (skip) f.seek(OdInt64(at + skip), kOdSeekFromStart);
  const OdUInt8 value = f.readUInt8();
  f.seek(OdInt64(at), kOdSeekFromStart);
  return value;
}

// What the common part of a record names, applied once the entity exists.
struct Common
{
  OdDbObjectId layer;
  bool hasColor = false;
  OdUInt8 color = 0;
  int linetype = 0;          // 0 BYLAYER, 1 BYBLOCK, 2 the id
  OdDbObjectId linetypeId;
};
}  // namespace

bool OdDwgR12FileLoader::r12RecordId(int table, int index, OdDbObjectId& id)
{
  return recordIdFromIndex(table, index, id);
}

int OdDwgR12FileLoader::r12RecordIndex(int, const OdDbObjectId&) const { return -1; }

const OdDbEntity* OdDwgR12FileLoader::r12SequenceOwner() const { return m_subOwner; }

OdDbBlockTableRecord* OdDwgR12FileLoader::r12Block() const { return m_currentBlock; }

OdDbEntityPtr OdDwgR12FileLoader::readEntityBody(OdR12DwgFiler& f)
{
  EntityRecord& r = m_record;
  const int v = m_version;
  const OdUInt16 opt = r.options;
  OdDbDatabase* db = database();

  // ---- common part
  Common common;
  if (r.layer < 0) common.layer = OdDbAccess::layerZeroId(db);
  else recordIdFromIndex(kR12LayerTable, r.layer, common.layer);
  if (r.flags & 0x01) {
    common.hasColor = true;
    common.color = f.readUInt8();
  }
  if (r.flags & 0x02) {
    int index;
    bool byBlock;
    bool byLayer = false;
    if (v <= kDbRelease10) {
      index = f.readUInt8();
      byBlock = index == 0xFF;
    } else {
      index = f.readInt16();
      byBlock = index == 0x7FFE;
      byLayer = index == 0x7FFF;
    }
    if (byBlock) common.linetype = 1;
    else if (!byLayer && recordIdFromIndex(kR12LinetypeTable, index, common.linetypeId)) common.linetype = 2;
  }
  const bool flatPoints = v >= kDbRelease10Early && (r.flags & 0x04) && (r.type == 1 || r.type == 2 || r.type == 21 || r.type == 22);
  if ((r.flags & 0x04) && !flatPoints) r.elevation = f.readDouble();
  if (r.flags & 0x08) r.thickness = f.readDouble();
  if (v >= kDbRelease10Early && (r.flags & 0x20)) {
    const int n = f.readUInt8();
    OdUInt64 handle = 0;
    for (int i = 0; i < n; ++i) handle = (handle << 8) | f.readUInt8();
    r.handle = handle;
  }
  if (v >= kDbRelease11Early && (r.extension & 0x04)) r.paperSpace = (f.readInt16() & 1) != 0;

  // ---- the type's fields: through the class's R12 sequence, or by hand for the classes
  // that have none yet
  OdDbEntityPtr entity;
  const OdDbR12DwgClass* row = odDbR12DwgClassOfType(r.type);
  if (r.type == 20) row = odDbR12DwgClassOf(vertexClass(m_subOwner, v >= kDbRelease11Early && (opt & 0x4000)));
  // An insert with columns, rows or spacings is the array form.
  if (r.type == 14) row = odDbR12DwgClassOf((opt & 0xF0) ? OdDbMInsertBlock::desc() : OdDbBlockReference::desc());
  // A polyline's kind is in its flags, the body's first field when present.
  if (r.type == 19) row = odDbR12DwgClassOf(polylineClass((opt & 0x01) ? peekUInt8(f) : 0));
  // A dimension's kind is in its flags, after the block index and the points 10, 11 and 12.
  if (r.type == 23) {
    const OdUInt64 flagsAt = 2 + (v >= kDbRelease10Early ? 24 : 16) + 16 + ((opt & 0x01) ? 16 : 0);
    row = odDbR12DwgClassOf(dimensionClass((opt & 0x02) ? peekUInt8(f, flagsAt) : 0));
  }
  if (!row || !row->read) throw OdError(eIllegalEntityType);
  entity = makeEntity(row->desc()->getClassName());
  OdDbR12DwgRecord fields = {r.type, r.flags, r.options, r.elevation, r.thickness};
  R12DwgReader io(&f, v, fields, *this, db, m_audit);
  const OdResult status = row->read(entity.get(), io);
  if (status != eOk) throw OdError(status);
  // An insert whose record announces attributes heads a sequence.
  if (r.type == 14 && (r.flags & 0x80)) m_attributesAnnounced = true;
  // A sequence end closes the attributes an insert announced.
  if (r.type == 17) m_attributesAnnounced = false;

  // ---- the entity joins the database with its common properties
  addEntity(entity.get(), r.handle);
  m_building = entity;
  if (r.type == 12 && m_currentBlock) {
    entity->setOwnerId(m_currentBlock->objectId());
    OdDbLoaderAccess::setBlockBeginId(m_currentBlock, entity->objectId());
  } else if (r.type == 13 && m_currentBlock) {
    entity->setOwnerId(m_currentBlock->objectId());
    OdDbLoaderAccess::setBlockEndId(m_currentBlock, entity->objectId());
  }
  if (!common.layer.isNull()) entity->setLayer(common.layer, false);
  if (common.linetype == 1) entity->setLinetype(OdDbAccess::linetypeByBlockId(db), false);
  else if (common.linetype == 2) entity->setLinetype(common.linetypeId, false);
  else entity->setLinetype(OdDbAccess::linetypeByLayerId(db), false);
  if (common.hasColor) entity->setColorIndex(common.color, false);
  else entity->setColorIndex(256, false);
  attachXData(entity.get());
  return entity;
}

// ---- extended data -------------------------------------------------------------------------------

void OdDwgR12FileLoader::attachXData(OdDbEntity* entity)
{
  const std::vector<OdUInt8>& x = m_record.xdata;
  if (x.empty()) return;
  OdFlatMemStreamPtr memory = OdFlatMemStream::createNew(const_cast<OdUInt8*>(x.data()), x.size());
  OdStaticRxObject<OdR12DwgFiler> f;
  f.attach(memory.get(), this);
  OdResBufPtr head, tail;
  const auto append = [&](const OdResBufPtr& item) {
    if (head.isNull()) head = item;
    else tail->setNext(item.get());
    tail = item;
  };
  bool inGroup = false;
  try {
    while (f.bytesLeft() > 0) {
      const int code = 1000 + f.readUInt8();
      if (code != 1001 && !inGroup) break;
      OdResBufPtr item = OdResBuf::newRb(code);
      switch (code) {
      case 1000: {
        const OdUInt32 n = f.readUInt8();
        std::string bytes(n, '\0');
        if (n) f.readBytes(&bytes[0], n);
        item->setString(OdString(bytes.data(), int(n), OdDbPlainHeader(database()).getDWGCODEPAGE()));
        break;
      }
      case 1001: {
        const OdInt16 index = f.readInt16();
        const OdDbObjectId id = indexedId(kR12RegAppTable, index);
        OdDbObjectPtr app = id.openObject(OdDbObject::kForRead);
        OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(app.get());
        if (record.isNull()) throw OdError(eInvalidIndex);
        // A referred application survives the finishing of the tables.
        m_recordFlags[kR12RegAppTable][size_t(index)] &= OdUInt8(~0x80);
        item->setString(record->getName());
        inGroup = true;
        break;
      }
      case 1002: item->setString(f.readUInt8() == 0 ? OD_T("{") : OD_T("}")); break;
      case 1003: {
        // The chain names the layer (an id would be taken for a name when attached).
        const OdInt16 index = f.readInt16();
        OdDbSymbolTableRecordPtr layer =
            OdDbSymbolTableRecord::castFrom(indexedId(kR12LayerTable, index).openObject(OdDbObject::kForRead).get());
        if (layer.isNull()) throw OdError(eInvalidIndex);
        item->setString(layer->getName());
        break;
      }
      case 1004: {
        const OdUInt32 n = f.readUInt8();
        OdBinaryData data;
        data.resize(n);
        if (n) f.readBytes(data.mutableData(), n);
        item->setBinaryChunk(data);
        break;
      }
      case 1005: item->setHandle(f.readHandle()); break;
      default:
        if (code >= 1010 && code <= 1013) {
          item->setPoint3d(f.readPoint3d());
        } else if (code >= 1010 && code <= 1059) {
          item->setDouble(f.readDouble());
        } else if (code >= 1060 && code <= 1070) {
          item->setInt16(f.readInt16());
        } else if (code == 1071) {
          item->setInt32(f.readInt32());
        } else {
          throw OdError(eInvalidInput);
        }
      }
      append(item);
    }
  } catch (const OdError&) {
    // What was read before the damage is kept.
  }
  if (!head.isNull()) entity->setXData(head.get());
}

// ---- viewports ------------------------------------------------------------------------------------

void OdDwgR12FileLoader::linkViewport(OdDbEntity* entity)
{
  OdDbViewport* viewport = dynamic_cast<OdDbViewport*>(entity);
  if (!viewport) return;
  const OdUInt32 start = m_record.start;
  for (const auto& entry : m_vxList) {
    const OdInt32 offset = entry.second;
    if (offset == -1) continue;
    const OdUInt32 at = (OdUInt32(offset) & 0x80000000u) ? extrasStart + (OdUInt32(offset) & 0x7FFFFFFF) : OdUInt32(offset);
    if (at != start) continue;
    OdDbVXTableRecordPtr vx = OdDbVXTableRecord::castFrom(entry.first.openObject(OdDbObject::kForWrite).get());
    if (vx.isNull()) return;
    vx->setViewportId(viewport->objectId());
    OdDbLoaderAccess::setViewportEntityHeaderId(viewport, vx->objectId());
    // The record's name is the table position of the record it links to. A record naming
    // itself ends the chain: no link, so that the chain has no loop.
    const OdString name = vx->getName();
    bool numeric = !name.isEmpty() && name.getLength() <= 5;
    int position = 0;
    for (int i = 0; numeric && i < name.getLength(); ++i) {
      const OdChar c = name.getAt(i);
      if (c < '0' || c > '9') numeric = false;
      else position = position * 10 + int(c - '0');
    }
    const std::vector<OdDbObjectId>& records = indexList[kR12VxTable];
    if (numeric && size_t(position) < records.size() && records[size_t(position)] != vx->objectId())
      vx->setNextId(records[size_t(position)]);
    const OdInt16 numberAsRead = OdDbLoaderAccess::viewportNumberAsRead(viewport);
    vx->setName(numberAsRead == 1 ? OdString(OD_T("1")) : OdString());
    // The current viewport's record heads the drawing's VX chain.
    if (m_header.paperViewport != 0 && numberAsRead == m_header.paperViewport)
      OdDbLoaderAccess::setFirstVxRecordId(database(), vx->objectId());
    if (vx->isOn()) viewport->setOn();
    else viewport->setOff();
    return;
  }
}
