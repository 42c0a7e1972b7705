// The drawing's protocol extensions: the database adapter, the layer adapter, the iterator
// over symbol-table records, and their registration.
#include "database/core/pe/OdDbDatabasePE.h"

#include "database/objects/OdDbDictionary.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/core/pe/OdGiLinetype.h"
#include "database/layouts/OdDbLayout.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "database/text/OdDbTextIterator.h"
#include "graphics/gi/OdGiContext.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/OdStaticRxObject.h"

// The class descriptors behind these definitions stay null until rxInit runs, which is why the
// registration code below tests desc() before it registers, attaches or detaches.
KIT_RX_DEFINE(OdDbBaseDatabasePE, OdRxObject)
KIT_RX_DEFINE(OdDbBaseLayerPE, OdRxObject)
KIT_RX_DEFINE(OdDbBaseLayoutPE, OdRxObject)

OdSmartPtr<OdDbTextIterator> OdDbBaseDatabasePE::newTextIterator(const OdChar* text, OdInt32 length, bool raw,
                                                                 OdInt32 codePage, const OdGiTextStyle& style) const
{
  // This default needs no database: the caller supplies the code page. createTextIterator of the
  // derived adapter differs only in choosing the code page itself before it makes the same call.
  return odDbNewTextIterator(text, length, raw, codePage, style);
}

namespace {
// Scales closer to zero than this count as zero in annotationDivisor, because the result is used
// as a divisor.
const double kTolerance = 1e-10;

// The object as the class asked for; null stays null, another class raises.
template <class T>
OdSmartPtr<T> castArgument(const OdRxObject* object)
{
  // Null passes through instead of raising, so each caller decides what it means: databaseArgument
  // turns it into eNoDatabase, the layer getters into an empty answer, openLinetype into "not
  // found".
  if (!object) return OdSmartPtr<T>();
  OdSmartPtr<T> cast = T::castFrom(object);
  if (cast.isNull()) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
  return cast;
}

// Gate for the database operations of this adapter. The result is not null, so callers can
// dereference it in the same expression.
OdDbDatabasePtr databaseArgument(const OdRxObject* object)
{
  OdDbDatabasePtr database = castArgument<OdDbDatabase>(object);
  if (database.isNull()) throw OdError(eNoDatabase);
  return database;
}

// The record as a linetype record, or null when the id does not open; another class raises.
OdDbLinetypeTableRecordPtr openLinetype(const OdDbObjectId& id)
{
  // The open does not throw: an erased or null id reaches castArgument as null and comes out as a
  // null record, which both linetype queries answer with false.
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
  return castArgument<OdDbLinetypeTableRecord>(object.get());
}

// Empties the length and the dashes, then clears just the given flag bits. The flags are masked
// last so that bits outside the mask keep the value they have after the two setters.
void clearLinetype(OdGiLinetype& linetype, OdUInt32 bitsToClear)
{
  linetype.setPatternLength(0.0);
  linetype.setDashes(OdGiLinetypeDashArray());
  linetype.setFlags(linetype.flags() & ~bitsToClear);
}

// The divisor of model-space linetypes: with TILEMODE and MSLTSCALE on, the scale of the
// current context of the drawing's annotation-scale collection (the current annotation
// scale); a zero scale counts as 1, a failed query leaves 1.
double annotationDivisor(OdDbDatabase* db)
{
  double divisor = 1.0;
  // Each test that fails leaves the divisor at 1, so lengths pass through unchanged. Paper space
  // (TILEMODE off) ends here.
  if (!db || !db->getTILEMODE() || !db->getMSLTSCALE()) return divisor;
  OdDbObjectContextManagerPtr manager = db->objectContextManager();
  // Only the presence of the collection is tested here; the current scale itself is read from the
  // database's implementation object below.
  if (manager.isNull() || !manager->contextCollection(OdString(kOdDbAnnotationScalesCollection))) return divisor;
  const OdRxObjectPtr current = OdDbDatabaseImpl::getImpl(db)->getCANNOSCALE();
  const OdDbAnnotationScale* scale = dynamic_cast<const OdDbAnnotationScale*>(current.get());
  if (!scale) return divisor;
  double answer = divisor;
  if (scale->getScale(answer) != eOk) return divisor;
  // A scale of 0.02 is returned as it is, and a dash of 0.5 then becomes 0.5 / 0.02 = 25. A value
  // within 1e-10 of zero gives 1 instead, so fillDashes does not divide by zero.
  return (answer < kTolerance && answer > -kTolerance) ? 1.0 : answer;
}

// Steps 3 to 5 of filling a linetype: pattern length and dashes, each length divided.
void fillDashes(const OdDbLinetypeTableRecord* record, double divisor, OdGiLinetype& linetype)
{
  // The divisor must not be zero; callers pass 1 or the result of annotationDivisor. With divisor
  // 2, a pattern of 3.0 with dashes 2.0 and -1.0 becomes 1.5 with 1.0 and -0.5. Signs are kept,
  // and so are the proportions between the dashes and the pattern.
  linetype.setPatternLength(record->patternLength() / divisor);
  OdGiLinetypeDashArray dashes;
  const int count = record->numDashes();
  dashes.reserve(unsigned(count));
  for (int i = 0; i < count; ++i) {
    OdGiLinetypeDash dash;
    dash.length = record->dashLengthAt(i) / divisor;
    dash.styleId = record->shapeStyleAt(i);
    dash.shapeNumber = record->shapeNumberAt(i);
    // Offsets and the shape scale are lengths too and shrink with the dashes, so an embedded shape
    // keeps its place and size relative to the pattern. The rotation, style, shape number and text
    // do not depend on the scale.
    OdGeVector2d offset = record->shapeOffsetAt(i);
    dash.shapeOffsetX = offset.x / divisor;
    dash.shapeOffsetY = offset.y / divisor;
    dash.shapeRotation = record->shapeRotationAt(i);
    dash.shapeScale = record->shapeScaleAt(i) / divisor;
    dash.textString = record->textAt(i);
    dash.flags = record->isRotationAbsoluteAt(i) ? OdUInt16(OdGiLinetypeDash::kOffsetRotationAbsolute) : OdUInt16(0);
    dashes.append(dash);
  }
  if (!dashes.isEmpty()) {
    linetype.setDashes(dashes);
  } else {
    // A record without dashes ends with no pattern at all: the length stored at the start is set
    // back to zero and the flag that marks it as set is removed. The flag must go last, after the
    // length has been written.
    linetype.setDashes(OdGiLinetypeDashArray());
    linetype.setPatternLength(0.0);
    linetype.setFlags(linetype.flags() & ~OdUInt32(OdGiLinetype::kPatternLengthSet));
  }
}

// The records of a symbol table, live ones only, each opened for read.
class SymbolTableIteratorWrapper : public OdRxIterator
{
public:
  // Holds the table iterator in its own smart pointer, so the wrapper can be handed out after the
  // local pointer in layersIterator is gone. The iterator must already stand on its first record.
  explicit SymbolTableIteratorWrapper(OdDbSymbolTableIterator* iterator) : m_iterator(iterator) {}
  bool atEnd() const override { return m_iterator->done(); }
  bool advance() override
  {
    // Steps with the same two arguments that layersIterator gives to newIterator, so direction and
    // the treatment of erased records stay the same through the whole walk.
    m_iterator->step(true, true);
    return !m_iterator->done();
  }
  OdRxObjectPtr currentObject() const override
  {
    return OdRxObjectPtr(m_iterator->getRecord(OdDbObject::kForRead, false).get());
  }

private:
  OdDbSymbolTableIteratorPtr m_iterator;
};

// The entries of a dictionary, each opened for read.
class DictionaryEntryIterator : public OdRxIterator
{
public:
  // Same ownership as the symbol-table wrapper above: the dictionary iterator lives as long as
  // this object does.
  explicit DictionaryEntryIterator(OdDbDictionaryIterator* iterator) : m_iterator(iterator) {}
  bool atEnd() const override { return m_iterator->done(); }
  bool advance() override { return m_iterator->next(); }
  OdRxObjectPtr currentObject() const override
  {
    return OdRxObjectPtr(m_iterator->getObject(OdDbObject::kForRead).get());
  }

private:
  OdDbDictionaryIteratorPtr m_iterator;
};

// One instance of each adapter serves all drawings. They hold no state, and the database or layer
// comes in with each call. Attaching and detaching compare these addresses, so the same objects
// must be used for both.
OdStaticRxObject<OdDbDatabasePE> s_databasePE;
OdStaticRxObject<OdDbBaseLayerPEImpl> s_layerPE;

// The extension classes normally belong to the root module; registered here only when it has not
// done so, and then taken out here again, never one the root module owns.
template <class T>
bool& registeredHere()
{
  // One flag per extension class, as each template instance has its own static. It records that
  // this module made the registration and therefore has to undo it.
  static bool here = false;
  return here;
}
template <class T>
void registerClass()
{
  // A class that already has a descriptor is left alone and its flag stays false, so a repeated
  // start does not register twice and unregisterClass later skips a class that somebody else
  // registered.
  if (T::desc()) return;
  T::rxInit();
  registeredHere<T>() = true;
}
template <class T>
void unregisterClass()
{
  if (!registeredHere<T>()) return;
  // The flag is cleared before the descriptor is looked at, so a second call does nothing even
  // when the class has been taken out elsewhere in the meantime.
  registeredHere<T>() = false;
  if (T::desc()) T::rxUninit();
}
}  // namespace

void odDbAttachProtocolExtension(OdRxClass* cls, OdRxClass* protocol, OdRxObject* extension)
{
  // The comparison is by identity: a different extension under the same protocol is replaced by
  // this one, while repeating the call with the same object changes nothing.
  if (cls && protocol && cls->findExtension(protocol).get() != extension) cls->attachExtension(protocol, extension);
}

void odDbDetachProtocolExtension(OdRxClass* cls, OdRxClass* protocol, OdRxObject* extension)
{
  // If another module has put its own extension in place since, the pointers differ and that
  // extension stays attached.
  if (cls && protocol && cls->findExtension(protocol).get() == extension) cls->detachExtension(protocol);
}

// ---- database ------------------------------------------------------------------------

OdDbBaseHostAppServices* OdDbDatabasePE::appServices(OdRxObject* database) const
{
  return databaseArgument(database)->appServices();
}

OdString OdDbDatabasePE::getFilename(OdRxObject* database) const { return databaseArgument(database)->getFilename(); }

void OdDbDatabasePE::reserved1(OdRxObject*) const { throw OdError(eNotImplementedYet); }
void OdDbDatabasePE::reserved2(OdRxObject*) const { throw OdError(eNotImplementedYet); }

void OdDbDatabasePE::readPlotStyleTable(OdGiContext* context, OdRxObject* database) const
{
  OdDbDatabasePtr db = databaseArgument(database);
  // The layout is opened before the context is looked at, so a drawing whose current layout cannot
  // be opened raises here even when no table would be loaded.
  OdDbLayoutPtr layout = castArgument<OdDbLayout>(odDbCurrentLayoutId(db.get()).openObjectOrThrow().get());
  // The context is tested for null first, as the second test calls it. From here on each missing
  // piece (style sheet name, host, file, stream) ends the call quietly and leaves the context as
  // it was.
  if (!context || !context->plotGeneration() || !layout->plotPlotStyles()) return;
  const OdString name = layout->getCurrentStyleSheet();
  OdDbHostAppServices* host = db->appServices();
  if (name.isEmpty() || !host) return;
  OdString found;
  const OdString path = host->findFile(found, name);
  OdRxSystemServices* system = odRuntimeSystemServices();
  if (path.isEmpty() || !system) return;
  OdStreamBufPtr stream;
  try {
    // Read access, others may read and write, the file must exist.
    stream = system->openFileStream(path, 0x80000000u, 0x40u, 3u);
  } catch (const OdError&) {
    // Only the opening of the file is guarded. An error raised while the context reads the table
    // further down still reaches the caller.
    return;
  }
  if (!stream.isNull()) context->loadPlotStyleTable(stream.get());
}

OdRxIteratorPtr OdDbDatabasePE::layersIterator(OdRxObject* database) const
{
  OdDbDatabasePtr db = databaseArgument(database);
  OdDbSymbolTablePtr table = castArgument<OdDbSymbolTable>(db->getLayerTableId().openObjectOrThrow().get());
  // The iterator starts at the beginning and skips erased records; the wrapper's steps must match
  // these arguments.
  OdDbSymbolTableIteratorPtr records = table->newIterator(true, true);
  return OdRxObjectImpl<SymbolTableIteratorWrapper, OdRxIterator>::createObject(records.get());
}

OdRxObjectPtr OdDbDatabasePE::currentLayout(OdRxObject* database) const { return odDbCurrentLayout(database); }

void OdDbDatabasePE::setCurrentLayout(OdRxObject* database, const OdString& name) const
{
  odDbSetCurrentLayout(database, name);
}

OdRxIteratorPtr OdDbDatabasePE::layoutsIterator(OdRxObject* database) const
{
  OdDbDatabasePtr db = databaseArgument(database);
  // Passing true creates a missing layout dictionary, so this query can change the drawing.
  // findLayoutNamed passes false and does not.
  OdDbDictionaryPtr layouts = castArgument<OdDbDictionary>(db->getLayoutDictionaryId(true).openObjectOrThrow().get());
  OdDbDictionaryIteratorPtr entries = layouts->newIterator(OdDbDictionary::kDictCollated);
  return OdRxObjectImpl<DictionaryEntryIterator, OdRxIterator>::createObject(entries.get());
}

OdRxObjectPtr OdDbDatabasePE::findLayoutNamed(OdRxObject* database, const OdString& name) const
{
  OdDbDatabasePtr db = databaseArgument(database);
  OdDbObjectId dictionaryId = db->getLayoutDictionaryId(false);
  // The plain openObject is used on purpose here: without a dictionary the id is null, the cast
  // gives null and the answer is null rather than an error.
  OdDbDictionaryPtr layouts = castArgument<OdDbDictionary>(dictionaryId.openObject().get());
  if (layouts.isNull()) return OdRxObjectPtr();
  // A name that is not in the dictionary gives an id that opens nothing, so the caller gets null.
  return OdRxObjectPtr(layouts->getAt(name).openObject().get());
}

namespace {
// Null until the graphics layer offers its maker, and null again once it takes it back. This keeps
// the database code free of a direct call into that layer.
OdDbGraphicsContextFactory s_graphicsContextFactory = nullptr;
}  // namespace

void odDbSetGraphicsContextFactory(OdDbGraphicsContextFactory factory) { s_graphicsContextFactory = factory; }

void OdDbDatabasePE::startTransaction(OdRxObject* database) const { databaseArgument(database)->startTransaction(); }

void OdDbDatabasePE::endTransaction(OdRxObject* database) const { databaseArgument(database)->endTransaction(); }

OdSmartPtr<OdGiContext> OdDbDatabasePE::newGraphicsContext(OdRxObject* database) const
{
  // The database is checked before the factory, so a null or foreign object raises its own error
  // even when no factory is set.
  OdDbDatabasePtr db = databaseArgument(database);
  if (!s_graphicsContextFactory) throw OdError(eNotInitializedYet);
  return s_graphicsContextFactory(db.get());
}

OdSmartPtr<OdDbTextIterator> OdDbDatabasePE::createTextIterator(OdRxObject* database, const OdChar* text,
                                                                OdInt32 length, bool raw,
                                                                const OdGiTextStyle& style) const
{
  OdDbDatabasePtr db = databaseArgument(database);
  // Code page 0 in the style means that it has none of its own; any other value wins over the
  // drawing's.
  const OdInt32 codePage = style.codePage() != 0 ? style.codePage() : OdInt32(db->getDWGCODEPAGE());
  return odDbNewTextIterator(text, length, raw, codePage, style);
}

bool OdDbDatabasePE::getTextStyleById(const OdDbObjectId& id, OdGiTextStyle& textStyle) const
{
  if (id.isNull()) return false;
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
  if (object.isNull()) return false;
  // The class is checked while the object is open, because odDbGetGiTextStyle below receives only
  // the id.
  if (OdDbTextStyleTableRecord::castFrom(object.get()).isNull())
    throw OdError_NotThatKindOfClass(object->isA(), OdDbTextStyleTableRecord::desc());
  // Closes this read-open before the style is fetched through its id, so the two accesses do not
  // overlap.
  object.release();
  odDbGetGiTextStyle(id, textStyle);
  return true;
}

bool OdDbDatabasePE::getLinetypeById(const OdDbObjectId& id, OdGiLinetype& linetype) const
{
  OdDbLinetypeTableRecordPtr record = openLinetype(id);
  if (record.isNull()) {
    // The ByBlock bit is not in the mask, so it survives a failed lookup, while getLineType of the
    // layer adapter leaves both of these bits alone.
    clearLinetype(linetype, OdGiLinetype::kPatternLengthSet | OdGiLinetype::kByLayer);
    return false;
  }
  OdDbDatabase* db = record->database();
  const bool byLayer = db && id == db->getLinetypeByLayerId();
  const bool byBlock = db && id == db->getLinetypeByBlockId();
  // ByLayer and ByBlock only stand for a linetype that is resolved elsewhere, so their lengths are
  // not scaled. Other linetypes get the annotation divisor of the drawing that owns the record.
  const double divisor = (byLayer || byBlock) ? 1.0 : annotationDivisor(db);
  fillDashes(record.get(), divisor, linetype);
  // The bits are set after fillDashes, which may rewrite the flags of a linetype without dashes.
  if (byLayer) linetype.setByLayer(true);
  if (byBlock) linetype.setByBlock(true);
  if (!byLayer && !byBlock) {
    linetype.setByLayer(false);
    linetype.setByBlock(false);
  }
  return true;
}

// ---- layer ---------------------------------------------------------------------------

OdString OdDbBaseLayerPEImpl::getName(OdRxObject* layer) const
{
  OdDbLayerTableRecordPtr record = castArgument<OdDbLayerTableRecord>(layer);
  // The null test separates a null layer (empty name) from an object of another class, which
  // castArgument has already refused.
  return record.isNull() ? OdString() : record->getName();
}

bool OdDbBaseLayerPEImpl::isOff(OdRxObject* layer) const
{
  OdDbLayerTableRecordPtr record = castArgument<OdDbLayerTableRecord>(layer);
  return !record.isNull() && record->isOff();
}

bool OdDbBaseLayerPEImpl::isFrozen(OdRxObject* layer) const
{
  OdDbLayerTableRecordPtr record = castArgument<OdDbLayerTableRecord>(layer);
  return !record.isNull() && record->isFrozen();
}

namespace {
// Runs the change on the record, opened for write for it when it is open only for read.
template <class Change>
void changeLayer(OdRxObject* layer, Change change)
{
  OdDbLayerTableRecordPtr record = castArgument<OdDbLayerTableRecord>(layer);
  if (record.isNull()) return;
  // Remembers whether this call did the upgrade. A record the caller already holds open for write
  // is changed as it is and must not be downgraded under the caller.
  const bool upgrade = !record->isWriteEnabled();
  if (upgrade) record->upgradeOpen();
  change(record.get());
  if (upgrade) record->downgradeOpen();
}
}  // namespace

void OdDbBaseLayerPEImpl::setIsOff(OdRxObject* layer, bool off) const
{
  changeLayer(layer, [off](OdDbLayerTableRecord* record) { record->setIsOff(off); });
}

void OdDbBaseLayerPEImpl::setIsFrozen(OdRxObject* layer, bool frozen) const
{
  changeLayer(layer, [frozen](OdDbLayerTableRecord* record) { record->setIsFrozen(frozen); });
}

bool OdDbBaseLayerPEImpl::getLineType(OdRxObject* layer, OdGiLinetype& linetype) const
{
  OdDbLayerTableRecordPtr record = castArgument<OdDbLayerTableRecord>(layer);
  // A null layer leaves the linetype untouched, whereas a layer whose linetype does not open
  // clears it below. Both answer false.
  if (record.isNull()) return false;
  OdDbLinetypeTableRecordPtr linetypeRecord = openLinetype(record->linetypeObjectId());
  if (linetypeRecord.isNull()) {
    clearLinetype(linetype, OdGiLinetype::kPatternLengthSet);
    return false;
  }
  // Divisor 1 gives the lengths as the record stores them, so a caller that needs annotation
  // scaling has to ask through getLinetypeById.
  fillDashes(linetypeRecord.get(), 1.0, linetype);
  return true;
}

// ---- registration --------------------------------------------------------------------

void odDbProtocolExtensionsInit()
{
  // The three protocol classes must be registered first, since attaching needs their descriptors.
  // It also ends a recursion: odDbLayoutExtensionInit calls back into this function while the
  // layout protocol has no descriptor.
  registerClass<OdDbBaseDatabasePE>();
  registerClass<OdDbBaseLayerPE>();
  registerClass<OdDbBaseLayoutPE>();
  odDbAttachProtocolExtension(OdDbDatabase::desc(), OdDbBaseDatabasePE::desc(), &s_databasePE);
  odDbAttachProtocolExtension(OdDbLayerTableRecord::desc(), OdDbBaseLayerPE::desc(), &s_layerPE);
  odDbLayoutExtensionInit();
}

void odDbProtocolExtensionsUninit()
{
  // Runs in the reverse sense of the start: extensions are detached while the protocol descriptors
  // still exist, and only then are the classes unregistered. With the classes gone first, the
  // detaching calls would see null descriptors and skip their work.
  odDbLayoutExtensionUninit();
  odDbDetachProtocolExtension(OdDbDatabase::desc(), OdDbBaseDatabasePE::desc(), &s_databasePE);
  odDbDetachProtocolExtension(OdDbLayerTableRecord::desc(), OdDbBaseLayerPE::desc(), &s_layerPE);
  unregisterClass<OdDbBaseLayoutPE>();
  unregisterClass<OdDbBaseLayerPE>();
  unregisterClass<OdDbBaseDatabasePE>();
}
