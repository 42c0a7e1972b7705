// The repair of a drawing's fundamental objects: the linetypes ByBlock, ByLayer and
// Continuous, the standard text and dimension styles, the active viewport, the named-objects
// dictionary, the group and multiline-style dictionaries with the style "Standard", and the
// registered-application table with "ACAD". Each missing one is reported through the audit
// information and, when repairing, created.
#include "database/objects/OdDbDictionary.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "database/symtab/OdDbUCSTable.h"
#include "database/symtab/OdDbViewTable.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbLoadRepairs.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "runtime/color/OdCmColorValue.h"

namespace {
// One report: the finder counts the error; the texts come from the message table through
// the host services.
class Reporter
{
public:
  Reporter(OdDbDatabase* database, OdAuditInfo* audit, bool repairFlag)
      : m_database(database), m_audit(audit), m_fix(audit ? audit->fixErrors() : repairFlag)
  {
  }
  bool fix() const { return m_fix; }

  OdString text(OdResult code) const
  {
    OdDbHostAppServices* host = m_database->appServices();
    return host ? host->formatMessage(code) : odErrorMessageText(code);
  }
  OdString text(OdResult code, const OdString& argument) const
  {
    OdString pattern = text(code);
    OdString out;
    out.format(pattern.c_str(), argument.c_str());
    return out;
  }
  OdString text(OdResult code, int argument) const
  {
    OdString out;
    out.format(text(code).c_str(), argument);
    return out;
  }
  // A missing object of the database, named by the source text "Database".
  // Without audit information a repair is noted in the drawing for a later audit.
  void missing(const OdString& what)
  {
    if (!m_audit) {
      if (m_fix) odDbNoteLoadRepair(m_database, OdDbObjectId(), text(eDatabase), what, OdString(), text(eCreated));
      return;
    }
    m_audit->errorsFound(1);
    m_audit->printError(text(eDatabase), what, OdString(), text(eCreated));
  }
  // A finding about an object (a table or dictionary).
  void about(const OdRxObject* object, const OdString& value, const OdString& validation, const OdString& repair)
  {
    if (!m_audit) {
      const OdDbObject* dbObject = dynamic_cast<const OdDbObject*>(object);
      if (m_fix)
        odDbNoteLoadRepair(m_database, dbObject ? dbObject->objectId() : OdDbObjectId(), text(eDatabase), value,
                           validation, repair);
      return;
    }
    m_audit->errorsFound(1);
    m_audit->printError(object, value, validation, repair);
  }
  void fixed()
  {
    if (m_audit) m_audit->errorsFixed(1);
  }

private:
  OdDbDatabase* m_database;
  OdAuditInfo* m_audit;
  bool m_fix;
};

// A new empty dictionary stored under the key of the named-objects dictionary.
OdDbObjectId storeNewDictionary(OdDbDatabaseImpl* impl, const OdChar* key, OdInt32 mergeStyle, bool removeOld)
{
  OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(impl->m_namedObjectsDictionaryId, OdDbObject::kForWrite);
  OdString name(key);
  if (removeOld && named->has(name)) named->remove(name);
  OdDbDictionaryPtr made = odDbCreateObject<OdDbDictionary>();
  if (mergeStyle >= 0) made->setMergeStyle(mergeStyle);
  return named->setAt(name, made.get());
}
}  // namespace

OdDbObjectId OdDbDatabaseImpl::addMissingLinetype(OdAuditInfo* audit, OdDbObject* linetypeTable, bool repair,
                                                  const OdString& name, const OdString& description)
{
  Reporter report(database(), audit, repair);
  report.about(linetypeTable, report.text(eLineTypeMissing, name), OdString(), report.text(eCreated));
  if (!report.fix()) return OdDbObjectId();
  report.fixed();
  OdDbLinetypeTableRecordPtr linetype = odDbCreateObject<OdDbLinetypeTableRecord>();
  linetype->setName(name);
  linetype->setDescription(description);
  return static_cast<OdDbLinetypeTable*>(linetypeTable)->add(linetype.get());
}

namespace {
bool isByName(const OdString& name)
{
  return name.compareNoCase(OD_T("ByBlock")) == 0 || name.compareNoCase(OD_T("ByLayer")) == 0;
}

// A space block is missing when its slot names no block record.
bool spaceMissing(const OdDbObjectId& id)
{
  return OdDbBlockTableRecord::castFrom(id.openObject(OdDbObject::kForRead).get()).isNull();
}
}  // namespace

bool OdDbDatabaseImpl::repairTablesAndSpaceBlocks(OdAuditInfo* audit, bool repair)
{
  OdDbDatabase* database = this->database();
  Reporter report(database, audit, repair);
  bool missing = false;
  // The symbol tables themselves (a DXF file whose TABLES section leaves some out); the
  // registered-application table is one of the fundamentals.
  struct TableKind
  {
    int slot;
    OdRxClass* (*cls)();
  };
  static const TableKind kinds[] = {
      {kBlockTable, &OdDbBlockTable::desc},         {kLayerTable, &OdDbLayerTable::desc},
      {kTextStyleTable, &OdDbTextStyleTable::desc}, {kLinetypeTable, &OdDbLinetypeTable::desc},
      {kViewTable, &OdDbViewTable::desc},           {kUCSTable, &OdDbUCSTable::desc},
      {kViewportTable, &OdDbViewportTable::desc},   {kDimStyleTable, &OdDbDimStyleTable::desc},
  };
  for (const TableKind& kind : kinds) {
    OdDbObjectId& id = m_tableIds[kind.slot];
    OdDbObjectPtr table = id.openObject(OdDbObject::kForRead);
    if (!table.isNull() && table->isA()->isDerivedFrom(kind.cls())) continue;
    missing = true;
    report.missing(report.text(eMissingSymbolTable) + OD_T(": ") + kind.cls()->getClassName());
    if (!report.fix()) continue;
    OdDbObjectPtr made = OdDbObject::castFrom(kind.cls()->createInstance().get());
    if (made.isNull()) continue;
    id = database->addObject(made.get());
    report.fixed();
  }
  OdDbObjectPtr object = m_tableIds[kBlockTable].openObject(OdDbObject::kForRead);
  OdDbBlockTable* table = dynamic_cast<OdDbBlockTable*>(object.get());
  OdDbBlockTableImpl* tableImpl = table ? dynamic_cast<OdDbBlockTableImpl*>(OdDbObjectImpl::getImpl(table)) : nullptr;
  if (!tableImpl) return missing;
  for (const bool model : {true, false}) {
    OdDbObjectId& slot = model ? tableImpl->m_modelSpaceId : tableImpl->m_paperSpaceId;
    if (!spaceMissing(slot)) continue;
    missing = true;
    const OdString name(model ? OD_T("*Model_Space") : OD_T("*Paper_Space"));
    report.about(table, report.text(eBlockTableRecordIsMissing, name), OdString(), report.text(eCreated));
    if (!report.fix()) continue;
    // A slot naming an erased or foreign object lets go of it; the new block takes its place.
    table->upgradeOpen();
    slot = OdDbObjectId();
    OdDbBlockTableRecordPtr block = odDbCreateObject<OdDbBlockTableRecord>();
    block->setName(name);
    table->add(block.get());
    report.fixed();
  }
  if (report.fix()) m_cachedIds[kModelSpaceId] = tableImpl->m_modelSpaceId;
  return missing;
}

namespace {
// Continuous must be the first ordinary record (ByBlock and ByLayer are no ordinary ones).
void repairContinuous(OdDbDatabaseImpl* impl, Reporter& report, OdAuditInfo* audit, OdDbLinetypeTable* table)
{
  OdString continuous(OD_T("Continuous"));
  OdDbObjectId first;
  OdDbObjectId found;
  int index = 0;
  int foundIndex = -1;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (record.isNull()) continue;
    OdString name = record->getName();
    if (isByName(name)) continue;
    if (first.isNull()) first = it->getRecordId();
    if (name.compareNoCase(continuous) == 0) {
      found = it->getRecordId();
      foundIndex = index;
      break;
    }
    ++index;
  }
  OdDbObjectId id = found;
  if (!found.isNull() && found != first) {
    report.about(table, report.text(eLineTypeContinuousHasInvalidIndex, foundIndex), report.text(eNot487, 0),
                 report.text(eSetTo503, 0));
    if (report.fix()) {
      // The first ordinary record trades places with Continuous; the name order is sorted again.
      table->assertWriteEnabled();
      OdDbSymbolTableImpl* tableImpl = OdDbSymbolTableImpl::getImpl(table);
      int a = -1;
      int b = -1;
      for (OdUInt32 i = 0; i < tableImpl->m_items.size(); ++i) {
        if (tableImpl->m_items[i].m_id == first) a = int(i);
        if (tableImpl->m_items[i].m_id == found) b = int(i);
      }
      if (a >= 0 && b >= 0) {
        tableImpl->m_items[OdUInt32(a)].m_id = found;
        tableImpl->m_items[OdUInt32(b)].m_id = first;
      }
      tableImpl->markIndexUnsorted();
      report.fixed();
    }
  } else if (found.isNull()) {
    id = impl->addMissingLinetype(audit, table, report.fix(), continuous, OdString(OD_T("Solid line")));
  }
  if (report.fix() && impl->m_cachedIds[kLinetypeContinuousId] != id) impl->m_cachedIds[kLinetypeContinuousId] = id;
}

// A record is not a shape-file text style.
bool isFontStyle(const OdDbSymbolTableRecord* record)
{
  const OdDbTextStyleTableRecord* style = dynamic_cast<const OdDbTextStyleTableRecord*>(record);
  return style && !style->isShapeFile();
}
}  // namespace

void OdDbDatabaseImpl::repairFundamentals(OdAuditInfo* audit, bool repair)
{
  OdDbDatabase* database = this->database();
  Reporter report(database, audit, repair);
  const int measurement = getMEASUREMENT();

  // The standard linetypes.
  if (OdSmartPtr<OdDbLinetypeTable> linetypes =
          odDbOpenTable<OdDbLinetypeTable>(m_tableIds[kLinetypeTable], OdDbObject::kForWrite)) {
    if (m_cachedIds[kLinetypeByBlockId].isNull())
      addMissingLinetype(audit, linetypes.get(), report.fix(), OdString(OD_T("ByBlock")), OdString());
    if (m_cachedIds[kLinetypeByLayerId].isNull())
      addMissingLinetype(audit, linetypes.get(), report.fix(), OdString(OD_T("ByLayer")), OdString());
    repairContinuous(this, report, audit, linetypes.get());
  }

  // Layer 0, which every drawing holds.
  {
    OdDbObjectPtr object = m_tableIds[kLayerTable].openObject(OdDbObject::kForRead);
    if (OdDbLayerTable* layers = odDbKindOf<OdDbLayerTable>(object.get())) {
      OdDbObjectId zero = layers->getAt(OdString(OD_T("0")));
      if (zero.isNull()) {
        report.missing(report.text(eLayer0Missing));
        if (report.fix()) {
          object->upgradeOpen();
          OdDbLayerTableRecordPtr layer = odDbCreateObject<OdDbLayerTableRecord>();
          layer->setName(OdString(OD_T("0")));
          zero = layers->add(layer.get());
          report.fixed();
        }
      }
      if (report.fix() && m_cachedIds[kLayerZeroId].isNull()) m_cachedIds[kLayerZeroId] = zero;
    }
  }

  // The standard text style: "Standard", else (not from DXF) the first font style.
  OdDbObjectId textStyle;
  if (OdSmartPtr<OdDbTextStyleTable> styles =
          odDbOpenTable<OdDbTextStyleTable>(m_tableIds[kTextStyleTable], OdDbObject::kForWrite)) {
    textStyle = styles->getAt(OdString(OD_T("Standard")));
    if (textStyle.isNull() && m_originalFileType != 1) {
      for (OdDbSymbolTableIteratorPtr it = styles->newIterator(true, true); !it->done(); it->step(true, true)) {
        if (isFontStyle(it->getRecord().get())) {
          textStyle = it->getRecordId();
          break;
        }
      }
    }
    if (textStyle.isNull()) {
      report.missing(report.text(eTextStyleStandardMissing));
      if (report.fix()) {
        OdDbTextStyleTableRecordPtr style = odDbCreateObject<OdDbTextStyleTableRecord>();
        style->setName(OdString(OD_T("Standard")));
        style->setTextSize(0.0);
        style->setObliquingAngle(0.0);
        style->setXScale(1.0);
        style->setIsBackwards(false);
        style->setIsUpsideDown(false);
        style->setLastHeight(measurement == 0 ? 0.2 : 2.5);
        style->setFileName(OdString(OD_T("txt")));
        textStyle = styles->add(style.get());
        report.fixed();
      }
    }
    if (report.fix()) {
      m_cachedIds[kTextStyleStandardId] = textStyle;
      if (getTEXTSTYLE().isErased()) setTEXTSTYLE(textStyle);
      if (dimtxsty().isErased()) setDimtxsty(textStyle);
    }
  }

  // The standard dimension style.
  if (OdSmartPtr<OdDbDimStyleTable> dimStyles =
          odDbOpenTable<OdDbDimStyleTable>(m_tableIds[kDimStyleTable], OdDbObject::kForWrite)) {
    OdString name(measurement != 0 ? OD_T("ISO-25") : OD_T("Standard"));
    OdDbObjectId dimStyle = dimStyles->getAt(name);
    if (dimStyle.isNull()) dimStyle = odDbFirstRecordId(dimStyles.get());
    if (dimStyle.isNull()) {
      report.missing(report.text(eDimensionStyleStandardMissing));
      if (report.fix()) {
        OdDbDimStyleTableRecordPtr style = odDbCreateObject<OdDbDimStyleTableRecord>();
        style->setName(name);
        OdDbDimStyleTableRecordImpl* styleImpl = implOf(style.get());
        styleImpl->setDefaults(measurement);
        styleImpl->setDimtxsty(m_cachedIds[kTextStyleStandardId]);
        dimStyle = dimStyles->add(style.get());
        report.fixed();
      }
    }
    if (report.fix()) {
      m_cachedIds[kDimStyleStandardId] = dimStyle;
      if (getDIMSTYLE().isErased()) setDIMSTYLE(dimStyle);
    }
  }

  // The active viewport.
  if (OdSmartPtr<OdDbViewportTable> viewports =
          odDbOpenTable<OdDbViewportTable>(m_tableIds[kViewportTable], OdDbObject::kForWrite)) {
    OdString active(OD_T("*Active"));
    if (viewports->getAt(active).isNull()) {
      report.missing(report.text(eViewportActiveMissing));
      if (report.fix()) {
        OdDbViewportTableRecordPtr viewport = odDbCreateObject<OdDbViewportTableRecord>();
        viewport->setName(active);
        viewports->add(viewport.get());
        report.fixed();
      }
    }
  }

  // The named-objects dictionary.
  if (!m_namedObjectsDictionaryId.isValid()) {
    report.missing(report.text(eNamedObjectsDictionaryMissing));
    if (report.fix()) {
      OdDbDictionaryPtr named = odDbCreateObject<OdDbDictionary>();
      m_namedObjectsDictionaryId = database->addObject(named.get());
      report.fixed();
    }
  }

  // The group dictionary: asked with creation only when repairing, so that a check
  // without repair changes nothing.
  if (database->getGroupDictionaryId(report.fix()).isNull()) {
    report.missing(report.text(eDictionaryMissing, OdString(OD_T("ACAD_GROUP"))));
    if (report.fix() && !m_namedObjectsDictionaryId.isNull()) {
      m_dictionaryIds[kGroupDict] = storeNewDictionary(this, OD_T("ACAD_GROUP"), 1, false);
      report.fixed();
    }
  }

  // The multiline-style dictionary must be a dictionary.
  OdDbObjectId styles = database->getMLineStyleDictionaryId(report.fix());
  OdDbObjectPtr stylesObject = styles.isNull() ? OdDbObjectPtr() : styles.openObject(OdDbObject::kForRead);
  if (OdDbDictionary::castFrom(stylesObject.get()).isNull()) {
    report.missing(report.text(eDictionaryMissing, OdString(OD_T("ACAD_MLINESTYLE"))));
    if (report.fix() && !m_namedObjectsDictionaryId.isNull()) {
      m_dictionaryIds[kMLineStyleDict] = storeNewDictionary(this, OD_T("ACAD_MLINESTYLE"), -1, true);
      report.fixed();
    }
  }

  // The multiline style "Standard".
  OdDbObjectPtr stylesDictionary;
  if (!m_dictionaryIds[kMLineStyleDict].isNull())
    stylesDictionary = m_dictionaryIds[kMLineStyleDict].openObject(OdDbObject::kForRead);
  if (OdDbDictionary* mlineStyles = dynamic_cast<OdDbDictionary*>(stylesDictionary.get())) {
    OdString standard(OD_T("Standard"));
    if (mlineStyles->getAt(standard).isNull()) {
      report.about(mlineStyles, report.text(eMLineStyleStandardMissing), OdString(), report.text(eCreated));
      if (report.fix()) {
        mlineStyles->upgradeOpen();
        OdDbMlineStylePtr style = createStandardMlineStyle(database->getLinetypeByLayerId());
        mlineStyles->setAt(standard, style.get());
        report.fixed();
      }
    }
  }

  // The registered-application table and "ACAD".
  if (m_tableIds[kRegAppTable].isNull()) {
    report.missing(report.text(eRegAppTableMissing));
    if (report.fix()) {
      OdDbRegAppTablePtr table = odDbCreateObject<OdDbRegAppTable>();
      m_tableIds[kRegAppTable] = database->addObject(table.get());
      report.fixed();
      database->newRegApp(OdString(OD_T("ACAD")));
    }
  } else if (OdDbObjectPtr table = m_tableIds[kRegAppTable].openObject(
                 report.fix() ? OdDbObject::kForWrite : OdDbObject::kForRead)) {
    if (audit) table->audit(static_cast<OdDbAuditInfo*>(audit));
  }
}
