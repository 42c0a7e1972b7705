// OdDbArcAlignedText: run-time class, properties, the associated arc, transformation and the
// replacement for older files.
#include "database/entities/OdDbArcAlignedText.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbArcAlignedTextImpl.h"
#include "database/entities/OdDbExplode.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Text properties are stored in the implementation by plain setters, and the text stays tied to an
// arc entity through a persistent reactor. Setting the arc copies its geometry once; afterwards
// the arc's notifications repeat the copy or drop the tie. Choosing a text style copies the
// style's font settings into the entity, so drawing and filing work from the entity's own font
// data. The character layout kept in m_cache depends on these values and is emptied when the arc
// changes or when a modified entity closes.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbArcAlignedText, OdDbArcAlignedTextImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbArcAlignedText, OdDbArcAlignedText_pseudoConstructor)

OdDbArcAlignedText::OdDbArcAlignedText(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbArcAlignedText::~OdDbArcAlignedText() = default;

// ---- the implementation ------------------------------------------------------------------------

OdDbObjectId OdDbArcAlignedTextImpl::textStyleId()
{
  // A null style is replaced and stored, so even a caller that only asks for the id can change the
  // entity. Without a database the id stays null.
  if (m_textStyleId.isNull() && database()) m_textStyleId = database()->getFirstTextStyleId();
  return m_textStyleId;
}

OdString OdDbArcAlignedTextImpl::textStyleName()
{
  // A style that is null or cannot be opened as a symbol table record gives an empty name instead
  // of an error.
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(textStyleId().openObject().get());
  return record.isNull() ? OdString() : record->getName();
}

bool OdDbArcAlignedTextImpl::setTextStyleByName(const OdString& name, OdDbDatabase* fallback)
{
  // The entity's own database wins. The fallback serves an entity that is being read and has no
  // database yet; both filing paths pass the filer's database for it.
  OdDbDatabase* db = database() ? database() : fallback;
  if (!db) throw OdError(eNoDatabase);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject().get());
  const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(name);
  // An unknown name leaves the earlier style id in place, and the caller learns of it only from
  // the result. The font settings are not copied here, since filing reads them as fields of their
  // own.
  if (id.isNull()) return false;
  setTextStyleId(id);
  return true;
}

void OdDbArcAlignedTextImpl::copyStyleFont()
{
  if (m_textStyleId.isNull()) return;
  // The height belongs to the entity and not to the style, so it is set aside while the whole font
  // style is filled from the record and put back afterwards.
  const double height = m_fontStyle.textSize();
  odDbGetGiTextStyle(m_textStyleId, m_fontStyle);
  m_fontStyle.setTextSize(height);
  // The font name lives in the typeface slot, also for SHX fonts.
  if (!m_fontStyle.fileName().isEmpty()) {
    // The name is taken out before the descriptor is cleared, then stored through setFontName,
    // where fontName and the drawing code look for it.
    const OdString file = m_fontStyle.fileName();
    m_fontStyle.ttfDescriptor().clearFileName();
    setFontName(file);
  }
}

// The cast is unchecked, so the object must be an OdDbArc. Only the geometry is taken over;
// offsets, text size and alignment stay the entity's own.
void OdDbArcAlignedTextImpl::copyArc(const OdDbObject* object)
{
  const OdDbArc* arc = static_cast<const OdDbArc*>(object);
  m_center = arc->center();
  m_radius = arc->radius();
  m_startAngle = arc->startAngle();
  m_endAngle = arc->endAngle();
  m_normal = arc->normal();
}

void OdDbArcAlignedTextImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  // For release 14 and older the entity is replaced by an anonymous block made from its exploded
  // drawing.
  if (version <= kDbRelease14) odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
}

// ---- properties --------------------------------------------------------------------------------

namespace
{

// A setter's access: write access, then the implementation.
OdDbArcAlignedTextImpl* forWrite(OdDbArcAlignedText* text) { return writeImpl(text); }
}  // namespace

// Generates a getter and setter pair for a member that is stored as given, with no range check.
// The setter does not empty the cache; subClose does that when the modified entity closes.
#define KIT_ARCTEXT_PROPERTY(Type, get, set, member)                           \
  Type OdDbArcAlignedText::get() const { return readImpl(this)->member; }      \
  void OdDbArcAlignedText::set(Type value) { forWrite(this)->member = value; }

KIT_ARCTEXT_PROPERTY(double, radius, setRadius, m_radius)
KIT_ARCTEXT_PROPERTY(double, startAngle, setStartAngle, m_startAngle)
KIT_ARCTEXT_PROPERTY(double, endAngle, setEndAngle, m_endAngle)
KIT_ARCTEXT_PROPERTY(double, offsetFromArc, setOffsetFromArc, m_offsetFromArc)
KIT_ARCTEXT_PROPERTY(double, rightOffset, setRightOffset, m_rightOffset)
KIT_ARCTEXT_PROPERTY(double, leftOffset, setLeftOffset, m_leftOffset)
KIT_ARCTEXT_PROPERTY(double, charSpacing, setCharSpacing, m_charSpacing)
KIT_ARCTEXT_PROPERTY(OdInt16, alignment, setAlignment, m_alignment)
KIT_ARCTEXT_PROPERTY(OdInt16, textPosition, setTextPosition, m_textPosition)
KIT_ARCTEXT_PROPERTY(OdInt16, textDirection, setTextDirection, m_textDirection)
#undef KIT_ARCTEXT_PROPERTY

OdString OdDbArcAlignedText::textString() const { return readImpl(this)->m_textString; }
void OdDbArcAlignedText::setTextString(const OdString& text) { forWrite(this)->m_textString = text; }
OdGePoint3d OdDbArcAlignedText::center() const { return readImpl(this)->m_center; }
void OdDbArcAlignedText::setCenter(const OdGePoint3d& center) { forWrite(this)->m_center = center; }
OdGeVector3d OdDbArcAlignedText::normal() const { return readImpl(this)->m_normal; }
void OdDbArcAlignedText::setNormal(const OdGeVector3d& normal) { forWrite(this)->m_normal = normal; }
double OdDbArcAlignedText::textSize() const { return readImpl(this)->m_fontStyle.textSize(); }
void OdDbArcAlignedText::setTextSize(double size) { forWrite(this)->m_fontStyle.setTextSize(size); }
double OdDbArcAlignedText::widthFactor() const { return readImpl(this)->m_fontStyle.xScale(); }
void OdDbArcAlignedText::setWidthFactor(double factor) { forWrite(this)->m_fontStyle.setXScale(factor); }
bool OdDbArcAlignedText::isReversedCharOrder() const { return readImpl(this)->m_reversedCharOrder != 0; }
void OdDbArcAlignedText::setReversedCharOrder(bool reversed) { forWrite(this)->m_reversedCharOrder = reversed ? 1 : 0; }
bool OdDbArcAlignedText::extraFlag() const { return readImpl(this)->m_extraFlag != 0; }
void OdDbArcAlignedText::setExtraFlag(bool flag) { forWrite(this)->m_extraFlag = flag ? 1 : 0; }
OdCmColor OdDbArcAlignedText::textColor() const { return readImpl(this)->m_textColor; }
void OdDbArcAlignedText::setTextColor(const OdCmColor& color) { forWrite(this)->m_textColor = color; }
bool OdDbArcAlignedText::isUnderlined() const { return readImpl(this)->m_fontStyle.isUnderlined(); }
void OdDbArcAlignedText::setUnderlined(bool underlined) { forWrite(this)->m_fontStyle.setUnderlined(underlined); }
bool OdDbArcAlignedText::isShxFont() const { return readImpl(this)->m_fontStyle.isShxFont(); }
OdString OdDbArcAlignedText::bigFontFileName() const { return readImpl(this)->m_fontStyle.bigFontFileName(); }
void OdDbArcAlignedText::setBigFontFileName(const OdString& fileName)
{
  forWrite(this)->m_fontStyle.setBigFontFileName(fileName);
}
OdString OdDbArcAlignedText::fileName() const { return readImpl(this)->fontName(); }
void OdDbArcAlignedText::setFileName(const OdString& fileName)
{
  OdDbArcAlignedTextImpl* impl = forWrite(this);
  // SHX file names and TrueType typefaces share one slot, so the flag set below is what tells the
  // drawing code how to read the name.
  impl->setFontName(fileName);
  impl->m_fontStyle.setShxFont(true);
}

void OdDbArcAlignedText::font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const
{
  readImpl(this)->m_fontStyle.trueTypeFont(typeface, bold, italic, charset, pitchAndFamily);
}

void OdDbArcAlignedText::setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily)
{
  forWrite(this)->m_fontStyle.setTrueTypeFont(typeface, bold, italic, charset, pitchAndFamily);
}

OdDbObjectId OdDbArcAlignedText::textStyle() const
{
  // The lookup may store the first text style in the entity, although only read access is asked
  // for here.
  assertReadEnabled();
  return implOf(this)->textStyleId();
}

void OdDbArcAlignedText::setTextStyle(const OdDbObjectId& styleId)
{
  OdDbArcAlignedTextImpl* impl = forWrite(this);
  // The id must be set first, because copyStyleFont reads it. With a null id the font settings
  // stay as they were.
  impl->setTextStyleId(styleId);
  impl->copyStyleFont();
}

void OdDbArcAlignedText::setTextStyle(const OdString& styleName)
{
  OdDbArcAlignedTextImpl* impl = forWrite(this);
  if (!impl->database()) throw OdError(eNoDatabase);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(impl->database()->getTextStyleTableId().openObject().get());
  // The id found is stored even when it is null, unlike in setTextStyleByName. The next request
  // for the style then picks the first one in the database.
  impl->setTextStyleId(table.isNull() ? OdDbObjectId() : table->getAt(styleName));
  impl->copyStyleFont();
}

// ---- the associated arc ------------------------------------------------------------------------

OdDbObjectId OdDbArcAlignedText::arcId() const { return readImpl(this)->m_arcId; }

void OdDbArcAlignedText::setArcId(const OdDbObjectId& arcId)
{
  assertReadEnabled();
  OdDbArcAlignedTextImpl* impl = implOf(this);
  // Setting the same arc again needs only read access and does not copy the geometry anew.
  if (impl->m_arcId == arcId) return;
  OdDbArcPtr arc;
  if (!arcId.isNull()) {
    // The new arc is opened and its class checked before anything changes, so a rejected id leaves
    // the old association whole. Write access is needed to add the reactor.
    OdDbObjectPtr object = arcId.openObject(OdDbObject::kForWrite);
    arc = OdDbArc::castFrom(object.get());
    if (arc.isNull()) throw OdError_NotThatKindOfClass(object.isNull() ? nullptr : object->isA(), OdDbArc::desc());
  }
  assertWriteEnabled();
  const OdDbObjectId self = objectId();
  // An entity without an id cannot be registered as a reactor, so there is nothing to remove. An
  // old arc that no longer opens is passed over.
  if (!impl->m_arcId.isNull() && !self.isNull()) {
    OdDbObjectPtr old = impl->m_arcId.openObject(OdDbObject::kForWrite);
    if (!old.isNull()) old->removePersistentReactor(self);
  }
  impl->m_arcId = arcId;
  // Clearing the association keeps the geometry last copied, so the text stays where it was.
  if (arc.isNull()) return;
  if (!self.isNull()) arc->addPersistentReactor(self);
  impl->copyArc(arc.get());
}

namespace
{
// A notification from the associated arc: the entity is opened for write through its id
// while it changes (it is open for notification only).
bool fromArc(const OdDbArcAlignedTextImpl* impl, const OdDbObject* object)
{
  // The null test matters: without it, a text with no arc would match an object that has no id.
  return object && !impl->m_arcId.isNull() && object->objectId() == impl->m_arcId;
}
OdDbObjectPtr openForChange(OdDbArcAlignedText* text)
{
  // A text already open for write is used directly and a null pointer is returned. Otherwise the
  // caller must hold the returned pointer until its changes are done, as it keeps the entity open
  // for write.
  if (text->isWriteEnabled()) {
    text->assertWriteEnabled();
    return OdDbObjectPtr();
  }
  return text->objectId().openObject(OdDbObject::kForWrite);
}
}  // namespace

void OdDbArcAlignedText::modified(const OdDbObject* object)
{
  OdDbArcAlignedTextImpl* impl = implOf(this);
  if (!fromArc(impl, object)) return;
  OdDbObjectPtr self = openForChange(this);
  impl->copyArc(object);
  // The cached positions were computed from the old radius and angles, so the next drawing has to
  // lay the characters out again.
  impl->m_cache.clear();
}

void OdDbArcAlignedText::erased(const OdDbObject* object, bool erasing)
{
  OdDbArcAlignedTextImpl* impl = implOf(this);
  // Only erasing counts. Bringing the arc back does not restore the association, and the text
  // keeps its last geometry.
  if (!erasing || !fromArc(impl, object)) return;
  OdDbObjectPtr self = openForChange(this);
  impl->m_arcId = OdDbObjectId();
}

// ---- transformation and closing -----------------------------------------------------------

OdResult OdDbArcAlignedText::subTransformBy(const OdGeMatrix3d& xform)
{
  // Tested before write access is taken, so that a refused matrix changes nothing.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDbArcAlignedTextImpl* impl = forWrite(this);
  impl->m_radius *= xform.scale();
  impl->m_center.transformBy(xform);
  impl->m_normal.transformBy(xform);
  // The matrix also scales the normal: with a scale of 2 a unit normal becomes 2 long and must be
  // brought back to length 1.
  impl->m_normal.normalize();
  xDataTransformBy(xform);
  return eOk;
}

void OdDbArcAlignedText::subClose()
{
  OdDbEntity::subClose();
  // An entity closed without changes keeps its layout for the next drawing.
  if (isModified()) implOf(this)->m_cache.clear();
}
