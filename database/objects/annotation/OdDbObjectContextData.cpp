// The context-data classes: run-time classes, construction, accessors, the context of a scale
// record, the copies from their entities and the save and load steps.
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/annotation/OdDbContextDataClassSupport.h"
#include <cmath>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbFiler.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbReadRecords.h"
#include "database/objects/annotation/OdDbAnnotScaleObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbBlkRefObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbMTextAttributeObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbTextObjectContextDataImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Implements the base of the context data and the annotation-scale kinds for text, multiline text,
// attributes and block references. What ties scale data to their scale is the id of the scale
// record; the context object is a cache made from that id after loading or on request. Each
// entity-specific copyFrom accepts either data of the same class or the entity itself, whose
// placement it stores for one scale. Before a save to an older release, data made by the load are
// erased and the rest go to a shared step.
ODDB_DEFINE_ABSTRACT_CLASS(OdDbObjectContextData)
OdDbObjectContextData::OdDbObjectContextData(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbObjectContextData::~OdDbObjectContextData() = default;

ODDB_CONTEXT_DATA_CLASS(OdDbAnnotScaleObjectContextData, OdDbAnnotScaleObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbTextObjectContextData, OdDbTextObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbMTextObjectContextData, OdDbMTextObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbMTextAttributeObjectContextData, OdDbMTextAttributeObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbBlkRefObjectContextData, OdDbBlkRefObjectContextDataImpl)

// ---- the base ----------------------------------------------------------------------------

bool OdDbObjectContextData::isDefaultContext() const { return readImpl(this)->m_defaultFlag; }
void OdDbObjectContextData::setIsDefaultContext(bool isDefault) { writeImpl(this)->m_defaultFlag = isDefault; }
bool OdDbObjectContextData::copyFlag() const { return readImpl(this)->m_copyFlag; }
void OdDbObjectContextData::setCopyFlag(bool flag) { writeImpl(this)->m_copyFlag = flag; }
bool OdDbObjectContextData::spareFlag() const { return readImpl(this)->m_spareFlag; }
void OdDbObjectContextData::setSpareFlag(bool flag) { writeImpl(this)->m_spareFlag = flag; }

// Files of 2010 and later get 4 whatever is stored; older files, and a call without a filer, get
// the stored number capped at 3. A stored 4 thus gives 4 for 2010 and 3 for 2007, and a stored 2
// gives 4 and 2.
OdInt16 OdDbObjectContextData::fileVersion(const OdDbFiler* filer) const
{
  const OdInt16 stored = implOf(this)->m_classVersion;
  if (filer && filer->fileVersion() >= kDbRelease2010) return 4;
  return stored > 3 ? OdInt16(3) : stored;
}

// The pointer is borrowed: the data's smart pointer holds the context, and setContext or
// resetContext may let it go.
OdDbObjectContext* OdDbObjectContextData::context() const { return readImpl(this)->m_pContext.get(); }

bool OdDbObjectContextData::matchesContext(const OdDbObjectContext* other) const
{
  // Identifiers are compared rather than pointers because contextOfScale makes a new object for
  // each piece of data, so two contexts of one scale record are different objects that must still
  // match. If either side is missing, the answer is false.
  const OdDbObjectContext* own = context();
  return own && other && own->uniqueIdentifier() == other->uniqueIdentifier();
}

void OdDbObjectContextData::setContext(OdDbObjectContext* context) { writeImpl(this)->m_pContext = context; }
// Drops the context object only. For scale data the scale id remains, and their context() makes a
// new object from it at the next call.
void OdDbObjectContextData::resetContext() { writeImpl(this)->m_pContext = OdDbObjectContextPtr(); }

namespace
{
// 2010: the first release whose files hold annotation scales as context data alone; the
// entities of older ones stand on decomposition layers.
const int kFirstContextDataRelease = 29;
}  // namespace

void OdDbObjectContextDataImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  // Context data the load made from an older release's decomposition layer: a release before
  // 2010 holds the scale as that layer again, which the entity's own save step makes.
  if (version < kFirstContextDataRelease && odDbMadeByLoad(object)) {
    // The object may arrive open for read only, and erasing it needs write access.
    if (!object->isWriteEnabled()) object->upgradeOpen();
    object->erase();
    // An erased object must not go on to the general old-release step.
    return;
  }
  odDbProxyOrEraseForOldRelease(object, saveType, version);
}

// ---- annotation-scale data ----------------------------------------------------------------

OdDbObjectId OdDbAnnotScaleObjectContextData::scaleId() const { return readImpl(this)->m_scaleId; }

namespace
{
// The annotation part of the scale record, opened for read; false when it does not open. A
// record of another class raises OdError_NotThatKindOfClass.
bool readScaleRecord(const OdDbObjectId& scaleId, OdDbAnnotationScaleImpl& record)
{
  OdDbObjectPtr object = scaleId.openObject(OdDbObject::kForRead);
  if (object.isNull()) return false;
  // The reader is a function fetched at run time and may be absent. Absence is handled like a
  // record of another class, by the exception, so a true result means that the record was really
  // filled.
  OdDbScaleReader reader = odDbScaleReader();
  if (!reader || !reader(object.get(), record)) throw OdError_NotThatKindOfClass(object->isA(), nullptr);
  return true;
}

// A new annotation scale standing for the record.
OdDbAnnotationScalePtr contextOfScale(const OdDbObjectId& scaleId)
{
  // The context is given just the id. The paper and drawing units are not copied into it here;
  // getScale reads them from the record on each call.
  OdDbAnnotationScalePtr context = OdDbAnnotationScale::createObject();
  context->setScaleId(scaleId);
  return context;
}
}  // namespace

OdDbObjectContext* OdDbAnnotScaleObjectContextData::context() const
{
  const OdDbAnnotScaleObjectContextDataImpl* impl = readImpl(this);
  // A context already at hand is returned without opening the scale record.
  if (!impl->m_pContext.isNull()) return impl->m_pContext.get();
  OdDbAnnotationScaleImpl record;
  // The values read are not used; the reading proves that the id leads to a scale record before a
  // context is made for it. On failure nothing is cached, so a later call tries again.
  if (!readScaleRecord(impl->m_scaleId, record)) return nullptr;
  // A cache: the scale id is what the data keeps.
  const_cast<OdDbAnnotScaleObjectContextDataImpl*>(impl)->m_pContext = contextOfScale(impl->m_scaleId);
  return impl->m_pContext.get();
}

void OdDbAnnotScaleObjectContextData::setContext(OdDbObjectContext* context)
{
  OdDbAnnotScaleObjectContextDataImpl* impl = writeImpl(this);
  // The cached context and the kept id have to change together. The context's unique identifier is
  // the address of the scale record's stub in integer form, which the cast turns back into an id.
  // A null context clears both, so that no leftover id can bring the old scale back through
  // context().
  impl->m_pContext = context;
  impl->m_scaleId = context ? OdDbObjectId(reinterpret_cast<OdDbStub*>(context->uniqueIdentifier())) : OdDbObjectId();
}

OdResult OdDbAnnotScaleObjectContextData::getScale(double& scale) const
{
  OdDbAnnotationScaleImpl record;
  if (!readScaleRecord(readImpl(this)->m_scaleId, record)) return eNullObjectPointer;
  // A scale of 1 paper unit to 50 drawing units gives 0.02. Drawing units within 1e-10 of zero
  // give 0.0, still with eOk, so a caller that divides by the scale must test it first. When the
  // record does not open, the argument is left as it was.
  scale = std::fabs(record.drawingUnits) > 1e-10 ? record.paperUnits / record.drawingUnits : 0.0;
  return eOk;
}

void OdDbAnnotScaleObjectContextDataImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectContextDataImpl::completeLoad(object, loadType, version);
  // The id alone is enough to make the context, and the record is not opened for it, unlike in
  // context(). A null id leaves m_pContext untouched.
  if (!m_scaleId.isNull()) m_pContext = contextOfScale(m_scaleId);
}

// ---- text data ----------------------------------------------------------------------------

OdGePoint2d OdDbTextObjectContextData::alignmentPoint() const { return readImpl(this)->m_alignmentPoint; }
OdInt16 OdDbTextObjectContextData::horizontalMode() const { return readImpl(this)->m_horizontalMode; }
OdGePoint2d OdDbTextObjectContextData::position() const { return readImpl(this)->m_position; }
double OdDbTextObjectContextData::rotation() const { return readImpl(this)->m_rotation; }
void OdDbTextObjectContextData::setAlignmentPoint(const OdGePoint2d& point)
{
  writeImpl(this)->m_alignmentPoint = point;
}
void OdDbTextObjectContextData::setHorizontalMode(OdInt16 mode) { writeImpl(this)->m_horizontalMode = mode; }
void OdDbTextObjectContextData::setPosition(const OdGePoint2d& point) { writeImpl(this)->m_position = point; }
void OdDbTextObjectContextData::setRotation(double rotation) { writeImpl(this)->m_rotation = rotation; }

void OdDbTextObjectContextData::copyFrom(const OdRxObject* source)
{
  // isA() is the run-time class. When attribute data call this as their base step, attribute
  // classes are compared, and the whole-object copy made here covers their multiline part too.
  if (source && source->isA() == isA()) {
    OdDbObject::copyFrom(source);
    return;
  }
  const OdDbText* text = dynamic_cast<const OdDbText*>(source);
  if (!text) return;
  OdDbTextObjectContextDataImpl* impl = writeImpl(this);
  impl->m_horizontalMode = OdInt16(text->horizontalMode());
  impl->m_rotation = text->rotation();
  // The text's points in its own plane, as the text keeps them.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(text->normal());
  OdGePoint3d position = text->position(), alignment = text->alignmentPoint();
  // For a normal along +Z the transformation is skipped, so the coordinates arrive exactly as the
  // text has them, free of rounding.
  if (text->normal() != OdGeVector3d::kZAxis) {
    position.transformBy(toPlane);
    alignment.transformBy(toPlane);
  }
  // The height above the plane is dropped: a position of (3,4,7) with a normal along +Z is stored
  // as (3,4).
  impl->m_position.set(position.x, position.y);
  impl->m_alignmentPoint.set(alignment.x, alignment.y);
}

// ---- attribute data ----------------------------------------------------------------------------

void OdDbMTextAttributeObjectContextData::copyFrom(const OdRxObject* source)
{
  OdDbTextObjectContextData::copyFrom(source);
  // For a source of the same class the base call has copied everything already. For an entity it
  // has set only the text fields, and the multiline part follows.
  if (!source || source->isA() == isA()) return;
  const OdDbObject* object = dynamic_cast<const OdDbObject*>(source);
  // Attributes and attribute definitions both pass, as both are read through OdDbAttributeImpl
  // below; that static cast relies on this test. Each descriptor is checked for null before
  // isDerivedFrom receives it.
  const bool attribute = object && ((OdDbAttribute::desc() && object->isA()->isDerivedFrom(OdDbAttribute::desc())) ||
                                    (OdDbAttributeDefinition::desc() &&
                                     object->isA()->isDerivedFrom(OdDbAttributeDefinition::desc())));
  if (!attribute) return;
  const OdDbAttributeImpl* from = static_cast<const OdDbAttributeImpl*>(OdDbObjectImpl::getImpl(object));
  if (from->m_pMText.isNull()) return;
  OdDbMTextAttributeObjectContextDataImpl* impl = writeImpl(this);
  // An existing multiline data object is filled again instead of replaced, so whoever holds a
  // pointer to it sees the new values. A new one is made only when there is none.
  if (impl->m_pMTextData.isNull()) impl->m_pMTextData = OdDbMTextObjectContextData::createObject();
  impl->m_pMTextData->copyFrom(from->m_pMText.get());
}

// ---- multiline-text data ------------------------------------------------------------------

void OdDbMTextObjectContextData::copyFrom(const OdRxObject* source)
{
  if (source && source->isA() == isA()) {
    OdDbObject::copyFrom(source);
    return;
  }
  const OdDbMText* text = dynamic_cast<const OdDbMText*>(source);
  if (!text) return;
  // The implementation is read directly from here on, so the open check the public getters would
  // make is done first.
  text->assertReadEnabled();
  const OdDbMTextImpl* textImpl = static_cast<const OdDbMTextImpl*>(OdDbObjectImpl::getImpl(text));
  OdDbMTextObjectContextDataImpl* impl = writeImpl(this);
  // Takes only the OdMTextRendererData part of the text's implementation; the columns lie outside
  // it and are copied separately below.
  impl->m_textGeometry = *textImpl;
  // The assignment has brought along the source text's pointer, which must not stay in an object
  // with a life of its own.
  impl->m_textGeometry.m_frameSource = nullptr;
  impl->m_columns = textImpl->m_columns;
}

OdGePoint3d OdDbMTextObjectContextData::location() const { return readImpl(this)->m_textGeometry.m_location; }
void OdDbMTextObjectContextData::setLocation(const OdGePoint3d& location)
{
  writeImpl(this)->m_textGeometry.m_location = location;
}
OdGeVector3d OdDbMTextObjectContextData::direction() const { return readImpl(this)->m_textGeometry.m_xDirection; }
void OdDbMTextObjectContextData::setDirection(const OdGeVector3d& direction)
{
  writeImpl(this)->m_textGeometry.m_xDirection = direction;
}
double OdDbMTextObjectContextData::width() const { return readImpl(this)->m_textGeometry.m_definedWidth; }
void OdDbMTextObjectContextData::setWidth(double width) { writeImpl(this)->m_textGeometry.m_definedWidth = width; }
double OdDbMTextObjectContextData::definedHeight() const { return readImpl(this)->m_textGeometry.m_definedHeight; }
void OdDbMTextObjectContextData::setDefinedHeight(double height)
{
  writeImpl(this)->m_textGeometry.m_definedHeight = height;
}
OdUInt8 OdDbMTextObjectContextData::attachment() const { return readImpl(this)->m_textGeometry.m_attachment; }
void OdDbMTextObjectContextData::setAttachment(OdUInt8 attachment)
{
  writeImpl(this)->m_textGeometry.m_attachment = attachment;
}
OdInt32 OdDbMTextObjectContextData::columnType() const { return readImpl(this)->m_columns.type; }
void OdDbMTextObjectContextData::setColumnType(OdInt32 type) { writeImpl(this)->m_columns.type = type; }
OdInt32 OdDbMTextObjectContextData::columnCount() const { return readImpl(this)->m_columns.count; }
// Changes the number alone. The list of heights is not resized, so columnHeight can still reject
// an index below the count.
void OdDbMTextObjectContextData::setColumnCount(OdInt16 count) { writeImpl(this)->m_columns.count = count; }

double OdDbMTextObjectContextData::columnHeight(OdUInt32 index) const
{
  const OdArray<double>& heights = readImpl(this)->m_columns.heights;
  // The limit is the length of the height list, not the column count: with a count of 3 and no
  // heights stored, index 0 already throws.
  if (index >= heights.size()) throw OdError(eInvalidIndex);
  return heights[index];
}

void OdDbMTextObjectContextData::setColumnHeight(OdUInt32 index, double height)
{
  OdArray<double>& heights = writeImpl(this)->m_columns.heights;
  // An existing entry can be replaced, but an index equal to the length does not append one.
  if (index >= heights.size()) throw OdError(eInvalidIndex);
  heights[index] = height;
}

// ---- attribute data -----------------------------------------------------------------------

OdDbMTextObjectContextDataPtr OdDbMTextAttributeObjectContextData::mtextContextData() const
{
  // Hands out the shared object, not a copy: changes made through it are changes to this
  // attribute's data. It is null for a single-line attribute.
  return implOf(this)->m_pMTextData;
}
void OdDbMTextAttributeObjectContextData::setMTextContextData(OdDbMTextObjectContextData* data)
{
  // The object passed is kept by reference, not copied; null leaves the attribute data with their
  // text part alone.
  writeImpl(this)->m_pMTextData = data;
}

// ---- block-reference data -----------------------------------------------------------------

OdGePoint3d OdDbBlkRefObjectContextData::position() const { return readImpl(this)->m_position; }
double OdDbBlkRefObjectContextData::rotation() const { return readImpl(this)->m_rotation; }
OdGeScale3d OdDbBlkRefObjectContextData::scaleFactors() const { return readImpl(this)->m_scale; }
void OdDbBlkRefObjectContextData::setPosition(const OdGePoint3d& position) { writeImpl(this)->m_position = position; }
void OdDbBlkRefObjectContextData::setRotation(double rotation) { writeImpl(this)->m_rotation = rotation; }
void OdDbBlkRefObjectContextData::setScaleFactors(const OdGeScale3d& scale) { writeImpl(this)->m_scale = scale; }

void OdDbBlkRefObjectContextData::copyFrom(const OdRxObject* source)
{
  if (source && source->isA() == isA()) {
    OdDbObject::copyFrom(source);
    return;
  }
  const OdDbBlockReference* reference = dynamic_cast<const OdDbBlockReference*>(source);
  if (!reference) return;
  // Needed because position, rotation and scale are read from the implementation below, without
  // the reference's own getters.
  reference->assertReadEnabled();
  const OdDbBlockReferenceImpl* from = static_cast<const OdDbBlockReferenceImpl*>(OdDbObjectImpl::getImpl(reference));
  // The normal is not among the fields copied, so the stored position has a meaning only together
  // with the normal of the block reference.
  OdDbBlkRefObjectContextDataImpl* impl = writeImpl(this);
  // The reference's own fields, its position in the plane of its normal as the data keep it.
  impl->m_position = from->positionInEcs();
  impl->m_rotation = from->m_rotation;
  impl->m_scale = from->m_scale;
}
