// OdDbAttribute and OdDbAttributeDefinition: tag, flags, field length, the multiline form,
// the copy from a definition, visibility and drawing.
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbAttributeDefinitionImpl.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/text/OdDbMText.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Keeps the two representations of an attribute's text in step: the single-line text of the base
// and the optional multiline form in m_pMText. Transforms, context data and new strings go to the
// base first and are then passed on to the form when there is one. The flags of attribute and
// definition share one byte, changed a bit at a time so that the others survive. setFromDefinition
// copies a definition's fields and then places the copy, and drawing gives the form precedence
// over the text.
void setFlag(OdUInt8& flags, OdUInt8 bit, bool on) { flags = OdUInt8(on ? (flags | bit) : (flags & ~bit)); }
}  // namespace

// ---- the implementation -----------------------------------------------------------------------

OdResult OdDbAttributeImpl::transformBy(const OdGeMatrix3d& m, bool mirrorText, bool flipVertically)
{
  // The text moves first, then the form, then the multiline data stored for each annotation scale;
  // an attribute without a form ends after the first step. The mirror arguments concern the text
  // alone, as the form takes just the matrix.
  const OdResult result = OdDbTextImpl::transformBy(m, mirrorText, flipVertically);
  if (result != eOk || m_pMText.isNull()) return result;
  const OdResult formResult = m_pMText->transformBy(m);
  if (formResult != eOk) return formResult;
  // Uses the context data manager only if one exists, so a transform does not create one; without
  // annotation scales the work is done.
  OdDbContextDataSubManager* scales =
      contextDataManagerIfMade() ? contextDataManagerIfMade()->getSubManager(OdString(kOdDbAnnotationScalesCollection)) : nullptr;
  if (!scales) return eOk;
  for (unsigned i = 0; i < scales->getDataCount(); ++i) {
    OdDbObject* entry = scales->entryAt(i).m_pData.get();
    OdDbMTextAttributeObjectContextData* data = dynamic_cast<OdDbMTextAttributeObjectContextData*>(entry);
    // A null entry fails the cast too, and is reported with a null class.
    if (!data)
      throw OdError_NotThatKindOfClass(entry ? entry->isA() : nullptr, OdDbMTextAttributeObjectContextData::desc());
    OdDbMTextObjectContextDataPtr mtextData = data->mtextContextData();
    if (mtextData.isNull()) continue;
    // The multiline data is held by the attribute data alone, outside the database.
    OdMTextRendererData& geometry = implOf(mtextData.get())->m_textGeometry;
    geometry.m_location.transformBy(m);
    geometry.m_xDirection.transformBy(m);
    // A zero-length direction cannot be normalised, so the X axis stands in for it.
    OdGeVector3d xAxis = geometry.m_xDirection.isZeroLength() ? OdGeVector3d::kXAxis : geometry.m_xDirection.normal();
    const OdGeVector3d yAxis = geometry.m_normal.crossProduct(xAxis);
    // Carries a size through the matrix as the length of a vector of that size along the axis.
    // With a uniform scale of 2, a height of 2.5 becomes 5; a pure rotation leaves it at 2.5, and
    // a mirror cannot make it negative.
    const auto along = [&m](const OdGeVector3d& axis, double size) {
      OdGeVector3d v = axis * size;
      v.transformBy(m);
      return v.length();
    };
    geometry.m_definedHeight = along(yAxis, geometry.m_definedHeight);
    geometry.m_definedWidth = along(xAxis, geometry.m_definedWidth);
    geometry.m_actualHeight = along(yAxis, geometry.m_actualHeight);
    geometry.m_actualWidth = along(xAxis, geometry.m_actualWidth);
  }
  return eOk;
}

void OdDbAttributeImpl::loadFromContextData(const OdDbTextObjectContextData* record,
                                            const OdDbTextObjectContextData* defaultRecord)
{
  // The text takes its data whatever the record's class; the form follows only when the record is
  // the multiline kind and holds multiline data.
  OdDbTextImpl::loadFromContextData(record, defaultRecord);
  const OdDbMTextAttributeObjectContextData* data = dynamic_cast<const OdDbMTextAttributeObjectContextData*>(record);
  if (m_pMText.isNull() || !data) return;
  OdDbMTextObjectContextDataPtr mtextData = data->mtextContextData();
  if (mtextData.isNull()) return;
  const OdDbMTextAttributeObjectContextData* defaultData =
      dynamic_cast<const OdDbMTextAttributeObjectContextData*>(defaultRecord);
  // A default record that is missing or of another class becomes a null default for the form, not
  // an error.
  OdDbMTextObjectContextDataPtr defaultMText = defaultData ? defaultData->mtextContextData() : OdDbMTextObjectContextDataPtr();
  implOf(m_pMText.get())->applyContextData(mtextData.get(), defaultMText.get());
}


void OdDbAttributeImpl::setTextString(OdDbObject* object, const OdString& text)
{
  OdDbTextImpl::setTextString(object, text);
  // Without this the form, which is what gets drawn, would go on showing the old contents.
  // setMTextForm covers the opposite direction by taking the string from the form.
  if (!m_pMText.isNull()) m_pMText->setContents(text);
}

// ---- the attribute ----------------------------------------------------------------------------

OdString OdDbAttribute::tag() const { return readImpl(this)->m_tag; }
void OdDbAttribute::setTag(const OdString& tag) { writeImpl(this)->m_tag = tag; }
bool OdDbAttribute::isInvisible() const { return (readImpl(this)->m_attributeFlags & kOdDbAttributeInvisible) != 0; }
void OdDbAttribute::setInvisible(bool invisible) { setFlag(writeImpl(this)->m_attributeFlags, kOdDbAttributeInvisible, invisible); }
// The constant, verifiable and preset flags have no setters on an attribute; they arrive from its
// definition in setFromDefinition or from filing.
bool OdDbAttribute::isConstant() const { return (readImpl(this)->m_attributeFlags & kOdDbAttributeConstant) != 0; }
bool OdDbAttribute::isVerifiable() const { return (readImpl(this)->m_attributeFlags & kOdDbAttributeVerifiable) != 0; }
bool OdDbAttribute::isPreset() const { return (readImpl(this)->m_attributeFlags & kOdDbAttributePreset) != 0; }
OdInt16 OdDbAttribute::fieldLength() const { return readImpl(this)->m_fieldLength; }
void OdDbAttribute::setFieldLength(OdInt16 length) { writeImpl(this)->m_fieldLength = length; }
bool OdDbAttribute::isPositionLocked() const { return (readImpl(this)->m_attributeFlags & kOdDbAttributeLocked) != 0; }
void OdDbAttribute::setPositionLocked(bool locked) { setFlag(writeImpl(this)->m_attributeFlags, kOdDbAttributeLocked, locked); }
bool OdDbAttribute::hasMTextForm() const { return !readImpl(this)->m_pMText.isNull(); }
OdDbMTextPtr OdDbAttribute::mtextForm() const { return readImpl(this)->m_pMText; }

void OdDbAttribute::setMTextForm(OdDbMText* mtext)
{
  OdDbAttributeImpl* impl = writeImpl(this);
  if (mtext) impl->m_textString = mtext->contents();
  // The attribute holds the very object passed in, so later changes to it show here;
  // setFromDefinition clones the form instead.
  impl->m_pMText = mtext;
}

void OdDbAttribute::setFromDefinition(const OdDbAttributeDefinition* definition, const OdGeMatrix3d& blockTransform)
{
  OdDbAttributeImpl* impl = writeImpl(this);
  // The fields below are read straight from the implementation, so the definition's open state is
  // checked here first.
  definition->assertReadEnabled();
  setPropertiesFrom(definition, true);
  const OdDbAttributeDefinitionImpl* from = implOf(definition);
  // Every text property: position and alignment point, plane, mirror flags, string, style,
  // alignment modes and the sizes.
  impl->m_position = from->m_position;
  impl->m_alignmentPoint = from->m_alignmentPoint;
  impl->m_elevation = from->m_elevation;
  impl->m_normal = from->m_normal;
  impl->m_thickness = from->m_thickness;
  impl->m_obliqueAngle = from->m_obliqueAngle;
  impl->m_widthFactor = from->m_widthFactor;
  impl->m_generationFlags = from->m_generationFlags;
  impl->m_textString = from->m_textString;
  impl->m_textStyleId = from->m_textStyleId;
  impl->m_verticalMode = from->m_verticalMode;
  impl->m_rotation = from->m_rotation;
  impl->m_height = from->m_height;
  impl->m_horizontalMode = from->m_horizontalMode;
  impl->m_fieldLength = from->m_fieldLength;
  // The prompt stays behind, since only the definition's implementation has a field for it.
  impl->m_tag = from->m_tag;
  const OdUInt8 copied = kOdDbAttributeInvisible | kOdDbAttributeConstant | kOdDbAttributeVerifiable |
                         kOdDbAttributePreset | kOdDbAttributeLocked;
  // Clears the five copied bits before merging, so a flag the definition lacks is switched off
  // here as well: a locked attribute becomes unlocked when its definition is not. Bits outside the
  // mask keep their values.
  impl->m_attributeFlags = OdUInt8((impl->m_attributeFlags & ~copied) | (from->m_attributeFlags & copied));
  if (!from->m_pMText.isNull()) {
    // The form is cloned because the transform at the end moves it; a shared form would shift the
    // definition's text too.
    OdRxObjectPtr clone = from->m_pMText->clone();
    OdDbMTextPtr form = OdDbMText::castFrom(clone.get());
    if (form.isNull()) throw OdError_NotThatKindOfClass(clone.isNull() ? nullptr : clone->isA(), OdDbMText::desc());
    impl->m_pMText = form;
  }
  // Placement has to come last: it moves the position, alignment point and form just copied, and
  // an earlier transform would be overwritten by the copying.
  impl->transformBy(blockTransform, true, false);
}

// Meant for data still in the block's own coordinates. After setFromDefinition the attribute is
// already placed, and calling this with the same transform would apply it twice.
void OdDbAttribute::applyBlockTransform(const OdGeMatrix3d& blockTransform)
{
  writeImpl(this)->transformBy(blockTransform, true, false);
}

OdUInt32 OdDbAttribute::subSetAttributes(OdGiDrawableTraits* traits) const
{
  OdUInt32 flags = OdDbText::subSetAttributes(traits);
  const OdDbAttributeImpl* impl = readImpl(this);
  if (OdDbDatabase* db = database()) {
    const OdInt16 mode = db->getATTMODE();
    // In mode 1 an attribute with the invisible flag gets the extra bit and one without it does
    // not; mode 2 adds it to neither. The bit is merged into the base's flags, and without a
    // database those are returned unchanged.
    if (mode == 0 || (mode == 1 && (impl->m_attributeFlags & kOdDbAttributeInvisible) != 0)) flags |= 16u;
  }
  return flags;
}

bool OdDbAttribute::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbAttributeImpl* impl = readImpl(this);
  if (impl->m_drawingSuppressed) return false;
  // The form is asked before the annotative test below, so its own answer decides whether a
  // viewport pass follows.
  if (!impl->m_pMText.isNull()) return impl->m_pMText->subWorldDraw(worldDraw);
  // On display an attribute of an annotative block, or an annotative attribute, is drawn per
  // viewport, at the viewport's scale.
  if (worldDraw && worldDraw->regenType() < kOdGiForExplode && !ownerId().isNull()) {
    OdDbObjectPtr owner = ownerId().openObject(kForRead);
    // The raw pointer stays valid because owner holds the object open through the test. An owner
    // that is not a block reference lets the text be drawn here.
    if (OdDbBlockReference* reference = OdDbBlockReference::castFrom(owner.get()).get())
      if (implOf(reference)->isAnnotative() || odDbIsAnnotative(this)) return false;
  }
  return OdDbText::subWorldDraw(worldDraw);
}

void OdDbAttribute::subClose()
{
  OdDbText::subClose();
  implOf(this)->refreshFormOnClose();
}

void OdDbAttribute::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  const OdDbAttributeImpl* impl = readImpl(this);
  // The form replaces the text here as in the world pass; drawing both would show the contents
  // twice.
  if (!impl->m_pMText.isNull()) {
    impl->m_pMText->subViewportDraw(viewportDraw);
    return;
  }
  OdDbText::subViewportDraw(viewportDraw);
}

// ---- the definition ---------------------------------------------------------------------------

OdString OdDbAttributeDefinition::tag() const { return readImpl(this)->m_tag; }
// Tag and flags are copied by value into attributes, so changing them on a definition does not
// reach attributes made from it earlier.
void OdDbAttributeDefinition::setTag(const OdString& tag) { writeImpl(this)->m_tag = tag; }
OdString OdDbAttributeDefinition::prompt() const { return readImpl(this)->m_prompt; }
void OdDbAttributeDefinition::setPrompt(const OdString& prompt) { writeImpl(this)->m_prompt = prompt; }
bool OdDbAttributeDefinition::isInvisible() const { return (readImpl(this)->m_attributeFlags & kOdDbAttributeInvisible) != 0; }
void OdDbAttributeDefinition::setInvisible(bool on) { setFlag(writeImpl(this)->m_attributeFlags, kOdDbAttributeInvisible, on); }
bool OdDbAttributeDefinition::isConstant() const { return (readImpl(this)->m_attributeFlags & kOdDbAttributeConstant) != 0; }
void OdDbAttributeDefinition::setConstant(bool on) { setFlag(writeImpl(this)->m_attributeFlags, kOdDbAttributeConstant, on); }
bool OdDbAttributeDefinition::isVerifiable() const { return (readImpl(this)->m_attributeFlags & kOdDbAttributeVerifiable) != 0; }
void OdDbAttributeDefinition::setVerifiable(bool on) { setFlag(writeImpl(this)->m_attributeFlags, kOdDbAttributeVerifiable, on); }
bool OdDbAttributeDefinition::isPreset() const { return (readImpl(this)->m_attributeFlags & kOdDbAttributePreset) != 0; }
void OdDbAttributeDefinition::setPreset(bool on) { setFlag(writeImpl(this)->m_attributeFlags, kOdDbAttributePreset, on); }
bool OdDbAttributeDefinition::isPositionLocked() const { return (readImpl(this)->m_attributeFlags & kOdDbAttributeLocked) != 0; }
void OdDbAttributeDefinition::setPositionLocked(bool on) { setFlag(writeImpl(this)->m_attributeFlags, kOdDbAttributeLocked, on); }
OdInt16 OdDbAttributeDefinition::fieldLength() const { return readImpl(this)->m_fieldLength; }
void OdDbAttributeDefinition::setFieldLength(OdInt16 length) { writeImpl(this)->m_fieldLength = length; }
bool OdDbAttributeDefinition::hasMTextForm() const { return !readImpl(this)->m_pMText.isNull(); }
OdDbMTextPtr OdDbAttributeDefinition::multilineText() const { return readImpl(this)->m_pMText; }
// Stores the object passed in without taking its contents, unlike the attribute's setMTextForm; a
// caller who wants the string to match must set it separately.
void OdDbAttributeDefinition::setMultilineText(OdDbMText* mtext) { writeImpl(this)->m_pMText = mtext; }

void OdDbAttributeDefinition::subClose()
{
  // The text's close step comes before the form's refresh, the same order as in the attribute's
  // subClose.
  OdDbText::subClose();
  implOf(this)->refreshFormOnClose();
}
