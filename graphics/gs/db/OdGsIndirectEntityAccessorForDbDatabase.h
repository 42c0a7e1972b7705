// OdGsIndirectEntityAccessorForDbDatabase: the indirect entity accessor of drawing databases.
// One shared instance serves every context over a database; it keeps no state.
#pragma once
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gs/db/OdGsIndirectEntityDataForLongTransaction.h"

class OdGsIndirectEntityAccessorForDbDatabase : public OdGiIndirectEntityAccessor
{
public:
  bool isKind(const OdRxObject* object, int kind) const override;
  // The long-transaction data for kind 8; the other kinds have none here.
  OdGiIndirectEntityDataBase* getData(const OdRxObject* object, int kind) const override;
  OdDbStub* modelSpaceId(OdRxObject* database) const override;
  OdDbStub* paperSpaceId(OdRxObject* database) const override;
  OdDbStub* activeLayoutId(OdRxObject* database) const override;
  OdSmartPtr<OdRxObject> attachUnloadReactor(OdRxObject* database, OdRxObject* reactor,
                                             DatabaseUnloadReactor* target) const override;
  void detachUnloadReactor(OdRxObject* database, OdRxObject* reactor) const override;
  // The shared instance (not counted).
  static OdGsIndirectEntityAccessorForDbDatabase* instance();
  // The database object a drawable the drawing context handed out stands for (opened, erased
  // ones too, held by opened), else the object itself.
  static const OdRxObject* objectOf(const OdRxObject* object, OdRxObjectPtr& opened);

private:
  mutable OdGsIndirectEntityDataForLongTransaction m_longTransaction;
};
