// The round trip of newer header values through the variable dictionary, and of the
// colour-book and material dictionaries through files of R2000 and older.
#include "database/core/convert/OdDbConvertDictionaries.h"
#include "database/core/convert/OdDbDimVarRoundTrip2007.h"
#include "database/core/convert/OdDbHeaderVarsRoundTrip.h"
#include "database/core/convert/OdDbStandardStyles.h"
#include "database/core/convert/OdDbVarDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbXrecord.h"
#include "database/header/OdDbSysVarConverters.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdDbSysVarRegistry.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include <initializer_list>

namespace {
const OdString kHeaderVarsRoundTripKey(u"ACDBHEADERROUNDTRIPXREC");

// What a header variable kept in the variable dictionary holds.
enum VarKind { kText, kTableStyle, kMLeaderStyle, kScale, kBool, kInt, kPoint, kReal };
// Which passes visit it: saves before 2004 and from 2004 on, restores of the same; and a save
// as 2004 and the restore of a 2004 file alone, for the variables that the header of 2007 and
// later holds but 2004's does not.
enum : unsigned { kSaveOld = 1, kSave2004 = 2, kRestoreOld = 4, kRestore2004 = 8, kOld = kSaveOld | kRestoreOld,
                  kAll = 15, kSaveAs2004 = 16, kRestoreFrom2004 = 32, k2004Only = kSaveAs2004 | kRestoreFrom2004 };

struct VarRow
{
  const char16_t* name;
  VarKind kind;
  double defaultValue;  // numbers, booleans and both coordinates of a point; texts default to ""
  unsigned passes;
};

// In the order the passes visit them.
const VarRow kVarRows[] = {
    {u"CTABLESTYLE", kTableStyle, 0, kAll},       {u"CMLEADERSTYLE", kMLeaderStyle, 0, kAll},
    {u"CANNOSCALE", kScale, 0, kRestoreOld | kRestore2004},
    {u"ANNOALLVISIBLE", kBool, 1, kAll},          {u"ANNOTATIVEDWG", kInt, 0, kAll},
    {u"MSLTSCALE", kBool, 1, kAll},               {u"LAYEREVAL", kInt, 1, kAll},
    {u"LAYERNOTIFY", kInt, 15, kAll},             {u"LIGHTINGUNITS", kInt, 0, kAll},
    {u"LIGHTSINBLOCKS", kInt, 1, kAll},           {u"DBCSTATE", kInt, 0, kOld},
    {u"INTERSECTIONCOLOR", kInt, 257, kOld},      {u"INTERSECTIONDISPLAY", kBool, 0, kOld},
    {u"HALOGAP", kInt, 0, kOld},                  {u"OBSCUREDCOLOR", kInt, 257, kOld},
    {u"OBSCUREDLTYPE", kInt, 0, kOld},            {u"INDEXCTL", kInt, 0, kOld},
    {u"PROJECTNAME", kText, 0, kOld},             {u"SORTENTS", kInt, 127, kOld},
    {u"DIMASSOC", kInt, 2, kOld},                 {u"HIDETEXT", kBool, 1, kOld},
    {u"DRAWORDERCTL", kInt, 3, kAll},             {u"HPINHERIT", kBool, 0, kAll},
    {u"HPORIGIN", kPoint, 0, kAll},               {u"FIELDEVAL", kInt, 31, kAll},
    {u"MSOLESCALE", kReal, 1.0, kAll},            {u"UPDATETHUMBNAIL", kInt, 15, kAll},
    {u"PSOLWIDTH", kReal, 0.25, kOld | k2004Only}, {u"PSOLHEIGHT", kReal, 4.0, kOld | k2004Only},
    {u"DWFFRAME", kInt, 2, kAll},                 {u"DXEVAL", kInt, 12, kAll},
    {u"GEOLATLONGFORMAT", kInt, 1, kAll},         {u"GEOMARKERVISIBILITY", kInt, 1, kAll},
    {u"PREVIEWTYPE", kInt, 0, kAll},              {u"EXPORTMODELSPACE", kInt, 0, kAll},
    {u"EXPORTPAPERSPACE", kInt, 0, kAll},         {u"EXPORTPAGESETUP", kInt, 0, kAll},
    {u"FRAME", kInt, 3, kAll},                    {u"PDFFRAME", kInt, 1, kAll},
    {u"XCLIPFRAME", kInt, 2, kAll},               {u"MESHTYPE", kInt, 1, kAll},
    {u"SKYSTATUS", kInt, 0, kAll},
};
static_assert(sizeof(kVarRows) / sizeof(kVarRows[0]) == 42, "42 variables");

// The header variable's value in its stored form. Not every one of them can be reached through
// the system-variable dictionary (the frame variables are not listed there): the header block's
// own getter and setter come first.
OdResBufPtr headerValue(OdDbDatabase* database, const OdString& name)
{
  if (OdSysVarInfo::Getter getter = odDbHeaderVarGetter(name)) {
    OdResBufPtr out;
    return getter(out, database);
  }
  return odDbGetSysVarByName(database, name);
}

void setHeaderValue(OdDbDatabase* database, const OdString& name, const OdResBuf* value)
{
  if (OdSysVarInfo::Setter setter = odDbHeaderVarSetter(name)) {
    const OdResult result = setter(database, value);
    if (result != eOk) throw OdError(result);
    return;
  }
  odDbSetSysVarByName(database, name, value);
}

// The number a header buffer holds, by its code.
double numberOf(const OdResBuf* rb)
{
  switch (rb->restype()) {
    case 290: return rb->getBool() ? 1 : 0;
    case 280: return OdUInt8(rb->getInt8());
    case 5001: return rb->getDouble();
    default: return rb->getInt16();
  }
}

void setNumber(OdResBuf* rb, double value)
{
  switch (rb->restype()) {
    case 290: rb->setBool(value != 0); break;
    case 280: rb->setInt8(OdInt8(value)); break;
    case 5001: rb->setDouble(value); break;
    default: rb->setInt16(OdInt16(value)); break;
  }
}

// The key under which the drawing's style dictionary holds the id; empty when the dictionary
// or the id is not there. Nothing is made on the way.
OdString styleName(OdDbDatabase* database, const OdDbObjectId& id, const char16_t* dictionaryKey)
{
  if (id.isNull()) return OdString();
  OdDbDictionaryPtr named = odDbOpenConvertDictionary(database->getNamedObjectsDictionaryId(), OdDbObject::kForRead);
  if (named.isNull()) return OdString();
  OdDbDictionaryPtr styles = odDbOpenConvertDictionary(named->getAt(OdString(dictionaryKey)), OdDbObject::kForRead);
  return styles.isNull() ? OdString() : styles->nameAt(id);
}

// The header variable's value in the text a name variable stores.
OdString headerText(OdDbDatabase* database, const VarRow& row)
{
  OdResBufPtr rb = headerValue(database, OdString(row.name));
  if (row.kind == kTableStyle) return styleName(database, rb->getObjectId(database), u"ACAD_TABLESTYLE");
  if (row.kind == kMLeaderStyle) return styleName(database, rb->getObjectId(database), u"ACAD_MLEADERSTYLE");
  return rb->getString();
}

// Writes every variable of the pass whose value differs from its default.
void saveVariables(OdDbDatabase* database, OdDbDictionaryPtr& holder, unsigned pass)
{
  for (const VarRow& row : kVarRows) {
    if (!(row.passes & pass)) continue;
    const OdString name(row.name);
    switch (row.kind) {
      case kText: case kTableStyle: case kMLeaderStyle: case kScale:
        odDbSetVarDictString(database, holder, name, headerText(database, row), OdString());
        break;
      case kBool:
        odDbSetVarDictBool(database, holder, name, numberOf(headerValue(database, name).get()) != 0,
                           row.defaultValue != 0);
        break;
      case kInt:
        odDbSetVarDictInt(database, holder, name, OdInt32(numberOf(headerValue(database, name).get())),
                          OdInt32(row.defaultValue));
        break;
      case kReal:
        odDbSetVarDictDouble(database, holder, name, numberOf(headerValue(database, name).get()),
                             row.defaultValue);
        break;
      case kPoint: {
        const OdGePoint3d p = headerValue(database, name)->getPoint3d();
        odDbSetVarDictPoint2d(database, holder, name, OdGePoint2d(p.x, p.y),
                              OdGePoint2d(row.defaultValue, row.defaultValue));
        break;
      }
    }
  }
}

// Sets one header variable from its entry; false when the text does not read as the kind.
bool restoreVariable(OdDbDatabase* database, const VarRow& row, const OdDbDictionaryVar* variable)
{
  const OdString name(row.name);
  OdResBufPtr rb;
  switch (row.kind) {
    case kText: case kScale: case kTableStyle: case kMLeaderStyle:
      if (row.kind == kTableStyle || row.kind == kMLeaderStyle) {
        // The styles' names make the "Standard" style first when the drawing lacks it.
        rb = OdResBuf::newRb(330);
        rb->setObjectId(row.kind == kTableStyle ? odDbTableStyleIdByName(variable->value(), database)
                                                : odDbMLeaderStyleIdByName(variable->value(), database));
        break;
      }
      rb = OdResBuf::newRb(5005);
      rb->setString(variable->value());
      break;
    case kBool: case kInt: {
      OdInt32 value = 0;
      if (!variable->valueAsInt(value)) return false;
      rb = headerValue(database, name);
      setNumber(rb.get(), row.kind == kBool ? (value != 0) : value);
      break;
    }
    case kReal: {
      double value = 0;
      if (!variable->valueAsDouble(value)) return false;
      rb = headerValue(database, name);
      setNumber(rb.get(), value);
      break;
    }
    case kPoint: {
      OdGePoint2d value;
      if (!variable->valueAsPoint2d(value)) return false;
      rb = headerValue(database, name);
      rb->setPoint3d(OdGePoint3d(value.x, value.y, 0.0));
      break;
    }
  }
  setHeaderValue(database, name, rb.get());
  return true;
}

// Sets the header from every entry of the pass; a value refused is reported and its entry
// erased, and the pass goes on.
void restoreVariables(OdDbDatabase* database, OdDbDictionary* variables, unsigned pass)
{
  for (const VarRow& row : kVarRows) {
    if (!(row.passes & pass)) continue;
    OdDbObjectPtr entry = variables->getAt(OdString(row.name)).openObject(OdDbObject::kForWrite);
    if (entry.isNull()) continue;
    OdDbDictionaryVar* variable = dynamic_cast<OdDbDictionaryVar*>(entry.get());
    if (!variable) throw OdError_NotThatKindOfClass(entry->isA(), OdDbDictionaryVar::desc());
    try {
      restoreVariable(database, row, variable);
    } catch (const OdError&) {
      odDbReportBadHeaderVar(database, OdString(row.name), variable);
    }
  }
}

// The file keeps OBSCUREDCOLOR and OBSCUREDLTYPE under short names.
void renameObscured(OdDbDictionary* variables, bool toFileNames)
{
  const char16_t* pairs[][2] = {{u"OBSCUREDCOLOR", u"OBSCOLOR"}, {u"OBSCUREDLTYPE", u"OBSLTYPE"}};
  for (const auto& pair : pairs) {
    const OdString from(pair[toFileNames ? 0 : 1]);
    const OdString to(pair[toFileNames ? 1 : 0]);
    if (variables->has(from) && !variables->has(to)) variables->setName(from, to);
  }
}

// The dictionary's id when it exists and opens, else null.
OdDbObjectId existing(const OdDbObjectId& id) { return id.openObject().isNull() ? OdDbObjectId() : id; }

// Makes the dictionary of the named-objects key again under the handle of the entry.
// Takes the entry out of the dictionary and erases the object it held: a dictionary owns its
// entries, so one left behind would go to the next file as an object of no owner.
void eraseEntry(OdDbDictionary* dictionary, const char16_t* key)
{
  if (!dictionary->has(OdString(key))) return;
  OdDbObjectPtr entry = dictionary->openAt(OdString(key), OdDbObject::kForWrite);
  if (!entry.isNull()) entry->erase();
  entry.release();
  dictionary->remove(OdString(key));
}

void rebuild(OdDbDatabase* database, OdDbDictionary* named, OdDbDictionary* roundTrip, const char16_t* entryKey,
             const char16_t* namedKey)
{
  if (named->has(OdString(namedKey))) return;
  OdDbObjectPtr entry = roundTrip->openAt(OdString(entryKey), OdDbObject::kForWrite);
  OdDbXrecord* xrecord = dynamic_cast<OdDbXrecord*>(entry.get());
  if (!xrecord) return;
  OdResult status = eOk;
  OdResBufPtr item = xrecord->rbChain(nullptr, &status);
  if (item.isNull()) return;
  const OdUInt64 handle = item->getHandle();
  // No handle, or one that another object holds: nothing to rebuild under it.
  if (!handle || !database->idFromHandle(OdDbHandle(handle)).isNull()) return;
  OdDbDictionaryPtr made = OdDbDictionary::createObject();
  database->addObject(made.get(), named->objectId(), OdDbHandle(handle));
  named->setAt(OdString(namedKey), made.get());
  xrecord->erase();
}
}  // namespace

void odDbSaveHeaderVars2004(OdDbDatabase* database, int release)
{
  OdDbDictionaryPtr holder = odDbVariableDictionary(database, OdDbObject::kForWrite);
  saveVariables(database, holder, kSave2004 | (release < kDbRelease2007 ? kSaveAs2004 : 0u));
}

void odDbSaveHeaderVarsPre2004(OdDbDatabase* database)
{
  OdDbDictionaryPtr named = odDbOpenConvertDictionary(database->getNamedObjectsDictionaryId(), OdDbObject::kForWrite);
  if (named.isNull()) return;
  OdDbDictionaryPtr variables = odDbVariableDictionary(database, OdDbObject::kForWrite);
  if (variables.isNull()) {
    variables = OdDbDictionary::createObject();
    named->setAt(OdString(u"AcDbVariableDictionary"), variables.get());
  }
  renameObscured(variables.get(), false);
  saveVariables(database, variables, kSaveOld);
  renameObscured(variables.get(), true);
  OdDbDictionaryPtr tableStyles = odDbOpenConvertDictionary(named->getAt(OdString(u"ACAD_TABLESTYLE")), OdDbObject::kForRead);
  if (!tableStyles.isNull() && tableStyles->numEntries() == 0) {
    variables->remove(OdString(u"CTABLESTYLE"));
    named->remove(OdString(u"ACAD_TABLESTYLE"));
  }
  // These two are always in the file, whatever their values.
  OdDbDictionaryPtr holder = variables;
  if (!variables->has(OdString(u"DIMASSOC")))
    odDbGetDictionaryVar(database, holder, OdString(u"DIMASSOC"), OdDbObject::kForWrite)->setValue(OdInt32(database->getDIMASSOC()));
  if (!variables->has(OdString(u"HIDETEXT")))
    odDbGetDictionaryVar(database, holder, OdString(u"HIDETEXT"), OdDbObject::kForWrite)->setValue(bool(database->getHIDETEXT()));

  OdDbDictionaryPtr roundTrip = odDbOpenConvertDictionary(named->getAt(kHeaderVarsRoundTripKey), OdDbObject::kForWrite);
  if (!roundTrip.isNull()) {
    eraseEntry(roundTrip.get(), u"COLORDICT");
    eraseEntry(roundTrip.get(), u"MATERIALDICT");
  }
  const OdDbObjectId colors = existing(named->getAt(OdString(u"ACAD_COLOR")));
  const OdDbObjectId materials = existing(named->getAt(OdString(u"ACAD_MATERIAL")));
  if (colors.isNull() && materials.isNull()) return;
  if (roundTrip.isNull()) {
    roundTrip = OdDbDictionary::createObject();
    named->setAt(kHeaderVarsRoundTripKey, roundTrip.get());
  }
  const auto store = [&](const char16_t* key, const OdDbObjectId& id) {
    if (id.isNull()) return;
    OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
    roundTrip->setAt(OdString(key), xrecord.get());
    OdResBufPtr item = OdResBuf::newRb(340);
    item->setObjectId(id);
    xrecord->setFromRbChain(item.get(), database);
  };
  store(u"COLORDICT", colors);
  store(u"MATERIALDICT", materials);
}

namespace
{
void restorePre2004(OdDbDatabase* database)
{
  OdDbDictionaryPtr named = odDbOpenConvertDictionary(database->getNamedObjectsDictionaryId(), OdDbObject::kForWrite);
  if (named.isNull()) return;
  if (OdDbDictionaryPtr variables = odDbVariableDictionary(database, OdDbObject::kForWrite)) {
    renameObscured(variables.get(), false);
    OdDbObjectPtr indexctl = variables->getAt(OdString(u"INDEXCTL")).openObject(OdDbObject::kForWrite);
    OdInt32 index = 0;
    if (OdDbDictionaryVar* variable = dynamic_cast<OdDbDictionaryVar*>(indexctl.get()))
      if (variable->valueAsInt(index)) variable->setValue(OdInt32(index & 3));
    indexctl.release();
    restoreVariables(database, variables.get(), kRestoreOld);
    renameObscured(variables.get(), true);
    for (const char16_t* key : {u"PSOLHEIGHT", u"PSOLWIDTH", u"CANNOSCALE"}) variables->remove(OdString(key));
  }
  OdDbDictionaryPtr roundTrip = odDbOpenConvertDictionary(named->getAt(kHeaderVarsRoundTripKey), OdDbObject::kForWrite);
  if (roundTrip.isNull()) return;
  rebuild(database, named.get(), roundTrip.get(), u"COLORDICT", u"ACAD_COLOR");
  rebuild(database, named.get(), roundTrip.get(), u"MATERIALDICT", u"ACAD_MATERIAL");
  eraseEntry(roundTrip.get(), u"COLORDICT");
  eraseEntry(roundTrip.get(), u"MATERIALDICT");
  roundTrip->erase();
}
}  // namespace

void odDbRestoreHeaderVarsPre2004(OdDbDatabase* database, bool)
{
  restorePre2004(database);
  // The drawing properties, once the named-objects dictionary is closed again.
  odDbLoadDwgProps(database);
}

void odDbRestoreHeaderVars2004(OdDbDatabase* database)
{
  const bool from2004 = database->originalFileVersion() < kDbRelease2007;
  if (OdDbDictionaryPtr variables = odDbVariableDictionary(database, OdDbObject::kForWrite))
    restoreVariables(database, variables.get(), kRestore2004 | (from2004 ? kRestoreFrom2004 : 0u));
  OdDbObjectPtr style = database->getTEXTSTYLE().openObject(OdDbObject::kForRead);
  if (OdDbTextStyleTableRecord* record = dynamic_cast<OdDbTextStyleTableRecord*>(style.get()))
    database->setCurrentTextSize(record->priorSize());
}
