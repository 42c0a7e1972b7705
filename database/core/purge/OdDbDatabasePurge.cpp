// The purge filer's walk and the database's purge.
#include <deque>
#include <unordered_set>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbStub.h"
#include "database/filing/OdIdFiler.h"
#include "runtime/OdStaticRxObject.h"

namespace
{

// Walks a drawing from the database object along ownership and notes which objects some
// filed object refers to by a hard pointer or hard ownership. Soft pointers neither queue
// nor mark anything, so an object reached only through them is never filed.
class OdDbPurgeFiler : public OdIdFiler
{
public:
  FilerType filerKind() const override { return kPurgeFiler; }
  void writeSoftOwnershipId(const OdDbObjectId& id) override { noteReference(id, kSoftOwnership); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { noteReference(id, kHardOwnership); }
  void writeHardPointerId(const OdDbObjectId& id) override { noteReference(id, kHardPointer); }
  void writeSoftPointerId(const OdDbObjectId&) override {}

  // Files the database and then, breadth first, every object reached through ownership.
  // An object that cannot be opened is skipped; an error an object raises passes out.
  void walk(OdDbDatabase* database);
  bool isReferenced(const OdDbObjectId& id) const;

private:
  enum Kind { kHardPointer = 1, kSoftOwnership = 2, kHardOwnership = 3 };
  void noteReference(const OdDbObjectId& id, Kind kind);

  OdDbDatabase* m_pDatabase = nullptr;
  std::deque<OdDbStub*> m_queue;
  std::unordered_set<OdDbStub*> m_queued;
  std::unordered_set<OdDbStub*> m_referenced;
};

void OdDbPurgeFiler::noteReference(const OdDbObjectId& id, Kind kind)
{
  OdDbStub* stub = id.stub();
  if (!stub || stub->isErased()) return;
  if (stub->database() != m_pDatabase) {
    // An object of another drawing is filed (when owned) but never counts for this one.
    if (kind != kHardPointer) m_queue.push_back(stub);
    return;
  }
  if (kind != kSoftOwnership) m_referenced.insert(stub);
  if (kind != kHardPointer && m_queued.insert(stub).second) m_queue.push_back(stub);
}

void OdDbPurgeFiler::walk(OdDbDatabase* database)
{
  m_pDatabase = database;
  m_queue.clear();
  m_queued.clear();
  m_referenced.clear();
  database->writeDwgFields(this);
  // Objects of other drawings reached through ownership are filed at most once each.
  std::unordered_set<OdDbStub*> foreign;
  while (!m_queue.empty()) {
    OdDbStub* stub = m_queue.front();
    m_queue.pop_front();
    if (stub->database() != database && !foreign.insert(stub).second) continue;
    OdDbObjectPtr object = OdDbObjectId(stub).openObject(OdDbObject::kForRead);
    if (object.isNull()) continue;
    object->writeDwgFields(this);
  }
}

bool OdDbPurgeFiler::isReferenced(const OdDbObjectId& id) const
{
  return id.stub() && m_referenced.count(id.stub()) != 0;
}
}  // namespace

void OdDbDatabase::purge(OdArray<OdDbObjectId>& ids)
{
  if (ids.isEmpty()) return;
  OdStaticRxObject<OdDbPurgeFiler> filer;
  filer.walk(this);
  OdArray<OdDbObjectId> purgeable;
  for (unsigned i = 0; i < ids.size(); ++i)
    if (!filer.isReferenced(ids[i])) purgeable.append(ids[i]);
  ids = purgeable;
}
