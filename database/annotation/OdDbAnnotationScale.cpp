// Annotation-scale contexts and their lookups in a drawing's scale list.
#include "database/annotation/OdDbAnnotationScale.h"
#include <cmath>
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Represents one scale of a drawing by its object id: while the id refers to a scale, name and
// units are read from that object at each call, otherwise from the context's own record. Objects
// are read through the hook s_scaleReader, shared by all contexts; until one is set, no object
// counts as a scale, so scaleRecord raises and the lookups find nothing. The lookups walk the
// scale list with forEachScale, keep just the id and build a context of the wanted class around
// it. odDbAnnotationScaleRxInit has to run before contexts can be made.
const double kUnitsTolerance = 1e-10;
OdDbScaleReader s_scaleReader = nullptr;

OdRxObjectPtr newAnnotationScale()
{
  // The new object's single reference is handed over: detach gives it up and kOdRxObjAttach takes
  // it without counting again. Counting it twice would leave the object alive for good.
  return OdRxObjectPtr(OdRxObjectImpl<OdDbAnnotationScale>::createObject().detach(), kOdRxObjAttach);
}
OdRxObjectPtr newAnnotationScaleView()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdDbAnnotationScaleView>::createObject().detach(), kOdRxObjAttach);
}

// A context of the given class (registered, an annotation scale) made through its descriptor.
OdDbAnnotationScalePtr makeContext(OdRxClass* contextClass)
{
  if (!contextClass) contextClass = OdDbAnnotationScale::desc();
  if (!contextClass) throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = contextClass->createInstance();
  OdDbAnnotationScalePtr context = OdDbAnnotationScale::castFrom(made.get());
  if (context.isNull()) throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), OdDbAnnotationScale::desc());
  return context;
}

// A new context of the class for the scale id; null for the null id.
OdDbAnnotationScalePtr contextFor(const OdDbObjectId& scaleId, OdRxClass* contextClass)
{
  // A lookup that found nothing ends here, before the class is looked at, so an unregistered class
  // shows up only when there is a match.
  if (scaleId.isNull()) return OdDbAnnotationScalePtr();
  OdDbAnnotationScalePtr context = makeContext(contextClass);
  context->setScaleId(scaleId);
  return context;
}

// The annotation part of the object when it is a scale.
bool readScale(const OdDbObject* object, OdDbAnnotationScaleImpl& out)
{
  return object && s_scaleReader && s_scaleReader(object, out);
}

// Calls visit(entry id, its scale record) for every entry of the scale list that is a scale,
// in the list's order, until visit answers true. Nothing when the list cannot be opened.
template <class Visit>
void forEachScale(const OdDbObjectId& scaleList, Visit visit)
{
  OdDbObjectPtr object = scaleList.openObject(OdDbObject::kForRead);
  OdDbDictionary* list = dynamic_cast<OdDbDictionary*>(object.get());
  if (!list) return;
  for (OdDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->getObject(OdDbObject::kForRead);
    OdDbAnnotationScaleImpl record;
    if (!readScale(entry.get(), record)) continue;
    // The id comes from the iterator because the reader leaves the record's scaleId alone.
    if (visit(it->objectId(), record)) return;
  }
}
}  // namespace

KIT_RX_DEFINE_MEMBERS(OdDbAnnotationScale, OdDbObjectContext, newAnnotationScale)
KIT_RX_DEFINE_MEMBERS(OdDbAnnotationScaleView, OdDbAnnotationScale, newAnnotationScaleView)

// Made through the class descriptor, so an unregistered class gives eNotInitializedYet.
OdDbAnnotationScalePtr OdDbAnnotationScale::createObject() { return makeContext(desc()); }

OdDbAnnotationScaleViewPtr OdDbAnnotationScaleView::createObject()
{
  // Needed although makeContext checks too: given null, makeContext falls back to
  // OdDbAnnotationScale, and the static_cast below would then treat a plain scale context as a
  // view.
  if (!desc()) throw OdError(eNotInitializedYet);
  OdDbAnnotationScalePtr made = makeContext(desc());
  return OdDbAnnotationScaleViewPtr(static_cast<OdDbAnnotationScaleView*>(made.get()));
}

OdDbAnnotationScaleImpl OdDbAnnotationScale::scaleRecord() const
{
  OdDbObjectPtr object = m_record.scaleId.openObjectOrThrow(OdDbObject::kForRead);
  OdDbAnnotationScaleImpl record;
  if (!readScale(object.get(), record)) throw OdError_NotThatKindOfClass(object->isA(), nullptr);
  return record;
}

OdString OdDbAnnotationScale::getName() const
{
  if (m_record.scaleId.isErased()) return m_record.name;  // null, without object, or erased
  return scaleRecord().name;
}

OdResult OdDbAnnotationScale::setName(const OdString& name)
{
  // The scale object is not renamed, and getName goes on answering the scale's name while the
  // context refers to a live one.
  m_record.name = name;
  return eOk;
}

// The value is the address of the id's stub, so contexts of the same scale share it, but it means
// nothing outside the running session.
OdIntPtr OdDbAnnotationScale::uniqueIdentifier() const { return OdIntPtr(m_record.scaleId.stub()); }
OdString OdDbAnnotationScale::collectionName() const { return OD_T("ACDB_ANNOTATIONSCALES"); }
OdString OdDbAnnotationScaleView::collectionName() const { return OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"); }

OdResult OdDbAnnotationScale::getPaperUnits(double& units) const
{
  units = m_record.scaleId.isValid() ? scaleRecord().paperUnits : m_record.paperUnits;
  return eOk;
}

OdResult OdDbAnnotationScale::getDrawingUnits(double& units) const
{
  units = m_record.scaleId.isValid() ? scaleRecord().drawingUnits : m_record.drawingUnits;
  return eOk;
}

OdResult OdDbAnnotationScale::setPaperUnits(double units)
{
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(units > 0.0)) return eInvalidInput;
  m_record.paperUnits = units;
  return eOk;
}

OdResult OdDbAnnotationScale::setDrawingUnits(double units)
{
  if (!(units > 0.0)) return eInvalidInput;
  m_record.drawingUnits = units;
  return eOk;
}

OdResult OdDbAnnotationScale::getScale(double& scale) const
{
  if (m_record.scaleId.isValid()) {
    // One read supplies both units, where calling the two getters would open the scale twice.
    const OdDbAnnotationScaleImpl record = scaleRecord();
    // A scale of 1 paper unit to 100 drawing units gives 0.01. Callers that divide by the result
    // must expect the 0.0, which comes with eOk.
    scale = std::fabs(record.drawingUnits) > kUnitsTolerance ? record.paperUnits / record.drawingUnits : 0.0;
    return eOk;
  }
  // The setter takes any value above 0, so drawing units of 1e-11 can be stored and still end
  // here, being within the tolerance.
  if (!(std::fabs(m_record.drawingUnits) > kUnitsTolerance)) return eAnArithmeticOverflow;
  scale = m_record.paperUnits / m_record.drawingUnits;
  return eOk;
}

bool OdDbAnnotationScale::scaleFlag() const { return m_record.scaleFlag; }
// A context without a scale matches the null id.
bool OdDbAnnotationScale::matchScaleId(const OdDbObjectId& id) const { return id == m_record.scaleId; }

void OdDbAnnotationScale::copyFrom(const OdRxObject* other)
{
  if (!other) return;
  // The id is copied too, so both contexts then stand for the same scale object. View contexts
  // pass this cast as well, being derived from the class.
  if (const OdDbAnnotationScale* scale = dynamic_cast<const OdDbAnnotationScale*>(other)) {
    m_record = scale->m_record;
    return;
  }
  OdDbAnnotationScaleImpl record;
  if (readScale(dynamic_cast<const OdDbObject*>(other), record)) {
    // Keeps the context detached even if a reader filled in an id: it takes the values as they are
    // now and does not follow later changes of the scale object.
    record.scaleId = OdDbObjectId();
    m_record = record;
  }
}

void odDbAnnotationScaleRxInit()
{
  // A base class must be registered before the classes derived from it; the uninit function goes
  // the other way round for the same reason.
  OdDbObjectContext::rxInit();
  OdDbAnnotationScale::rxInit();
  OdDbAnnotationScaleView::rxInit();
}

void odDbAnnotationScaleRxUninit()
{
  OdDbAnnotationScaleView::rxUninit();
  OdDbAnnotationScale::rxUninit();
  OdDbObjectContext::rxUninit();
}

void odDbSetScaleReader(OdDbScaleReader reader) { s_scaleReader = reader; }
OdDbScaleReader odDbScaleReader() { return s_scaleReader; }

OdDbAnnotationScalePtr odDbAnnotationScaleByName(const OdDbObjectId& scaleList, const OdString& name,
                                                 OdRxClass* contextClass)
{
  OdDbObjectId found;
  forEachScale(scaleList, [&](const OdDbObjectId& id, const OdDbAnnotationScaleImpl& record) {
    if (record.name != name) return false;
    found = id;
    return true;
  });
  // The context is made after the walk has ended, when the list and its entries are no longer held
  // open.
  return contextFor(found, contextClass);
}

OdDbAnnotationScalePtr odDbFirstAnnotationScale(const OdDbObjectId& scaleList, OdRxClass* contextClass)
{
  OdDbObjectId found;
  forEachScale(scaleList, [&](const OdDbObjectId& id, const OdDbAnnotationScaleImpl&) {
    found = id;
    return true;
  });
  return contextFor(found, contextClass);
}
