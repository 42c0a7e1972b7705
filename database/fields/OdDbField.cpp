// OdDbField: run-time class, construction, the stored settings, child fields and posting
// into a database.
#include "database/fields/OdDbField.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/objects/OdDbHandle.h"
#include "database/fields/OdValue.h"
#include "database/fields/OdFdFieldEngine.h"
#include "database/fields/OdFdFieldEvaluator.h"
#include "database/fields/OdFdFieldResult.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbHyperlink.h"
#include "database/symtab/OdDbPre2007Text.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// A child placeholder with its index.
OdString childReference(OdUInt32 index)
{
  // The doubled percent signs come out single: index 2 gives %<\_FldIdx 2>%. fieldCode searches
  // for exactly this text, so both must keep the same spelling.
  OdString text;
  text.format(u"%%<\\_FldIdx %d>%%", int(index));
  return text;
}

const OdChar kChecksumKey[] = u"ACFD_FIELDTEXT_CHECKSUM";

// The evaluator of the field: by its evaluator id, else the one the engine finds for the
// field (which may name the evaluator id); null without an engine or an evaluator.
OdFdFieldEvaluator* evaluatorOf(OdDbField* field, OdString& evaluatorId)
{
  // The id is taken by reference and the callers pass the field's own m_evaluatorId, so a name
  // filled in by findEvaluator stays with the field and is used directly the next time.
  OdFdFieldEnginePtr engine = odfdGetFieldEngine();
  if (engine.isNull()) return nullptr;
  return evaluatorId.isEmpty() ? engine->findEvaluator(field, evaluatorId) : engine->getEvaluator(evaluatorId);
}

// The object id inline in a code ("%<\_ObjId n>%") becomes the placeholder of the first object.
OdString pointInlineIdAtFirstObject(const OdString& code)
{
  // The blank after _ObjId matters: it keeps a placeholder that already reads _ObjIdx from
  // matching, so a second pass changes nothing.
  const int start = code.find(u"%<\\_ObjId ");
  if (start < 0) return code;
  const int end = code.findFrom(u">%", start);
  if (end < 0) return code;
  // The rest starts at the closing >%, which is therefore kept: %<\_ObjId 123>% becomes %<\_ObjIdx
  // 0>%. Only the first inline id is replaced.
  return code.left(start) + OdString(u"%<\\_ObjIdx 0") + code.mid(end);
}
}  // namespace

// Sums the low byte of each character times its position counted from 1, so the order of
// characters matters: "AB" gives 1*65 + 2*66 = 197 and "BA" gives 196. Characters that differ only
// above the low byte give the same sum.
double odDbFieldTextChecksum(const OdString& text)
{
  double sum = 0.0;
  for (int i = 0; i < text.getLength(); ++i) sum += double(OdInt32(i + 1) * OdInt32(text.getAt(i) & 0xFF));
  return sum;
}

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbField, OdDbFieldImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbField, OdDbField_pseudoConstructor)

OdDbField::OdDbField(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbField::~OdDbField() = default;

// A child's position in m_childIds is the number its placeholder in the field code refers to. A
// child already listed keeps its position, and in either case this field becomes its owner, so the
// child must be open for write.
void OdDbFieldImpl::attachChild(OdDbObject* child)
{
  OdDbObjectId childId = OdDbObjectImpl::getImpl(child)->m_id;
  if (!m_childIds.contains(childId)) m_childIds.append(childId);
  child->setOwnerId(m_id);
}

// Versions after 2000 keep fields, R12 and older never do, and those between keep them only with
// round-trip saving on. A null database counts as round-trip off.
bool odDbSaveKeepsFields(OdDbDatabase* database, int version)
{
  return version > kDbRelease12 && (version > kDbRelease2000 || (database && OdDbAccess::saveRoundTrip(database)));
}

// Removes a field from the dictionary that holds it. A field without an owner needs nothing, and a
// child stays listed in its parent field; an owner of any other kind is an error.
void odDbTakeFieldOutOfOwner(OdDbObject* object)
{
  const OdDbObjectId ownerId = object->ownerId();
  if (ownerId.isNull()) return;
  OdDbObjectPtr owner = ownerId.openObjectOrThrow(OdDbObject::kForWrite);
  if (OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(owner.get())) {
    dictionary->removeId(object->objectId());
    return;
  }
  if (dynamic_cast<OdDbField*>(owner.get())) return;
  throw OdError_NotThatKindOfClass(owner->isA(), OdDbDictionary::desc());
}

void OdDbFieldImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // The base preparation runs only for a field that stays in the saved drawing.
  if (odDbSaveKeepsFields(database(), version))
    OdDbObjectImpl::prepareForSave(object, saveType, version);
  else
    odDbTakeFieldOutOfOwner(object);
}

// Returns false when the id is not listed. Removal closes the gap, so each later child's index
// drops by one, while the placeholders in the field code and the child's owner are left as they
// are.
bool OdDbFieldImpl::detachChild(const OdDbObjectId& childId)
{
  OdUInt32 index = 0;
  if (!m_childIds.find(childId, index)) return false;
  m_childIds.removeAt(index);
  return true;
}

OdString OdDbField::evaluatorId() const { return readImpl(this)->m_evaluatorId; }
void OdDbField::setEvaluatorId(const OdString& evaluatorId) { writeImpl(this)->m_evaluatorId = evaluatorId; }
OdString OdDbField::format() const { return readImpl(this)->m_format; }
void OdDbField::setFormat(const OdString& format)
{
  OdDbFieldImpl* impl = writeImpl(this);
  impl->m_format = format;
  // The value formats itself with its own copy of the format, so both copies are set together.
  impl->m_value.setFormat(format);
}
OdInt32 OdDbField::evaluationOption() const { return readImpl(this)->m_evaluationOption; }
OdInt32 OdDbField::filingOption() const { return readImpl(this)->m_filingOption; }
OdInt32 OdDbField::state() const { return readImpl(this)->m_state; }
OdInt32 OdDbField::evaluationStatus() const { return readImpl(this)->m_evaluationStatus; }
OdString OdDbField::valueText() const { return readImpl(this)->m_valueText; }

OdResult OdDbField::setEvaluationOption(OdInt32 option)
{
  // The mask holds six bits; negative values are outside it too.
  if (OdUInt32(option) > 63) return eNotApplicable;
  writeImpl(this)->m_evaluationOption = option;
  return eOk;
}

OdResult OdDbField::setFilingOption(OdInt32 option)
{
  // The cast turns negative values into large ones, so one comparison leaves just 0 and 1.
  if (OdUInt32(option) > 1) return eNotApplicable;
  writeImpl(this)->m_filingOption = option;
  return eOk;
}

OdUInt32 OdDbField::childCount() const { return readImpl(this)->m_childIds.size(); }

// Null for an index past the end, a null id or an object that is not a field, so callers must test
// the result.
OdDbFieldPtr OdDbField::getChild(OdUInt32 index, OpenMode mode) const
{
  const OdDbFieldImpl* impl = readImpl(this);
  if (index >= impl->m_childIds.size() || impl->m_childIds[index].isNull()) return OdDbFieldPtr();
  return OdDbField::castFrom(impl->m_childIds[index].openObject(mode).get());
}

// Needs at least one child as well as the "_text" evaluator. fieldCode tests the evaluator id
// alone, so a "_text" field without children is a text field there but not here.
bool OdDbField::isTextField() const
{
  const OdDbFieldImpl* impl = readImpl(this);
  return impl->m_evaluatorId == OdString(u"_text") && !impl->m_childIds.empty();
}

OdResult OdDbField::postInDatabase(OdDbDatabase* database)
{
  OdDbFieldImpl* impl = implOf(this);
  // Tested before the database argument, so a field that already has an id gets eAlreadyInDatabase
  // even when the database is null.
  if (!impl->m_id.isNull()) return eAlreadyInDatabase;
  if (!database) return eNoDatabase;
  return OdDbAccess::addObject(database, this, OdDbObjectId()).isNull() ? eNoDatabase : eOk;
}

OdResult OdDbField::setInObject(OdDbObject* object, const OdString& propertyName)
{
  // Comes before the argument checks, so a field not open for write fails here whatever was
  // passed.
  assertWriteEnabled();
  if (!object) return eInvalidInput;
  OdDbDatabase* database = object->database();
  if (!database) return eNotApplicable;
  postInDatabase(database);  // a field with an id keeps it
  object->setField(propertyName, this);
  return eOk;
}

namespace
{
OdString formatted(const char16_t* format, OdUInt64 value)
{
  OdString text;
  // The cast gives the variadic call the exact type that %llu expects, whatever type OdUInt64 is
  // on the platform.
  text.format(format, static_cast<unsigned long long>(value));
  return text;
}

// The format between the quotes after "\f" (a quote after "\" does not close it); the
// current one when there is none.
OdString formatFromCode(const OdString& code, const OdString& current)
{
  const int f = code.find(u"\\f");
  if (f < 0) return current;
  const int open = code.find(u'"', f);
  if (open < 0) return current;
  // With \f "a\"b" the scan passes the inner quote and returns a\"b, its backslash included. A
  // missing closing quote falls through to the current format.
  for (int close = open + 1; close < code.getLength(); ++close)
    if (code[close] == u'"' && code[close - 1] != u'\\') return code.mid(open + 1, close - open - 1);
  return current;
}
}  // namespace

// Builds the text from a copy of the stored code, calling itself for the children. The result is
// the evaluated text, a reference to this field by handle, or the code with its placeholders
// filled in; options for the children are worked out separately from this field's own.
OdString OdDbField::fieldCode(OdInt32 options) const
{
  const OdDbFieldImpl* impl = readImpl(this);
  OdInt32 childOptions = options;
  if (options & kFieldIds) {
    // Each child is written as a reference by handle, while this field drops that option for
    // itself so that its own code is still spelled out.
    childOptions = (options & ~kFieldIds) | kObjectReference;
    options &= ~kObjectReference;
  } else if ((options & kEvaluatedChildren) && !(options & kObjectReference)) {
    // The children are asked for their evaluated text, while this field still gives its code.
    childOptions = (options & ~kEvaluatedChildren) | kEvaluatedText;
  }
  OdString result = impl->m_fieldCode;
  const bool textField = impl->m_evaluatorId == OdString(u"_text");
  const auto replaceChildren = [&]() {
    for (OdUInt32 i = 0; i < impl->m_childIds.size(); ++i) {
      // A child that is null, does not open or is not a field leaves its placeholder standing in
      // the text.
      if (impl->m_childIds[i].isNull()) continue;
      OdDbFieldPtr child = OdDbField::castFrom(impl->m_childIds[i].openObject(kForRead).get());
      if (!child.isNull()) result.replace(childReference(i).c_str(), child->fieldCode(childOptions).c_str());
    }
  };
  // A text field has no value form of its own here: the options reach only its children, and no
  // markers are put around the result.
  if (textField) {
    replaceChildren();
    return result;
  }
  if (options & kEvaluatedText) {
    // Without an evaluator the stored text is returned as it is, even when empty; the dashes below
    // are not used.
    if (impl->m_evaluationStatus == OdDbFieldImpl::kStatusNoEvaluator) {
      result = impl->m_valueText;
    } else if (options & kForExpression) {
      result = OdValue(impl->m_value).format(OdValue::kForExpression);
    } else {
      // The text is worked out on first use and cached from this const method through a cast,
      // without going through writeImpl.
      if (impl->m_valueText.isEmpty()) {
        OdDbFieldImpl* self = const_cast<OdDbFieldImpl*>(impl);
        OdValue& value = self->m_value;
        const OdString kept = value.getFormat();
        // Only a value with no format of its own borrows the precision format. The old format is
        // put back afterwards, so the borrowed one is not stored with the field.
        if (kept.isEmpty()) value.setFormat(precisionFormat());
        self->m_valueText = value.format();
        value.setFormat(kept);
      }
      result = impl->m_valueText.isEmpty() ? OdString(u"----") : impl->m_valueText;
    }
  } else if (options & kObjectReference) {
    // The handle is written in decimal: handle 2A gives %<\_FldId 42>%.
    result.format(u"%%<\\_FldId %lld>%%", static_cast<long long>(OdUInt64(objectId().getHandle())));
  } else {
    // With evaluator id AcVar, the code \AcVar Date \f "x" first loses "\AcVar ", then everything
    // from " \f " on, which leaves Date.
    if (options & kStripOptions) {
      result.replace((OdString(u"\\") + impl->m_evaluatorId + OdString(u" ")).c_str(), u"");
      const int f = result.find(u" \\f ");
      if (f >= 0) result = result.left(f);
      result.trimLeft(u' ');
      result.trimRight(u' ');
    }
    // Object placeholders are filled before the children, so text brought in by a child is not
    // searched for this field's object indexes. For handle 2A, %<\_ObjIdx 0>% becomes %<\_ObjId
    // 42>% when the code or ids are asked for, else plain 42.
    for (OdUInt32 i = 0; i < impl->m_objectIds.size(); ++i) {
      const OdUInt64 handle = OdUInt64(impl->m_objectIds[i].getHandle());
      const OdString id = (options & (kFieldCode | kFieldIds)) ? formatted(u"%%<\\_ObjId %llu>%%", handle)
                                                                 : formatted(u"%llu", handle);
      result.replace(formatted(u"%%<\\_ObjIdx %llu>%%", i).c_str(), id.c_str());
    }
    replaceChildren();
  }
  const bool marked = result.getLength() >= 2 && (result[0] == u'%' || result[1] == u'<');
  if ((options & kAddMarkers) && ((options & kEvaluatedText) || !(options & kFieldIds)) && !marked)
    result = OdString(u"%<") + result + OdString(u">%");
  return result;
}

// Adds the drawing's precision to the format of a real or point value that names none: "%lu2" with
// LUPREC 4 gives "%lu2%pr4". Angles take AUPREC instead. Other value types, a format that already
// has %pr and a field without a database keep the format unchanged.
OdString OdDbField::precisionFormat() const
{
  const OdDbFieldImpl* impl = readImpl(this);
  const OdString format = formatFromCode(impl->m_fieldCode, impl->m_format);
  const int type = impl->m_value.dataType();
  const bool real = type == OdValue::kDouble || type == OdValue::kPoint || type == OdValue::k3dPoint;
  OdDbDatabase* db = database();
  if (!real || format.find(u"%pr") >= 0 || !db) return format;
  OdString precision;
  precision.format(u"%%pr%d", int(impl->m_value.unitType() == OdValue::kAngle ? db->getAUPREC() : db->getLUPREC()));
  return format + precision;
}

OdResult OdDbField::evaluate(OdInt32 option, OdDbDatabase* database, int* foundCount, int* evaluatedCount)
{
  OdDbFieldImpl* impl = writeImpl(this);
  // Both counters are added to, not reset, so a caller can total many fields but must start them
  // at a known value. This one also counts fields that are then skipped.
  if (foundCount) ++*foundCount;
  // A text field has nothing to evaluate here; its text is put together from its children in
  // subClose.
  if (isTextField()) {
    if (evaluatedCount) ++*evaluatedCount;
    return eOk;
  }
  // The field takes part only when the request shares a bit with its own evaluation option;
  // otherwise it is left untouched and eOk is returned.
  if (!(option & impl->m_evaluationOption)) return eOk;
  if (!database) database = this->database();
  OdFdFieldEvaluator* evaluator = evaluatorOf(this, impl->m_evaluatorId);
  if (!evaluator) {
    // A missing evaluator is not an error for the caller; only the status records it.
    impl->m_evaluationStatus = OdDbFieldImpl::kStatusNoEvaluator;
    return eOk;
  }
  OdFdFieldResultImpl result;
  const OdResult code = evaluator->evaluate(this, int(option), database, &result);
  // Status and error details are stored before the outcome is tested, so they describe the latest
  // attempt, failed or not.
  impl->m_evaluationStatus = result.m_status;
  impl->m_evaluationErrorCode = result.m_errorCode;
  impl->m_evaluationErrorMessage = result.m_errorMessage;
  // The previous value and text survive a failed evaluation. The code returned can be eOk although
  // the status is not success, so a caller needs evaluationStatus to tell.
  if (code != eOk || result.m_status != OdDbFieldImpl::kStatusSuccess) return code;
  if (evaluatedCount) ++*evaluatedCount;
  impl->m_value.set(result.m_value);
  impl->m_state = OdDbFieldImpl::kEvaluated;
  // The format in the code is used only when none has been set.
  if (impl->m_format.isEmpty()) impl->m_format = formatFromCode(impl->m_fieldCode, impl->m_format);
  impl->m_value.setFormat(impl->m_format);
  // Comes last because the evaluator is given this field and formats it: value, state and format
  // must already be the new ones.
  evaluator->format(this, impl->m_valueText);
  const OdDbObjectId owner = ownerId();
  if (!owner.isNull()) {
    // Opening the owner for write and asserting it marks it as modified, so the new result is
    // noticed there.
    OdDbObjectPtr object = owner.openObject(kForWrite);
    if (!object.isNull()) object->assertWriteEnabled();
  }
  return eOk;
}

// Stores the code, reads evaluator and format from it where they are not given otherwise, attaches
// the children and compiles. It returns eOk even when compiling fails; evaluationStatus tells the
// outcome.
OdResult OdDbField::setFieldCode(const OdString& code, OdInt32 options, const OdDbObjectIdArray* childIds)
{
  OdDbFieldImpl* impl = writeImpl(this);
  impl->m_fieldCode = code;
  if (options & kTextField) impl->m_evaluatorId = OdString(u"_text");
  // Must come before the new children are attached, since their positions are the placeholder
  // indexes.
  if (!(options & kPreserveFields)) impl->m_childIds.clear();
  // For \AcVar Date \f "yyyy" the first blank is at 6, so the evaluator id is AcVar and the format
  // is yyyy. Code without a blank leaves the earlier evaluator id and format in place.
  if (!(options & kTextField) && !childIds && !code.isEmpty() && code[0] == u'\\') {
    const int blank = code.find(u' ');
    if (blank >= 0) {
      OdString evaluator = code.left(blank);
      evaluator.remove(u'\\');
      impl->m_evaluatorId = evaluator;
      const int format = code.findFrom(u"\\f ", blank);
      if (format >= 0) {
        OdString text = code.mid(format + 3);
        text.remove(u'"');
        impl->m_format = text;
        impl->m_value.setFormat(text);
      }
    }
  }
  // A zero stands in until subClose stores the checksum of the finished text.
  if (options & kTextField) setData(OdString(kChecksumKey), OdValue(0.0));
  if (childIds) {
    for (const OdDbObjectId& id : *childIds) {
      OdDbObjectPtr child = id.openObject(kForWrite);
      if (!child.isNull()) impl->attachChild(child.get());
    }
  }
  // Set before compile, which moves the state on.
  impl->m_state = OdDbFieldImpl::kCodeChanged;
  compile();
  return eOk;
}

// Has the evaluator prepare the field from its code. It writes to the field, so the field must be
// open for write; the outcome is left in the state and the evaluation status instead of being
// returned.
void OdDbField::compile()
{
  OdDbFieldImpl* impl = writeImpl(this);
  OdFdFieldEvaluator* evaluator = evaluatorOf(this, impl->m_evaluatorId);
  if (!evaluator) {
    impl->m_evaluationStatus = OdDbFieldImpl::kStatusNoEvaluator;
    return;
  }
  // The evaluator gets to set the field up before the state changes and compiling begins.
  evaluator->initialize(this);
  impl->m_state = OdDbFieldImpl::kCompiling;
  OdFdFieldResultImpl result;
  const OdResult code = evaluator->compile(this, database(), &result);
  if (code != eOk || result.m_status != OdDbFieldImpl::kStatusSuccess) {
    impl->m_evaluationErrorCode = result.m_errorCode;
    impl->m_evaluationErrorMessage = result.m_errorMessage;
  } else {
    impl->m_state = OdDbFieldImpl::kCompiled;
    OdDbObjectId propertyObject;
    // When the field's data holds an object id under this key, that object becomes object 0 and
    // the inline id in the code becomes a placeholder. fieldCode then writes the handle from the
    // object id, not from a number fixed in the text.
    if (getData(OdString(u"ObjectPropertyId")).get(propertyObject)) {
      if (impl->m_objectIds.isEmpty()) impl->m_objectIds.append(propertyObject);
      else impl->m_objectIds[0] = propertyObject;
      impl->m_fieldCode = pointInlineIdAtFirstObject(impl->m_fieldCode);
    }
  }
  impl->m_evaluationStatus = result.m_status;
}

// Replaces all hyperlinks of the field with one. An empty name gives an empty collection, which is
// how removeHyperlink clears them.
void OdDbField::setHyperlink(const OdString& name, const OdString& description, const OdString& subLocation)
{
  assertWriteEnabled();
  OdDbEntityHyperlinkPEPtr links = OdDbEntityHyperlinkPE::castFrom(this);
  // The links are reached through a protocol extension; without one for this class nothing can be
  // stored.
  if (links.isNull()) throw OdError(eNotApplicable);
  OdDbHyperlinkCollectionPtr collection = OdDbHyperlinkCollection::createNew();
  if (!name.isEmpty()) collection->addTail(name, description, subLocation);
  links->setHyperlinks(this, collection.get());
}

void OdDbField::removeHyperlink() { setHyperlink(OdString(), OdString(), OdString()); }

bool OdDbField::hasHyperlink() const
{
  // Compiling may supply the link but needs write access, so a field open only for read is
  // answered from what it already holds.
  if (readImpl(this)->m_state < OdDbFieldImpl::kCompiled && isWriteEnabled()) const_cast<OdDbField*>(this)->compile();
  OdDbEntityHyperlinkPEPtr links = OdDbEntityHyperlinkPE::castFrom(this);
  return !links.isNull() && links->hasHyperlink(this, true);
}

// Gives the first link only. On eKeyNotFound the four strings keep what the caller had in them.
OdResult OdDbField::getHyperlink(OdString& name, OdString& description, OdString& subLocation,
                                 OdString& displayText) const
{
  if (readImpl(this)->m_state < OdDbFieldImpl::kCompiled && isWriteEnabled()) const_cast<OdDbField*>(this)->compile();
  OdDbEntityHyperlinkPEPtr links = OdDbEntityHyperlinkPE::castFrom(this);
  OdDbHyperlinkCollectionPtr collection = links.isNull() ? OdDbHyperlinkCollectionPtr() : links->hyperlinksOf(this, true);
  if (collection.isNull() || collection->count() == 0) return eKeyNotFound;
  const OdDbHyperlink* link = collection->item(0);
  name = link->name();
  description = link->description();
  subLocation = link->subLocation();
  displayText = link->displayString();
  return eOk;
}

void OdDbField::convertCodeForStyle(const OdDbObjectId& textStyleId)
{
  OdDbFieldImpl* impl = writeImpl(this);
  // The stored code is converted in place without compiling again, so state and value stay as they
  // were.
  impl->m_fieldCode = odDbDecodePre2007Text(impl->m_fieldCode, database(), textStyleId);
}

// When a changed text field closes, its text, value and checksum are rebuilt from its children,
// and the object that shows it is marked modified. Loading, undo, erased fields and fields of
// other kinds are passed over.
void OdDbField::subClose()
{
  OdDbObject::subClose();
  OdDbDatabase* db = database();
  // A save's own conversion of the drawing is no change of the field's text.
  if ((db && (odDbIsDatabaseLoading(db) || odDbSkipsReactorUpdates(db))) || isUndoing() || !isModified() ||
      !isTextField() || isErased())
    return;
  OdDbFieldImpl* impl = writeImpl(this);
  // For a text field this puts each child's evaluated text in place of its placeholder. The value
  // and the checksum below are made from the same string, so the three agree.
  const OdString text = fieldCode(kEvaluatedText);
  impl->m_valueText = text;
  impl->m_value.set(text);
  impl->m_state = OdDbFieldImpl::kEvaluated;
  setData(OdString(kChecksumKey), OdValue(odDbFieldTextChecksum(text)));
  if (db && !objectId().isNull()) odDbListField(db, objectId());
  // The field stands in a dictionary ("ACAD_FIELD") of the extension dictionary of the object
  // that shows it: that object is marked modified (the dictionary's owner when it has none).
  const OdDbObjectId dictionaryId = ownerId();
  if (dictionaryId.isNull()) return;
  OdDbObjectPtr dictionary = dictionaryId.openObject();
  // A field owned by something else, such as a parent field, ends here and marks nothing.
  if (!dynamic_cast<OdDbDictionary*>(dictionary.get())) return;
  const OdDbObjectId holderId = dictionary->ownerId();
  // Each link of the chain is let go before the next object is opened for write, so no more than
  // one of them is held here at a time.
  dictionary.release();
  if (holderId.isNull()) return;
  OdDbObjectPtr holder = holderId.openObject(kForWrite);
  if (holder.isNull()) return;
  const OdDbObjectId shownById = holder->ownerId();
  if (shownById.isNull()) {
    holder->assertWriteEnabled();
    return;
  }
  holder.release();
  if (OdDbObjectPtr shownBy = shownById.openObject(kForWrite)) shownBy->assertWriteEnabled();
}

int OdDbField::valueDataType() const { return readImpl(this)->m_value.dataType(); }

OdResult OdDbField::getValue(OdValue& value) const
{
  const OdDbFieldImpl* impl = readImpl(this);
  // A value without a type is refused and the caller's variable stays unchanged.
  if (impl->m_value.dataType() == OdValue::kUnknown) return eNotApplicable;
  value.set(impl->m_value);
  return eOk;
}

// A missing key gives a default OdValue and no error; compile relies on this when it looks for
// "ObjectPropertyId".
OdValue OdDbField::getData(const OdString& key) const
{
  for (const OdDbFieldImpl::DataItem& item : readImpl(this)->m_data)
    if (item.m_key == key) return item.m_value;
  return OdValue();
}

// Keeps each key once: a known key has its value replaced in place and a new one goes to the end,
// so the indexes used by dataAt stay put.
OdResult OdDbField::setData(const OdString& key, const OdValue& value)
{
  OdDbFieldImpl* impl = writeImpl(this);
  for (OdDbFieldImpl::DataItem& item : impl->m_data)
    if (item.m_key == key) {
      item.m_value.set(value);
      return eOk;
    }
  OdDbFieldImpl::DataItem item;
  item.m_key = key;
  item.m_value.set(value);
  impl->m_data.push_back(item);
  return eOk;
}

OdUInt32 OdDbField::dataCount() const { return OdUInt32(readImpl(this)->m_data.size()); }

// Items come in the order in which their keys were first added. The index must be below dataCount,
// or eInvalidIndex is thrown before either output is changed.
void OdDbField::dataAt(OdUInt32 index, OdString& key, OdValue& value) const
{
  const OdDbFieldImpl* impl = readImpl(this);
  if (index >= impl->m_data.size()) throw OdError(eInvalidIndex);
  key = impl->m_data[index].m_key;
  value.set(impl->m_data[index].m_value);
}
