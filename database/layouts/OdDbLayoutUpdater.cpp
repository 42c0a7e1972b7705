// The layout updater: header changes written into the layouts they belong to.
#include "database/layouts/OdDbLayoutUpdater.h"

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// The layout of the model-space or the current paper-space block, open for write; its fields
// are written directly (its setters would send the value to the header again).
OdDbLayoutPtr layoutOf(const OdDbDatabase* database, bool paper)
{
  // Reactor callbacks hand over a const database, but the work here goes through its non-const
  // interface.
  OdDbDatabase* db = const_cast<OdDbDatabase*>(database);
  // The paper block is looked up at each call, so a change goes to the layout that is current at
  // that moment. When switching layouts, the paper-space block must therefore be switched before
  // the header values of the new layout are set, or they land in the old one.
  const OdDbObjectId blockId = paper ? db->getPaperSpaceId() : db->getModelSpaceId();
  if (blockId.isNull()) return OdDbLayoutPtr();
  OdDbObjectPtr object = blockId.openObjectOrThrow(OdDbObject::kForRead, true);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
  // A wrong object type is an error and throws, unlike a missing block or layout, which gives a
  // null pointer and makes update do nothing.
  if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  // A space without a layout yet (a drawing being set up or read) has nothing to follow.
  if (block->getLayoutId().isNull()) return OdDbLayoutPtr();
  OdDbObjectPtr layoutObject = block->getLayoutId().openObjectOrThrow(OdDbObject::kForWrite, true);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutObject.get());
  if (layout.isNull()) throw OdError_NotThatKindOfClass(layoutObject->isA(), OdDbLayout::desc());
  // Recorded for undo like any change of the layout.
  layout->assertWriteEnabled();
  return layout;
}

// Shared path of all the handlers: find the layout, then let write copy the value into its
// implementation object. The value is read from the database inside write, so the header must
// already hold the new one when the notice arrives.
template <class Write>
void update(const OdDbDatabase* database, bool paper, Write write)
{
  // This pointer keeps the layout open while write runs on a reference into it.
  OdDbLayoutPtr layout = layoutOf(database, paper);
  if (layout.isNull()) return;
  write(*implOf(layout.get()), const_cast<OdDbDatabase*>(database));
}

void setFlag(OdDbLayoutImpl& impl, OdUInt16 bit, bool on)
{
  // Changes one bit and keeps the others: with bit 2, flags 1 become 3 when on, and 3 become 1
  // when off. The cast is needed because the operators widen the operands to int.
  impl.m_layoutFlags = OdUInt16(on ? (impl.m_layoutFlags | bit) : (impl.m_layoutFlags & ~bit));
}
}  // namespace

void OdDbLayoutUpdater::onChangedINSBASE(const OdDbDatabase* database)
{
  // False selects the model-space layout; the handlers for the P variables pass true for the
  // current paper space.
  update(database, false, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_insBase = db->getINSBASE(); });
}
void OdDbLayoutUpdater::onChangedEXTMIN(const OdDbDatabase* database)
{
  update(database, false, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_extMin = db->getEXTMIN(); });
}
void OdDbLayoutUpdater::onChangedEXTMAX(const OdDbDatabase* database)
{
  update(database, false, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_extMax = db->getEXTMAX(); });
}
void OdDbLayoutUpdater::onChangedLIMMIN(const OdDbDatabase* database)
{
  update(database, false, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_limMin = db->getLIMMIN(); });
}
void OdDbLayoutUpdater::onChangedLIMMAX(const OdDbDatabase* database)
{
  update(database, false, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_limMax = db->getLIMMAX(); });
}
void OdDbLayoutUpdater::onChangedLIMCHECK(const OdDbDatabase* database)
{
  // The same bit serves LIMCHECK and PLIMCHECK, since each is stored in its own layout's flags.
  update(database, false, [](OdDbLayoutImpl& l, OdDbDatabase* db) { setFlag(l, kOdDbLayoutLimCheckFlag, db->getLIMCHECK()); });
}
void OdDbLayoutUpdater::onChangedPINSBASE(const OdDbDatabase* database)
{
  update(database, true, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_insBase = db->getPINSBASE(); });
}
void OdDbLayoutUpdater::onChangedPLIMCHECK(const OdDbDatabase* database)
{
  update(database, true, [](OdDbLayoutImpl& l, OdDbDatabase* db) { setFlag(l, kOdDbLayoutLimCheckFlag, db->getPLIMCHECK()); });
}
void OdDbLayoutUpdater::onChangedPEXTMIN(const OdDbDatabase* database)
{
  update(database, true, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_extMin = db->getPEXTMIN(); });
}
void OdDbLayoutUpdater::onChangedPEXTMAX(const OdDbDatabase* database)
{
  update(database, true, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_extMax = db->getPEXTMAX(); });
}
void OdDbLayoutUpdater::onChangedPLIMMIN(const OdDbDatabase* database)
{
  update(database, true, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_limMin = db->getPLIMMIN(); });
}
void OdDbLayoutUpdater::onChangedPLIMMAX(const OdDbDatabase* database)
{
  update(database, true, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_limMax = db->getPLIMMAX(); });
}
void OdDbLayoutUpdater::onChangedPUCSNAME(const OdDbDatabase* database)
{
  // Only the id of the named UCS is stored here; the layout's other fields stay as they are.
  update(database, true, [](OdDbLayoutImpl& l, OdDbDatabase* db) { l.m_namedUcsId = db->getPUCSNAME(); });
}
void OdDbLayoutUpdater::onChangedPSLTSCALE(const OdDbDatabase* database)
{
  update(database, true, [](OdDbLayoutImpl& l, OdDbDatabase* db) {
    // The one handler with a second step: the layout's viewport lists are brought up to date
    // before the flag is written.
    l.updateViewportLists();
    setFlag(l, kOdDbLayoutPsLtScaleFlag, db->getPSLTSCALE());
  });
}

OdDbLayoutUpdater* odDbLayoutUpdater()
{
  // Made on the first call and kept until the program ends. It can serve many drawings because it
  // has no fields of its own and each callback names its database.
  static OdDbLayoutUpdater updater;
  return &updater;
}

void odDbAttachLayoutUpdater(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  // Makes repeated calls harmless: a drawing that already lists the updater is left alone, so a
  // change is not written twice. A database without an implementation object is passed over too.
  if (!impl || impl->m_reactors.contains(odDbLayoutUpdater())) return;
  database->addDatabaseReactor(odDbLayoutUpdater());
}
