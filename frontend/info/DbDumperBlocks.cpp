// DbDumper: the block section with its entities, and the projection section.
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "frontend/info/DbDumper.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/OdDbEntity_Dumper.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePoint3d.h"

void DbDumper::dumpBlocks(OdDbDatabase* database, FILE* report) const
{
  OdDbSymbolTablePtr table =
      infoCast<OdDbSymbolTable>(database->getBlockTableId().openObjectOrThrow(OdDbObject::kForRead).get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block =
        infoCast<OdDbBlockTableRecord>(it->getRecordId().openObjectOrThrow(OdDbObject::kForRead).get());
    writeReportKey(u"Name", infoString(block->getName()), report);
    writeReportKey(u"Anonymous", infoBool(block->isAnonymous()), report);
    writeReportKey(u"Comments", infoString(block->comments()), report);
    writeReportKey(u"Origin", infoPoint(block->origin()), report);
    writeReportKey(u"Block Insert Units", infoEnum(kInfoInsUnits, block->blockInsertUnits()), report);
    writeReportKey(u"Block Scaling", infoEnum(kInfoBlockScaling, block->blockScaling()), report);
    writeReportKey(u"Explodable", infoBool(block->explodable()), report);
    OdGeExtents3d extents;
    if (block->getGeomExtents(extents) == eOk) {
      writeReportKey(u"Min Extents", infoPoint(extents.minPoint()), report);
      writeReportKey(u"Max Extents", infoPoint(extents.maxPoint()), report);
    }
    writeReportKey(u"Layout", infoBool(block->isLayout()), report);
    writeReportKey(u"Has Attribute Definitions", infoBool(block->hasAttributeDefinitions()), report);
    const int status = int(block->xrefStatus());
    writeReportKey(u"Xref Status", infoEnum(kInfoXrefStatus, status), report);
    if (status != 0) {
      writeReportKey(u"Xref Path", infoString(block->pathName()), report);
      writeReportKey(u"From Xref Attach", infoBool(block->isFromXrefAttach()), report);
      writeReportKey(u"From Xref Overlay", infoBool(block->isFromXrefOverlay()), report);
      writeReportKey(u"Xref Unloaded", infoBool(block->isUnloaded()), report);
    }
    for (OdDbObjectIteratorPtr entities = block->newIterator(); !entities->done(); entities->step())
      dumpEntity(entities->objectId(), report);
  }
}

void DbDumper::dumpEntity(const OdDbObjectId& id, FILE* report) const
{
  try {
    dumpEntityLines(id, report);
  } catch (const OdError& error) {
    OdString text;
    text.format(OD_T("(%d) %ls"), int(error.code()), error.description().c_str());
    writeReportKey(u"Not Read", text, report);
    ++m_unread;
  }
}

void DbDumper::dumpEntityLines(const OdDbObjectId& id, FILE* report) const
{
  OdDbEntityPtr entity = OdDbEntity::castFrom(id.openObject(OdDbObject::kForRead).get());
  if (entity.isNull()) return;
  OdDbEntity_DumperPtr dumper = infoCast<OdDbEntity_Dumper>(entity.get());
  dumper->dump(entity.get(), report);
  OdResBufPtr xdata = entity->xData();
  dumpXdata(xdata.get(), report);
  if (!entity->extensionDictionary().isNull())
    dumpObject(entity->extensionDictionary(), OdString(u"ACAD_XDICTIONARY"), report);
}

void DbDumper::dumpProjection(OdDbDatabase* database, FILE* report) const
{
  OdDbBlockTableRecordPtr space =
      infoCast<OdDbBlockTableRecord>(database->getModelSpaceId().openObjectOrThrow(OdDbObject::kForRead).get());
  writeReportLine(OdString(u"Projection"), OdString(), 1, report);
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->entity(OdDbObject::kForRead).get());
    if (reference.isNull()) continue;
    OdDbBlockTableRecordPtr block = infoCast<OdDbBlockTableRecord>(
        reference->blockTableRecord().openObjectOrThrow(OdDbObject::kForRead).get());
    if (block->getName().compareNoCase(OdString(u"_INFO_PROJECTION")) != 0) continue;
    for (OdDbObjectIteratorPtr attributes = reference->attributeIterator(); !attributes->done(); attributes->step()) {
      OdDbAttributePtr attribute =
          infoCast<OdDbAttribute>(attributes->objectId().openObjectOrThrow(OdDbObject::kForRead).get());
      writeReportKey(attribute->tag(), attribute->textString(), report);
    }
    break;
  }
}
