// The default contents of a new drawing, made in a fixed order so that the first objects
// take the same handles in every new drawing.
#include "database/core/database/OdDbNewDrawing.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/layouts/OdDbLayoutUpdater.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/filing/OdDbFilerController.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbFontTableRecord.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "database/symtab/OdDbLinetypeTableImpl.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbUCSTable.h"
#include "database/symtab/OdDbVXTable.h"
#include "database/symtab/OdDbViewTable.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/tables/OdDbTableStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"

// The first paper layout and the model layout copy their header values.
void odDbAddSpaceLayout(OdDbDatabase* database, const OdDbObjectId& blockId, bool model, int number)
{
  // Makes the layout of one space block, enters it in the layout dictionary and fills it from the
  // header. The number counts for paper layouts only: it goes into the name and the tab order.
  OdDbLayoutPtr layout = odDbCreateObject<OdDbLayout>();
  const OdString name = model ? OdString(u"Model") : odDbFormatMessage(eLayout, number);
  // The name is checked before anything is added, so a refused name leaves the dictionary as it
  // was.
  if (!odDbIsValidLayoutName(name, database)) throw OdError(eInvalidLayoutName);
  layout->setLayoutName(name);
  OdDbLayoutImpl* impl = implOf(layout.get());
  if (database->getMEASUREMENT() == 1) impl->m_plotPaperUnits = 1;
  layout->addToLayoutDict(database, blockId);
  if (model) {
    // The model layout sorts first with 0; paper layouts use their number, which starts at 1.
    impl->m_tabOrder = 0;
    layout->setModelType(true);
    impl->m_stdScaleType = 0;
    impl->m_plotType = 0;
    const OdGePoint2d limMax = database->getLIMMAX();
    impl->m_limMax = limMax;
    impl->m_insBase = database->getINSBASE();
    impl->m_extMin = database->getEXTMIN();
    impl->m_extMax = database->getEXTMAX();
    // The bit is written both ways, set or cleared, so the value a new layout starts with cannot
    // outlive LIMCHECK being off. The other bits are kept.
    impl->m_layoutFlags = OdUInt16(database->getLIMCHECK() ? (impl->m_layoutFlags | kOdDbLayoutLimCheckFlag)
                                                         : (impl->m_layoutFlags & ~kOdDbLayoutLimCheckFlag));
    return;
  }
  impl->m_tabOrder = number;
  // The header has a single set of paper-space values and it belongs to the first paper layout.
  // Layout 2 stops here and keeps the defaults of its class.
  if (number != 1) return;
  impl->m_limMax = database->getPLIMMAX();
  impl->m_insBase = database->getPINSBASE();
  impl->m_extMin = database->getPEXTMIN();
  impl->m_extMax = database->getPEXTMAX();
  // Both bits are cleared first and then set from the header: with PSLTSCALE on and PLIMCHECK off,
  // only the linetype-scale bit ends up set, and the unrelated bits are unchanged.
  OdUInt16 flags = OdUInt16(impl->m_layoutFlags & ~(kOdDbLayoutPsLtScaleFlag | kOdDbLayoutLimCheckFlag));
  if (database->getPSLTSCALE()) flags |= kOdDbLayoutPsLtScaleFlag;
  if (database->getPLIMCHECK()) flags |= kOdDbLayoutLimCheckFlag;
  impl->m_layoutFlags = flags;
}

namespace {

// A new table of the class, added with an automatic handle and no owner.
template <class T>
OdDbObjectId addTable(OdDbDatabase* database)
{
  OdSmartPtr<T> made = odDbCreateObject<T>();
  // The class is tested on the object actually made, before it enters the database, so a failure
  // uses up no handle.
  if (!dynamic_cast<OdDbSymbolTable*>(made.get())) throw OdError_NotThatKindOfClass(made->isA(), OdDbSymbolTable::desc());
  return database->addObject(made.get());
}

OdDbObjectId addRecord(OdDbDatabase* database, const OdDbObjectId& tableId, OdDbSymbolTableRecord* record)
{
  // The table is open for write only while this function runs, so successive calls can each open
  // it again.
  OdSmartPtr<OdDbSymbolTable> table = odDbOpenTable<OdDbSymbolTable>(tableId, OdDbObject::kForWrite);
  if (table.isNull()) throw OdError(eNullObjectPointer);
  (void)database;
  return table->add(record);
}

OdDbObjectId addLinetype(OdDbDatabase* database, const OdDbObjectId& tableId, const char16_t* name,
                         const char16_t* description)
{
  OdSmartPtr<OdDbLinetypeTableRecord> linetype = odDbCreateObject<OdDbLinetypeTableRecord>();
  linetype->setName(OdString(name));
  // A null description leaves the record's own default in place.
  if (description) linetype->setDescription(OdString(description));
  return addRecord(database, tableId, linetype.get());
}

// A space block; old releases name it "$MODEL_SPACE" / "$PAPER_SPACE" after adding.
OdDbObjectId addSpace(OdDbDatabase* database, const OdDbObjectId& tableId, bool model, OdInt32 version, int number,
                      const char16_t* fallbackName = nullptr)
{
  OdSmartPtr<OdDbBlockTableRecord> block = odDbCreateObject<OdDbBlockTableRecord>();
  // A further paper space takes its numbered name from the start: the table takes a second
  // "*Paper_Space" into its ordinary list unrefused, and a file would then hold the name twice.
  // A numbered space name is one the name rules refuse from callers: it is split as a file's
  // name is ("*Paper_Space" and its number).
  if (fallbackName) implOf(block.get())->setNameForVersion(OdString(fallbackName), 29);
  else block->setName(OdString(model ? u"*Model_Space" : u"*Paper_Space"));
  const OdDbObjectId id = addRecord(database, tableId, block.get());
  // The rename follows the add, so the table receives the block under its star name. Only a
  // database being loaded can have such a version, as a new drawing always passes 29; a further
  // paper space keeps its numbered name.
  if (version <= kDbRelease12 && !fallbackName) block->setName(OdString(model ? u"$MODEL_SPACE" : u"$PAPER_SPACE"));
  // The block is let go before the layout is made, because the layout reaches it by id and not
  // through this pointer.
  block.release();
  odDbAddSpaceLayout(database, id, model, number);
  return id;
}
}  // namespace

// Fills an empty database in one fixed sequence. Each added object takes the next handle, so
// moving, adding or dropping a step shifts the handles of all that follow. The order also serves
// later steps: tables come before their records, ByLayer before the multiline style, and the
// layout dictionary before the space blocks. While a file is loading, the sequence is shorter and
// keeps most header values as they are.
void odDbCreateDefaultContents(OdDbDatabase* database, int measurement)
{
  if (!database) throw OdError(eNullObjectPointer);
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);

  impl->setupPager();
  const bool loading = impl->isLoading();
  OdInt32 version = 29;
  bool r12 = false;
  if (!loading) {
    // Header defaults must be in place before the space blocks are made, since their layouts copy
    // limits, extents and insertion base from the header.
    impl->setDefaults(measurement);
    impl->m_fileName = OdString();
  } else {
    // Loading needs the file controller and the original file type to be set already, since both
    // are read here.
    version = impl->m_pFileController->dwgVersion();
    // This flag depends on the file type, not on the release: it is true for a load whose type is
    // 0, which stands for DWG. Layer "0", the text style "Standard", the application "ACAD" and
    // the linetype "Continuous" are then not made here.
    r12 = impl->m_originalFileType == 0;
    database->setINSUNITS(0);
  }
  // The system services are asked only while the runtime is up; otherwise the code page keeps its
  // earlier value.
  if (odRuntimeIsRunning()) impl->setDWGCODEPAGE(odRuntimeSystemServices()->systemCodePage());

  // 1-15: the tables, the named-objects dictionary, the group and plot-style dictionaries.
  impl->m_tableIds[kBlockTable] = addTable<OdDbBlockTable>(database);
  impl->m_tableIds[kLayerTable] = addTable<OdDbLayerTable>(database);
  impl->m_tableIds[kTextStyleTable] = addTable<OdDbTextStyleTable>(database);
  // The result is dropped because the call is made for its effect: the font table comes into being
  // at this point, between the text-style and linetype tables, which keeps its place in the handle
  // order.
  database->fontTable();
  impl->m_tableIds[kLinetypeTable] = addTable<OdDbLinetypeTable>(database);
  impl->m_tableIds[kViewTable] = addTable<OdDbViewTable>(database);
  impl->m_tableIds[kUCSTable] = addTable<OdDbUCSTable>(database);
  impl->m_tableIds[kViewportTable] = addTable<OdDbViewportTable>(database);
  impl->m_tableIds[kRegAppTable] = addTable<OdDbRegAppTable>(database);
  impl->m_tableIds[kDimStyleTable] = addTable<OdDbDimStyleTable>(database);
  impl->m_tableIds[kVXTable] = addTable<OdDbVXTable>(database);
  {
    OdDbDictionaryPtr named = odDbCreateObject<OdDbDictionary>();
    // The dictionaries requested next are entries of this one, so its id has to be stored before
    // they are created.
    impl->m_namedObjectsDictionaryId = database->addObject(named.get());
  }
  database->getGroupDictionaryId(true);
  const OdDbObjectId plotStyles = database->getPlotStyleNameDictionaryId(true);
  OdDbObjectId normal;
  {
    OdDbObjectPtr dictionary = plotStyles.openObject(OdDbObject::kForRead);
    // The default entry becomes the plot style of layer "0". If the dictionary is of another
    // class, the id stays null.
    if (auto* withDefault = dynamic_cast<OdDbDictionaryWithDefault*>(dictionary.get())) normal = withDefault->defaultId();
  }

  // 16-18: layer "0", text style "Standard", the application "ACAD".
  OdDbObjectId layerZero, standardText;
  // When this block is skipped, layerZero and standardText stay null, and the later steps have to
  // allow for that.
  if (!r12) {
    OdSmartPtr<OdDbLayerTableRecord> layer = odDbCreateObject<OdDbLayerTableRecord>();
    layer->setName(OdString(u"0"));
    layer->setPlotStyleNameId(normal);
    layerZero = addRecord(database, impl->m_tableIds[kLayerTable], layer.get());
    impl->m_cachedIds[kLayerZeroId] = layerZero;

    OdSmartPtr<OdDbTextStyleTableRecord> style = odDbCreateObject<OdDbTextStyleTableRecord>();
    style->setName(OdString(u"Standard"));
    // Any nonzero measurement selects the metric height 2.5; zero selects 0.2.
    style->setTextSize(measurement ? 2.5 : 0.2);
    style->setLastHeight(measurement ? 2.5 : 0.2);
    style->setFileName(OdString(u"txt"));
    standardText = addRecord(database, impl->m_tableIds[kTextStyleTable], style.get());
    impl->m_cachedIds[kTextStyleStandardId] = standardText;

    database->newRegApp(OdString(u"ACAD"));
    // With handles 1 to 18 taken, the seed jumps from 19 to 20: handle 19 stays unused and ByBlock
    // receives 20. If the next handle is anything else, the sequence is not the usual one and the
    // seed is left alone.
    if (impl->nextHandle() == 19) impl->setHANDSEED(20);
  }

  // 19-27: linetypes, multiline styles, plot settings, layouts, the space blocks.
  const OdDbObjectId linetypes = impl->m_tableIds[kLinetypeTable];
  const OdDbObjectId byBlock = addLinetype(database, linetypes, u"ByBlock", nullptr);
  const OdDbObjectId byLayer = addLinetype(database, linetypes, u"ByLayer", nullptr);
  {
    // The table answers the two for their record indexes; the database caches them.
    OdDbObjectPtr table = linetypes.openObject(OdDbObject::kForWrite);
    if (auto* linetypeImpl = dynamic_cast<OdDbLinetypeTableImpl*>(OdDbObjectImpl::getImpl(table.get()))) {
      // Filled only when empty, so an id the table has already recorded for itself is not
      // replaced.
      if (linetypeImpl->m_byBlockId.isNull()) linetypeImpl->m_byBlockId = byBlock;
      if (linetypeImpl->m_byLayerId.isNull()) linetypeImpl->m_byLayerId = byLayer;
    }
  }
  impl->m_cachedIds[kLinetypeByBlockId] = byBlock;
  impl->m_cachedIds[kLinetypeByLayerId] = byLayer;
  if (!r12)
    impl->m_cachedIds[kLinetypeContinuousId] = addLinetype(database, linetypes, u"Continuous", u"Solid line");
  {
    // The style dictionary comes with its style "Standard".
    const OdDbObjectId styles = database->getMLineStyleDictionaryId(true);
    OdDbDictionaryPtr dictionary = odDbOpenTable<OdDbDictionary>(styles, OdDbObject::kForWrite);
    OdDbObjectId id = dictionary->getAt(OdString(u"Standard"));
    // The style is made only when the dictionary came without it. It refers to ByLayer, which is
    // why the linetypes are added earlier.
    if (id.isNull()) id = dictionary->setAt(OdString(u"Standard"), createStandardMlineStyle(byLayer).get());
    // The dictionary is closed before its entry becomes the current multiline style.
    dictionary.release();
    database->setCMLSTYLE(id);
  }
  database->getPlotSettingsDictionaryId(true);
  // Has to exist before the space blocks, as each of them adds its layout to it.
  database->getLayoutDictionaryId(true);
  const OdDbObjectId blocks = impl->m_tableIds[kBlockTable];
  // Paper space comes before model space, which fixes the handles of both blocks and their
  // layouts. Number 1 also makes this the layout that copies the paper-space header values.
  const OdDbObjectId paper = addSpace(database, blocks, false, version, 1);
  const OdDbObjectId model = addSpace(database, blocks, true, version, 0);
  impl->m_cachedIds[kModelSpaceId] = model;
  {
    OdDbObjectPtr table = blocks.openObject(OdDbObject::kForWrite);
    if (auto* blockImpl = dynamic_cast<OdDbBlockTableImpl*>(OdDbObjectImpl::getImpl(table.get()))) {
      // The table keeps its own ids of the two spaces beside the database's cache; an id that is
      // already there stays.
      if (blockImpl->m_modelSpaceId.isNull()) blockImpl->m_modelSpaceId = model;
      if (blockImpl->m_paperSpaceId.isNull()) blockImpl->m_paperSpaceId = paper;
    }
  }

  // 28: a second paper space.
  if (!loading) addSpace(database, blocks, false, version, 2, u"*Paper_Space0");

  // 29-30: the dimension style, the alternative font.
  {
    OdSmartPtr<OdDbDimStyleTableRecord> style = odDbCreateObject<OdDbDimStyleTableRecord>();
    // The name follows the measurement, yet the id is cached below as the "Standard" dimension
    // style in both cases: in a metric drawing that cached id leads to "ISO-25".
    style->setName(OdString(measurement ? u"ISO-25" : u"Standard"));
    OdDbDimStyleTableRecordImpl* values = implOf(style.get());
    // The call is qualified to reach the defaults of the dimension variables, which the record's
    // implementation inherits.
    values->OdDimensionInfo::setDefaults(measurement);
    // A null id when the text style was not made above.
    values->setDimtxsty(standardText);
    const OdDbObjectId id = addRecord(database, impl->m_tableIds[kDimStyleTable], style.get());
    impl->m_cachedIds[kDimStyleStandardId] = id;
    impl->setDIMSTYLE(id);
  }
  // The alternative font is optional: without host services, or with an empty FONTALT, no font
  // record is made and later objects take lower handles.
  if (OdDbHostAppServices* services = database->appServices()) {
    const OdString alternative = services->getFONTALT();
    if (!alternative.isEmpty()) {
      OdSmartPtr<OdDbSymbolTable> fonts = OdSmartPtr<OdDbSymbolTable>(dynamic_cast<OdDbSymbolTable*>(database->fontTable().get()));
      // The table is opened for write only when the font is missing, and a font already present is
      // not added twice.
      if (!fonts.isNull() && !fonts->has(alternative)) {
        fonts->upgradeOpen();
        OdSmartPtr<OdDbFontTableRecord> font = odDbCreateObject<OdDbFontTableRecord>();
        font->setName(alternative);
        fonts->add(font.get());
      }
    }
  }

  // 31-33: the active viewport, the built-in visual styles and the default materials
  // (CMATERIAL the "ByLayer" one).
  if (!loading) {
    // A loading database gets no active viewport, visual styles or default materials from this
    // function.
    OdSmartPtr<OdDbViewportTableRecord> active = odDbCreateObject<OdDbViewportTableRecord>();
    active->setName(OdString(u"*Active"));
    addRecord(database, impl->m_tableIds[kViewportTable], active.get());
    odDbCreateDefaultVisualStyles(database);
    odDbEnsureDefaultMaterials(database, true);
  }

  // 34-35: the table style "Standard", current, with the defaults of the measurement system.
  if (!loading && !r12) {
    OdSmartPtr<OdDbTableStyle> style = odDbCreateObject<OdDbTableStyle>();
    style->setDescription(OdString(u"Standard"));
    style->setDatabaseDefaults(database);
    // The defaults are set before the style is posted, and the id that posting returns becomes the
    // current table style.
    database->setCTABLESTYLE(style->postTableStyleToDb(database, OdString(u"Standard")));
  }

  // The guard keeps null ids from overwriting the current layer and text styles when those records
  // were not made. CELTYPE needs no guard, because ByLayer is added on every path.
  if (!r12) {
    database->setCLAYER(layerZero);
    database->setDIMTXSTY(standardText);
    database->setCurrentTextStyle(standardText);
  }
  database->setCELTYPE(byLayer);

  OdDbDateTime now(OdDbDateTime::kInitUniversalTime);
  impl->setTDUCREATE(now);
  OdDbDateTime update = now;
  // The update time is set one millisecond after the creation time, so the two never start out
  // equal: 5000 past midnight gives 5001.
  update.setMsecsPastMidnight(now.msecsPastMidnight() + 1);
  impl->setTDUUPDATE(update);
  OdDbDateTime oneMillisecond;
  // Zero days and one millisecond: the editing time and the user timer both start just above zero.
  oneMillisecond.setJulianDate(0, 1);
  impl->setTDINDWG(oneMillisecond);
  impl->setTDUSRTIMER(oneMillisecond);

  // From now on the layouts follow the header.
  odDbAttachLayoutUpdater(database);
  // Takes back one level of undo suppression, after all the default contents are in place, so
  // their creation runs under it. The test keeps the counter from dropping below zero.
  if (impl->m_undoSuppression != 0) --impl->m_undoSuppression;
}

// The member form of the same work, for callers that hold the database; it adds no steps of its
// own.
void OdDbDatabase::createDefaultContents(int measurement) { odDbCreateDefaultContents(this, measurement); }
