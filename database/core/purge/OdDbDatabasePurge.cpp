// The purge filer's walk, the database's purge and its count of hard references.
#include <deque>
#include <unordered_map>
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

protected:
  // Told of every hard pointer and hard ownership met to an object of the walked drawing.
  virtual void counted(OdDbStub*) {}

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
    // An object of another drawing is filed (when owned); a hard reference to it counts for
    // the object of this drawing it is redirected to, a hard pointer marks that object too.
    if (kind != kHardPointer) m_queue.push_back(stub);
    if (kind == kSoftOwnership) return;
    OdDbObjectId target = id;
    target.convertToRedirectedId();
    OdDbStub* local = target.stub();
    if (!local || local == stub || local->database() != m_pDatabase) return;
    if (kind == kHardPointer) m_referenced.insert(local);
    counted(local);
    return;
  }
  if (kind != kSoftOwnership) {
    m_referenced.insert(stub);
    counted(stub);
  }
  if (kind != kHardPointer && m_queued.insert(stub).second) m_queue.push_back(stub);
}

// The purge walk that adds one to the caller's counter of each mapped id for every hard
// reference met to it.
class OdDbCountFiler : public OdDbPurgeFiler
{
public:
  // A later equal id takes over the entry; null and erased ids get none.
  void mapCounters(const OdArray<OdDbObjectId>& ids, OdUInt32* counts)
  {
    for (unsigned i = 0; i < ids.size(); ++i)
      if (!ids[i].isNull() && !ids[i].isErased()) m_counters[ids[i].stub()] = counts + i;
  }

protected:
  void counted(OdDbStub* stub) override
  {
    const auto found = m_counters.find(stub);
    if (found != m_counters.end()) ++*found->second;
  }

private:
  std::unordered_map<OdDbStub*, OdUInt32*> m_counters;  // borrowed counters of the caller
};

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

void OdDbDatabase::countHardReferences(const OdArray<OdDbObjectId>& ids, OdUInt32* counts)
{
  if (!counts) return;
  OdStaticRxObject<OdDbCountFiler> filer;
  filer.mapCounters(ids, counts);
  filer.walk(this);
}
