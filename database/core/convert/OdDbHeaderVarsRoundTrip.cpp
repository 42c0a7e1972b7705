// The round trip of newer header values through files of R2000 and older.
#include "database/core/convert/OdDbConvertDictionaries.h"
#include "database/core/convert/OdDbHeaderVarsRoundTrip.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filers/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace {
const OdString kRoundTripKey(u"ACDBHEADERROUNDTRIPXREC");

// The dictionary's id when it exists and opens, else null.
OdDbObjectId existing(const OdDbObjectId& id) { return id.openObject().isNull() ? OdDbObjectId() : id; }

// Makes the dictionary of the named-objects key again under the handle of the entry.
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

void odDbSaveHeaderVarsPre2004(OdDbDatabase* database)
{
  OdDbDictionaryPtr named = odDbOpenConvertDictionary(database->getNamedObjectsDictionaryId(), OdDbObject::kForWrite);
  if (named.isNull()) return;
  OdDbDictionaryPtr roundTrip = odDbOpenConvertDictionary(named->getAt(kRoundTripKey), OdDbObject::kForWrite);
  if (!roundTrip.isNull()) {
    roundTrip->remove(OdString(u"COLORDICT"));
    roundTrip->remove(OdString(u"MATERIALDICT"));
  }
  const OdDbObjectId colors = existing(named->getAt(OdString(u"ACAD_COLOR")));
  const OdDbObjectId materials = existing(named->getAt(OdString(u"ACAD_MATERIAL")));
  if (colors.isNull() && materials.isNull()) return;
  if (roundTrip.isNull()) {
    roundTrip = OdDbDictionary::createObject();
    named->setAt(kRoundTripKey, roundTrip.get());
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

void odDbRestoreHeaderVarsPre2004(OdDbDatabase* database, bool)
{
  OdDbDictionaryPtr named = odDbOpenConvertDictionary(database->getNamedObjectsDictionaryId(), OdDbObject::kForWrite);
  if (named.isNull()) return;
  OdDbDictionaryPtr roundTrip = odDbOpenConvertDictionary(named->getAt(kRoundTripKey), OdDbObject::kForWrite);
  if (roundTrip.isNull()) return;
  rebuild(database, named.get(), roundTrip.get(), u"COLORDICT", u"ACAD_COLOR");
  rebuild(database, named.get(), roundTrip.get(), u"MATERIALDICT", u"ACAD_MATERIAL");
  roundTrip->erase();
}

void odDbRestoreHeaderVars2004(OdDbDatabase* database)
{
  OdDbObjectPtr style = database->getTEXTSTYLE().openObject(OdDbObject::kForRead);
  if (OdDbTextStyleTableRecord* record = dynamic_cast<OdDbTextStyleTableRecord*>(style.get()))
    database->setCurrentTextSize(record->priorSize());
}
