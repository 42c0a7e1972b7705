// DbDumper: objects, dictionaries, xrecords and extended data.
#include <string>

#include "database/dimensions/OdDbDimAssoc.h"
#include "database/dimensions/OdDbOsnapPointRef.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdResBuf.h"
#include "database/module/OdDbModuleInterfaces.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbXrecord.h"
#include "frontend/info/DbDumper.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGePoint3d.h"

namespace
{
// How far dictionaries nest before the walk stops: a damaged drawing may hold a dictionary
// among its own entries.
const int kMaxDictionaryDepth = 64;

void dumpObjectAt(const DbDumper& dumper, const OdDbObjectId& id, const OdString& itemName, int depth, FILE* report)
{
  OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForRead);
  writeReportKey(infoClass(object->isA()), itemName, report);
  if (OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get())) {
    if (depth >= kMaxDictionaryDepth) return;
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdDbDictionary::kDictCollated); !it->done();
         it->next())
      dumpObjectAt(dumper, it->objectId(), it->name(), depth + 1, report);
  } else if (OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(object.get())) {
    OdResBufPtr chain = xrecord->rbChain();
    dumper.dumpXdata(chain.get(), report);
  } else if (OdDbDimAssoc::castFrom(object.get()).get()) {
    dumper.dumpDimAssoc(object.get(), report);
  } else if (OdDbProxyObject::castFrom(object.get()).get()) {
    OdSmartPtr<OdDbProxyExt> proxy = infoCast<OdDbProxyExt>(object.get());
    writeReportKey(OdString(u"Proxy OriginalClassName"), infoString(proxy->originalClassName(object.get())), report);
    writeReportKey(OdString(u"Proxy ApplicationDescription"), infoString(proxy->originalAppName(object.get())),
                   report);
    writeReportKey(OdString(u"Proxy OriginalDxfName"), infoString(proxy->originalDxfName(object.get())), report);
  }
}
// Index and type of a path's sub-entity, then each entity of the path that opens.
void dumpFullSubentPath(const OdDbOsnapPointRef::PointRefEntity& path, FILE* report)
{
  writeReportKey(OdString(u"Subentity Index"), infoInt(path.subentIndex), report);
  writeReportKey(OdString(u"Subentity Type"), infoEnum(kInfoSubentType, path.subentType), report);
  for (const OdDbObjectId& id : path.objectIds) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    if (object.isNull()) continue;
    OdSmartPtr<OdDbEntity> entity = infoCast<OdDbEntity>(object.get());
    writeReportKey(infoClass(entity->isA()), infoHandle(OdUInt64(id.getHandle())), report);
  }
}

}  // namespace

void DbDumper::dumpObject(const OdDbObjectId& id, const OdString& itemName, FILE* report) const
{
  dumpObjectAt(*this, id, itemName, 0, report);
}

void DbDumper::dumpDimAssoc(const OdDbObject* object, FILE* report) const
{
  OdSmartPtr<OdDbDimAssoc> assoc = infoCast<OdDbDimAssoc>(object);
  writeReportKey(OdString(u"Associative"), infoEnum(kInfoDimAssocPoint, assoc->associativityFlags()), report);
  writeReportKey(OdString(u"TransSpatial"), infoBool(assoc->isTransSpatial()), report);
  writeReportKey(OdString(u"Rotated Type"), infoEnum(kInfoRotatedDimType, assoc->rotatedType()), report);
  for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i) {
    OdDbPointRefPtr ref = assoc->pointRef(i);
    if (ref.isNull()) break;
    if (OdDbOsnapPointRefPtr osnap = OdDbOsnapPointRef::castFrom(ref.get())) dumpOsnapPointRef(osnap.get(), i, report);
  }
}

void DbDumper::dumpOsnapPointRef(const OdDbOsnapPointRef* reference, int index, FILE* report) const
{
  // A chain of last point references is one block per link, with rising indexes; the chain is
  // walked in a loop, so a long one costs no stack.
  for (OdDbOsnapPointRefPtr link(reference); !link.isNull(); link = link->lastPointRef(), ++index) {
    writeReportKey(infoClass(link->isA()), infoInt(index), report);
    writeReportKey(OdString(u"Osnap Mode"), infoEnum(kInfoOsnapMode, link->osnapMode()), report);
    writeReportKey(OdString(u"Near Osnap"), infoReal(link->nearOsnap()), report);
    writeReportKey(OdString(u"Osnap Point"), infoPoint(link->osnapPoint()), report);
    dumpFullSubentPath(link->mainEntity(), report);
    dumpFullSubentPath(link->intersectEntity(), report);
    if (link->lastPointRef().isNull()) writeReportKey(OdString(u"Last Point Referenced"), OdString(u"Null"), report);
  }
}

void DbDumper::dumpXdata(const OdResBuf* chain, FILE* report) const
{
  for (OdResBufPtr item(chain); !item.isNull(); item = item->next()) {
    const int code = item->restype();
    OdString value;
    switch (odDxfGroupCodeKind(code)) {
      case kDxfName:
      case kDxfString:
      case kDxfLayerName: value = infoString(item->getString()); break;
      case kDxfBool: value = infoBool(item->getBool()); break;
      case kDxfInt8: value = infoInt(item->getInt8()); break;
      case kDxfInt16: value = infoInt(item->getInt16()); break;
      case kDxfInt32: value = infoInt(item->getInt32()); break;
      case kDxfDouble: value = infoReal(item->getDouble()); break;
      case kDxfAngle: value = infoAngle(item->getDouble()); break;
      case kDxfPoint: value = infoPoint(item->getPoint3d()); break;
      case kDxfBinaryChunk: value = OdString(u"<Binary Data>"); break;
      case kDxfHandle:
      case kDxfObjectId:
      case kDxfSoftPointerId:
      case kDxfHardPointerId:
      case kDxfSoftOwnershipId:
      case kDxfHardOwnershipId: value = infoHandle(item->getHandle()); break;
      default: value = OdString(u"Unknown"); break;
    }
    writeReportKey(infoInt(code), value, report);
  }
}
