// OdGsIndirectEntityAccessorForDbDatabase: the indirect entity accessor of drawing databases.
// One shared instance serves every context over a database; it keeps no state.
#pragma once
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gsdb/OdGsIndirectEntityDataForAttributeDef.h"
#include "graphics/gsdb/OdGsIndirectEntityDataForBlock.h"
#include "graphics/gsdb/OdGsIndirectEntityDataForBlockRef.h"
#include "graphics/gsdb/OdGsIndirectEntityDataForHatch.h"
#include "graphics/gsdb/OdGsIndirectEntityDataForLayout.h"
#include "graphics/gsdb/OdGsIndirectEntityDataForLongTransaction.h"
#include "graphics/gsdb/OdGsIndirectEntityDataForSortents.h"

class OdGsIndirectEntityAccessorForDbDatabase : public OdGiIndirectEntityAccessor
{
public:
  bool isKind(const OdRxObject* object, int kind) const override;
  // The data of kinds 0 (layout), 2 (hatch), 3 (block), 4 and 5 (block reference: one data
  // object serves both), 6 (attribute definition), 7 (draw-order table) and 8 (long
  // transaction); the other kinds have none.
  OdGiIndirectEntityDataBase* getData(const OdRxObject* object, int kind) const override;
  bool isUndoing(OdRxObject* database) const override;
  OdDbStub* modelSpaceId(OdRxObject* database) const override;
  OdDbStub* paperSpaceId(OdRxObject* database) const override;
  OdDbStub* activeLayoutId(OdRxObject* database) const override;
  void setDatabaseObjectRetention(OdRxObject* database) const override;
  OdInt32 databaseNumber(OdRxObject* database) const override;
  OdSmartPtr<OdRxObject> attachUnloadReactor(OdRxObject* database, OdRxObject* reactor,
                                             DatabaseUnloadReactor* target) const override;
  void detachUnloadReactor(OdRxObject* database, OdRxObject* reactor) const override;
  OdSmartPtr<OdGiDrawable> openDrawable(OdDbStub* id) const override;
  bool isDatabaseFlagSet(const OdRxObject* object) const override;
  OdDbStub* resolvedId(OdDbStub* id) const override;
  // The shared instance (not counted).
  static OdGsIndirectEntityAccessorForDbDatabase* instance();
  // The database object a drawable stands for: the one a stand-in of the drawing context holds
  // (no open), that of another persistent drawable's id (opened, erased ones too, held by
  // opened); else the object itself.
  static const OdRxObject* objectOf(const OdRxObject* object, OdRxObjectPtr& opened);
  // The database object the object is or stands for, as T (null for another class).
  template <class T>
  static OdSmartPtr<T> objectAs(const OdRxObject* object)
  {
    OdRxObjectPtr opened;
    return T::castFrom(objectOf(object, opened));
  }

private:
  mutable OdGsIndirectEntityDataForLayout m_layout;
  mutable OdGsIndirectEntityDataForHatch m_hatch;
  mutable OdGsIndirectEntityDataForBlock m_block;
  mutable OdGsIndirectEntityDataForBlockRef m_blockReference;
  mutable OdGsIndirectEntityDataForAttributeDef m_attributeDefinition;
  mutable OdGsIndirectEntityDataForSortents m_sortents;
  mutable OdGsIndirectEntityDataForLongTransaction m_longTransaction;
};
