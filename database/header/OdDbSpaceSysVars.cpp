// The space-dependent system variables and their registration.
#include "database/header/OdDbSpaceSysVars.h"

#include <algorithm>

#include "database/objects/OdDbObject.h"  // before the open helper, which takes it as given
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/header/OdDbSysVarConverters.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbViewportTable.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"

namespace
{
// The new buffer is both stored in out and returned, so a caller can chain the set call on the
// result and still hand back out. Whatever out held before is released.
OdResBufPtr newValue(OdResBufPtr& out, int type)
{
  out = OdResBuf::newRb(type);
  return out;
}
OdResBufPtr point3d(OdResBufPtr& out, const OdGePoint3d& p)
{
  newValue(out, 5009)->setPoint3d(p);
  return out;
}
OdResBufPtr point2d(OdResBufPtr& out, const OdGePoint2d& p)
{
  // A 2D value is written through the 3D setter with z fixed at 0; the type 5002 is what marks it
  // as a 2D point.
  newValue(out, 5002)->setPoint3d(OdGePoint3d(p.x, p.y, 0.0));
  return out;
}
OdResBufPtr spaceInt16(OdResBufPtr& out, OdInt16 v)
{
  newValue(out, 5003)->setInt16(v);
  return out;
}

// ---- CVPORT -------------------------------------------------------------------------------

OdDbObjectId currentLayoutId(OdDbDatabase* db)
{
  // Callers open the layout straight from this id, so a null id is turned into eNullObjectId here
  // instead of reaching the open call.
  const OdDbObjectId id = odDbCurrentLayoutId(db);
  if (id.isNull()) throw OdError(eNullObjectId);
  return id;
}

OdResult setViewportNumber(OdDbDatabase* db, const OdResBuf* value)
{
  // No check step is passed: the number is tested inside odDbSetViewportNumber, which runs as the
  // apply step and looks the viewport up itself.
  return odDbSetSysVarValue(db, value, "CVPORT", odDbViewportNumber, OdDbSysVarCompare::kInt16, nullptr,
              [&] { odDbSetViewportNumber(value, db); });
}

// ---- CTAB ---------------------------------------------------------------------------------

OdResBufPtr getCurrentLayout(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  // Takes the id directly and not through currentLayoutId, so a database without a current layout
  // yields a buffer with a null id and no exception.
  newValue(out, 330)->setObjectId(odDbCurrentLayoutId(db));
  return out;
}

void convertLayout(OdDbDatabase* db, OdResBufPtr& value, int direction)
{
  if (!db || value.isNull()) throw OdError(eNullObjectPointer);
  // The value is a layout id on one side and its dictionary key on the other; direction picks
  // which way the shared helper converts, and value is replaced through the reference.
  odSysVarConvertDictionaryEntry(db->getLayoutDictionaryId(true), value, direction);
}

OdResult setCurrentLayout(OdDbDatabase* db, const OdResBuf* value)
{
  // The check runs after the comparison with the current layout and before any notification, so
  // naming the current layout again returns eOk without opening the dictionary.
  return odDbSetSysVarValue(
      db, value, "CTAB", getCurrentLayout, OdDbSysVarCompare::kId,
      [&] {
        // The id is resolved against db and must be an entry of this database's layout dictionary;
        // a null id or an id of some other object raises the CTAB error.
        const OdDbObjectId id = value->getObjectId(db);
        OdDbDictionaryPtr layouts = odDbOpenAs<OdDbDictionary>(db->getLayoutDictionaryId(true), OdDbObject::kForRead);
        if (id.isNull() || !layouts->hasId(id)) throw OdError_InvalidSysvarValue(OD_T("CTAB"));
      },
      [&] { odDbSetCurrentLayout(db, value->getObjectId(db)); });
}

// ---- the header fields of the space ------------------------------------------------------

#define SPACE_GETTER(NAME, wrap)                                           \
  OdResBufPtr get_##NAME(OdResBufPtr& out, OdDbDatabase* db)               \
  {                                                                        \
    if (!db) throw OdError(eNullObjectPointer);                            \
    return wrap(out, odDbModelSideActive(db) ? db->get##NAME() : db->getP##NAME()); \
  }
// The side is decided anew on each call: the same name reads the plain field on the model side and
// the P-prefixed field on the paper side. A switch of viewport or TILEMODE can therefore change
// the result with no field being written.
SPACE_GETTER(EXTMIN, point3d)
SPACE_GETTER(EXTMAX, point3d)
SPACE_GETTER(INSBASE, point3d)
SPACE_GETTER(LIMMIN, point2d)
SPACE_GETTER(LIMMAX, point2d)
SPACE_GETTER(UCSORG, point3d)
#undef SPACE_GETTER

OdResBufPtr vector3d(OdResBufPtr& out, const OdGeVector3d& v) { return point3d(out, OdGePoint3d(v.x, v.y, v.z)); }
OdResBufPtr get_UCSXDIR(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  return vector3d(out, odDbModelSideActive(db) ? db->getUCSXDIR() : db->getPUCSXDIR());
}
OdResBufPtr get_UCSYDIR(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  return vector3d(out, odDbModelSideActive(db) ? db->getUCSYDIR() : db->getPUCSYDIR());
}
OdResBufPtr get_LIMCHECK(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  // The flag is widened to a 16-bit 1 or 0, so callers see an integer buffer of type 5003 and not
  // a boolean one.
  return spaceInt16(out, (odDbModelSideActive(db) ? db->getLIMCHECK() : db->getPLIMCHECK()) ? 1 : 0);
}
// The result has one of two types: 5003 with a code when the side's orthographic code is 1 to 6,
// otherwise 330 with the UCS id. convertUcsName tells the two apart by that type.
OdResBufPtr get_UCSNAME(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  if (odDbModelSideActive(db)) return odDbUcsOrthoOrId(db->getUCSORTHOVIEW(), out, db->getUCSNAME());
  return odDbUcsOrthoOrId(db->getPUCSORTHOVIEW(), out, db->getPUCSNAME());
}
// Computed on every read from the origin and axes of the active side; there is no stored field
// behind it, and it is registered without a setter.
OdResBufPtr get_WORLDUCS(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  if (odDbModelSideActive(db)) return odDbIsWorldUcs(db->getUCSORG(), out, db->getUCSXDIR(), db->getUCSYDIR());
  return odDbIsWorldUcs(db->getPUCSORG(), out, db->getPUCSXDIR(), db->getPUCSYDIR());
}

// The setter of a variable with a model-space and a paper-space field: the apply step reads
// the value and stores it into the field of the side current at that moment.
template <class T>
OdResult setBySide(OdDbDatabase* db, const OdResBuf* value, const char* name, OdSysVarInfo::Getter get, OdDbSysVarCompare how,
               T (*read)(const OdResBuf*), void (OdDbDatabase::*model)(const T&), void (OdDbDatabase::*paper)(const T&))
{
  // The side is evaluated inside the lambda, after the will-change notifications, and not when the
  // setter is entered. The model and paper members must take the same type T that read returns.
  return odDbSetSysVarValue(db, value, name, get, how, nullptr,
                            [&] { (db->*(odDbModelSideActive(db) ? model : paper))(read(value)); });
}

// These readers wrap the buffer's methods as plain functions, since setBySide takes a function
// pointer from which T is deduced.
OdGePoint3d readPoint3d(const OdResBuf* rb) { return rb->getPoint3d(); }
OdGePoint2d readPoint2d(const OdResBuf* rb) { return rb->getPoint2d(); }
// A boolean buffer holds only 0 or 1; a 16-bit one counts by its low byte.
bool readOnOff(const OdResBuf* rb) { return rb->restype() == 290 ? rb->getBool() : rb->getInt8() != 0; }

// Needs a get_ function of the same name declared above it, because that getter supplies the
// current value for the comparison, and a database setter pair with and without the P prefix.
#define SIDE_SETTER(NAME, how, read)                                                                           \
  OdResult set_##NAME(OdDbDatabase* db, const OdResBuf* value)                                                 \
  {                                                                                                            \
    return setBySide(db, value, #NAME, get_##NAME, how, read, &OdDbDatabase::set##NAME, &OdDbDatabase::setP##NAME); \
  }
SIDE_SETTER(INSBASE, OdDbSysVarCompare::kPoint3d, readPoint3d)
SIDE_SETTER(LIMMIN, OdDbSysVarCompare::kPoint2d, readPoint2d)
SIDE_SETTER(LIMMAX, OdDbSysVarCompare::kPoint2d, readPoint2d)
SIDE_SETTER(LIMCHECK, OdDbSysVarCompare::kBool, readOnOff)
#undef SIDE_SETTER

const OdChar* const kOrthoNames[] = {OD_T("*TOP*"),  OD_T("*BOTTOM*"), OD_T("*FRONT*"),
                                     OD_T("*BACK*"), OD_T("*LEFT*"),   OD_T("*RIGHT*")};

// UCSNAME shown: a UCS record's name, or the orthographic name of a code; direction 1 leaves
// the buffer as it is.
void convertUcsName(OdDbDatabase* db, OdResBufPtr& value, int direction)
{
  if (!db || value.isNull()) throw OdError(eNullObjectPointer);
  if (direction == 1) return;
  // Type 5003 means odDbUcsOrthoOrId delivered an orthographic code. Code 3, for example, takes
  // entry 2 of the table and shows *FRONT*.
  if (value->restype() == 5003) {
    const OdInt16 code = value->getInt16();
    // Guards the table index: a code outside 1 to 6 leaves the caller's buffer unchanged.
    if (code < 1 || code > 6) return;
    OdResBufPtr shown = OdResBuf::newRb(5005);
    shown->setString(kOrthoNames[code - 1]);
    value = shown;
    return;
  }
  OdResBufPtr shown = OdResBuf::newRb(5005);
  // The id has to be read before value is replaced by the text buffer at the end.
  const OdDbObjectId id = value->getObjectId(db);
  OdDbObjectPtr object;
  // The open reports a result code, so a null id, a failed open or an object that is not a symbol
  // table record ends in a text buffer with no name set, not in an exception.
  if (!id.isNull() && id.openObjectResult(object, OdDbObject::kForRead) == eOk) {
    if (OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(object.get())) shown->setString(record->getName());
  }
  value = shown;
}
// Both buffers are read with the same accessor, so how must suit the getter's buffer as well as
// the incoming one.
bool sameSysVarValue(OdDbSysVarCompare how, OdDbDatabase* db, const OdResBuf* current, const OdResBuf* value)
{
  switch (how) {
  case OdDbSysVarCompare::kBool: return current->getBool() == value->getBool();
  // Both sides are cast to unsigned 8 bits, so the comparison goes by the byte pattern: -1 and 255
  // are the same value.
  case OdDbSysVarCompare::kInt8: return OdUInt8(current->getInt8()) == OdUInt8(value->getInt8());
  case OdDbSysVarCompare::kInt16: return current->getInt16() == value->getInt16();
  // Reals compare exactly, while the point cases use isEqualTo with its default tolerance; a point
  // moved by less than that counts as unchanged and is not stored.
  case OdDbSysVarCompare::kReal: return current->getDouble() == value->getDouble();
  case OdDbSysVarCompare::kPoint2d: return current->getPoint2d().isEqualTo(value->getPoint2d());
  case OdDbSysVarCompare::kPoint3d: return current->getPoint3d().isEqualTo(value->getPoint3d());
  case OdDbSysVarCompare::kId: return current->getObjectId(db) == value->getObjectId(db);
  case OdDbSysVarCompare::kString: return current->getString() == value->getString();
  }
  return false;
}
}  // namespace

// The common path of the setters in this namespace: read the current value, compare, check,
// announce, apply, announce again. The getter must fill its out argument, because its return value
// is ignored here.
OdResult odDbSetSysVarValue(OdDbDatabase* db, const OdResBuf* value, const char* ascii, OdSysVarInfo::Getter getter,
                            OdDbSysVarCompare how, const std::function<void()>& check, const std::function<void()>& apply)
{
  if (!db || !value) throw OdError(eNullObjectPointer);
  OdResBufPtr current;
  getter(current, db);
  // An equal value ends here with eOk: no check is run, no notification is sent and apply is not
  // called.
  if (sameSysVarValue(how, db, current.get(), value)) return eOk;
  const OdString name(ascii, 0);
  // Must stay ahead of the notifications, so that a refused value raises before any listener has
  // been told of a change.
  if (check) check();
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  // Listeners called here still find the old value through the getter; those called after apply
  // find the new one. The database's own reactors come before the global event in both pairs.
  impl->fireHeaderVarWillChange(db, name);
  odDbFireHeaderVariableWillChange(db, name);
  apply();
  impl->fireHeaderVarChanged(db, name);
  odDbFireSysVarChanged(db, name);
  return eOk;
}

OdResBuf* odDbNewSysVarValue(OdResBufPtr& out, int type)
{
  // The returned raw pointer is owned by out and stays valid only while a smart pointer holds the
  // buffer.
  out = OdResBuf::newRb(type);
  return out.get();
}

// Several records may share the name *Active, one per tiled viewport. The handles come back in
// ascending order, but firstId gets the first record in table order, so for records 0x30 and 0x2A
// it is 0x30 while the array is 0x2A, 0x30.
OdArray<OdUInt64> odDbActiveVportHandles(OdDbDatabase* db, OdDbObjectId* firstId)
{
  if (!db) throw OdError(eNullObjectPointer);
  OdArray<OdUInt64> handles;
  OdDbObjectId first;
  OdDbViewportTablePtr table = odDbOpenAs<OdDbViewportTable>(db->getViewportTableId(), OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbSymbolTableRecordPtr record = it->getRecord(OdDbObject::kForRead);
    if (record.isNull() || record->getName().compareNoCase(OD_T("*Active")) != 0) continue;
    if (handles.isEmpty()) first = record->objectId();
    handles.append(OdUInt64(record->objectId().getHandle()));
  }
  // With no matching record firstId is left untouched, so the caller's initial value remains.
  if (firstId && !handles.isEmpty()) *firstId = first;
  // The position in this order is the viewport's number less 2. Reading and setting CVPORT both
  // rely on it, so a different order would renumber the viewports.
  std::sort(handles.begin(), handles.end());
  return handles;
}

OdResBufPtr odDbViewportNumber(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  if (db->getTILEMODE()) {
    OdDbObjectId active;
    const OdArray<OdUInt64> handles = odDbActiveVportHandles(db, &active);
    if (!handles.isEmpty()) {
      // Numbers of tiled viewports start at 2: with handles 0x2A and 0x30 and 0x30 active, the
      // index is 1 and the result 3.
      const OdUInt64 handle = OdUInt64(active.getHandle());
      for (unsigned i = 0; i < handles.size(); ++i)
        if (handles[i] == handle) return spaceInt16(out, OdInt16(i + 2));
    }
  }
  // Reached with TILEMODE off, and also with TILEMODE on when the table has no *Active record; the
  // number then comes from the layout's active viewport.
  OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(currentLayoutId(db), OdDbObject::kForRead);
  OdDbViewportPtr viewport = odDbOpenAs<OdDbViewport>(layout->activeViewportId(), OdDbObject::kForRead);
  return spaceInt16(out, viewport->number());
}

void odDbSetViewportNumber(const OdResBuf* value, OdDbDatabase* db)
{
  if (!db || !value) throw OdError(eNullObjectPointer);
  const OdInt16 n = value->getInt16();
  OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(currentLayoutId(db), OdDbObject::kForRead);
  // The branch depends on the current layout's block, not on TILEMODE: a paper layout is searched
  // for a viewport with that number, model space uses the sorted handles.
  if (layout->getBlockTableRecordId() != db->getModelSpaceId()) {
    OdArray<OdDbObjectId> ids;
    layout->getViewportArray(ids);
    for (const OdDbObjectId& id : ids) {
      if (odDbOpenAs<OdDbViewport>(id, OdDbObject::kForRead)->number() != n) continue;
      // The layout is open for read during the search and is upgraded only once a match is found,
      // so an unknown number does not open it for writing.
      layout->upgradeOpen();
      layout->setActiveViewportId(id);
      return;
    }
    throw OdError(eInvalidIndex);
  }
  // Keeps n - 2 from going negative before the unsigned cast below.
  if (n < 2) throw OdError(eInvalidInput);
  OdDbViewportTablePtr table = odDbOpenAs<OdDbViewportTable>(db->getViewportTableId(), OdDbObject::kForWrite);
  const OdArray<OdUInt64> handles = odDbActiveVportHandles(db);
  // Reverses the numbering of odDbViewportNumber: with two handles, 3 gives index 1 and is
  // accepted, while 4 gives index 2 and raises.
  if (unsigned(n - 2) >= handles.size()) throw OdError_InvalidIndex();
  table->setActiveViewport(db->idFromHandle(OdDbHandle(handles[unsigned(n - 2)])));
}

bool odDbModelSideActive(OdDbDatabase* db)
{
  // TILEMODE must be tested first: it settles the answer without opening the layout or its
  // viewport.
  if (db->getTILEMODE()) return true;
  OdResBufPtr number;
  odDbViewportNumber(number, db);
  // With TILEMODE off, number 1 is the paper space viewport itself, so a number above 1 means that
  // a viewport looking into model space is active.
  return number->getInt16() > 1;
}

OdResBufPtr odDbUcsOrthoOrId(OdInt16 orthoCode, OdResBufPtr& out, const OdDbObjectId& ucsId)
{
  // An orthographic code takes precedence over the UCS id; 0 or any other code outside 1 to 6
  // falls through to the id, which may be null.
  if (orthoCode >= 1 && orthoCode <= 6) return spaceInt16(out, orthoCode);
  newValue(out, 330)->setObjectId(ucsId);
  return out;
}

OdResBufPtr odDbIsWorldUcs(const OdGePoint3d& origin, OdResBufPtr& out, const OdGeVector3d& xAxis,
                           const OdGeVector3d& yAxis)
{
  // The z axis needs no test, as it follows from x and y. The comparisons use the default
  // tolerance, so tiny rounding in the axes still counts as world.
  const bool world = origin.isEqualTo(OdGePoint3d(0, 0, 0)) && xAxis.isEqualTo(OdGeVector3d(1, 0, 0)) &&
                     yAxis.isEqualTo(OdGeVector3d(0, 1, 0));
  return spaceInt16(out, world ? 1 : 0);
}

void odDbRegisterSpaceSysVars(OdRxDictionary* dictionary)
{
  struct Row
  {
    const char* name;
    OdSysVarInfo::Getter getter;
    OdSysVarInfo::Setter setter;
    OdSysVarInfo::Converter converter;
  };
  // A null setter marks a variable for which this table offers no way to set it, and a null
  // converter one whose value has no separate shown form here. UCSNAME has a converter but no
  // setter.
  const Row rows[] = {
      {"CTAB", getCurrentLayout, setCurrentLayout, convertLayout}, {"CVPORT", odDbViewportNumber, setViewportNumber, nullptr},
      {"EXTMAX", get_EXTMAX, nullptr, nullptr},    {"EXTMIN", get_EXTMIN, nullptr, nullptr},
      {"INSBASE", get_INSBASE, set_INSBASE, nullptr},  {"LIMCHECK", get_LIMCHECK, set_LIMCHECK, nullptr},
      {"LIMMAX", get_LIMMAX, set_LIMMAX, nullptr}, {"LIMMIN", get_LIMMIN, set_LIMMIN, nullptr},
      {"UCSNAME", get_UCSNAME, nullptr, convertUcsName}, {"UCSORG", get_UCSORG, nullptr, nullptr},
      {"UCSXDIR", get_UCSXDIR, nullptr, nullptr},  {"UCSYDIR", get_UCSYDIR, nullptr, nullptr},
      {"WORLDUCS", get_WORLDUCS, nullptr, nullptr},
  };
  for (const Row& row : rows) odDbRegisterSysVar(dictionary, OdString(row.name, 0), row.getter, row.setter, row.converter);
}
