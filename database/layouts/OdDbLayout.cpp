// OdDbLayout: run-time class, name and tab rules, the header values of the current layouts,
// the viewport lists as filed, DWG / DXF filing, audit and the paper of the layout.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/layouts/OdDbLayout.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbDictionary.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbViewportTable.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Holds a layout's name, header values, viewport lists and paper, and files them as DWG and DXF.
// Setters for limits, extents, insertion base and switches write to the database header when the
// layout is the model layout or the current paper layout, else to the layout itself. Two viewport
// lists are kept: m_viewports in viewport order and m_activation with the active viewport in
// front. Lists of different size count as stale, and updateViewportLists then rebuilds them from
// the block, so code that changes the lists must either leave them equal in size or mean them to
// be rebuilt.
ODDB_DEFINE_MAP_CLASS(OdDbLayout, OdDbLayoutImpl)

OdDbLayout::OdDbLayout(OdDbObjectImpl* impl) : OdDbPlotSettings(impl) {}
OdDbLayout::~OdDbLayout() = default;

OdDbLayoutImpl* OdDbLayoutImpl::getImpl(const OdDbLayout* layout)
{
  return implOf(layout);
}

namespace
{
const OdChar* const kAnnoApp = OD_T("AcadAnnoAV");

// Null, not loaded or erased.
bool isErasedId(const OdDbObjectId& id) { return id.isNull() || id.isErased(); }

// The overall viewport of a viewport list: erased viewports stay in the list, and the first
// one standing is the sheet's own, as it is numbered 1 when the layout is saved (so an erased
// one is replaced once, not at every set-up). Null when none stands.
OdDbObjectId overallViewportOf(const OdArray<OdDbObjectId>& viewports)
{
  for (const OdDbObjectId& id : viewports)
    if (!isErasedId(id)) return id;
  return OdDbObjectId();
}

bool isModelLayout(const OdDbLayoutImpl* impl)
{
  // Judged by the block, not by the name or the plot settings' model flag; audit corrects that
  // flag to agree with this answer. A layout without a database or a block is not the model
  // layout.
  return impl->database() && !impl->m_blockTableRecordId.isNull() &&
         impl->m_blockTableRecordId == OdDbAccess::modelSpaceId(impl->database());
}

// True when the layout is the model layout (paper false) or the current paper layout (paper
// true), whose values live in the header.
bool routesToHeader(const OdDbLayoutImpl* impl, bool& paper)
{
  // On a false return paper is left as the caller set it, so it means something only after true.
  if (!impl->database() || impl->m_blockTableRecordId.isNull()) return false;
  if (impl->m_blockTableRecordId == OdDbAccess::modelSpaceId(impl->database())) {
    paper = false;
    return true;
  }
  if (impl->m_blockTableRecordId == OdDbAccess::paperSpaceId(impl->database())) {
    paper = true;
    return true;
  }
  return false;
}

void setPoint(OdDbLayout* layout, OdDbLayoutHeaderValue value, const OdGePoint3d& point)
{
  // Only read access is taken at first, because a value that goes to the header does not change
  // the layout object. Write access follows below, once the value is known to land in the layout.
  const OdDbLayoutImpl* current = readImpl(layout);
  bool paper = false;
  if (routesToHeader(current, paper)) {
    OdDbAccess::setHeaderPoint(current->database(), value, paper, point);
    return;
  }
  OdDbLayoutImpl* impl = writeImpl(layout);
  switch (value) {
    // Limits are two-dimensional, so z is dropped here; the other points keep all three
    // coordinates.
    case kOdDbLayoutLimMin: impl->m_limMin = OdGePoint2d(point.x, point.y); break;
    case kOdDbLayoutLimMax: impl->m_limMax = OdGePoint2d(point.x, point.y); break;
    case kOdDbLayoutInsBase: impl->m_insBase = point; break;
    case kOdDbLayoutExtMin: impl->m_extMin = point; break;
    case kOdDbLayoutExtMax: impl->m_extMax = point; break;
    default: break;
  }
}

void setSwitch(OdDbLayout* layout, OdDbLayoutHeaderValue value, OdUInt16 bit, bool on)
{
  const OdDbLayoutImpl* current = readImpl(layout);
  bool paper = false;
  if (routesToHeader(current, paper)) {
    // PSLTSCALE has no model-space variable: the model layout ignores it.
    if (value == kOdDbLayoutPsLtScale && !paper) return;
    OdDbAccess::setHeaderSwitch(current->database(), value, paper, on);
    return;
  }
  OdUInt16& flags = writeImpl(layout)->m_layoutFlags;
  // The bitwise operators widen to int, so the result is cast back to the 16 bits of the field.
  flags = OdUInt16(on ? (flags | bit) : (flags & ~bit));
}

// The viewports of the layout's block that are not erased, in block order.
OdArray<OdDbViewportPtr> blockViewports(const OdDbObjectId& blockId, bool& opened)
{
  OdArray<OdDbViewportPtr> viewports;
  OdDbObjectPtr object = blockId.openObject(OdDbObject::kForRead);
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::castFrom(object.get());
  // Lets the caller tell a block that did not open from one that holds no viewports.
  opened = !block.isNull();
  if (!opened) return viewports;
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(true, true)) {
    // An entity in memory whose class is no viewport's is passed over without an open (the
    // model space of a large drawing holds many entities and seldom a viewport).
    const OdDbObjectId id = it->objectId();
    // Only an object already in memory can be judged without opening it. One not yet loaded gives
    // null here and has to be opened to learn its class.
    const OdRxObject* held = id.isNull() ? nullptr : id.stub()->object();
    if (held != nullptr && !held->isA()->isDerivedFrom(OdDbViewport::desc())) continue;
    OdDbObjectPtr entity = id.openObject(OdDbObject::kForRead);
    OdDbViewportPtr viewport = OdDbViewport::castFrom(entity.get());
    if (!viewport.isNull()) viewports.append(viewport);
  }
  return viewports;
}

}  // namespace

// Builds both lists from the numbers the viewport entities carried in the file: m_viewports by
// viewport number, m_activation by stacking number with the active viewport then moved to the
// front. It depends on the block id having been read already.
void OdDbLayoutImpl::sortViewportLists()
{
  OdDbLayoutImpl* impl = this;
  bool opened = false;
  OdArray<OdDbViewportPtr> viewports = blockViewports(impl->m_blockTableRecordId, opened);
  // Leaves the lists as they are, so lists that were stale stay stale and a later
  // updateViewportLists can still build them.
  if (!opened || viewports.isEmpty()) return;
  std::vector<OdDbViewportPtr> order(viewports.begin(), viewports.end());
  std::stable_sort(order.begin(), order.end(), [](const OdDbViewportPtr& a, const OdDbViewportPtr& b) {
    // Subtracting 1 in unsigned 16 bits puts number 1 first and the unnumbered last: 1 becomes 0,
    // 3 becomes 2 and 0 wraps to 65535. Numbers 0, 3, 1 are therefore sorted as 1, 3, 0.
    return OdUInt16(implOf(a.get())->m_numberAsRead - 1) < OdUInt16(implOf(b.get())->m_numberAsRead - 1);
  });
  impl->m_viewports.clear();
  for (const OdDbViewportPtr& viewport : order) impl->m_viewports.append(viewport->objectId());
  std::stable_sort(order.begin(), order.end(), [](const OdDbViewportPtr& a, const OdDbViewportPtr& b) {
    // Read as unsigned, so -1 counts as 65535 and sorts last. The sort is stable, so viewports
    // with equal stacking keep their order by number from the sort above.
    return OdUInt16(implOf(a.get())->m_stackingAsRead) < OdUInt16(implOf(b.get())->m_stackingAsRead);
  });
  // A single entry is the active viewport as read from the file, or the null filler. It has to be
  // taken before the list is cleared.
  const OdDbObjectId remembered = impl->m_activation.size() == 1 ? impl->m_activation[0] : OdDbObjectId();
  impl->m_activation.clear();
  for (const OdDbViewportPtr& viewport : order) impl->m_activation.append(viewport->objectId());
  if (remembered.isNull()) return;
  // The active viewport moves only if it was found in the block; an id that is not there is
  // dropped and the stacking order stands.
  for (unsigned i = 0; i < impl->m_activation.size(); ++i) {
    if (impl->m_activation[i] != remembered) continue;
    impl->m_activation.removeAt(i);
    impl->m_activation.insertAt(0, remembered);
    break;
  }
}

namespace
{
void writeIds(OdDbDwgFiler* filer, const OdArray<OdDbObjectId>& ids)
{
  filer->writeInt32(OdInt32(ids.size()));
  for (const OdDbObjectId& id : ids) filer->writeSoftPointerId(id);
}

void readIds(OdDbDwgFiler* filer, OdArray<OdDbObjectId>& ids)
{
  const OdInt32 count = filer->readInt32();
  // Undo data puts the list back exactly as it was, erased viewports included. From other filers,
  // ids that are null or erased are dropped, so the list can end up shorter than the count.
  const bool keepErased = filer->filerKind() == OdDbFiler::kUndoFiler;
  for (OdInt32 i = 0; i < count; ++i) {
    const OdDbObjectId id = filer->readSoftPointerId();
    if (keepErased || !isErasedId(id)) ids.append(id);
  }
}
}  // namespace

// ---- name, tab order, block ------------------------------------------------------------------

bool odDbIsValidLayoutName(const OdString& name, const OdDbDatabase*)
{
  // Excessive length is an exception, while a forbidden character only gives false. A length of
  // 65534 is still accepted.
  if (name.getLength() > 65534) throw OdError(eInvalidInput);
  return name.findOneOf(OD_T("<>/\\\":;?*|,=`")) < 0;
}

OdString OdDbLayout::getLayoutName() const { return readImpl(this)->m_layoutName; }

void OdDbLayout::setLayoutName(const OdString& name)
{
  const OdDbLayoutImpl* impl = readImpl(this);
  // The model layout is refused before anything else is looked at, even when the new name equals
  // the old one.
  if (isModelLayout(impl)) throw OdError(eModelSpaceLayoutCantBeRenamed);
  // A layout without an id is not in a drawing yet, so the name is neither checked nor entered
  // anywhere. addToDictionary settles clashes when the layout is added.
  if (!impl->m_id.isNull()) {
    if (!odDbIsValidLayoutName(name, impl->database())) throw OdError(eInvalidLayoutName);
    if (!impl->m_layoutName.isEmpty()) {
      const OdDbObjectId dictionaryId = OdDbAccess::layoutDictionaryId(impl->database(), false);
      // The key is renamed only in the drawing's own layout dictionary, and only when that
      // dictionary owns this layout.
      if (!dictionaryId.isNull() && dictionaryId == ownerId()) {
        OdDbObjectPtr object = dictionaryId.openObjectOrThrow(kForWrite);
        OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get());
        // The comparison ignores case, so a change of case alone leaves the key as it is while
        // m_layoutName still takes the new spelling. The key is renamed before the field is set:
        // if another layout has the name, the exception leaves m_layoutName unchanged.
        if (!dictionary.isNull() && dictionary->hasId(impl->m_id) &&
            dictionary->nameAt(impl->m_id).compareNoCase(name) != 0 &&
            !dictionary->setName(dictionary->nameAt(impl->m_id), name))
          throw OdError(eLayoutAlreadyExists);
      }
    }
  }
  writeImpl(this)->m_layoutName = name;
}

int OdDbLayout::getTabOrder() const { return readImpl(this)->m_tabOrder; }
// Keeps the low 16 bits and reads them as signed: 65535 is stored as -1 and 70000 as 4464.
void OdDbLayout::setTabOrder(int order) { writeImpl(this)->m_tabOrder = OdInt16(OdUInt16(order & 0xFFFF)); }

OdDbObjectId OdDbLayout::getBlockTableRecordId() const { return readImpl(this)->m_blockTableRecordId; }

void OdDbLayout::setBlockTableRecordId(const OdDbObjectId& id)
{
  OdDbLayoutImpl* impl = writeImpl(this);
  impl->m_blockTableRecordId = id;
  // The lists describe the viewports of the previous block and must be rebuilt from the new one.
  impl->invalidateViewportLists();
}

void OdDbLayout::addToLayoutDict(OdDbDatabase* database, const OdDbObjectId& blockTableRecordId)
{
  assertWriteEnabled();
  const OdDbObjectId dictionaryId = OdDbAccess::layoutDictionaryId(database, true);
  OdDbObjectPtr object = dictionaryId.openObjectOrThrow(kForWrite);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get());
  if (dictionary.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  // Comes before the block is linked, because the block stores this layout's object id and the
  // layout gets that id by entering the dictionary.
  OdDbLayoutImpl::addToDictionary(this, dictionary.get());
  OdDbLayoutImpl* impl = implOf(this);
  impl->m_blockTableRecordId = blockTableRecordId;
  impl->invalidateViewportLists();  // the block may hold viewports already
  OdDbObjectPtr blockObject = blockTableRecordId.openObjectOrThrow(kForWrite);
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::castFrom(blockObject.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(blockObject->isA(), OdDbBlockTableRecord::desc());
  // The link runs both ways: the layout holds the block's id, and the block holds the layout's.
  // viewportClosed relies on this second half to find the layout from a viewport's owner.
  block->setLayoutId(objectId());
}

void OdDbLayoutImpl::addToDictionary(OdDbLayout* layout, OdDbDictionary* dictionary)
{
  OdDbLayoutImpl* impl = implOf(layout);
  // A taken name is replaced by one formed from a number that starts at the entry count and rises
  // until the name is free. With three entries the numbers tried are 3, 4 and so on. A free name
  // is kept as it is.
  OdUInt32 n = dictionary->numEntries();
  while (dictionary->has(impl->m_layoutName)) impl->m_layoutName = odDbFormatMessage(eLayout, int(n++));
  dictionary->setAt(impl->m_layoutName, layout);
  // Counted after the insertion, so the new layout goes last: as the fourth entry it gets tab
  // order 3.
  impl->m_tabOrder = OdInt32(dictionary->numEntries()) - 1;
}

void OdDbLayout::setMarked(bool marked)
{
  OdUInt16& state = writeImpl(this)->m_state;
  state = OdUInt16(marked ? (state | kOdDbLayoutMarked) : (state & ~kOdDbLayoutMarked));
}

bool OdDbLayout::isMarked() const { return (readImpl(this)->m_state & kOdDbLayoutMarked) != 0; }

// ---- header values ---------------------------------------------------------------------------

OdGePoint2d OdDbLayout::getLimMin() const { return readImpl(this)->m_limMin; }
OdGePoint2d OdDbLayout::getLimMax() const { return readImpl(this)->m_limMax; }
OdGePoint3d OdDbLayout::getInsBase() const { return readImpl(this)->m_insBase; }
OdGePoint3d OdDbLayout::getExtMin() const { return readImpl(this)->m_extMin; }
OdGePoint3d OdDbLayout::getExtMax() const { return readImpl(this)->m_extMax; }
bool OdDbLayout::getLimCheck() const { return (readImpl(this)->m_layoutFlags & kOdDbLayoutLimCheckFlag) != 0; }
bool OdDbLayout::getPsLtScale() const { return (readImpl(this)->m_layoutFlags & kOdDbLayoutPsLtScaleFlag) != 0; }

void OdDbLayout::setLimMin(const OdGePoint2d& point) { setPoint(this, kOdDbLayoutLimMin, OdGePoint3d(point.x, point.y, 0.0)); }
void OdDbLayout::setLimMax(const OdGePoint2d& point) { setPoint(this, kOdDbLayoutLimMax, OdGePoint3d(point.x, point.y, 0.0)); }
void OdDbLayout::setInsBase(const OdGePoint3d& point) { setPoint(this, kOdDbLayoutInsBase, point); }
void OdDbLayout::setExtMin(const OdGePoint3d& point) { setPoint(this, kOdDbLayoutExtMin, point); }
void OdDbLayout::setExtMax(const OdGePoint3d& point) { setPoint(this, kOdDbLayoutExtMax, point); }
void OdDbLayout::setLimCheck(bool on) { setSwitch(this, kOdDbLayoutLimCheck, kOdDbLayoutLimCheckFlag, on); }
void OdDbLayout::setPsLtScale(bool on) { setSwitch(this, kOdDbLayoutPsLtScale, kOdDbLayoutPsLtScaleFlag, on); }

// ---- annotation visibility -------------------------------------------------------------------

bool OdDbLayout::annoAllVisible() const
{
  assertReadEnabled();
  OdResBufPtr data = xData(kAnnoApp);
  if (data.isNull()) return false;
  // The first item is the application name and the flag is the item behind it. A chain with the
  // name alone reads as false, which is also how setAnnoAllVisible writes the off state.
  OdResBufPtr second = data->next();
  return !second.isNull() && second->getInt16() == 1;
}

void OdDbLayout::setAnnoAllVisible(bool on)
{
  // A chain holding nothing but the application name removes that application's extended data, so
  // switching off needs no value behind it.
  OdResBufPtr chain = OdResBuf::newRb(1001);
  chain->setString(kAnnoApp);
  if (on) {
    OdDbDatabase* database = implOf(this)->database();
    // Without a database there is nowhere to register the application name, so switching on leaves
    // the layout unchanged.
    if (!database) return;
    // Extended data belongs to a registered application, so the name is registered before the data
    // is attached.
    OdDbAccess::newRegApp(database, kAnnoApp);
    OdResBufPtr value = OdResBuf::newRb(1070);
    value->setInt16(1);
    chain->setNext(value.get());
  }
  setXData(chain.get());
}

// ---- viewport lists --------------------------------------------------------------------------

void OdDbLayoutImpl::invalidateViewportLists()
{
  // Makes the sizes differ, which is how updateViewportLists knows there is work to do: no
  // viewports against at least one activation entry. The activation list is kept so that its first
  // id, the active viewport, survives the rebuild. Where it was empty a null id fills the place,
  // and the rebuild ignores that.
  m_viewports.clear();
  if (m_activation.isEmpty()) m_activation.append(OdDbObjectId());
}

void OdDbLayoutImpl::updateViewportLists()
{
  // Equal sizes count as up to date, and that includes two empty lists. This is why a change to
  // one list must be matched in the other.
  if (m_viewports.size() == m_activation.size()) return;
  // The model layout's active viewport comes from the viewport table, so it keeps no lists here.
  if (isModelLayout(this)) {
    m_viewports.clear();
    m_activation.clear();
    return;
  }
  OdDbObjectPtr object;
  // A block that is missing or does not open leaves the lists stale, so the next call tries again.
  if (m_blockTableRecordId.isNull() || m_blockTableRecordId.openObjectResult(object, OdDbObject::kForRead) != eOk) return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) return;
  OdArray<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr it = block->newIterator(true, false); !it->done(); it->step(true, false)) {
    OdDbObjectPtr entity;
    // Opens erased entities too: an erased viewport keeps its place in the list, and readers such
    // as overallViewportOf pass over it.
    if (it->objectId().openObjectResult(entity, OdDbObject::kForRead, true) != eOk) continue;
    if (!OdDbViewport::castFrom(entity.get()).isNull()) ids.append(it->objectId());
  }
  // Taken before both lists are overwritten, since the block's order says nothing about which
  // viewport is active.
  const OdDbObjectId remembered = m_activation.isEmpty() ? OdDbObjectId() : m_activation[0];
  m_viewports = ids;
  m_activation = ids;
  // The id goes in front only if remove found it, so a viewport that has left the block does not
  // come back. With viewports A, B, C and C remembered, the activation list becomes C, A, B.
  if (!remembered.isNull() && !m_activation.isEmpty() && m_activation[0] != remembered && m_activation.remove(remembered))
    m_activation.insertAt(0, remembered);
}

namespace
{
// The id moved to the front of the list (found there, or added).
void toFront(OdArray<OdDbObjectId>& ids, const OdDbObjectId& id)
{
  ids.remove(id);
  ids.insertAt(0, id);
}

// The activation list made again as a copy of the viewport list with its former first id in
// front.
void followViewportList(OdDbLayoutImpl* impl)
{
  // Must be read before the next line replaces the list. As in updateViewportLists, the id is
  // moved only when the new list contains it, which keeps the two lists equal in size.
  const OdDbObjectId remembered = impl->m_activation.isEmpty() ? OdDbObjectId() : impl->m_activation[0];
  impl->m_activation = impl->m_viewports;
  if (!remembered.isNull() && !impl->m_activation.isEmpty() && impl->m_activation[0] != remembered &&
      impl->m_activation.remove(remembered))
    impl->m_activation.insertAt(0, remembered);
}

// Throws both for an id that does not open and for an object of another class, so the result is
// never null.
OdDbViewportPtr openViewport(const OdDbObjectId& id, OdDbObject::OpenMode mode, bool openErased = false)
{
  OdDbObjectPtr object = id.openObjectOrThrow(mode, openErased);
  OdDbViewportPtr viewport = OdDbViewport::castFrom(object.get());
  if (viewport.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbViewport::desc());
  return viewport;
}
}  // namespace

// Enters a viewport in the lists of the layout that shows its block, found from owner to block to
// layout. A step that leads nowhere ends the call without an error, as a viewport may sit in a
// block that has no layout.
void OdDbLayoutImpl::viewportClosed(OdDbViewport* viewport)
{
  if (!viewport || viewport->ownerId().isNull()) return;
  OdDbObjectPtr owner;
  if (viewport->ownerId().openObjectResult(owner, OdDbObject::kForRead) != eOk) return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(owner.get());
  OdDbObjectPtr object;
  if (block.isNull() || block->getLayoutId().isNull() ||
      block->getLayoutId().openObjectResult(object, OdDbObject::kForWrite) != eOk)
    return;
  OdDbLayoutPtr layout = OdDbLayout::castFrom(object.get());
  if (layout.isNull()) return;
  OdDbLayoutImpl* impl = implOf(layout.get());
  // Done before the lists change, because the viewport to follow is the one that was active before
  // this one joined.
  if (!impl->m_viewports.isEmpty() && !impl->m_activation.isEmpty()) {
    // A new viewport follows the UCS when the active one (the one after the sheet's own when
    // that is active) does.
    OdDbObjectId follow;
    // With the sheet's viewport S and another viewport A, both the order A, S and the order S, A
    // lead to A. When S stands alone there is nothing to follow.
    if (impl->m_activation[0] != overallViewportOf(impl->m_viewports)) follow = impl->m_activation[0];
    else if (impl->m_activation.size() >= 2) follow = impl->m_activation[1];
    // An active viewport that no longer opens (erased for good) has no mode to follow.
    OdDbObjectPtr followed;
    OdDbViewportPtr active;
    // The closing viewport may be in the lists already and must not take the mode from itself.
    if (!follow.isNull() && follow != viewport->objectId() &&
        follow.openObjectResult(followed, OdDbObject::kForRead, true) == eOk)
      active = OdDbViewport::castFrom(followed.get());
    if (!active.isNull() && active->isUcsFollowModeOn())
      implOf(viewport)->m_status |= 0x8;  // the UCS-follow flag
  }
  // Stale lists are rebuilt from the block, so the viewport needs no separate entry.
  if (impl->m_viewports.size() != impl->m_activation.size()) {
    impl->updateViewportLists();
    return;
  }
  // A viewport can close many times, and the test keeps it from being listed twice.
  if (!impl->m_viewports.contains(viewport->objectId())) impl->m_viewports.append(viewport->objectId());
  // The sizes were equal on the way in, so an empty activation list means this is the first
  // viewport. Either branch leaves the lists equal again; otherwise the next call would take them
  // for stale.
  if (impl->m_activation.isEmpty()) impl->m_activation.append(viewport->objectId());
  else followViewportList(impl);
}

OdDbObjectId OdDbLayout::activeViewportId() const
{
  OdDbLayoutImpl* impl = implOf(this);
  assertReadEnabled();
  // The model layout answers with the active record of the viewport table, not with a viewport
  // entity. The database can be used without a test because isModelLayout is false without one.
  if (isModelLayout(impl)) {
    OdDbObjectPtr table;
    if (impl->database()->getViewportTableId().openObjectResult(table, kForRead) != eOk) return OdDbObjectId();
    OdDbViewportTablePtr viewports = OdDbViewportTable::castFrom(table.get());
    return viewports.isNull() ? OdDbObjectId() : viewports->activeViewportId();
  }
  OdDbObjectIteratorPtr walk = OdDbLayoutImpl::newActivationIterator(this);
  return walk->done() ? OdDbObjectId() : walk->objectId();
}

OdDbObjectId OdDbLayout::overallViewportId() const
{
  OdDbLayoutImpl* impl = implOf(this);
  assertReadEnabled();
  // Brings stale lists up to date even from this const getter, which needs only read access to the
  // layout.
  impl->updateViewportLists();
  return overallViewportOf(impl->m_viewports);
}

void OdDbLayout::setActiveViewportId(const OdDbObjectId& viewportId)
{
  // Opened for its checks alone: an id that does not open for write, or is no viewport, throws
  // before the layout is touched.
  openViewport(viewportId, kForWrite);
  OdDbLayoutImpl* impl = implOf(this);
  assertReadEnabled();
  impl->updateViewportLists();
  // The viewport has to belong to this layout. Write access is demanded only after that, so a
  // wrong id is reported first.
  if (!impl->m_viewports.contains(viewportId)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Only the activation order changes; m_viewports keeps its order, and with it the overall
  // viewport.
  toFront(impl->m_activation, viewportId);
}

void OdDbLayout::getViewportArray(OdArray<OdDbObjectId>& ids) const
{
  assertReadEnabled();
  ids.clear();
  for (OdDbObjectIteratorPtr walk = OdDbLayoutImpl::newViewportIterator(this); !walk->done(); walk->step())
    ids.append(walk->objectId());
}

// ---- filing ----------------------------------------------------------------------------------

namespace
{

// A file's layout sets its activation list from the active viewport (first) and the
// viewport list read.
void activateRead(OdDbLayoutImpl& d, const OdDbObjectId& active)
{
  // Starts from the order filed and then moves the active viewport to the front: A, B, C with C
  // active becomes C, A, B. An active id missing from the list is ignored.
  d.m_activation = d.m_viewports;
  if (!d.m_activation.isEmpty()) {
    if (!isErasedId(active) && d.m_activation[0] != active) {
      for (unsigned i = 1; i < d.m_activation.size(); ++i) {
        if (d.m_activation[i] != active) continue;
        d.m_activation.removeAt(i);
        d.m_activation.insertAt(0, active);
        break;
      }
    }
  } else if (!isErasedId(active)) {
    // No list but an active viewport: sizes 0 and 1 mark the lists stale, and the rebuild from the
    // block then puts this id in front.
    d.m_activation.append(active);
  }
}

// The layout's fields after the plot settings. A file carries the active viewport and, from
// version 24, the live viewports; other filers carry both lists as they are.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLayoutImpl> fileDwg(Io& io, Self& d, const OdDbLayout* layout)
{
  // One description serves both reading and writing, so the order of the calls below is the order
  // of the data. Moving a line changes the format in both directions.
  const bool file = io.isFile();
  io.text(d.m_layoutName);
  // A hard reference protects its target from being purged, so the purge filer sees the block as
  // held by its layout; other filers get a soft one.
  if (io.kind() == OdDbFiler::kPurgeFiler) io.hardPointer(d.m_blockTableRecordId);
  else io.softPointer(d.m_blockTableRecordId);
  io.int32(d.m_tabOrder);
  io.int16(d.m_layoutFlags);
  // Asked of the layout and not taken from m_activation, because the model layout's active
  // viewport comes from the viewport table.
  OdDbObjectId active = io.written([&] { return layout->activeViewportId(); });
  io.onRead(d, [](auto& self) { self.m_activation.clear(); });
  if (file) {
    io.softPointer(active);
    // The model layout keeps no active viewport of its own: that is the viewport table's.
    io.onRead([&] {
      if (!active.isNull() && isModelLayout(&d)) active = OdDbObjectId();
    });
  }
  io.point3d(d.m_insBase);
  io.point2d(d.m_limMin);
  io.point2d(d.m_limMax);
  io.point3d(d.m_ucsOrigin);
  io.vector3d(d.m_ucsXAxis);
  io.vector3d(d.m_ucsYAxis);
  io.real(d.m_elevation);
  io.int16(d.m_orthoUcsType);
  io.point3d(d.m_extMin);
  io.point3d(d.m_extMax);
  io.hardPointer(d.m_baseUcsId);
  io.hardPointer(d.m_namedUcsId);
  // Irregular by nature: a file's reader activates what it read, the writer sends the lists.
  if constexpr (Io::kReading) {
    d.m_viewports.clear();
    if (io.version() < kDbRelease2004Early) {
      // These versions file no list. One entry, even a null one, against an empty m_viewports
      // marks the lists stale, so they are rebuilt from the block.
      d.m_activation.append(active);
      return;
    }
    readIds(io.filer(), d.m_viewports);
    // A file has only the viewport list, so the activation order is worked out from it and the
    // active id. Other filers carry the second list, which is read as it was written.
    if (file) activateRead(d, active);
    else readIds(io.filer(), d.m_activation);
  } else {
    if (io.version() < kDbRelease2004Early) return;
    if (!file) {
      writeIds(io.filer(), d.m_viewports);
      writeIds(io.filer(), d.m_activation);
      return;
    }
    // Erased viewports keep their place in memory but are left out of a file.
    OdArray<OdDbObjectId> live;
    for (const OdDbObjectId& id : d.m_viewports)
      if (!isErasedId(id)) live.append(id);
    writeIds(io.filer(), live);
  }
}

// The layout as DXF reading sees it: whether a file is read (the model layout's active
// viewport is dropped then).
struct LayoutDxf
{
  OdDbLayoutImpl& d;
  bool file;
};
using L = LayoutDxf;

// Ids other than the block are left out when null unless defaults are included.
bool idPresent(OdDbDxfFiler* filer, const OdDbObjectId& id) { return filer->includesDefaults() || !id.isNull(); }

void writeActiveViewport(OdDbDxfFiler* filer, const L&, const OdDbObject* object)
{
  const OdDbObjectId active = static_cast<const OdDbLayout*>(object)->activeViewportId();
  if (idPresent(filer, active)) filer->writeObjectId(331, active);
}
void readActiveViewport(OdDbDxfFiler* filer, L& c, OdDbObject*)
{
  OdDbObjectId active = filer->readObjectId();
  // As in DWG reading, the model layout of a file keeps no active viewport here, since the
  // viewport table has it.
  if (c.file && !active.isNull() && isModelLayout(&c.d)) active = OdDbObjectId();
  c.d.m_activation.clear();
  // Appended even when null: one entry against an empty m_viewports keeps the lists stale, and
  // sortViewportLists takes a list of exactly one entry as the active viewport.
  c.d.m_activation.append(active);
}

#define LAYOUT_FIELD(Type, member) \
  [](const L& c) { return Type(c.d.member); }, [](L& c, Type v) { c.d.member = v; }

using LayoutRows = DxfRows<L>;
// Each row ties a group code to a getter for writing and a setter for reading. The tab order is
// held wider than its group, so it passes through 16 signed bits both ways. Group 72 has no getter
// and is only read.
const DxfTable<L> kLayoutDxf(
    OD_T("AcDbLayout"),
    {
        LayoutRows::prop<OdString>(1, LAYOUT_FIELD(OdString, m_layoutName)),
        LayoutRows::prop<int>(70, LAYOUT_FIELD(int, m_layoutFlags)),
        LayoutRows::prop<int>(
            71, [](const L& c) { return int(OdInt16(c.d.m_tabOrder)); },
            [](L& c, int v) { c.d.m_tabOrder = OdInt16(v); }),
        LayoutRows::prop<OdGePoint2d>(10, LAYOUT_FIELD(OdGePoint2d, m_limMin)),
        LayoutRows::prop<OdGePoint2d>(11, LAYOUT_FIELD(OdGePoint2d, m_limMax)),
        LayoutRows::prop<OdGePoint3d>(12, LAYOUT_FIELD(OdGePoint3d, m_insBase)),
        LayoutRows::prop<OdGePoint3d>(14, LAYOUT_FIELD(OdGePoint3d, m_extMin)),
        LayoutRows::prop<OdGePoint3d>(15, LAYOUT_FIELD(OdGePoint3d, m_extMax)),
        LayoutRows::prop<double>(146, LAYOUT_FIELD(double, m_elevation)),
        LayoutRows::prop<OdGePoint3d>(13, LAYOUT_FIELD(OdGePoint3d, m_ucsOrigin)),
        LayoutRows::prop<OdGeVector3d>(16, LAYOUT_FIELD(OdGeVector3d, m_ucsXAxis)),
        LayoutRows::prop<OdGeVector3d>(17, LAYOUT_FIELD(OdGeVector3d, m_ucsYAxis)),
        LayoutRows::prop<int>(76, LAYOUT_FIELD(int, m_orthoUcsType)),
        LayoutRows::prop<OdDbObjectId>(330, LAYOUT_FIELD(OdDbObjectId, m_blockTableRecordId)),
        LayoutRows::custom(331, &readActiveViewport, &writeActiveViewport),
        LayoutRows::custom(
            345, [](OdDbDxfFiler* filer, L& c, OdDbObject*) { c.d.m_namedUcsId = filer->readObjectId(); },
            [](OdDbDxfFiler* filer, const L& c, const OdDbObject*) {
              if (idPresent(filer, c.d.m_namedUcsId)) filer->writeObjectId(345, c.d.m_namedUcsId);
            }),
        LayoutRows::custom(
            346, [](OdDbDxfFiler* filer, L& c, OdDbObject*) { c.d.m_baseUcsId = filer->readObjectId(); },
            [](OdDbDxfFiler* filer, const L& c, const OdDbObject*) {
              if (idPresent(filer, c.d.m_baseUcsId)) filer->writeObjectId(346, c.d.m_baseUcsId);
            }),
        // The paper units belong to the plot settings; a layout's group 72 sets them too.
        LayoutRows::prop<int>(72, nullptr, [](L& c, int v) { c.d.m_plotPaperUnits = OdInt16(v); }),
    });
#undef LAYOUT_FIELD
}  // namespace

void OdDbLayout::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbLayoutImpl* impl = readImpl(this);
  // The lists are brought up to date so that what is filed matches the block. For id translation
  // they are filed as they stand, with no rebuild.
  if (filer->filerKind() != OdDbFiler::kIdXlateFiler) implOf(this)->updateViewportLists();
  OdDbPlotSettings::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileDwg(io, *impl, this);
}

ODDB_DEFINE_FILING_FORMS(OdDbLayout, OdDbPlotSettings, , DEF, OWN, OWN, OWN, NONE, NONE)

void OdDbLayout::writeDxfFields(OdDbDxfFiler* filer) const
{
  readImpl(this);
  OdDbPlotSettings::writeDxfFields(filer);
  // The false is of no effect when writing: the file flag is looked at only by the reader of group
  // 331.
  kLayoutDxf.write(filer, LayoutDxf{*implOf(this), false}, this);
}

OdResult OdDbLayout::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbPlotSettings::readDxfFields(filer);
  if (result != eOk) return result;
  // Data without this subclass is not an error; the layout keeps its own fields and has only its
  // plot settings read.
  if (!filer->atSubclass(kLayoutDxf.subclassName())) return eOk;
  OdDbLayoutImpl* impl = implOf(this);
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  // Cleared first so that the next call puts in a null filler. The former active viewport is then
  // forgotten, and the lists are stale even when the data has no group 331.
  impl->m_activation.clear();
  impl->invalidateViewportLists();
  LayoutDxf layout{*impl, file};
  kLayoutDxf.readRows(filer, layout, this);
  // Only after all rows are read, since sorting needs the block id of group 330 and the active
  // viewport of group 331.
  if (file) impl->sortViewportLists();
  return eOk;
}

// ---- audit -----------------------------------------------------------------------------------

void OdDbLayout::audit(OdDbAuditInfo* info)
{
  OdDbPlotSettings::audit(info);
  if (!info) return;
  const bool fix = OdDbAccess::auditFixErrors(info);
  const OdDbLayoutImpl* impl = readImpl(this);
  int errors = 0;

  // Uses the list as it stands, without updateViewportLists, because the stored list is what is
  // being checked.
  const OdDbObjectId overall = overallViewportOf(impl->m_viewports);
  if (!overall.isNull()) {
    bool found = false;
    OdDbObjectPtr viewport = overall.openObject(kForRead);
    OdDbObjectPtr blockObject = impl->m_blockTableRecordId.openObject(kForRead);
    OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::castFrom(blockObject.get());
    // The first standing id must be a viewport and must also lie in this layout's block; failing
    // either is the same error.
    if (!OdDbViewport::castFrom(viewport.get()).isNull() && !block.isNull()) {
      for (OdDbObjectIteratorPtr it = block->newIterator(true, false); !it->done() && !found; it->step(true, false))
        found = it->objectId() == overall;
    }
    if (!found) {
      ++errors;
      const OdString handle = odDbObjectIdToStr(overall);
      OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eOverallViewportId, handle.c_str()),
                                  odDbFormatMessage(eInvalid), odDbFormatMessage(eUpdated));
      // The repair only marks the lists stale. The next updateViewportLists fills them from the
      // block.
      if (fix) writeImpl(this)->invalidateViewportLists();
    }
  }

  const bool model = isModelLayout(readImpl(this));
  // The block decides and the flag follows: the message and the repair both move the flag to what
  // isModelLayout found.
  if (model != modelType()) {
    ++errors;
    OdDbAccess::auditPrintError(info, this, OdString(u"Layout has invalid ModelType flag"),
                                odDbFormatMessage(eInvalid),
                                odDbFormatMessage(model ? eSetToTrue : eSetToFalse));
    if (fix) setModelType(model);
  }
  if (errors == 0) return;
  OdDbAccess::auditErrorsFound(info, errors);
  // With fixing on, both kinds of error above are repaired, so the fixed count equals the count
  // found.
  if (fix) OdDbAccess::auditErrorsFixed(info, errors);
}

// ---- cloning ---------------------------------------------------------------------------------

void OdDbLayout::appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping)
{
  OdDbDictionary* destination = dynamic_cast<OdDbDictionary*>(owner);
  // Only a dictionary can take a layout by name; any other owner is left to the plot settings'
  // handling.
  if (!destination) {
    OdDbPlotSettings::appendToOwner(pair, owner, mapping);
    return;
  }
  OdDbObjectPtr sourceObject = pair.key.openObject(kForRead);
  if (const OdDbLayout* source = dynamic_cast<const OdDbLayout*>(sourceObject.get())) {
    OdDbCloneIdPair block;
    block.key = source->getBlockTableRecordId();
    // If the block was not cloned along, the clone would still point at the block of the source
    // layout. The null id cuts that link and marks the viewport lists stale.
    if (!OdDbAccess::idMapLookup(mapping, block) || !block.cloned) setBlockTableRecordId(OdDbObjectId());
  }
  sourceObject.release();
  OdDbLayoutImpl* impl = implOf(this);
  // Read before addToDictionary, which gives the clone its place in the destination and may change
  // the owner.
  const OdDbObjectId startOwner = impl->m_id.isNull() ? OdDbObjectId() : impl->m_id.stub()->ownerId();
  if (!startOwner.isNull()) removePersistentReactor(startOwner);
  // A layout name already present in the destination is replaced here by a numbered one.
  OdDbLayoutImpl::addToDictionary(this, destination);
  // A dictionary filled by copy does not keep the clone as its own: the owner it had on entry is
  // put back.
  if (destination->isFilledByCopy() && !startOwner.isNull()) setOwnerId(startOwner);
}

// ---- paper -----------------------------------------------------------------------------------

void OdDbLayoutImpl::getPaperImage(OdGePoint3d paperCorners[4], OdGePoint3d marginCorners[4]) const
{
  // Paper sizes are divided by the plot scale to get drawing units: a 210 wide sheet at scale 2
  // covers 105.
  const double s = (m_plotLayoutFlags & kOdDbUseStandardScale) ? m_stdScale
                                                               : m_customScaleNumerator / m_customScaleDenominator;
  double w = 0, h = 0, ox = 0, oy = 0, left = 0, bottom = 0, right = 0, top = 0;
  // With a scale of practically zero all sizes stay 0, so the paper shrinks to a point and no
  // division by zero takes place.
  if (std::fabs(s) > 1e-10) {
    w = m_paperWidth / s;
    h = m_paperHeight / s;
    ox = m_plotOriginX / s;
    oy = m_plotOriginY / s;
    left = m_leftMargin / s;
    bottom = m_bottomMargin / s;
    right = m_rightMargin / s;
    top = m_topMargin / s;
  }
  // The image origin is not divided by the scale, unlike the plot origin, but it does take part in
  // the unit conversion below.
  double ix = m_paperImageOriginX, iy = m_paperImageOriginY;
  if (m_plotPaperUnits == 0) {
    // Sizes are held in millimetres, and for paper units 0 everything is turned into inches: 279.4
    // becomes 11.
    for (double* value : {&w, &h, &ox, &oy, &ix, &iy, &left, &bottom, &right, &top}) *value /= 25.4;
  }
  double lowX = left, highX = right, lowY = bottom, highY = top;
  // A quarter turn swaps width with height, and every turn moves the margins to other sides. With
  // left 1, bottom 2, right 3, top 4, rotation 1 gives low x 4, high x 2, low y 1, high y 3.
  switch (m_plotRotation) {
    case 1:
      std::swap(w, h);
      std::swap(ox, oy);
      lowX = top; highX = bottom; lowY = left; highY = right;
      break;
    case 2:
      lowX = right; highX = left; lowY = top; highY = bottom;
      break;
    case 3:
      std::swap(w, h);
      std::swap(ox, oy);
      lowX = bottom; highX = top; lowY = right; highY = left;
      break;
    default: break;
  }
  // Places the sheet so that the corner of its printable area lies at minus the plot and image
  // origins. For an A4 sheet at scale 1 with rotation 1, zero origins, top margin 20 and left
  // margin 7.5, x runs from -20 to 277 and y from -7.5 to 202.5.
  const double x0 = -(ox + ix) - lowX, x1 = x0 + w;
  const double y0 = -(oy + iy) - lowY, y1 = y0 + h;
  // Both outlines start at the lower left and go up first, so they run clockwise, and equal
  // indexes are matching corners.
  paperCorners[0] = OdGePoint3d(x0, y0, 0);
  paperCorners[1] = OdGePoint3d(x0, y1, 0);
  paperCorners[2] = OdGePoint3d(x1, y1, 0);
  paperCorners[3] = OdGePoint3d(x1, y0, 0);
  marginCorners[0] = OdGePoint3d(x0 + lowX, y0 + lowY, 0);
  marginCorners[1] = OdGePoint3d(x0 + lowX, y1 - highY, 0);
  marginCorners[2] = OdGePoint3d(x1 - highX, y1 - highY, 0);
  marginCorners[3] = OdGePoint3d(x1 - highX, y0 + lowY, 0);
}

double OdDbLayoutImpl::paperToLimitsScale() const
{
  const double height = m_limMax.y - m_limMin.y;
  // Limits without height have no scale, which is reported as 0; callers must not divide by the
  // result untested.
  if (std::fabs(height) <= 1e-10) return 0.0;
  // After a quarter turn the paper's width stands upright, so it is the side compared with the
  // height of the limits. A 215.9 wide sheet against limits 8.5 high gives 25.4, the millimetres
  // in an inch.
  return (m_plotRotation == 1 || m_plotRotation == 3) ? m_paperWidth / height : m_paperHeight / height;
}

bool odDbInitLayoutPageSetup(OdDbLayout* layout, OdDbDatabase* database)
{
  if (!layout) throw OdError(eNullObjectPointer);
  OdDbLayoutImpl* impl = implOf(layout);
  layout->assertReadEnabled();
  // Only a layout with both sizes set is left alone. If either is practically zero, the whole page
  // setup below is replaced. Write access is asked for after this test, so an initialised layout
  // may be open for read.
  if (std::fabs(impl->m_paperHeight) > 1e-10 && std::fabs(impl->m_paperWidth) > 1e-10) return false;
  layout->assertWriteEnabled();
  impl->m_plotRotation = 1;
  impl->m_plotType = 5;
  impl->m_plotCfgName = OdString(u"none_device");
  OdGePoint3d limMin, limMax;
  if (OdDbAccess::isMetric(database)) {
    impl->m_paperHeight = 297.0;
    impl->m_paperWidth = 210.0;
    impl->m_plotPaperUnits = 1;
    impl->m_topMargin = impl->m_bottomMargin = 20.0;
    impl->m_rightMargin = impl->m_leftMargin = 7.5;
    impl->m_canonicalMediaName = OdString(u"ISO_A4_(210.00_x_297.00_MM)");
    // The limits are the sheet turned by rotation 1 and shifted by its margins: 297 - 20 = 277 and
    // 210 - 7.5 = 202.5. They have to be changed together with the sizes and margins above.
    limMin = OdGePoint3d(-20.0, -7.5, 0.0);
    limMax = OdGePoint3d(277.0, 202.5, 0.0);
  } else {
    impl->m_paperHeight = 279.4;
    impl->m_paperWidth = 215.9;
    impl->m_topMargin = impl->m_rightMargin = 6.35001;
    impl->m_bottomMargin = impl->m_leftMargin = 6.35;
    impl->m_canonicalMediaName = OdString(u"Letter_(8.50_x_11.00_Inches)");
    // Limits are in inches while the sizes above are in millimetres: the margin of 6.35 is 0.25,
    // so an 11 by 8.5 sheet ends at 10.75 and 8.25.
    limMin = OdGePoint3d(-0.25, -0.25, 0.0);
    limMax = OdGePoint3d(10.75, 8.25, 0.0);
  }
  // The limits go to the header as those of the current paper layout, not into this layout's own
  // fields. Without a database they are not stored, yet the result is still true.
  if (database) {
    OdDbAccess::setHeaderPoint(database, kOdDbLayoutLimMin, true, limMin);
    OdDbAccess::setHeaderPoint(database, kOdDbLayoutLimMax, true, limMax);
  }
  return true;
}
