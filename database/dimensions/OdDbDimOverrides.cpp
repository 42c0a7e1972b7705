// Single dimension overrides of an entity: found, read, stored and removed in its "ACAD"
// extended data, the overrideEffective values over its dimension style, and the merge of the two
// into a dimension style record.
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbDimOverrideItems.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdError_InvalidResBuf.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObject.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDimVarChecks.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace {
using namespace OdDbDimOverrideItems;

// Links the item in right behind the position.
void linkAfter(OdResBuf* position, OdResBuf* item)
{
  // The item takes over the rest of the chain before the position is pointed at it; the other way
  // round the rest would be lost. Whatever the item was linked to before is dropped.
  item->setNext(position->next().get());
  position->setNext(item);
}

// The database of the style id, else the entity's.
OdDbDatabase* overridesDatabaseOf(const OdDbObjectId& styleId, const OdDbObject* object)
{
  // The style's drawing is preferred because ids and handles in the values are resolved against
  // it; the entity's serves when the id is null.
  if (!styleId.isNull() && styleId.database()) return styleId.database();
  return object ? object->database() : nullptr;
}

// The first dimension style of the drawing that is not erased, open for read; null when the
// table holds none. An open that fails raises its error; another class raises eNotThatKindOfClass.
OdDbDimStyleTableRecordPtr firstDimStyle(OdDbDatabase* database)
{
  if (!database) return OdDbDimStyleTableRecordPtr();
  OdDbObjectPtr holder = database->getDimStyleTableId().openObject();
  const OdDbSymbolTable* table = dynamic_cast<const OdDbSymbolTable*>(holder.get());
  if (!table) return OdDbDimStyleTableRecordPtr();
  OdDbSymbolTableIteratorPtr it = table->newIterator(true, true);
  if (it.isNull() || it->done()) return OdDbDimStyleTableRecordPtr();
  OdDbObjectPtr object = it->getRecordId().openObjectOrThrow();
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::castFrom(object.get());
  if (record.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDimStyleTableRecord::desc());
  return record;
}

// The style of the id open for read, else the drawing's first dimension style.
OdDbDimStyleTableRecordPtr styleOrFirst(const OdDbObjectId& styleId, const OdDbObject* object)
{
  // A null id, an erased style and an id of another class all end in the fallback, so callers get
  // a style whenever the drawing has one.
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(styleId.openObject().get());
  if (!style.isNull()) return style;
  return firstDimStyle(object ? object->database() : styleId.database());
}

// --- the per-variable accessors' value reads and stores ---

// The overrideEffective value read as the variable's type: through a scratch set, with the reads of
// access by group code.
template <class Type>
Type overrideReadValue(const OdResBuf* item, int code, OdDbDatabase* database,
                       Type (OdDimensionInfo::*get)() const)
{
  // The scratch set does the conversion: setDimVar interprets the item for the code, and the typed
  // getter returns the result. An item of the wrong kind throws here, which effectiveValue
  // catches.
  OdDimensionInfo scratch;
  scratch.setDimVar(code, item, database);
  return (scratch.*get)();
}

// The default of the drawing's measurement (imperial without a drawing).
template <class Type>
Type defaultOf(OdDbDatabase* database, Type (OdDimensionInfo::*get)() const)
{
  OdDimensionInfo defaults;
  if (database) defaults.setDefaults(database->getMEASUREMENT() == 1 ? 1 : 0);
  return (defaults.*get)();
}

// An override that does not read as the variable's type warns and gives the default; with
// neither override nor style the default is given as it is.
template <class Type>
Type effectiveValue(const OdDbObjectId& styleId, const OdDbObject* object, int code,
                    Type (OdDimensionInfo::*get)() const)
{
  OdDbDatabase* database = overridesDatabaseOf(styleId, object);
  // The item may come from the override or from the style; both are read in the same way.
  OdResBufPtr item = odDbGetEffectiveDimVar(styleId, code, object);
  if (item.isNull()) return defaultOf(database, get);
  try {
    return overrideReadValue(item.get(), code, database, get);
  } catch (const OdError_InvalidResBuf&) {
    if (database)
      OdDbAccess::warningForObject(database, eInvalidResBufWithDimensionStyleData,
                                   object ? object->objectId() : OdDbObjectId());
    // Only an unreadable item leads here. Other errors, such as a style that fails to open, pass
    // through to the caller.
    return defaultOf(database, get);
  }
}

// Serves all types except object ids, for which the plain overload below is the better match. The
// accessors pass the getter's address, and its return type picks the overload.
template <class Type>
Type overrideEffective(const OdDbObjectId& styleId, const OdDbObject* object, int code,
               Type (OdDimensionInfo::*get)() const)
{
  return effectiveValue(styleId, object, code, get);
}

// The arrows are taken with their name overrides.
OdDbObjectId overrideEffective(const OdDbObjectId& styleId, const OdDbObject* object, int code,
                       OdDbObjectId (OdDimensionInfo::*get)() const)
{
  // Codes 342 to 344 are the arrows that can also be overridden by name, under codes 337 lower;
  // the other object ids are read in the common way.
  if (code >= 342 && code <= 344) return odDbGetDimArrowBlock(styleId, object, code);
  return effectiveValue(styleId, object, code, get);
}

// The value item of a value, as access by group code builds it.
template <class Type>
OdResBufPtr itemOf(int code, const Type& value, void (OdDimensionInfo::*set)(const Type&))
{
  // The reverse of overrideReadValue: the typed setter fills a scratch set and getDimVar makes the
  // item, so the item has the same kind that a later read expects.
  OdDimensionInfo scratch;
  (scratch.*set)(value);
  return scratch.getDimVar(code);
}

template <class Type>
void overrideStore(OdDbObject* object, int code, const OdChar* name, const Type& value,
           void (OdDimensionInfo::*set)(const Type&))
{
  OdDbDatabase* database = object->database();
  // The value is checked before anything is changed, so a refused one leaves the entity's data
  // intact. During undo replay the recorded value is stored without the check.
  if (!OdDbAccess::isReplayingUndo(database)) odDbCheckDimVar(database, code, name, value);
  OdResBufPtr item = itemOf(code, value, set);
  // An arrow set by id replaces one set by name.
  if (code >= 342 && code <= 344) odDbRemoveDimOverride(object, code - 337);
  // Comes after the arrow's name override has been removed, for example code 6 when 343 is set, so
  // the entity does not hold both forms.
  odDbSetDimOverride(object, code, item.get());
}
}  // namespace

// --- finding, reading, storing and removing one override ---------------------------------------

OdResBuf* odDbFindFirstBrace(OdResBuf* chain)
{
  // Accepts a null chain, so callers can pass on extended data that is not there and get null
  // back.
  for (OdResBuf* item = chain; item; item = item->next().get())
    if (isText(item, 1002, OD_T("{"))) return item;
  return nullptr;
}

OdResBufPtr odDbFindDimOverrideValue(OdResBuf* brace, int code)
{
  if (!brace) return OdResBufPtr();
  // Walks in steps of two, so a value that is a 1070 item itself is not taken for a key. In { 1070
  // 71, 1070 40, 1070 40, 1040 2.5 } a search for 40 passes the first pair and returns 2.5.
  OdResBufPtr key = brace->next();
  while (!key.isNull() && key->restype() == 1070) {
    OdResBufPtr value = key->next();
    if (value.isNull()) break;
    // Returns the item in the chain and not a copy; odDbSetDimOverride relies on this when it
    // overwrites the value in place.
    if (key->getInt16() == code) return value;
    key = value->next();
  }
  return OdResBufPtr();
}

OdResBufPtr odDbGetDimOverride(const OdDbObject* object, int code)
{
  if (!object) return OdResBufPtr();
  OdResBufPtr chain = object->xData(OdString(kAcad));
  if (chain.isNull()) return OdResBufPtr();
  return odDbFindDimOverrideValue(odDbFindFirstBrace(chain.get()), code);
}

bool odDbHasDimOverride(const OdDbObject* object, int code)
{
  // An override that equals the style's value still counts as one, since only its presence is
  // tested.
  return !odDbGetDimOverride(object, code).isNull();
}

void odDbSetDimOverride(OdDbObject* object, int code, OdResBuf* value)
{
  // Both the entity and the value are required; removing an override is the work of
  // odDbRemoveDimOverride.
  if (!object || !value) throw OdError_InvalidResBuf();
  OdResBufPtr chain = object->xData(OdString(kAcad));
  if (chain.isNull()) chain = textItem(1001, kAcad);
  OdResBuf* brace = odDbFindFirstBrace(chain.get());
  if (brace) {
    OdResBufPtr existing = odDbFindDimOverrideValue(brace, code);
    if (!existing.isNull()) {
      // Copied into the existing item, so its place in the list and its neighbours stay the same
      // and the caller keeps its own item.
      existing->copyFrom(value);
      object->setXData(chain.get());
      return;
    }
  } else {
    // A new list right after the application item; what followed it comes after the "}".
    OdResBufPtr marker = textItem(1000, OD_T("DSTYLE"));
    OdResBufPtr open = textItem(1002, OD_T("{"));
    OdResBufPtr close = textItem(1002, OD_T("}"));
    // Each call links right behind the first item, so the three are added in reverse: close, then
    // open, then marker gives DSTYLE, {, } and after them whatever was there.
    linkAfter(chain.get(), close.get());
    linkAfter(chain.get(), open.get());
    linkAfter(chain.get(), marker.get());
    brace = open.get();
  }
  OdResBufPtr key = OdResBuf::newRb(1070);
  key->setInt16(OdInt16(code));
  // The value goes in before its key for the same reason, which leaves the key first. The new pair
  // is then the first of the list. Here the caller's item itself becomes part of the chain, so it
  // must not be linked elsewhere.
  linkAfter(brace, value);
  linkAfter(brace, key.get());
  // The changed chain is handed back to the entity as the last step, after all links are complete.
  object->setXData(chain.get());
}

void odDbRemoveDimOverride(OdDbObject* object, int code)
{
  if (!object) return;
  OdResBufPtr chain = object->xData(OdString(kAcad));
  if (chain.isNull()) return;
  // Trails the walk as the item in front of the current key, first the brace and then the value of
  // each pair passed, because unlinking starts from there.
  OdResBuf* before = odDbFindFirstBrace(chain.get());
  if (!before) return;
  for (OdResBufPtr key = before->next(); !key.isNull();) {
    if (key->restype() != 1070) {
      // Reaching the "}" means that the code is not overridden, which is no error. Any other item
      // in a key's place is a broken list and throws, where the searching functions merely stop.
      if (isText(key.get(), 1002, OD_T("}"))) return;
      throw OdError(eBadDxfSequence);
    }
    OdResBufPtr value = key->next();
    if (value.isNull()) return;
    if (key->getInt16() == code) {
      // Takes out key and value together, so the list still consists of whole pairs. The markers
      // stay even when this was the last one.
      before->setNext(value->next().get());
      object->setXData(chain.get());
      return;
    }
    before = value.get();
    key = value->next();
  }
}

// --- overrideEffective values ------------------------------------------------------------------------

OdResBufPtr odDbGetStyleDimVar(const OdDbObjectId& styleId, int code, const OdDbObject* object)
{
  // With neither the given style nor any other in the drawing the result is null, which the typed
  // accessors turn into a default.
  OdDbDimStyleTableRecordPtr style = styleOrFirst(styleId, object);
  if (style.isNull()) return OdResBufPtr();
  return odDbDimVarsOf(style.get()).getDimVar(code);
}

OdResBufPtr odDbGetEffectiveDimVar(const OdDbObjectId& styleId, int code, const OdDbObject* object)
{
  // An override wins merely by being there, even when its value cannot be read; that case is left
  // to the caller.
  OdResBufPtr item = odDbGetDimOverride(object, code);
  return item.isNull() ? odDbGetStyleDimVar(styleId, code, object) : item;
}

OdDbObjectId odDbGetDimArrowBlock(const OdDbObjectId& styleId, const OdDbObject* object, int code)
{
  OdDbDatabase* database = overridesDatabaseOf(styleId, object);
  // The order gives the priority: the override by id, then the one by name, then the style. For
  // code 343 the name is looked for under 343 - 337 = 6.
  OdResBufPtr item = odDbGetDimOverride(object, code);
  if (!item.isNull()) return item->getObjectId(database);
  item = odDbGetDimOverride(object, code - 337);
  if (!item.isNull()) {
    OdDbObjectId block;
    // A name has to be turned into a block of the drawing, which is why the database is settled at
    // the start.
    odDbGetArrowheadBlockId(block, item->getString(), database);
    return block;
  }
  item = odDbGetStyleDimVar(styleId, code, object);
  return item.isNull() ? OdDbObjectId() : item->getObjectId(database);
}

OdResult odDbMergeDimStyleOverrides(const OdDbObjectId& styleId, const OdDbObject* object,
                                    OdDbDimStyleTableRecord* target)
{
  // Checked first, so a record that is not open for write is refused before any of its values
  // change.
  target->assertWriteEnabled();
  OdDimensionInfo& into = odDbDimVarsOf(target);
  OdDbObjectId source = styleId;
  OdDbDatabase* database = overridesDatabaseOf(styleId, object);
  OdDbObjectPtr opened;
  // A null id takes the drawing's first style. An id that is given but does not open is not
  // replaced by that one; the target then keeps its own values as the base for the overrides.
  if (source.isNull()) {
    OdDbDimStyleTableRecordPtr first = firstDimStyle(database);
    opened = first.get();
  } else {
    opened = source.openObject();
  }
  if (!opened.isNull()) {
    const OdDbDimStyleTableRecord* style = OdDbDimStyleTableRecord::castFrom(opened.get()).get();
    if (!style) throw OdError_NotThatKindOfClass(opened->isA(), OdDbDimStyleTableRecord::desc());
    // Replaces the whole set of variables at once, so it must come before the overrides, which it
    // would otherwise wipe out.
    into = odDbDimVarsOf(style);
  }
  OdResult result = eOk;
  OdResBufPtr chain = object ? object->xData(OdString(kAcad)) : OdResBufPtr();
  OdResBuf* brace = odDbFindFirstBrace(chain.get());
  for (OdResBufPtr key = brace ? brace->next() : OdResBufPtr(); !key.isNull() && key->restype() == 1070;) {
    OdResBufPtr value = key->next();
    try {
      into.setDimVar(key->getInt16(), value.get(), database);
    } catch (const OdError_InvalidResBuf&) {
      // One bad value does not end the merge: its error is remembered, the remaining pairs are
      // still applied, and the caller learns of it from the result.
      result = eInvalidResBufWithDimensionStyleData;
    }
    if (value.isNull()) break;
    key = value->next();
  }
  return result;
}

// --- per-variable accessors --------------------------------------------------------------------

namespace OdDbDimOverride {
// Makes a getter, a setter and a has function for each variable in the definition file. A new
// entry there gets all three without further code, provided OdDimensionInfo has the matching
// getter and setter.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric)     \
  Type name(const OdDbObjectId& styleId, const OdDbObject* object)        \
  {                                                                       \
    return overrideEffective(styleId, object, code, &OdDimensionInfo::name);      \
  }                                                                       \
  void set##Name(OdDbObject* object, const Type& value)                   \
  {                                                                       \
    overrideStore(object, code, OD_T(#Name), value, &OdDimensionInfo::set##Name); \
  }                                                                       \
  bool has##Name(const OdDbObject* object) { return odDbHasDimOverride(object, code); }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
}  // namespace OdDbDimOverride

// --- two values of a dimension in extended data of their own --------------------------------

namespace {
// Each value has an application name of its own, so these two stay outside the "ACAD" list and the
// override functions above neither see nor remove them.
const OdChar kJag[] = OD_T("ACAD_DSTYLE_DIMJAG");
const OdChar kTaln[] = OD_T("ACAD_DSTYLE_DIMTALN");
}  // namespace

// The application's data is made (and the application registered) when there is none.
void odDimStoreXDataValue(OdDbObject* object, const OdChar* application, int tag, const OdResBufPtr& value)
{
  object->assertWriteEnabled();
  OdResBufPtr chain = object->xData(OdString(application));
  if (chain.isNull()) {
    // Registers the name before data under it is stored. An object without a database cannot do
    // this and only gets the chain.
    if (object->database()) object->database()->newRegApp(OdString(application));
    chain = textItem(1001, application);
  }
  // An existing value is overwritten in place, so storing the same tag twice leaves one pair.
  OdResBufPtr existing = findXDataValue(chain.get(), tag);
  if (!existing.isNull()) {
    existing->copyFrom(value.get());
  } else {
    OdResBufPtr key = OdResBuf::newRb(1070);
    key->setInt16(OdInt16(tag));
    // A new pair goes to the end of the chain, with no braces around it, unlike the override list.
    OdResBuf::last(chain.get())->setNext(key.get());
    key->setNext(value.get());
  }
  object->setXData(chain.get());
}

OdResBufPtr findXDataValue(OdResBuf* chain, int tag)
{
  if (!chain) return OdResBufPtr();
  // Skips the application item and goes on in pairs, so a 1070 value equal to the tag is not
  // mistaken for it. Pairs whose first item is not a 1070 are passed over and do not end the
  // search.
  for (OdResBufPtr key = chain->next(); !key.isNull();) {
    OdResBufPtr value = key->next();
    if (value.isNull()) break;
    if (key->restype() == 1070 && key->getInt16() == tag) return value;
    key = value->next();
  }
  return OdResBufPtr();
}

double dimJagFromXData(const OdDbObject* object)
{
  OdResBufPtr chain = object->xData(OdString(kJag));
  OdResBufPtr value = findXDataValue(chain.get(), 388);
  // Missing data reads as 0.0, the same as a stored zero; dimJagFactor treats the two alike.
  return value.isNull() ? 0.0 : value->getDouble();
}

double dimJagFactor(const OdDbObject* object)
{
  const double value = dimJagFromXData(object);
  // Anything within 1e-10 of zero counts as not set and gives 1.5, while 2.0 and -2.0 come back
  // unchanged.
  return value > 1e-10 || value < -1e-10 ? value : 1.5;
}

void setDimJagXData(OdDbObject* object, double value)
{
  OdResBufPtr item = OdResBuf::newRb(1040);
  item->setDouble(value);
  odDimStoreXDataValue(object, kJag, 388, item);
}

bool dimTalnFromXData(const OdDbObject* object)
{
  OdResBufPtr chain = object->xData(OdString(kTaln));
  OdResBufPtr value = findXDataValue(chain.get(), 392);
  // No data and a stored 0 both read as false.
  return !value.isNull() && value->getInt16() != 0;
}

void setDimTalnXData(OdDbObject* object, bool flag)
{
  OdResBufPtr item = OdResBuf::newRb(1070);
  // Switching off stores a 0 and keeps the pair, so the application's data is created even by a
  // first call with false.
  item->setInt16(flag ? 1 : 0);
  odDimStoreXDataValue(object, kTaln, 392, item);
}
