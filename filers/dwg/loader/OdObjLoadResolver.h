// OdObjLoadResolver: what a stub holds instead of its object until the object is read from
// the file. Asked for a database-object interface it has the loader attached to the stub's
// database read the record at its offset and answers the object, closed; with no loader
// attached (the load has finished) it answers null.
#pragma once
#include "runtime/OdRxObject.h"

class OdDbStub;

class OdObjLoadResolver : public OdRxObject
{
public:
  OdObjLoadResolver(OdDbStub* stub, OdUInt32 offset) : m_pStub(stub), m_offset(offset) {}
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;
  OdUInt32 offset() const { return m_offset; }
  OdDbStub* stub() const { return m_pStub; }

private:
  OdDbStub* m_pStub;   // the stub this resolver stands in; borrowed
  OdUInt32 m_offset;   // of the object's record in the objects data
};
