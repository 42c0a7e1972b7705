// The object's own steps before a save: once per save, its extension dictionary loses the
// fields that the release cannot keep, and the conversion's meter moves on.
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"

void OdDbObjectImpl::prepareForSave(OdDbObject*, int, int version)
{
  // Once per save.
  if (m_id.isNull()) return;
  OdDbStub* stub = m_id.stub();
  if (stub->flagsSet(kOdDbStubPreparedForSave)) return;
  stub->setFlags(kOdDbStubPreparedForSave, true);
  // Fields of R2000 and older go unless the save keeps round-trip data.
  if (!m_extensionDictionary.isNull() && version <= 23 && m_pDatabase && !OdDbAccess::saveRoundTrip(m_pDatabase)) {
    OdDbObjectPtr object = m_extensionDictionary.openObject(OdDbObject::kForWrite);
    OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(object.get());
    if (dictionary && dictionary->has(u"ACAD_FIELD")) dictionary->remove(u"ACAD_FIELD");
  }
  odDbAdvanceConversionMeter(m_pDatabase);
}

void OdDbObjectImpl::completeLoad(OdDbObject*, int, int) {}
