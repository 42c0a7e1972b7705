// Dictionaries of the named-objects dictionary created on demand, and the font table.
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbFontTable.h"

namespace {
// Hands out the ids of a drawing's standard dictionaries, each cached in a slot of the database
// record. A call tries the cache, then the named-objects dictionary, and makes the entry only when
// the caller asks for it; the result goes back into the cache. The plain dictionaries share one
// helper, where the Recreate value decides whether an erased entry is replaced or its id handed
// back. The plot style name and scale list dictionaries repeat the steps with contents of their
// own, and the font table has its own id outside this scheme.
enum Recreate { kWhenNullOrErased, kWhenNullOnly };

// The cached id when it is valid, else the entry of the named-objects dictionary, created
// as an empty dictionary on request. Without a named-objects dictionary: the null id.
OdDbObjectId dictionaryOnDemand(OdDbDatabase* database, OdDbDatabaseImpl* impl, int slot, const OdChar* key,
                                bool create, Recreate recreate)
{
  OdDbObjectId& cache = impl->m_dictionaryIds[slot];
  // The test relies on isErased being true for a null id as well: an unfilled slot goes on to the
  // lookup, as does one whose dictionary has been erased since.
  if (!cache.isErased()) return cache;
  if (impl->m_namedObjectsDictionaryId.isNull()) return OdDbObjectId();
  OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(impl->m_namedObjectsDictionaryId, OdDbObject::kForRead);
  OdString name(key);
  OdDbObjectId found = named->getAt(name);
  // Under kWhenNullOnly an erased entry is not missing: its id is returned even with create set.
  // That id then fails the cache test, so the next call looks the name up again.
  bool missing = found.isNull() || (recreate == kWhenNullOrErased && found.isErased());
  if (create && missing) {
    OdDbDictionaryPtr made = odDbCreateObject<OdDbDictionary>();
    // A count rather than a flag, so that a suppression begun by a caller outlasts this one: 1
    // goes to 2 and back to 1.
    ++impl->m_undoSuppression;
    named->upgradeOpen();
    found = named->setAt(name, made.get());
    if (impl->m_undoSuppression > 0) --impl->m_undoSuppression;
  }
  cache = found;
  (void)database;
  return cache;
}
}  // namespace

OdDbObjectId OdDbDatabase::getGroupDictionaryId(bool create)
{
  return dictionaryOnDemand(this, m_pDbImpl, kGroupDict, OD_T("ACAD_GROUP"), create, kWhenNullOrErased);
}

OdDbObjectId OdDbDatabase::getMLineStyleDictionaryId(bool create)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  // Must be worked out before the helper runs, with the same tests: afterwards the slot is filled
  // and a new dictionary can't be told from an old one, which must not get the style again.
  const bool made = create && impl->m_dictionaryIds[kMLineStyleDict].isErased() && !impl->m_namedObjectsDictionaryId.isNull() &&
                    odDbOpenAs<OdDbDictionary>(impl->m_namedObjectsDictionaryId, OdDbObject::kForRead)
                        ->getAt(OdString(OD_T("ACAD_MLINESTYLE")))
                        .isErased();
  const OdDbObjectId id = dictionaryOnDemand(this, impl, kMLineStyleDict, OD_T("ACAD_MLINESTYLE"), create, kWhenNullOrErased);
  if (made && !id.isNull()) {
    // A new style dictionary holds the style "Standard" with the default elements.
    OdDbDictionaryPtr styles = odDbOpenAs<OdDbDictionary>(id, OdDbObject::kForWrite);
    ++impl->m_undoSuppression;
    styles->setAt(OdString(OD_T("Standard")), createStandardMlineStyle(getLinetypeByLayerId()).get());
    if (impl->m_undoSuppression > 0) --impl->m_undoSuppression;
  }
  return id;
}

OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool create)
{
  return dictionaryOnDemand(this, m_pDbImpl, kLayoutDict, OD_T("ACAD_LAYOUT"), create, kWhenNullOrErased);
}

OdDbObjectId OdDbDatabase::getPlotSettingsDictionaryId(bool create)
{
  return dictionaryOnDemand(this, m_pDbImpl, kPlotSettingsDict, OD_T("ACAD_PLOTSETTINGS"), create,
                            kWhenNullOrErased);
}

OdDbObjectId OdDbDatabase::getColorDictionaryId(bool create)
{
  return dictionaryOnDemand(this, m_pDbImpl, kColorDict, OD_T("ACAD_COLOR"), create, kWhenNullOrErased);
}

OdDbObjectId OdDbDatabase::getTableStyleDictionaryId(bool create)
{
  return dictionaryOnDemand(this, m_pDbImpl, kTableStyleDict, OD_T("ACAD_TABLESTYLE"), create, kWhenNullOnly);
}

OdDbObjectId OdDbDatabase::getMLeaderStyleDictionaryId(bool create)
{
  return dictionaryOnDemand(this, m_pDbImpl, kMLeaderStyleDict, OD_T("ACAD_MLEADERSTYLE"), create, kWhenNullOnly);
}

// Follows the steps of dictionaryOnDemand with kWhenNullOrErased, but makes a dictionary with a
// default, which the helper can't do.
OdDbObjectId OdDbDatabase::getPlotStyleNameDictionaryId(bool create)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  OdDbObjectId& cache = impl->m_dictionaryIds[kPlotStyleNameDict];
  if (!cache.isErased()) return cache;
  if (impl->m_namedObjectsDictionaryId.isNull()) return OdDbObjectId();
  OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(impl->m_namedObjectsDictionaryId, OdDbObject::kForRead);
  OdString key(OD_T("ACAD_PLOTSTYLENAME"));
  OdDbObjectId found = named->getAt(key);
  if (create && found.isErased()) {
    // The dictionary goes in first; then its single place holder "Normal" becomes the default.
    OdDbDictionaryWithDefaultPtr styles = odDbCreateObject<OdDbDictionaryWithDefault>();
    OdDbPlaceHolderPtr normal = odDbCreateObject<OdDbPlaceHolder>();
    ++impl->m_undoSuppression;
    named->upgradeOpen();
    found = named->setAt(key, styles.get());
    // The default is stored as an id, so the place holder has to be added before setDefaultId can
    // name it.
    OdDbObjectId normalId = styles->setAt(OdString(OD_T("Normal")), normal.get());
    styles->setDefaultId(normalId);
    if (impl->m_undoSuppression > 0) --impl->m_undoSuppression;
  }
  cache = found;
  return cache;
}

OdDbObjectPtr OdDbDatabase::fontTable()
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  // Only a null id leads to a new table. An id that is set but can't be opened throws instead of
  // being replaced, unlike the erased dictionary ids above.
  if (!impl->m_fontTableId.isNull()) return impl->m_fontTableId.openObjectOrThrow(OdDbObject::kForRead);
  OdDbFontTablePtr table = odDbCreateObject<OdDbFontTable>();
  impl->m_fontTableId = addObject(table.get());
  return OdDbObjectPtr(table.get());
}

OdDbObjectId OdDbDatabase::getScaleListDictionaryId(bool create)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  OdDbObjectId& cache = impl->m_dictionaryIds[kScaleListDict];
  if (!cache.isErased()) return cache;
  if (impl->m_namedObjectsDictionaryId.isNull()) return OdDbObjectId();
  // Asked at the end of every read: the lookups work before the classes are registered.
  OdDbObjectPtr namedObject = impl->m_namedObjectsDictionaryId.openObjectOrThrow(OdDbObject::kForRead);
  OdDbDictionary* named = dynamic_cast<OdDbDictionary*>(namedObject.get());
  if (!named) throw OdError_NotThatKindOfClass(namedObject->isA(), OdDbDictionary::desc());
  OdString key(OD_T("ACAD_SCALELIST"));
  OdDbObjectId found = named->getAt(key);
  bool missing = found.isErased();
  if (!missing) {
    // An empty list is no list: it is made again with the default scales.
    OdDbObjectPtr scales = found.openObject(OdDbObject::kForRead);
    OdDbDictionary* list = dynamic_cast<OdDbDictionary*>(scales.get());
    // An entry that can't be opened or is no dictionary gives a null list and counts as present,
    // so its id is kept. With create false the id of an empty list is returned too.
    missing = list && list->numEntries() == 0;
  }
  if (create && missing) {
    OdDbDictionaryPtr made = odDbCreateObject<OdDbDictionary>();
    ++impl->m_undoSuppression;
    named->upgradeOpen();
    found = named->setAt(key, made.get());
    // The hook may be unset, and the new list then stays empty. It runs after setAt, when the list
    // is already in the named-objects dictionary, and before the count drops, so that the scales
    // are added under the same suppression.
    if (OdDbScaleListFiller fill = odDbScaleListFiller()) fill(this, made.get());
    if (impl->m_undoSuppression > 0) --impl->m_undoSuppression;
  }
  cache = found;
  return cache;
}

// The cached ids as they are: the materials themselves are not made yet.
OdDbObjectId OdDbDatabase::getMaterialByLayerId() { return m_pDbImpl->m_materialIds[0]; }
OdDbObjectId OdDbDatabase::getMaterialByBlockId() { return m_pDbImpl->m_materialIds[1]; }
OdDbObjectId OdDbDatabase::getMaterialGlobalId() { return m_pDbImpl->m_materialIds[2]; }
