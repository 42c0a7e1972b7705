// The whole dimension override list of an entity: written from a complete set of variables
// against the entity's style, read back as a dimension style record, and audited.
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbDimOverrideItems.h"
#include "database/filing/OdError_InvalidResBuf.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace {
using namespace OdDbDimOverrideItems;

// Values differ as the list writer compares them: exactly, strings with case, colours with
// their names, references by id.
template <class T>
bool differs(const T& a, const T& b)
{
  return !(a == b);
}
// For two strings this plain overload is preferred to the template, so they go through compare.
bool differs(const OdString& a, const OdString& b) { return a.compare(b) != 0; }

// Takes the old list out of the chain: from the "DSTYLE" marker through its "}", or to the end
// of the chain when no "}" follows. Only the first marker counts.
void removeOldList(OdResBuf* chain)
{
  OdResBuf* before = chain;
  // Looks one item ahead, because cutting the list out needs the item in front of the marker. The
  // first item is therefore not tested itself, and the chain must not be empty.
  while (before->next().get() && !isText(before->next().get(), 1000, OD_T("DSTYLE")))
    before = before->next().get();
  if (!before->next().get()) return;
  OdResBufPtr item = before->next();
  while (!item.isNull() && !isText(item.get(), 1002, OD_T("}"))) item = item->next();
  // Joins what stood before the marker to what follows the "}". From 1001, DSTYLE, {, 1070, 1040,
  // }, 1000 the items 1001 and 1000 remain.
  before->setNext(item.isNull() ? nullptr : item->next().get());
}
}  // namespace

void odDbSetDimStyleOverrides(const OdDbObjectId& styleId, OdDbObject* object,
                              const OdDbDimStyleTableRecord* record)
{
  // Access is checked before anything is opened or changed.
  record->assertReadEnabled();
  OdDbObjectPtr opened = styleId.openObjectOrThrow();
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(opened.get());
  if (style.isNull()) throw OdError_NotThatKindOfClass(opened->isA(), OdDbDimStyleTableRecord::desc());
  const OdDimensionInfo& wanted = odDbDimVarsOf(record);
  const OdDimensionInfo& base = odDbDimVarsOf(style.get());

  OdResBufPtr data = object->xData(OdString(kAcad));
  // The old list goes first and the new one is built from nothing, so an override whose value now
  // equals the style's disappears.
  if (!data.isNull()) removeOldList(data.get());

  // Built apart from the entity's data and joined to it only at the end, so a list that turns out
  // empty leaves no markers behind.
  OdResBufPtr list = textItem(1000, OD_T("DSTYLE"));
  OdResBufPtr last = list->setNext(textItem(1002, OD_T("{")).get());
  bool any = false;
// Expanded once for every variable in the definition file. Each difference adds a 1070 item with
// the group code and then the value item; setNext returns the item just linked, which keeps last
// at the end. A variable equal to the style's is left out and goes on following the style.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  if (differs(wanted.name(), base.name())) {                          \
    OdResBufPtr key = OdResBuf::newRb(1070);                          \
    key->setInt16(OdInt16(code));                                     \
    last = last->setNext(key.get());                                  \
    last = last->setNext(wanted.getDimVar(code).get());               \
    any = true;                                                       \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  if (!any) {
    // No variable differs: the entity keeps no list.
    if (!data.isNull()) object->setXData(data.get());
    return;
  }
  last->setNext(textItem(1002, OD_T("}")).get());
  if (data.isNull()) data = textItem(1001, kAcad);
  data->insertChain(list.get());
  object->setXData(data.get());
}

void odDbGetDimStyleData(const OdDbObjectId& styleId, const OdDbObject* object,
                         OdDbDimStyleTableRecord* record)
{
  // An override that cannot be read is only warned about, and the record keeps the values that
  // could be. Errors from opening the style are thrown through.
  const OdResult result = odDbMergeDimStyleOverrides(styleId, object, record);
  if (result == eOk) return;
  OdDbDatabase* database = !styleId.isNull() && styleId.database() ? styleId.database() : object->database();
  OdDbAccess::warningForObject(database, result, object->objectId());
}

void odDbAuditDimStyleOverrides(OdDbAuditInfo* info, const OdDbObjectId& entityId)
{
  OdDbObjectPtr object = entityId.openObject();
  if (object.isNull() || !info) return;
  OdResBufPtr data = object->xData(OdString(kAcad));
  if (data.isNull()) return;
  OdDbDatabase* database = object->database();
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDimensionInfo defaults;
  // The measurement decides which default replaces a bad value, so a repaired metric drawing gets
  // the metric one.
  defaults.setDefaults(database && database->getMEASUREMENT() != 0 ? 1 : 0);
  int errors = 0;
  OdResBuf* brace = odDbFindFirstBrace(data.get());
  if (!brace) return;
  // Moves by pairs of key and value and stops at the first item in key position that is not a
  // 1070, normally the "}".
  for (OdResBufPtr key = brace->next(); !key.isNull() && key->restype() == 1070;) {
    const int code = key->getInt16();
    OdResBufPtr value = key->next();
    // Keys that name no variable are passed over with their value.
    if (defaults.getDimVar(code).isNull()) {
      if (value.isNull()) break;
      key = value->next();
      continue;
    }
    try {
      // A key at the very end of the chain has no value to repair, so it is raised as a general
      // error and leads to the removal branch.
      if (value.isNull()) throw OdError(eInvalidInput);
      // A scratch set reads the value in the variable's kind.
      OdDimensionInfo scratch;
      scratch.setDimVar(code, value.get(), database);
    } catch (const OdError_InvalidResBuf&) {
      ++errors;
      OdDbAccess::auditPrintError(info, object.get(),
                                  odDbFormatMessage(eDimensionOverridesDataWithGroupCode, code),
                                  odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToDefault));
      // Overwrites the item where it stands, so the walk can go on from it and later pairs are
      // checked in the same run.
      if (fix) value->copyFrom(defaults.getDimVar(code).get());
    } catch (const OdError&) {
      ++errors;
      OdDbAccess::auditPrintError(info, object.get(), odDbFormatMessage(eDimensionOverrides),
                                  odDbFormatMessage(eInvalid), odDbFormatMessage(eRemoved));
      if (fix) {
        // The list and every other item of the application go.
        data->setNext(nullptr);
        break;
      }
    }
    // Reached when a key lacks its value and nothing is being fixed; there is nothing behind it to
    // go on to.
    if (value.isNull()) break;
    key = value->next();
  }
  if (!errors) return;
  // Errors found are counted whether or not fixing is on. Errors fixed are counted only once the
  // repaired data has been stored.
  OdDbAccess::auditErrorsFound(info, errors);
  if (!fix) return;
  // The read open has to end before the same entity is opened for write. The chain stays valid, as
  // data holds it.
  object.release();
  OdDbObjectPtr writable = entityId.openObject(OdDbObject::kForWrite);
  if (writable.isNull()) return;
  writable->setXData(data.get());
  OdDbAccess::auditErrorsFixed(info, errors);
}

void odDbAuditDimStyleReference(OdDbAuditInfo* info, OdDbObject* object, OdDbObjectId& styleId)
{
  OdDbDatabase* database = object->database();
  // An object outside a drawing has no table to compare with, so only its overrides are audited.
  if (database && OdDbDimStyleTableRecord::castFrom(styleId.openObject().get()).isNull()) {
    const OdDbObjectId first = database->getFirstDimStyleId();
    const OdDbSymbolTableRecordPtr firstStyle = OdDbSymbolTableRecord::castFrom(first.openObject().get());
    OdDbAccess::auditPrintError(info, object, odDbFormatMessage(eDimensionStyle, odDbObjectIdToStr(styleId).c_str()),
                                odDbFormatMessage(eInvalid), firstStyle.isNull() ? OdString() : firstStyle->getName());
    OdDbAccess::auditErrorsFound(info, 1);
    // When the drawing has no style to fall back on, the error stays counted as found and the id
    // is left alone.
    if (OdDbAccess::auditFixErrors(info) && !firstStyle.isNull()) {
      object->assertWriteEnabled();
      // styleId refers to the caller's own variable, so this assignment is the repair itself.
      // Write access is asserted first for that reason.
      styleId = first;
      OdDbAccess::auditErrorsFixed(info, 1);
    }
  }
  odDbAuditDimStyleOverrides(info, object->objectId());
}
