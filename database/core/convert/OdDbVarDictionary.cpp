// The variable dictionary as the release conversions use it.
#include "database/core/convert/OdDbVarDictionary.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/convert/OdDbConvertDictionaries.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace {
// Reads and writes named settings kept as text variables in one dictionary of the drawing, so that
// a conversion touches only what really changes. The typed setters differ just in how they read,
// compare and store; all pass through setIfChanged, which looks first and opens for write only on
// a difference. The caller's holder is passed by reference, so a dictionary found or made by one
// call serves the next. The last two functions stand apart: one reads the current annotation
// scale's name, the other marks symbol table indexes for sorting.
const OdString kVariableDictionary(u"AcDbVariableDictionary");

OdDbDictionaryVarPtr asVariable(const OdDbObjectPtr& object)
{
  // Tested before the cast, so that a missing entry comes back as null and only an entry of
  // another class raises the error.
  if (object.isNull()) return OdDbDictionaryVarPtr();
  OdDbDictionaryVar* variable = dynamic_cast<OdDbDictionaryVar*>(object.get());
  if (!variable) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionaryVar::desc());
  return OdDbDictionaryVarPtr(variable);
}

OdDbDictionaryVarPtr makeVariable(OdDbDictionary* variables, const OdString& name)
{
  // The caller may hold the dictionary open for read only, and adding an entry needs it open for
  // write.
  variables->upgradeOpen();
  OdDbDictionaryVarPtr made = OdDbDictionaryVar::createObject();
  variables->setAt(name, made.get());
  return made;
}

// The one shape of every set-if-changed member: Current reads the variable's text into the
// current value (which starts as the default), Store writes the new one.
template <class T, class Read, class Equal, class Store>
void setIfChanged(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name, const T& value,
                  const T& defaultValue, Read read, Equal equal, Store store)
{
  OdDbDictionaryVarPtr variable = odDbGetDictionaryVar(database, holder, name, OdDbObject::kForRead);
  // Starting from the default lets a missing variable, or a read that stores nothing, compare as
  // the default. With default 1 and no variable, setting 1 returns early and setting 0 makes the
  // variable.
  T current = defaultValue;
  if (!variable.isNull()) read(variable.get(), current);
  if (equal(value, current)) return;
  // The lookup opened the variable for read, so an existing one is upgraded here; a missing one is
  // made by a second call in write mode, which also fills an empty holder.
  if (!variable.isNull())
    variable->upgradeOpen();
  else
    variable = odDbGetDictionaryVar(database, holder, name, OdDbObject::kForWrite);
  store(variable.get(), value);
}
}  // namespace

OdDbDictionaryPtr odDbVariableDictionary(OdDbDatabase* database, OdDbObject::OpenMode mode)
{
  // Opened for read whatever the mode, as it serves only for the lookup; mode applies to the
  // variable dictionary alone.
  OdDbDictionaryPtr named = odDbOpenConvertDictionary(database->getNamedObjectsDictionaryId(), OdDbObject::kForRead);
  if (named.isNull()) return OdDbDictionaryPtr();
  return odDbOpenConvertDictionary(named->getAt(kVariableDictionary), mode);
}

OdDbDictionaryVarPtr odDbGetDictionaryVar(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name,
                                          OdDbObject::OpenMode mode)
{
  const bool write = mode == OdDbObject::kForWrite;
  if (holder.isNull()) {
    if (!write) return OdDbDictionaryVarPtr();
    OdDbDictionaryPtr named =
        odDbOpenConvertDictionary(database->getNamedObjectsDictionaryId(), OdDbObject::kForRead);
    // A write may not answer null as a read does: setIfChanged uses the result without testing it.
    if (named.isNull()) throw OdError(eNullObjectPointer);
    holder = odDbOpenConvertDictionary(named->getAt(kVariableDictionary), OdDbObject::kForWrite);
    if (holder.isNull()) {
      // Write access to the named-objects dictionary is taken only when an entry must be added to
      // it.
      named->upgradeOpen();
      holder = OdDbDictionary::createObject();
      named->setAt(kVariableDictionary, holder.get());
    }
    return makeVariable(holder.get(), name);
  }
  // A missing name passes through as a null object, which the next line turns into a new variable
  // in write mode.
  OdDbDictionaryVarPtr variable = asVariable(holder->getAt(name).openObject(mode));
  if (variable.isNull() && write) variable = makeVariable(holder.get(), name);
  return variable;
}

void odDbSetVarDictString(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name,
                          const OdString& value, const OdString& defaultValue)
{
  setIfChanged(
      database, holder, name, value, defaultValue,
      [](OdDbDictionaryVar* v, OdString& current) { current = v->value(); },
      [](const OdString& a, const OdString& b) { return a == b; },
      [](OdDbDictionaryVar* v, const OdString& text) { v->setValue(text); });
}

void odDbSetVarDictBool(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name, bool value,
                        bool defaultValue)
{
  setIfChanged(
      database, holder, name, value, defaultValue,
      [](OdDbDictionaryVar* v, bool& current) {
        if (!v->valueAsBool(current)) current = false;  // an empty text counts as false
      },
      [](bool a, bool b) { return a == b; }, [](OdDbDictionaryVar* v, bool b) { v->setValue(b); });
}

void odDbSetVarDictInt(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name, OdInt32 value,
                       OdInt32 defaultValue)
{
  setIfChanged(
      database, holder, name, value, defaultValue, [](OdDbDictionaryVar* v, OdInt32& current) { v->valueAsInt(current); },
      [](OdInt32 a, OdInt32 b) { return a == b; }, [](OdDbDictionaryVar* v, OdInt32 i) { v->setValue(i); });
}

void odDbSetVarDictPoint2d(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name,
                           const OdGePoint2d& value, const OdGePoint2d& defaultValue)
{
  // The tolerance is on the distance between the points: (0, 0) against (0, 5e-11) counts as
  // unchanged, against (0, 1e-9) as a change.
  setIfChanged(
      database, holder, name, value, defaultValue,
      [](OdDbDictionaryVar* v, OdGePoint2d& current) { v->valueAsPoint2d(current); },
      [](const OdGePoint2d& a, const OdGePoint2d& b) { return a.distanceTo(b) <= 1e-10; },
      [](OdDbDictionaryVar* v, const OdGePoint2d& p) { v->setValue(p); });
}

void odDbSetVarDictDouble(OdDbDatabase* database, OdDbDictionaryPtr& holder, const OdString& name, double value,
                          double defaultValue)
{
  // Without a tolerance, 0.1 + 0.2 against a held 0.3 is a change and is stored. A NaN equals
  // nothing, itself included, so it is stored on every call.
  setIfChanged(
      database, holder, name, value, defaultValue, [](OdDbDictionaryVar* v, double& current) { v->valueAsDouble(current); },
      [](double a, double b) { return a == b; }, [](OdDbDictionaryVar* v, double d) { v->setValue(d); });
}

OdString odDbCurrentAnnotationScaleName(OdDbDatabase* database)
{
  OdRxObjectPtr current = OdDbDatabaseImpl::getImpl(database)->getCANNOSCALE();  // no list made
  const OdDbAnnotationScale* scale = dynamic_cast<const OdDbAnnotationScale*>(current.get());
  // The conversion to an older release takes the empty name as the sign to leave CANNOSCALE unset.
  return scale ? scale->getName() : OdString();
}

void odDbResortSymbolTables(OdDbDatabase* database)
{
  OdRxSystemServices* system = odRuntimeSystemServices();
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  // The null tests come first because the comparison reads the code page through system.
  if (!system || !impl || OdDbAccess::codePage(database) == system->systemCodePage()) return;
  for (OdDbTableIndex table : {kBlockTable, kLayerTable, kTextStyleTable, kLinetypeTable, kViewTable, kUCSTable,
                               kViewportTable, kRegAppTable, kDimStyleTable}) {
    // The pointer lives for one pass of the loop, so each table is let go before the next is
    // opened.
    OdDbObjectPtr object = impl->m_tableIds[table].openObject(OdDbObject::kForWrite);
    if (OdDbSymbolTableImpl* tableImpl = OdDbSymbolTableImpl::getImpl(object.get())) tableImpl->markIndexUnsorted();
  }
}
