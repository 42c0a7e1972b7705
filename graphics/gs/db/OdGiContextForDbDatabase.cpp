// The drawing context over a database: database objects as drawables and the header's answers.
#include "graphics/gs/db/OdGiContextForDbDatabase.h"
#include "graphics/gs/db/OdGsIndirectEntityAccessorForDbDatabase.h"
#include "graphics/gs/db/OdAbstractViewPeForGsView.h"
#include <algorithm>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/entities/OdDbEntity.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/text/OdTextIterator.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiTextExtents.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdCharDrawProps.h"
#include "runtime/font/OdFont.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
// A database object seen as a drawable while the drawable lives (the object stays open for
// read): entities draw themselves, a block record draws its entities, the symbol-table
// records that carry traits set them.
class DbObjectDrawable : public OdGiDrawable
{
public:
  // Keeps the object open. The two pointers below are casts of this same object and hold no
  // reference of their own, so they are valid just as long as this one is set.
  OdDbObjectPtr m_object;
  // Null, like m_block, for a layer, linetype or text style record; the draw methods then draw
  // nothing.
  const OdDbEntity* m_entity = nullptr;
  const OdDbBlockTableRecord* m_block = nullptr;

  bool isPersistent() const override { return true; }
  OdDbStub* id() const override { return m_object->objectId().stub(); }
  // The node is dropped and gsNode answers null, because drawableById makes a new wrapper at each
  // call and a node kept here would be lost with it.
  void setGsNode(OdGsCache*) override {}
  OdGsCache* gsNode() const override { return nullptr; }
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    if (m_entity) return m_entity->setAttributes(traits);
    if (auto* l = dynamic_cast<const OdDbLayerTableRecord*>(m_object.get())) return l->setAttributes(traits);
    if (auto* t = dynamic_cast<const OdDbLinetypeTableRecord*>(m_object.get())) return t->setAttributes(traits);
    if (auto* s = dynamic_cast<const OdDbTextStyleTableRecord*>(m_object.get())) return s->setAttributes(traits);
    // A block record, or an object of some other kind, sets no traits and reports no flags.
    return 0;
  }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    if (m_entity) return m_entity->worldDraw(wd);
    if (m_block) return m_block->worldDraw(wd);
    // A record with no geometry counts as fully drawn, so no viewport-dependent draw is asked for.
    return true;
  }
  void viewportDraw(OdGiViewportDraw* vd) const override
  {
    if (m_entity) m_entity->viewportDraw(vd);
  }
};
}  // namespace

// The database link: forgets the database when it goes away.
class OdGiContextForDbDatabase::Holder : public OdDbDatabaseReactor
{
public:
  // Counting is switched off because the context owns the holder and deletes it in its destructor;
  // a smart pointer letting go of it must not.
  void addRef() override {}
  void release() override {}
  OdDbDatabase* m_db = nullptr;
  OdUInt32* m_pFlags = nullptr;
  void onDatabaseDestroying(const OdDbDatabase* database) override
  {
    // A farewell from a database that is not the linked one changes nothing.
    if (database != m_db) return;
    // Detaching needs m_db, so it comes before the pointer is cleared. With the flag cleared too,
    // a later setDatabase does not touch the dead database, and the settings fall back to their
    // answers without one.
    m_db->removeDatabaseReactor(this);
    *m_pFlags &= ~OdUInt32(kReactorAttached);
    m_db = nullptr;
  }
};

OdGiContextForDbDatabase::OdGiContextForDbDatabase() : m_pHolder(new Holder)
{
  // The holder clears the attached bit through this pointer, so it must not outlive the context
  // whose flags it points to.
  m_pHolder->m_pFlags = &m_flags;
}

OdGiContextForDbDatabase::~OdGiContextForDbDatabase()
{
  // Detaches the reactor first; otherwise the database would later notify a deleted holder.
  setDatabase(nullptr, false);
  delete m_pHolder;
}

void OdGiContextForDbDatabase::setDatabase(OdDbDatabase* database, bool attachReactor)
{
  // Views that draw a database answer the view protocol, as its viewports and records do.
  if (database) odGsAttachViewExtension();
  // The old database is left before m_db is overwritten, as the flag speaks of the current one.
  // Both tests count: setDatabase(nullptr) with the default argument leaves the flag set with no
  // database behind it. Setting the same database twice removes and adds the reactor, so it is not
  // attached doubly.
  if (m_pHolder->m_db && (m_flags & kReactorAttached)) m_pHolder->m_db->removeDatabaseReactor(m_pHolder);
  // Without a reactor nothing clears this pointer when the database goes, so the caller must then
  // set null or another database first.
  m_pHolder->m_db = database;
  if (database && attachReactor) database->addDatabaseReactor(m_pHolder);
  m_flags = attachReactor ? (m_flags | kReactorAttached) : (m_flags & ~OdUInt32(kReactorAttached));
}

OdDbDatabase* OdGiContextForDbDatabase::getDatabase() const { return m_pHolder->m_db; }

void OdGiContextForDbDatabase::setPlotGeneration(bool on)
{
  // Changes its own bit and keeps the rest: flags 0x21 become 0x20 when switched off, and the
  // attached reactor stays known.
  m_flags = on ? (m_flags | kPlotGeneration) : (m_flags & ~OdUInt32(kPlotGeneration));
}

void OdGiContextForDbDatabase::setNoLinks(bool on)
{
  m_flags = on ? (m_flags | kNoLinks) : (m_flags & ~OdUInt32(kNoLinks));
}

OdRxObject* OdGiContextForDbDatabase::database() const { return m_pHolder->m_db; }

OdSmartPtr<OdGiDrawable> OdGiContextForDbDatabase::drawableById(OdDbStub* drawableId) const
{
  if (!drawableId || !m_pHolder->m_db) return OdSmartPtr<OdGiDrawable>();
  // An id that does not open gives a null drawable, the same answer as a null id or no database.
  OdDbObjectPtr object = OdDbObjectId(drawableId).openObject();
  if (object.isNull()) return OdSmartPtr<OdGiDrawable>();
  auto drawable = OdRxObjectImpl<DbObjectDrawable>::createObject();
  drawable->m_object = object;
  drawable->m_entity = dynamic_cast<const OdDbEntity*>(object.get());
  drawable->m_block = dynamic_cast<const OdDbBlockTableRecord*>(object.get());
  return OdSmartPtr<OdGiDrawable>(drawable.get());
}

double OdGiContextForDbDatabase::linetypeScale() const
{
  return m_pHolder->m_db ? m_pHolder->m_db->getLTSCALE() : 1.0;
}

OdUInt32 OdGiContextForDbDatabase::circleZoomPercent(OdDbStub* viewportId) const
{
  if (!viewportId || !m_pHolder->m_db) return 100;
  // An object that fails to open casts to null below and so ends at the default of 100, as does an
  // object that is neither kind of viewport.
  OdDbObjectPtr object = OdDbObjectId(viewportId).openObject();
  // The clamp comes before the cast: -1 cast straight to unsigned would ask for 4294967295
  // percent, while here it gives 0.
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
  return m_pHolder->m_db ? OdUInt32(std::max<int>(0, m_pHolder->m_db->getTEXTQLTY())) : 50;
}

OdDbStub* OdGiContextForDbDatabase::idFromHandle(OdUInt64 handle) const
{
  if (!m_pHolder->m_db || handle == 0) return nullptr;
  return m_pHolder->m_db->idFromHandle(OdDbHandle(handle), false).stub();
}

// Text through the style's fonts.

void OdGiContextForDbDatabase::measureText(const OdGiTextStyle& style, const OdChar* msg, OdInt32 length,
                                           OdUInt32, OdGePoint3d& minPoint, OdGePoint3d& maxPoint,
                                           OdGePoint3d* endPoint) const
{
  OdGiTextStyle measured(style);
  OdGePoint3d end;
  odGiTextExtents(measured, database(), msg, length, minPoint, maxPoint, end);
  // The end point is measured in any case and handed over when the caller wants it.
  if (endPoint) *endPoint = end;
}

void OdGiContextForDbDatabase::renderText(OdGiConveyorGeometry* sink, const OdGePoint3d& position,
                                          const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                          const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                                          const OdGeVector3d*) const
{
  // A length of 0 draws nothing, while a negative length stands for text that runs to its
  // terminating zero.
  if (!sink || !style || !msg || length == 0) return;
  // Fonts are loaded into a copy, which leaves the caller's style as it was.
  OdGiTextStyle loaded(*style);
  loaded.loadFonts(database());
  OdFont* font = loaded.getFont();
  if (!font) return;
  // The main font's height in its own units, by which glyphs are brought to height 1. The fallback
  // of 1.0 keeps the divisions below from a zero height.
  const double above = font->aboveHeight() > 1e-10 ? font->aboveHeight() : 1.0;
  OdGiXformPtr place = OdGiXform::createObject();
  OdGiConveyorEntryPoint entry;
  // Glyphs enter at the entry point, pass through the transform and leave into the caller's sink.
  place->input().addSource(entry);
  place->output().setDestination(*sink);
  const OdString text(msg, length < 0 ? OdString(msg).getLength() : length);
  OdTextIterator characters(text.c_str(), text.getLength(), raw, loaded.codePage(), font, loaded.getBigFont());
  OdCharDrawProps props;
  props.trackingFactor = loaded.trackingPercent();
  props.quality = OdUInt16(textQuality());
  OdGePoint2d pen(0.0, 0.0);
  for (OdUInt16 code = characters.nextChar(); code != 0; code = characters.nextChar()) {
    // A big-font character falls back to the main font when the style has no big font loaded.
    OdFont* drawing = characters.bigFontChar() && loaded.getBigFont() ? loaded.getBigFont() : font;
    // Each font is scaled by its own height, so mixed text comes out equally tall: with heights 10
    // and 20 the scales are 0.1 and 0.05.
    const double scale = drawing == font || drawing->aboveHeight() <= 1e-10 ? 1.0 / above
                                                                             : 1.0 / drawing->aboveHeight();
    OdGeMatrix3d frame;
    // The pen runs in main-font units and is divided by that font's height. Glyph size comes from
    // the lengths of direction and upVector, so the caller passes them already scaled to the text
    // size.
    frame.setCoordSystem(position + direction * (pen.x / above) + upVector * (pen.y / above), direction * scale,
                         upVector * scale, direction.crossProduct(upVector));
    // Must be set before the character is emitted, since its geometry runs through the transform
    // at once.
    place->setTransform(frame);
    props.flags = loaded.isVertical() ? OdCharDrawProps::kVertical : 0;
    OdGePoint2d advance(0.0, 0.0);
    drawing->emitCharGeometry(code, advance, &entry.destination(), props);
    if (!raw && (characters.underline() || characters.overline())) {
      OdGePoint3d under[2], over[2];
      // Measuring writes to its own advance, so that an underlined or overlined character does not
      // move the pen twice.
      OdGePoint2d measured(0.0, 0.0);
      drawing->measureChar(code, measured, over, under, props);
      if (characters.underline()) entry.destination().emitPolyline(2, under);
      if (characters.overline()) entry.destination().emitPolyline(2, over);
    }
    // Turns the advance into main-font units. With a main height of 10, a big-font height of 20
    // and an advance of 16, the pen moves 16 * 0.05 * 10 = 8, which is 0.8 of direction. For the
    // main font the factors cancel out.
    pen.x += advance.x * scale * above;
    pen.y += advance.y * scale * above;
  }
  // The entry point is a local, so it is unhooked before it goes out of scope.
  place->input().removeSource(entry);
}

OdRxObject* OdGiContextForDbDatabase::queryProtocol(const OdRxClass* cls) const
{
  if (cls && cls == OdGiIndirectEntityAccessor::desc()) {
    OdRxObject* accessor = OdGsIndirectEntityAccessorForDbDatabase::instance();
    // The accessor is a shared instance and the caller releases what it is given, so a reference
    // is added for it here.
    accessor->addRef();
    return accessor;
  }
  return OdGiContext::queryProtocol(cls);
}
