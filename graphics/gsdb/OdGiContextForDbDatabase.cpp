// The drawing context over a database: database objects as drawables and the header's answers.
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGiRasterImageLoaderForDbDatabase.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"
#include "graphics/gsdb/OdAbstractViewPeForGsView.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include <algorithm>
#include <type_traits>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/core/pe/OdDbDatabasePE.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutPaperPE.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbAbstractViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/objects/render/OdDbGradientBackground.h"
#include "database/objects/render/OdDbGroundPlaneBackground.h"
#include "database/objects/render/OdDbImageBackground.h"
#include "database/objects/render/OdDbLight.h"
#include "database/objects/render/OdDbRenderEnvironment.h"
#include "database/objects/render/OdDbRenderSettings.h"
#include "database/objects/render/OdDbSkyBackground.h"
#include "database/objects/render/OdDbSolidBackground.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdPsPlotStyle.h"
#include "graphics/gi/OdPsPlotStyleServices.h"
#include "graphics/gi/OdPsPlotStyleTable.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
// The object as a T when its run-time class is T or derives from it: a walk up the class
// chain, where a dynamic_cast compares type names. An object of a class not registered is cast.
template <class T>
const T* asKind(const OdDbObject* object)
{
  // The static_cast below is checked only by the class chain, so T must derive from OdDbObject or
  // the code does not compile. The object itself must not be null, since isA is called on it at
  // once; drawableOf turns null away before any call gets here.
  static_assert(std::is_base_of<OdDbObject, T>::value, "a database class");
  const OdRxClass* own = object->isA();
  const OdRxClass* wanted = T::desc();
  if (!own || !wanted) return dynamic_cast<const T*>(object);
  return own->isDerivedFrom(wanted) ? static_cast<const T*>(object) : nullptr;
}

// A database object seen as a drawable while the drawable lives (the object stays open for
// read): entities draw themselves, a block record draws its entities, the symbol-table
// records that carry traits set them (view and viewport records their viewport traits: a
// model-space view gets the visual style and background of the active viewport record).
class DbObjectDrawable : public OdGiDrawable
{
public:
  // Set by drawableOf before the drawable is handed out, and used without a null test by the
  // methods below. Holding the smart pointer is what keeps the object open, so m_entity and
  // m_block, which point into the same object, stay valid just as long.
  OdDbObjectPtr m_object;
  const OdDbEntity* m_entity = nullptr;
  const OdDbBlockTableRecord* m_block = nullptr;

  // Persistent means that the drawable has a database id, which id() takes from the held object.
  // Two drawables made for one object are therefore different C++ objects with the same id.
  bool isPersistent() const override { return true; }
  OdDbStub* id() const override { return m_object->objectId().stub(); }
  // No cache node is kept: the node passed in is dropped and gsNode answers null. drawableOf makes
  // a new drawable at each call, so a node stored here would not be found again by the next
  // request for the same object.
  void setGsNode(OdGsCache*) override {}
  OdGsCache* gsNode() const override { return nullptr; }
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    // The entity test comes first and uses the pointer found once in drawableOf, so entities do
    // not pass through the chain of class tests below.
    if (m_entity) return m_entity->setAttributes(traits);
    // A block record draws its entities as drawables of their own.
    if (m_block) return kDrawableUsesNesting;
    if (auto* l = asKind<OdDbLayerTableRecord>(m_object.get())) return l->setAttributes(traits);
    if (auto* t = asKind<OdDbLinetypeTableRecord>(m_object.get())) return t->setAttributes(traits);
    if (auto* s = asKind<OdDbTextStyleTableRecord>(m_object.get())) return s->setAttributes(traits);
    if (auto* m = asKind<OdDbMaterial>(m_object.get())) return m->setAttributes(traits);
    if (auto* b = asKind<OdDbSolidBackground>(m_object.get())) return b->setAttributes(traits);
    if (auto* b = asKind<OdDbGradientBackground>(m_object.get())) return b->setAttributes(traits);
    if (auto* b = asKind<OdDbImageBackground>(m_object.get())) return b->setAttributes(traits);
    if (auto* b = asKind<OdDbGroundPlaneBackground>(m_object.get())) return b->setAttributes(traits);
    if (auto* b = asKind<OdDbSkyBackground>(m_object.get())) return b->setAttributes(traits);
    if (auto* e = asKind<OdDbRenderEnvironment>(m_object.get())) return e->setAttributes(traits);
    if (auto* r = asKind<OdDbRenderSettings>(m_object.get())) return r->setAttributes(traits);
    // The test names the base class of view and viewport records, so one line serves both; asKind
    // accepts derived classes.
    if (auto* v = asKind<OdDbAbstractViewTableRecord>(m_object.get())) return v->setAttributes(traits);
    if (auto* s = asKind<OdDbVisualStyle>(m_object.get())) return s->setAttributes(traits);
    return 0;
  }
  // Backgrounds tell their kind (solid 5, gradient 6, image 7, ground plane 8, sky 11) and
  // lights their light type; other objects 0.
  OdUInt32 drawableType() const override
  {
    // The kind is worked out at each call from the held object's class. An entity that is not a
    // light, a layer or a layout matches no test and gives 0.
    const OdDbObject* o = m_object.get();
    if (auto* light = asKind<OdDbLight>(o)) return OdUInt32(light->lightType());
    if (asKind<OdDbSolidBackground>(o)) return 5;
    if (asKind<OdDbGradientBackground>(o)) return 6;
    if (asKind<OdDbImageBackground>(o)) return 7;
    if (asKind<OdDbGroundPlaneBackground>(o)) return 8;
    if (asKind<OdDbSkyBackground>(o)) return 11;
    return 0;
  }
  // Entities, block records and layouts draw through their own worldDraw and pass on its answer.
  // For the rest there is no geometry, and viewportDraw has nothing for them either, so the answer
  // is true.
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    if (m_entity) return m_entity->worldDraw(wd);
    if (m_block) return m_block->worldDraw(wd);
    if (const OdDbLayout* layout = asKind<OdDbLayout>(m_object.get())) return layout->worldDraw(wd);
    return true;
  }
  void viewportDraw(OdGiViewportDraw* vd) const override
  {
    if (m_entity) m_entity->viewportDraw(vd);
  }
};
// A layout draws its sheet for a database context that is not plotting.
bool paperContext(const OdGiContext* context, OdUInt32& paletteBackground)
{
  // The cast doubles as the null test: a null context, or one of another class, gives null and the
  // answer false. paletteBackground is written only when the answer is true, so a caller must not
  // read it after false.
  const OdGiContextForDbDatabase* db = dynamic_cast<const OdGiContextForDbDatabase*>(context);
  if (!db || db->plotGeneration()) return false;
  paletteBackground = OdUInt32(db->paletteBackground());
  return true;
}
}  // namespace

// The database link: forgets the database when it goes away.
class OdGiContextForDbDatabase::Holder : public OdDbDatabaseReactor
{
public:
  // Reference counting is switched off because the context owns the holder: it is made in the
  // constructor and deleted in the destructor, whatever references others take and release.
  void addRef() override {}
  void release() override {}
  OdDbDatabase* m_db = nullptr;
  // Points at the context's m_flags, so that the holder can clear kReactorAttached itself when the
  // database goes away.
  OdUInt32* m_pFlags = nullptr;
  // Independent of the database link: neither setDatabase nor the farewell below touches it, so a
  // loaded table stays in use when the context moves to another database.
  OdPsPlotStyleTablePtr m_plotStyles;
  void onDatabaseDestroying(const OdDbDatabase* database) override
  {
    if (database != m_db) return;
    // The reactor is taken off while m_db still points at the database. Clearing the flag and the
    // pointer afterwards leaves the context as if none had been set: a later setDatabase has
    // nothing to detach, and the getters fall back to their answers without a database.
    m_db->removeDatabaseReactor(this);
    *m_pFlags &= ~OdUInt32(kReactorAttached);
    m_db = nullptr;
  }
};

OdGiContextForDbDatabase::OdGiContextForDbDatabase() : m_pHolder(new Holder)
{
  m_pHolder->m_pFlags = &m_flags;
}

namespace {
// The drawing context the database's protocol extension makes for its callers: bound to the
// database and registered as its reactor. Offered for as long as this layer is loaded.
OdSmartPtr<OdGiContext> newContextOfDatabase(OdDbDatabase* database)
{
  // The local smart pointer keeps the context alive while setDatabase runs; the reactor is
  // attached, so the caller need not unbind the context before the database goes away.
  OdGiContextForDbDatabasePtr context = OdRxObjectImpl<OdGiContextForDbDatabase>::createObject();
  context->setDatabase(database, true);
  return OdSmartPtr<OdGiContext>(context.get());
}

// The one static object ties the offer to the life of this code: its constructor registers the
// factory at static initialisation and its destructor withdraws it, so that no pointer to a
// function of an unloaded module is left behind.
struct ContextFactoryOffer
{
  ContextFactoryOffer() { odDbSetGraphicsContextFactory(&newContextOfDatabase); }
  ~ContextFactoryOffer() { odDbSetGraphicsContextFactory(nullptr); }
} s_contextFactoryOffer;
}  // namespace

OdGiContextForDbDatabase::~OdGiContextForDbDatabase()
{
  // Must come before the delete: it takes the holder off the database's reactors, which would
  // otherwise keep a pointer to freed memory. With null for the database the offers in setDatabase
  // are skipped.
  setDatabase(nullptr, false);
  delete m_pHolder;
}

void OdGiContextForDbDatabase::setDatabase(OdDbDatabase* database, bool attachReactor)
{
  // Views that draw a database answer the view protocol, as its viewports and records do.
  if (database) {
    // Repeated at each binding, not once, because attaching the extension does nothing until the
    // classes it needs are registered; a later binding then completes it.
    odGsAttachViewExtension();
    odGsOfferLayoutHelpers();
    odDbSetPaperContextFn(&paperContext);
  }
  // The old database is left before m_db is overwritten, and only if the holder was registered
  // with it. Binding A with a reactor and then B without one detaches from A, clears the flag and
  // leaves B unfollowed; the caller must then unbind B before it is destroyed.
  if (m_pHolder->m_db && (m_flags & kReactorAttached)) m_pHolder->m_db->removeDatabaseReactor(m_pHolder);
  m_pHolder->m_db = database;
  if (database && attachReactor) database->addDatabaseReactor(m_pHolder);
  m_flags = attachReactor ? (m_flags | kReactorAttached) : (m_flags & ~OdUInt32(kReactorAttached));
}

OdDbDatabase* OdGiContextForDbDatabase::getDatabase() const { return m_pHolder->m_db; }

// Like the other flag setters, this changes its own bit alone. With m_flags at 0x22 (cache model
// and reactor), turning plotting on gives 0x23 and turning it off gives 0x22 again.
void OdGiContextForDbDatabase::setPlotGeneration(bool on)
{
  m_flags = on ? (m_flags | kPlotGeneration) : (m_flags & ~OdUInt32(kPlotGeneration));
}

void OdGiContextForDbDatabase::setNoLinks(bool on)
{
  m_flags = on ? (m_flags | kNoLinks) : (m_flags & ~OdUInt32(kNoLinks));
}

// Read back by isFlag4Set, from which the text drawing adds kPlainShell to the flags of each
// character. The switch is part of the key of kept text measures, so changing it does not bring
// back boxes measured under the other setting.
void OdGiContextForDbDatabase::setFlag4(bool on)
{
  m_flags = on ? (m_flags | kFontSwitch) : (m_flags & ~OdUInt32(kFontSwitch));
}

// Reaches the fonts as kPolyDraw through textAsContours, and is likewise part of the key of kept
// text measures.
void OdGiContextForDbDatabase::setTextAsContours(bool on)
{
  m_flags = on ? (m_flags | kTextAsContours) : (m_flags & ~OdUInt32(kTextAsContours));
}

OdRxObject* OdGiContextForDbDatabase::database() const { return m_pHolder->m_db; }

OdSmartPtr<OdGiDrawable> OdGiContextForDbDatabase::drawableById(OdDbStub* drawableId) const
{
  // The database is not used for the lookup, as the id leads to its object by itself. The test
  // stops ids from being opened once the context has no database, for instance after its farewell.
  if (!drawableId || !m_pHolder->m_db) return OdSmartPtr<OdGiDrawable>();
  OdDbObjectPtr object = OdDbObjectId(drawableId).openObject();
  return drawableOf(object.get());
}

OdSmartPtr<OdGiDrawable> OdGiContextForDbDatabase::drawableOf(OdDbObject* object)
{
  // Also covers an id whose object could not be opened: drawableById passes the null on, and the
  // caller gets a null drawable.
  if (!object) return OdSmartPtr<OdGiDrawable>();
  auto drawable = OdRxObjectImpl<DbObjectDrawable>::createObject();
  drawable->m_object = object;
  // The class tests are made once here because the drawing methods ask for these two kinds first,
  // at each call. Both stay null for a layer, a material or a layout, which are recognised when
  // needed.
  drawable->m_entity = asKind<OdDbEntity>(object);
  drawable->m_block = asKind<OdDbBlockTableRecord>(object);
  return OdSmartPtr<OdGiDrawable>(drawable.get());
}

// The pointer is borrowed: it is good only while the drawable lives, so a caller that needs the
// object longer must take a reference of its own.
OdDbObject* OdGiContextForDbDatabase::heldObjectOf(const OdRxObject* drawable)
{
  const DbObjectDrawable* standIn = dynamic_cast<const DbObjectDrawable*>(drawable);
  return standIn ? standIn->m_object.get() : nullptr;
}

double OdGiContextForDbDatabase::linetypeScale() const
{
  return m_pHolder->m_db ? m_pHolder->m_db->getLTSCALE() : 1.0;
}

void OdGiContextForDbDatabase::enableGsModel(bool on)
{
  m_flags = on ? (m_flags | kUseGsModel) : (m_flags & ~OdUInt32(kUseGsModel));
}

int OdGiContextForDbDatabase::hatchFillMode() const
{
  // setHatchFillMode clears both bits before it sets one, so at most one is set here. Neither bit
  // means mode 0.
  if (m_flags & kHatchLoops) return 1;
  return (m_flags & kHatchFillAndLoops) ? 2 : 0;
}

void OdGiContextForDbDatabase::setHatchFillMode(int mode)
{
  // Going from mode 1 to mode 2 takes 0x40 out and puts 0x80 in. Without the clearing both bits
  // would be set and hatchFillMode would go on answering 1.
  m_flags &= ~OdUInt32(kHatchLoops | kHatchFillAndLoops);
  if (mode == 1) m_flags |= kHatchLoops;
  if (mode == 2) m_flags |= kHatchFillAndLoops;
}

void OdGiContextForDbDatabase::fillClientViewInfo(OdDbStub* viewportId, OdGsViewClientInfo& info) const
{
  // Only these two fields are written; the rest of info stays as the caller filled it.
  info.viewportObjectId = viewportId;
  info.acadWindowId = 0;
}

OdDb::LineWeight OdGiContextForDbDatabase::defaultLineWeight() const
{
  OdDbDatabase* db = m_pHolder->m_db;
  // The setting belongs to the host, not to the drawing, so a database without host services is
  // treated like no database. textFill and xrefFadeControl follow the same rule.
  if (!db || !db->appServices()) return OdGiDefaultContext::defaultLineWeight();
  return OdDb::LineWeight(db->appServices()->getLWDEFAULT());
}

bool OdGiContextForDbDatabase::textFill() const
{
  OdDbDatabase* db = m_pHolder->m_db;
  return db && db->appServices() ? db->appServices()->getTEXTFILL() : OdGiDefaultContext::textFill();
}

OdInt32 OdGiContextForDbDatabase::xrefFadeControl() const
{
  OdDbDatabase* db = m_pHolder->m_db;
  return db && db->appServices() ? OdInt32(db->appServices()->getXFADECTL()) : OdGiDefaultContext::xrefFadeControl();
}

OdUInt32 OdGiContextForDbDatabase::imageQuality() const
{
  OdDbRasterVariablesPtr vars = OdDbRasterVariables::openImageVariables(m_pHolder->m_db, OdDbObject::kForRead, false);
  // The whole condition before the question mark decides: only an existing record with quality 0
  // gives 0. A drawing without raster variables, or one with another quality value, gives 1.
  return !vars.isNull() && vars->imageQuality() == 0 ? 0 : 1;
}

void OdGiContextForDbDatabase::defaultTextStyle(OdGiTextStyle& textStyle) const
{
  OdDbDatabase* db = m_pHolder->m_db;
  if (db) {
    OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject().get());
    if (!styles.isNull()) {
      OdDbSymbolTableIteratorPtr it = styles->newIterator(true, true);
      // An empty table falls through to the base, which sets simplex.shx at size 1, so textStyle
      // is filled in either case.
      if (!it.isNull() && !it->done()) {
        odDbGetGiTextStyle(it->getRecordId(), textStyle);
        return;
      }
    }
  }
  OdGiDefaultContext::defaultTextStyle(textStyle);
}

OdUInt32 OdGiContextForDbDatabase::circleZoomPercent(OdDbStub* viewportId) const
{
  if (!viewportId || !m_pHolder->m_db) return 100;
  OdDbObjectPtr object = OdDbObjectId(viewportId).openObject();
  // A viewport may be an entity on a layout or a record of the viewport table, so both classes are
  // tried; an object of another kind, or none, gives 100. The clamp comes before the cast because
  // a negative value would wrap: -1 would become 4294967295.
  if (auto* vp = dynamic_cast<const OdDbViewport*>(object.get())) return OdUInt32(std::max<int>(0, vp->circleSides()));
  if (auto* rec = dynamic_cast<const OdDbViewportTableRecord*>(object.get()))
    return OdUInt32(std::max(0, rec->circleSides()));
  return 100;
}

OdUInt32 OdGiContextForDbDatabase::isolines() const
{
  return m_pHolder->m_db ? OdUInt32(std::max<int>(0, m_pHolder->m_db->getISOLINES())) : 4;
}

bool OdGiContextForDbDatabase::quickTextMode() const
{
  return m_pHolder->m_db ? m_pHolder->m_db->getQTEXTMODE() : false;
}

OdUInt32 OdGiContextForDbDatabase::textQuality() const
{
  // Clamped at 0 before the unsigned cast; the upper end is limited where the value is used, as
  // the text drawing cuts it to 65535 for its 16-bit field.
  return m_pHolder->m_db ? OdUInt32(std::max<int>(0, m_pHolder->m_db->getTEXTQLTY())) : 50;
}

OdDbStub* OdGiContextForDbDatabase::idFromHandle(OdUInt64 handle) const
{
  if (!m_pHolder->m_db || handle == 0) return nullptr;
  return m_pHolder->m_db->idFromHandle(OdDbHandle(handle), false).stub();
}

OdRxObject* OdGiContextForDbDatabase::queryProtocol(const OdRxClass* cls) const
{
  // Classes are compared by identity, so a class derived from one of these two goes to the base,
  // as null does.
  if (cls && cls == OdGiIndirectEntityAccessor::desc()) {
    OdRxObject* accessor = OdGsIndirectEntityAccessorForDbDatabase::instance();
    // The accessor is one shared object, and the caller receives a reference that it will release.
    // Without this count each query would take one away from the shared instance; the loader below
    // is handled the same way.
    accessor->addRef();
    return accessor;
  }
  if (cls && cls == OdGiRasterImageLoaderPE::desc()) {
    OdRxObject* loader = OdGiRasterImageLoaderForDbDatabase::instance();
    loader->addRef();
    return loader;
  }
  return OdGiDefaultContext::queryProtocol(cls);
}

void OdGiContextForDbDatabase::loadPlotStyleTable(OdStreamBuf* stream)
{
  OdRxModulePtr module = odRuntimeLinker()->acquireModule(OD_T("PlotStyleServices"), true);
  if (module.isNull()) return;
  OdPsPlotStyleServicesPtr services = OdPsPlotStyleServices::castFrom(module.get());
  if (services.isNull()) throw OdError_NotThatKindOfClass(module->isA(), OdPsPlotStyleServices::desc());
  // The assignment is the last step, so when the load throws, the table held before stays in
  // place.
  m_pHolder->m_plotStyles = services->loadPlotStyleTable(stream);
}

// Borrowed from the holder: valid until another table is loaded or the context is destroyed.
const OdPsPlotStyleTable* OdGiContextForDbDatabase::plotStyleTable() const { return m_pHolder->m_plotStyles.get(); }

OdInt32 OdGiContextForDbDatabase::plotStyleKind() const
{
  if (m_pHolder->m_plotStyles.isNull()) return 0;
  OdDbDatabase* db = m_pHolder->m_db;
  // A table held without a database counts as named styles, 2, because the condition needs both a
  // database and its mode.
  return db && db->getPSTYLEMODE() ? 1 : 2;
}

void OdGiContextForDbDatabase::namedPlotStyleData(OdDbStub* plotStyleNameId, OdPsPlotStyleData& data) const
{
  // Set first, so that each early return below leaves the default record and not what the caller
  // had in data.
  data = OdPsPlotStyleData();
  OdDbDatabase* db = m_pHolder->m_db;
  if (m_pHolder->m_plotStyles.isNull() || !db || !plotStyleNameId) return;
  OdDbDictionaryPtr names = OdDbDictionary::castFrom(OdDbAccess::plotStyleNameDictionaryId(db).openObject().get());
  if (names.isNull()) return;
  // The id belongs to the drawing and the style to the table, and the name alone links them: the
  // dictionary turns the id into a name, which is then looked up in the table.
  const OdString name = names->nameAt(OdDbObjectId(plotStyleNameId));
  if (name.isEmpty()) return;
  OdPsPlotStylePtr style = m_pHolder->m_plotStyles->findPlotStyle(name);
  if (!style.isNull()) style->getData(data);
}

void OdGiContextForDbDatabase::colorPlotStyleData(OdInt32 colorIndex, OdPsPlotStyleData& data) const
{
  data = OdPsPlotStyleData();
  // Colour indices start at 1 and table positions at 0: colour 1 takes style 0 and colour 7 takes
  // style 6. Index 0 or a negative one must stop here, since 0 - 1 cast to unsigned would ask for
  // position 4294967295.
  if (m_pHolder->m_plotStyles.isNull() || colorIndex < 1) return;
  OdPsPlotStylePtr style = m_pHolder->m_plotStyles->plotStyleAt(OdUInt32(colorIndex - 1));
  if (!style.isNull()) style->getData(data);
}
