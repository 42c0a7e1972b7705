// OdDbDxfLoader: the records every drawing holds that an R12 file may leave out: layer "0",
// text style "Standard", application "ACAD", linetype "Continuous" and a current dimension
// style.
#include "filers/dxf/loader/OdDbDxfLoader.h"
#include "database/blocks/OdDbR12SpaceBlockNames.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// The table of the id open for write; the class-cast error when it is none.
OdDbSymbolTablePtr tableForWrite(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(object.get());
  // An id that opens nothing has no class to ask for, so the error then carries a null class
  // instead of calling isA() on a null pointer.
  if (table.isNull())
    throw OdError_NotThatKindOfClass(object.isNull() ? nullptr : object->isA(), OdDbSymbolTable::desc());
  return table;
}
}  // namespace

void OdDbDxfLoader::addR12DefaultRecords()
{
  // Set before the work starts, so an exception from a step below still leaves the flag set.
  m_r12DefaultsDone = true;
  OdDbDatabase* db = database();

  OdDbSymbolTablePtr layers = tableForWrite(db->getLayerTableId());
  if (layers->getAt(OD_T("0")).isNull()) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OD_T("0"));
    layers->add(layer.get());
  }

  OdDbSymbolTablePtr styles = tableForWrite(db->getTextStyleTableId());
  // The id is kept past this block, found or made, because a new dimension style below points at
  // it. The text style step must therefore stay ahead of the dimension style step.
  OdDbObjectId standardStyle = styles->getAt(OD_T("Standard"));
  if (standardStyle.isNull()) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OD_T("Standard"));
    setTextStyleDefaults(style.get(), false);
    standardStyle = styles->add(style.get());
    style->setFileName(OD_T("txt"));
  }

  db->newRegApp(OD_T("ACAD"));

  OdDbSymbolTablePtr linetypes = tableForWrite(db->getLinetypeTableId());
  OdDbObjectId continuous = linetypes->getAt(OD_T("Continuous"));
  if (continuous.isNull()) {
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName(OD_T("Continuous"));
    linetype->setDescription(OD_T("Solid line"));
    continuous = linetypes->add(linetype.get());
  }
  // Runs for a linetype that was found as well as for one just added, so the database learns the
  // id in both cases.
  OdDbLoaderAccess::setLinetypeContinuousId(db, continuous);

  OdDbSymbolTablePtr dimStyles = tableForWrite(db->getDimStyleTableId());
  OdDbObjectId current = dimStyles->getAt(OD_T("Standard"));
  // The choice goes in three steps: "Standard", else the first record whose pointer is not null,
  // else a new "Standard". With "Standard" present, current is set before the loop and its
  // condition fails at once. With just a live "ISO-25" in the table, that style becomes current
  // and nothing is added.
  for (OdDbSymbolTableIteratorPtr it = dimStyles->newIterator(); current.isNull() && !it->done(); it->step()) {
    if (!it->getRecord().isNull()) current = it->getRecordId();
  }
  if (current.isNull()) {
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(OD_T("Standard"));
    style->setDimtxsty(standardStyle);
    current = dimStyles->add(style.get());
  }
  OdDbLoaderAccess::setCurrentDimStyleId(db, current);
}

void OdDbDxfLoader::nameR12SpaceBlocks() { odDbNameR12SpaceBlocks(database()); }
