// OdDbSectionManager: run-time class, the searches, the rebuild from the drawing's blocks, the
// iterator and the DWG and DXF filing.
#include "database/objects/OdDbSectionManager.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbIdListIo.h"
#include "database/objects/OdDbSection.h"
#include "database/objects/OdDbSectionManagerImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Keeps the list of section ids current and answers searches over it. The list grows in two ways:
// updateSectionList walks the blocks while the flag is set, and registerSection adds single
// sections once it is clear. The count, the searches and both writers call updateSectionList
// before they use the list, so a flag left set by a new or freshly read manager is settled there.
// The iterator reads the same m_sections in place without that step.
const OdChar kSectionManagerSubclass[] = u"AcDbSectionManager";

// The first listed section that the test accepts, opened in the mode; null when none.
template <class Test>
OdDbSectionPtr findSection(const OdDbSectionManagerImpl* d, OdDbObject::OpenMode mode, Test accept)
{
  // Rejected sections are opened in the caller's mode as well, one after another until a match.
  // With kForWrite and the match third in the list, the first two are opened for write too.
  for (const OdDbObjectId& id : d->m_sections) {
    OdDbSectionPtr section = odDbOpenAs<OdDbSection>(id, mode);
    if (accept(section.get())) return section;
  }
  return OdDbSectionPtr();
}
}  // namespace
ODDB_IMPL_OF(OdDbSectionManager, OdDbSectionManagerImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbSectionManager, OdDbSectionManagerImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbSectionManager, OdDbSectionManager_pseudoConstructor)

OdDbSectionManager::OdDbSectionManager(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbSectionManager::~OdDbSectionManager() = default;

OdDbSectionManagerImpl* OdDbSectionManagerImpl::getImpl(const OdDbSectionManager* manager) { return implOf(manager); }

bool OdDbSectionManagerImpl::lists(const OdDbObjectId& id) const
{
  for (const OdDbObjectId& each : m_sections)
    if (each == id) return true;
  return false;
}

void OdDbSectionManagerImpl::registerSection(const OdDbObjectId& id)
{
  // With the flag set nothing is appended, since the pending rebuild walks the blocks and picks
  // the section up there. A repeated id leaves the list as it is.
  if (!m_needsFullUpdate && !lists(id)) m_sections.append(id);
}

void OdDbSectionManagerImpl::updateSectionList()
{
  if (!m_needsFullUpdate) return;
  // Cleared before the database test, so a manager outside a database also ends with the flag down
  // and its list as it was. From here on registerSection appends.
  m_needsFullUpdate = false;
  if (!database()) return;
  OdDbSymbolTablePtr blocks = odDbOpenAs<OdDbSymbolTable>(database()->getBlockTableId(), OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr b = blocks->newIterator(true, true); !b->done(); b->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(b->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(true, true); !e->done(); e->step()) {
      const OdDbObjectId id = e->objectId();
      OdDbObjectPtr entity = id.openObject();
      // The class test takes in classes derived from OdDbSection. Ids already listed keep their
      // place and are not added again: with 5 and 7 listed and 7 and 9 found, the result is 5, 7,
      // 9.
      if (!entity.isNull() && entity->isA()->isDerivedFrom(OdDbSection::desc()) && !lists(id)) m_sections.append(id);
    }
  }
}

// The queries may rebuild the list of a manager open for read only.
int OdDbSectionManager::numSections() const
{
  assertReadEnabled();
  OdDbSectionManagerImpl* d = implOf(this);
  d->updateSectionList();
  return int(d->m_sections.size());
}

OdDbObjectId OdDbSectionManager::getSectionId(const OdString& name) const
{
  OdDbSectionPtr section = getSection(name, OdDbObject::kForRead);
  return section.isNull() ? OdDbObjectId() : section->objectId();
}

OdDbSectionPtr OdDbSectionManager::getSection(const OdString& name, OdDbObject::OpenMode mode) const
{
  assertReadEnabled();
  OdDbSectionManagerImpl* d = implOf(this);
  d->updateSectionList();
  return findSection(d, mode, [&](const OdDbSection* s) { return s->getName() == name; });
}

OdDbObjectId OdDbSectionManager::getLiveSectionId() const
{
  OdDbSectionPtr section = getLiveSection(OdDbObject::kForRead);
  return section.isNull() ? OdDbObjectId() : section->objectId();
}

OdDbSectionPtr OdDbSectionManager::getLiveSection(OdDbObject::OpenMode mode) const
{
  assertReadEnabled();
  OdDbSectionManagerImpl* d = implOf(this);
  d->updateSectionList();
  return findSection(d, mode, [](const OdDbSection* s) { return s->isLiveSectionEnabled(); });
}

OdResult OdDbSectionManager::getUniqueSectionName(const OdString& baseName, OdString& uniqueName) const
{
  assertReadEnabled();
  implOf(this)->updateSectionList();
  uniqueName = baseName;
  return eOk;
}

OdDbSectionManagerIteratorPtr OdDbSectionManager::newIterator() const
{
  // The iterator gets the manager's own fields, not a copy, and no rebuild happens here. Calling
  // numSections first brings the list up to date.
  return OdRxObjectImpl<OdDbSectionManagerIterator>::createObject(implOf(this));
}

bool OdDbSectionManagerIterator::done() const { return m_index >= m_manager->m_sections.size(); }
void OdDbSectionManagerIterator::step()
{
  // Stops at the size: with three ids the index goes 0, 1, 2, 3 and stays at 3, where objectId
  // gives null.
  if (!done()) ++m_index;
}
OdDbObjectId OdDbSectionManagerIterator::objectId() const
{
  return done() ? OdDbObjectId() : m_manager->m_sections[m_index];
}
OdDbSectionPtr OdDbSectionManagerIterator::getSection(OdDbObject::OpenMode mode) const
{
  OdDbObjectPtr object = objectId().openObject(mode);
  if (object.isNull()) return OdDbSectionPtr();
  OdDbSectionPtr section = OdDbSection::castFrom(object.get());
  if (section.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbSection::desc());
  return section;
}

namespace
{

// The update flag, then the section ids. Writing rebuilds the list first when the flag asks
// for it.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbSectionManagerImpl> fileDwg(Io& io, Self& d, const OdDbSectionManager* manager)
{
  // Has to come before the flag is filed, so that a cleared flag goes out together with the full
  // list.
  io.onWrite([&] { implOf(manager)->updateSectionList(); });
  io.boolean(d.m_needsFullUpdate);
  odDbFileDwgSoftIdList(io, d.m_sections);
}

// 70 the update flag (only 1 sets it), 90 the count (it sizes nothing: the ids present decide
// the list), a 330 per section. Writing rebuilds the list first, as the DWG writer does.
void readUpdate(OdDbDxfFiler* filer, OdDbSectionManagerImpl& d, OdDbObject*)
{
  d.m_needsFullUpdate = filer->readInt16() == 1;
}
void writeUpdate(OdDbDxfFiler* filer, const OdDbSectionManagerImpl& d, const OdDbObject* manager)
{
  // Done in the row of group 70 so that the flag, the count and the ids after it all describe the
  // rebuilt list. The flag therefore goes out as 0 even when a rebuild was pending.
  implOf(static_cast<const OdDbSectionManager*>(manager))->updateSectionList();
  filer->writeInt16(70, d.m_needsFullUpdate ? 1 : 0);
}
void readSection(OdDbDxfFiler* filer, OdDbSectionManagerImpl& d, OdDbObject*)
{
  d.m_sections.append(filer->readObjectId());
}
void writeSections(OdDbDxfFiler* filer, const OdDbSectionManagerImpl& d, const OdDbObject*)
{
  for (const OdDbObjectId& id : d.m_sections) filer->writeObjectId(330, id);
}
// readSection only appends, without looking for duplicates, so the ids held before have to be
// dropped for the ones read to replace them.
void clearSections(OdDbDxfFiler*, OdDbSectionManagerImpl& d, OdDbObject*) { d.m_sections.clear(); }

using SectionManagerRows = DxfRows<OdDbSectionManagerImpl>;
const DxfTable<OdDbSectionManagerImpl> kSectionManagerDxf(
    kSectionManagerSubclass,
    {
        SectionManagerRows::custom(70, &readUpdate, &writeUpdate),
        SectionManagerRows::computed<OdInt32>(
            90, [](const OdDbSectionManagerImpl& d) { return OdInt32(d.m_sections.size()); }),
        SectionManagerRows::custom(330, &readSection, &writeSections),
    },
    nullptr, {&clearSections, nullptr});
}  // namespace

ODDB_DEFINE_FILING(OdDbSectionManager, OdDbObject, kSectionManagerDxf)
