// The restore of the 2007 dimension variables from older files.
#include "database/core/convert/OdDbDimVarRoundTrip2007.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdDbFilerController.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbReadRecords.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdBinaryData.h"
#include "runtime/OdError.h"
#include <cmath>
#include "runtime/OdError_NotThatKindOfClass.h"

namespace {
const OdString kDictionaryKey(u"ACAD_2007HEADERVARS_RT");

// The first item of the entry's data when it has the group code, else null.
OdResBufPtr firstItem(OdDbDictionary* dictionary, const char16_t* key, int groupCode)
{
  OdDbObjectPtr object = dictionary->openAt(OdString(key), OdDbObject::kForWrite);
  OdDbXrecord* xrecord = dynamic_cast<OdDbXrecord*>(object.get());
  if (!xrecord) return OdResBufPtr();
  OdResult status = eOk;
  OdResBufPtr chain = xrecord->rbChain(nullptr, &status);
  if (chain.isNull() || chain->restype() != groupCode) return OdResBufPtr();
  return chain;
}

// A new drawing's value of each dimension variable, from the variables' table (the imperial
// value; the nine variables of the dictionary have the same metric one).
struct NewDrawingValues
{
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) const Type NAME = imperial;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
};

OdUInt32 le32(const OdUInt8* bytes)
{
  return OdUInt32(bytes[0]) | (OdUInt32(bytes[1]) << 8) | (OdUInt32(bytes[2]) << 16) | (OdUInt32(bytes[3]) << 24);
}
}  // namespace

void odDbReportBadHeaderVar(OdDbDatabase* database, const OdString& name, OdDbObject* holder)
{
  const OdDbFilerController* controller = OdDbDatabaseImpl::getImpl(database)->m_pFileController.get();
  if (OdDbAuditInfo* audit = controller ? controller->auditInfo() : nullptr) {
    OdDbHostAppServices* host = database->appServices();
    const auto text = [host](OdResult code) { return host ? host->formatMessage(code) : odErrorMessageText(code); };
    OdString variable;
    variable.format(text(eSystemVariable).c_str(), name.c_str());
    audit->printError(text(eDatabaseHeader), variable, text(eInvalid), text(eIgnored));
    audit->errorsFound(1);
    if (!audit->fixErrors()) return;
    if (holder) holder->erase();
    audit->errorsFixed(1);
    return;
  }
  if (OdDbHostAppServices* host = database->appServices()) {
    OdString message;
    message.format(odErrorMessageText(eCannotSetToThatValue).c_str(), name.c_str());
    host->warningText(message);
  }
  if (holder) holder->erase();
}

void odDbRestore2007DimVars(OdDbDatabase* database)
{
  OdDbObjectPtr namedObject = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
  OdDbDictionary* named = dynamic_cast<OdDbDictionary*>(namedObject.get());
  if (!named) return;
  if (!named->has(kDictionaryKey)) return;
  OdDbObjectPtr entry = named->openAt(kDictionaryKey, OdDbObject::kForWrite);
  OdDbDictionary* variables = dynamic_cast<OdDbDictionary*>(entry.get());
  if (!variables) {
    if (entry.isNull()) return;
    throw OdError_NotThatKindOfClass(entry->isA(), OdDbDictionary::desc());
  }
  const auto restore = [&](const char16_t* key, int code, auto apply) {
    OdResBufPtr item = firstItem(variables, key, code);
    if (item.isNull()) return;
    try {
      apply(item.get());
    } catch (const OdError&) {
      odDbReportBadHeaderVar(database, OdString(key), nullptr);
    }
  };
  restore(u"DIMFXL", 40, [&](OdResBuf* item) { database->setDIMFXL(item->getDouble()); });
  restore(u"DIMFXLON", 290, [&](OdResBuf* item) { database->setDIMFXLON(item->getBool()); });
  restore(u"DIMARCSYM", 70, [&](OdResBuf* item) { database->setDIMARCSYM(item->getInt16()); });
  restore(u"DIMJOGANG", 40, [&](OdResBuf* item) { database->setDIMJOGANG(item->getDouble()); });
  restore(u"DIMTFILL", 70, [&](OdResBuf* item) { database->setDIMTFILL(item->getInt16()); });
  restore(u"DIMTFILLCLR", 1004, [&](OdResBuf* item) {
    // Three 32-bit values: the chunk's size, a count and the packed colour (the rest unread).
    const OdBinaryData& chunk = item->getBinaryChunk();
    if (chunk.length() < 12) return;
    OdCmColor color;
    color.setColor(le32(chunk.getPtr() + 8));
    database->setDIMTFILLCLR(color);
  });
  // The dimension linetypes: a hard pointer to the linetype record (the setter refuses an id
  // of another table).
  restore(u"DIMLTYPE", 340, [&](OdResBuf* item) { database->setDIMLTYPE(item->getObjectId(database)); });
  restore(u"DIMLTEX1", 340, [&](OdResBuf* item) { database->setDIMLTEX1(item->getObjectId(database)); });
  restore(u"DIMLTEX2", 340, [&](OdResBuf* item) { database->setDIMLTEX2(item->getObjectId(database)); });
  // A save to 2000 or 2004 puts the dictionary back as read (the original program's files of
  // those releases hold it); a later release holds the variables in its header.
  odDbKeepDetachedEntry(named, kDictionaryKey, named->remove(kDictionaryKey));
}

void odDbSave2007DimVars(OdDbDatabase* database)
{
  OdDbObjectPtr namedObject = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  OdDbDictionary* named = dynamic_cast<OdDbDictionary*>(namedObject.get());
  // A dictionary under the key (the one read from the file, put back for the save) is written as it is.
  if (!named || named->has(kDictionaryKey)) return;
  OdDbDictionaryPtr variables;
  const auto store = [&](const char16_t* key, OdResBufPtr item) {
    if (variables.isNull()) {
      named->upgradeOpen();
      variables = OdDbDictionary::createObject();
      named->setAt(kDictionaryKey, variables.get());
    }
    OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
    variables->setAt(OdString(key), xrecord.get());
    xrecord->setFromRbChain(item.get(), database);
  };
  const auto item = [](int code) { return OdResBuf::newRb(code); };
  // The values of a new drawing are left out, a real also when it differs only past the digits
  // a DXF file holds (0.785398163397 for the jog angle).
  const NewDrawingValues byDefault;
  const auto differs = [](double value, double byDefault) { return std::fabs(value - byDefault) > 1e-10; };
  if (differs(database->getDIMFXL(), byDefault.DIMFXL)) {
    OdResBufPtr value = item(40);
    value->setDouble(database->getDIMFXL());
    store(u"DIMFXL", value);
  }
  if (database->getDIMFXLON() != byDefault.DIMFXLON) {
    OdResBufPtr value = item(290);
    value->setBool(database->getDIMFXLON());
    store(u"DIMFXLON", value);
  }
  if (database->getDIMARCSYM() != byDefault.DIMARCSYM) {
    OdResBufPtr value = item(70);
    value->setInt16(database->getDIMARCSYM());
    store(u"DIMARCSYM", value);
  }
  if (differs(database->getDIMJOGANG(), byDefault.DIMJOGANG)) {
    OdResBufPtr value = item(40);
    value->setDouble(database->getDIMJOGANG());
    store(u"DIMJOGANG", value);
  }
  if (database->getDIMTFILL() != byDefault.DIMTFILL) {
    OdResBufPtr value = item(70);
    value->setInt16(database->getDIMTFILL());
    store(u"DIMTFILL", value);
  }
  const OdCmColor fill = database->getDIMTFILLCLR();
  if (fill.color() != byDefault.DIMTFILLCLR.color()) {
    // Six 32-bit values: the chunk's size, one, the packed colour and three zeros.
    const OdUInt32 words[6] = {24, 1, fill.color(), 0, 0, 0};
    OdBinaryData chunk;
    chunk.resize(24);
    for (int word = 0; word < 6; ++word)
      for (int byte = 0; byte < 4; ++byte) chunk[word * 4 + byte] = OdUInt8(words[word] >> (8 * byte));
    OdResBufPtr value = item(1004);
    value->setBinaryChunk(chunk);
    store(u"DIMTFILLCLR", value);
  }
  const auto linetype = [&](const char16_t* key, const OdDbObjectId& id, const OdDbObjectId& newDrawings) {
    if (id == newDrawings) return;
    OdResBufPtr value = item(340);
    value->setObjectId(id);
    store(key, value);
  };
  linetype(u"DIMLTYPE", database->getDIMLTYPE(), byDefault.DIMLTYPE);
  linetype(u"DIMLTEX1", database->getDIMLTEX1(), byDefault.DIMLTEX1);
  linetype(u"DIMLTEX2", database->getDIMLTEX2(), byDefault.DIMLTEX2);
}
