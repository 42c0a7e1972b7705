// The header round trip of R13 and R14 files: the writer and the reader of the dictionary.
#include "database/core/convert/OdDbConvertDictionaries.h"
#include "database/core/convert/OdDbHeaderRoundTrip.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace {
const OdString kRoundTripKey(u"ACDBHEADERROUNDTRIPXREC");

// The entries' writer: one xrecord of one item per key.
class EntryWriter
{
public:
  EntryWriter(OdDbDatabase* database, OdDbDictionary* target) : m_database(database), m_target(target) {}
  void put(const char16_t* key, OdResBuf* item)
  {
    OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
    m_target->setAt(OdString(key), xrecord.get());
    xrecord->setFromRbChain(item, m_database);
  }
  void putInt32(const char16_t* key, OdInt32 value) { put(key, item(90, [&](OdResBuf* rb) { rb->setInt32(value); })); }
  void putInt16(const char16_t* key, OdInt16 value) { put(key, item(70, [&](OdResBuf* rb) { rb->setInt16(value); })); }
  void putText(const char16_t* key, const OdString& value) { put(key, item(1, [&](OdResBuf* rb) { rb->setString(value); })); }
  void putReal(const char16_t* key, double value) { put(key, item(40, [&](OdResBuf* rb) { rb->setDouble(value); })); }
  void putPoint(const char16_t* key, const OdGePoint3d& value)
  {
    put(key, item(10, [&](OdResBuf* rb) { rb->setPoint3d(value); }));
  }
  void putId(const char16_t* key, const OdDbObjectId& value)
  {
    put(key, item(340, [&](OdResBuf* rb) { rb->setObjectId(value); }));
  }
  // A dictionary of the drawing, when it exists and opens.
  void putDictionary(const char16_t* key, const OdDbObjectId& id)
  {
    if (id.isNull() || id.openObject(OdDbObject::kForRead).isNull()) return;
    putId(key, id);
  }

private:
  template <class Fill>
  static OdResBufPtr item(int code, Fill fill)
  {
    OdResBufPtr rb = OdResBuf::newRb(code);
    fill(rb.get());
    return rb;
  }
  OdDbDatabase* m_database;
  OdDbDictionary* m_target;
};

// The dimension variables that differ from the defaults of the drawing's measurement system,
// as pairs of a 1070 group code and one value item; null when none differs.
OdResBufPtr differingDimVars(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  OdDimensionInfo defaults;
  defaults.setDefaults(database->getMEASUREMENT());
  OdResBufPtr first = OdResBuf::newRb(1000);
  first->setString(OdString(u"DSTYLE"));
  OdResBufPtr last = OdResBuf::newRb(1002);
  last->setString(OdString(u"{"));
  first->setNext(last.get());
  bool any = false;
  const auto append = [&](int code) {
    OdResBufPtr value = impl->getDimVar(code);
    if (value.isNull()) return;
    OdResBufPtr item;
    switch (value->restype()) {
    case 1070:
      item = OdResBuf::newRb(70);
      item->setInt16(value->getInt16());
      break;
    case 1040:
      item = OdResBuf::newRb(40);
      item->setDouble(value->getDouble());
      break;
    case 1000:
      item = OdResBuf::newRb(1);
      item->setString(value->getString());
      break;
    case 1005:
      item = OdResBuf::newRb(340);
      item->setObjectId(value->getObjectId(database));
      break;
    default: return;
    }
    OdResBufPtr codeItem = OdResBuf::newRb(1070);
    codeItem->setInt16(OdInt16(code));
    last->setNext(codeItem.get());
    codeItem->setNext(item.get());
    last = item;
    any = true;
  };
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  if (!(impl->name() == defaults.name())) append(code);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  if (!any) return OdResBufPtr();
  OdResBufPtr close = OdResBuf::newRb(1002);
  close->setString(OdString(u"}"));
  last->setNext(close.get());
  return first;
}

void warn(OdDbDatabase* database, OdResult code)
{
  if (OdDbHostAppServices* host = database->appServices()) host->warningByCode(code);
}

// The referenced object when it is of the class, else null.
template <class T>
OdSmartPtr<T> referenced(OdDbDatabase* database, const OdResBuf* item)
{
  OdDbObjectPtr object = item->getObjectId(database).openObject(OdDbObject::kForRead);
  return OdSmartPtr<T>(dynamic_cast<T*>(object.get()));
}

// Sets the dimension variables of a "DIMSTYLEDATA" chain; OdError eInvalidDrawing for a damaged chain.
void restoreDimVars(OdDbDatabase* database, const OdResBuf* chain)
{
  if (chain->getString().compare(u"DSTYLE") != 0) throw OdError(eInvalidDrawing);
  OdResBufPtr item = chain->next();
  if (item.isNull() || item->restype() != 1002 || item->getString().compare(u"{") != 0) throw OdError(eInvalidDrawing);
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  for (item = item->next();; item = item->next()) {
    if (item.isNull() || item->restype() == 1002) {
      if (item.isNull() || item->getString().compare(u"}") != 0) throw OdError(eInvalidDrawing);
      return;
    }
    if (item->restype() != 1070) throw OdError(eInvalidDrawing);
    const int code = OdUInt16(item->getInt16());
    item = item->next();
    if (item.isNull()) throw OdError(eInvalidDrawing);
    try {
      impl->setDimVar(code, item.get(), database);
    } catch (const OdError& error) {
      if (error.code() != eInvalidResBuf) throw;
      warn(database, eInvalidResBufWithDimensionStyleData);
    }
  }
}
}  // namespace

void odDbSaveHeaderRoundTrip(OdDbDatabase* database, bool dxf)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  OdDbDictionaryPtr roundTrip = OdDbDictionary::createObject();
  OdDbDictionaryPtr named = odDbOpenConvertDictionary(database->getNamedObjectsDictionaryId(), OdDbObject::kForWrite);
  if (named.isNull()) throw OdError(eNullObjectId);
  named->setAt(kRoundTripKey, roundTrip.get());
  EntryWriter out(database, roundTrip.get());
  out.putInt32(u"TSTACKALIGN", OdUInt16(database->getTSTACKALIGN()));
  out.putInt32(u"TSTACKSIZE", OdUInt16(database->getTSTACKSIZE()));
  out.putText(u"HYPERLINKBASE", database->getHYPERLINKBASE());
  out.putText(u"STYLESHEET", database->getSTYLESHEET());
  out.putDictionary(u"LAYOUTDICT", database->getLayoutDictionaryId(false));
  out.putDictionary(u"PLOTSETDICT", database->getPlotSettingsDictionaryId(false));
  out.putDictionary(u"PLOTSTYLNAMDICT", database->getPlotStyleNameDictionaryId(false));
  OdInt32 packed = OdInt32(lineweightToIndex(database->getCELWEIGHT()));
  packed |= (database->getENDCAPS() & 3) << 5;
  packed |= (database->getJOINSTYLE() & 3) << 7;
  if (!database->getLWDISPLAY()) packed |= 1 << 9;
  if (!database->getXEDIT()) packed |= 1 << 10;
  if (database->getEXTNAMES()) packed |= 1 << 11;
  if (impl->getPSTYLEMODE()) packed |= 1 << 13;
  if (database->getOLESTARTUP()) packed |= 1 << 14;
  out.putInt32(u"LWETCUNION", packed);
  out.putInt32(u"INSUNITS", database->getINSUNITS());
  out.putInt32(u"CEPSNTYPE", database->getCEPSNTYPE());
  // Written null too, as genuine DXF files give it.
  if (dxf) out.putId(u"CEPSNID", database->getCEPSNID());
  out.putText(u"FINGERPRINTGUID", database->getFINGERPRINTGUID());
  out.putText(u"VERSIONGUID", database->getVERSIONGUID());
  out.putReal(u"PSVPSCALE", database->getPSVPSCALE());
  out.putId(u"PUCSORTHOREF", impl->m_dwgReserved.pucsOrthoRef);
  out.putInt16(u"PUCSORTHOVIEW", database->getPUCSORTHOVIEW());
  out.putId(u"PUCSBASE", database->getPUCSBASE());
  out.putPoint(u"PUCSORGTOP", database->getPUCSORGTOP());
  out.putPoint(u"PUCSORGBOTTOM", database->getPUCSORGBOTTOM());
  out.putPoint(u"PUCSORGLEFT", database->getPUCSORGLEFT());
  out.putPoint(u"PUCSORGRIGHT", database->getPUCSORGRIGHT());
  out.putPoint(u"PUCSORGFRONT", database->getPUCSORGFRONT());
  out.putPoint(u"PUCSORGBACK", database->getPUCSORGBACK());
  out.putId(u"UCSORTHOREF", impl->m_dwgReserved.ucsOrthoRef);
  out.putInt16(u"UCSORTHOVIEW", database->getUCSORTHOVIEW());
  out.putId(u"UCSBASE", database->getUCSBASE());
  out.putPoint(u"UCSORGTOP", database->getUCSORGTOP());
  out.putPoint(u"UCSORGBOTTOM", database->getUCSORGBOTTOM());
  out.putPoint(u"UCSORGLEFT", database->getUCSORGLEFT());
  out.putPoint(u"UCSORGRIGHT", database->getUCSORGRIGHT());
  out.putPoint(u"UCSORGFRONT", database->getUCSORGFRONT());
  out.putPoint(u"UCSORGBACK", database->getUCSORGBACK());
  OdResBufPtr dimVars = differingDimVars(database);
  if (!dimVars.isNull()) out.put(u"DIMSTYLEDATA", dimVars.get());
}

bool odDbTakeHeaderRoundTripEntry(OdDbDictionary* roundTrip, OdResBufPtr& value, const OdString& key, int groupCode)
{
  const OdDbObjectId id = roundTrip->remove(key);
  OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
  OdDbXrecord* xrecord = dynamic_cast<OdDbXrecord*>(object.get());
  if (!xrecord) return false;
  OdResBufPtr chain = xrecord->rbChain(roundTrip->database());
  if (chain.isNull() || chain->restype() != groupCode) throw OdError(eInvalidResBuf);
  value = chain;
  xrecord->erase();
  return true;
}

void odDbLoadHeaderRoundTrip(OdDbDatabase* database)
{
  OdDbDictionaryPtr named = odDbOpenConvertDictionary(database->getNamedObjectsDictionaryId(), OdDbObject::kForWrite);
  if (named.isNull() || !named->has(kRoundTripKey)) return;
  OdDbDictionaryPtr roundTrip = odDbOpenConvertDictionary(named->getAt(kRoundTripKey), OdDbObject::kForWrite);
  if (roundTrip.isNull()) return;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  OdResBufPtr item;
  const auto take = [&](const char16_t* key, int code) {
    return odDbTakeHeaderRoundTripEntry(roundTrip.get(), item, OdString(key), code);
  };
  const auto takeDictionary = [&](const char16_t* key, OdDbDictionaryIndex slot) {
    if (!take(key, 340)) return;
    OdSmartPtr<OdDbDictionary> found = referenced<OdDbDictionary>(database, item.get());
    if (!found.isNull()) impl->m_dictionaryIds[slot] = found->objectId();
  };
  const auto takeUcs = [&](const char16_t* key, void (OdDbDatabase::*set)(const OdDbObjectId&)) {
    if (!take(key, 340)) return;
    OdSmartPtr<OdDbUCSTableRecord> found = referenced<OdDbUCSTableRecord>(database, item.get());
    if (!found.isNull()) (database->*set)(found->objectId());
  };
  // The orthographic UCS references have no setter: they are stored as the header keeps them.
  const auto takeUcsReference = [&](const char16_t* key, OdDbObjectId& kept) {
    if (!take(key, 340)) return;
    OdSmartPtr<OdDbUCSTableRecord> found = referenced<OdDbUCSTableRecord>(database, item.get());
    if (!found.isNull()) kept = found->objectId();
  };
  const auto takePoint = [&](const char16_t* key, void (OdDbDatabase::*set)(const OdGePoint3d&)) {
    if (take(key, 10)) (database->*set)(item->getPoint3d());
  };
  try {
    if (take(u"TSTACKALIGN", 90)) database->setTSTACKALIGN(OdInt16(item->getInt32()));
    if (take(u"TSTACKSIZE", 90)) database->setTSTACKSIZE(OdInt16(item->getInt32()));
    if (take(u"HYPERLINKBASE", 1)) database->setHYPERLINKBASE(item->getString());
    if (take(u"STYLESHEET", 1)) database->setSTYLESHEET(item->getString());
    takeDictionary(u"LAYOUTDICT", kLayoutDict);
    takeDictionary(u"PLOTSETDICT", kPlotSettingsDict);
    takeDictionary(u"PLOTSTYLNAMDICT", kPlotStyleNameDict);
    if (take(u"LWETCUNION", 90)) {
      const OdUInt32 packed = OdUInt32(item->getInt32());
      database->setCELWEIGHT(indexToLineweight(packed & 0x1F));
      database->setENDCAPS(OdInt32((packed >> 5) & 3));
      database->setJOINSTYLE(OdInt32((packed >> 7) & 3));
      database->setLWDISPLAY((packed & (1u << 9)) == 0);
      database->setXEDIT((packed & (1u << 10)) == 0);
      database->setEXTNAMES((packed & (1u << 11)) != 0);
      impl->setPSTYLEMODE((packed & (1u << 13)) != 0);
      database->setOLESTARTUP((packed & (1u << 14)) != 0);
    }
    if (take(u"INSUNITS", 90)) database->setINSUNITS(item->getInt32());
    if (take(u"CEPSNTYPE", 90)) database->setCEPSNTYPE(item->getInt32());
    if (take(u"FINGERPRINTGUID", 1)) database->setFINGERPRINTGUID(item->getString());
    if (take(u"VERSIONGUID", 1)) database->setVERSIONGUID(item->getString());
    if (take(u"PSVPSCALE", 40)) database->setPSVPSCALE(item->getDouble());
    if (take(u"PUCSORTHOVIEW", 70)) database->setPUCSORTHOVIEW(OdInt16(OdUInt16(item->getInt16())));
    takeUcsReference(u"PUCSORTHOREF", impl->m_dwgReserved.pucsOrthoRef);
    takeUcs(u"PUCSBASE", &OdDbDatabase::setPUCSBASE);
    takeUcsReference(u"UCSORTHOREF", impl->m_dwgReserved.ucsOrthoRef);
    takeUcs(u"UCSBASE", &OdDbDatabase::setUCSBASE);
    takePoint(u"PUCSORGTOP", &OdDbDatabase::setPUCSORGTOP);
    takePoint(u"PUCSORGBOTTOM", &OdDbDatabase::setPUCSORGBOTTOM);
    takePoint(u"PUCSORGLEFT", &OdDbDatabase::setPUCSORGLEFT);
    takePoint(u"PUCSORGRIGHT", &OdDbDatabase::setPUCSORGRIGHT);
    takePoint(u"PUCSORGFRONT", &OdDbDatabase::setPUCSORGFRONT);
    takePoint(u"PUCSORGBACK", &OdDbDatabase::setPUCSORGBACK);
    takePoint(u"UCSORGTOP", &OdDbDatabase::setUCSORGTOP);
    takePoint(u"UCSORGBOTTOM", &OdDbDatabase::setUCSORGBOTTOM);
    takePoint(u"UCSORGLEFT", &OdDbDatabase::setUCSORGLEFT);
    takePoint(u"UCSORGRIGHT", &OdDbDatabase::setUCSORGRIGHT);
    takePoint(u"UCSORGFRONT", &OdDbDatabase::setUCSORGFRONT);
    if (take(u"UCSORTHOVIEW", 70)) database->setUCSORTHOVIEW(OdInt16(OdUInt16(item->getInt16())));
    takePoint(u"UCSORGBACK", &OdDbDatabase::setUCSORGBACK);
    if (take(u"DIMSTYLEDATA", 1000)) restoreDimVars(database, item.get());
  } catch (const OdError&) {
    warn(database, eInvalidRoundTripR14Data);
  }
}
