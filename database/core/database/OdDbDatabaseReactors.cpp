// The database's reactor list and the passes of notifications over it.
#include "database/core/database/OdDbChangeStamp.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseReactor.h"

namespace {
// One pass: the reactors of a snapshot of the list, each only while it is still attached.
// A reactor attached during the pass waits for the next one; the snapshot stays the same
// because a change of the live list copies the shared buffer first.
template <class Call>
void dispatch(OdDbDatabaseImpl* impl, const Call& call)
{
  // Most databases have no reactors: no snapshot to take.
  if (impl->m_reactors.isEmpty()) return;
  const OdArray<OdDbDatabaseReactor*> snapshot = impl->m_reactors;
  for (OdUInt32 i = 0; i < snapshot.size(); ++i) {
    OdDbDatabaseReactor* reactor = snapshot[i];
    // The pointer is compared with the live list before it is used, so a reactor that an earlier
    // callback removed, and perhaps deleted, is not called. With A, B and C attached, if A's
    // callback removes B, the pass goes on with C.
    if (impl->m_reactors.contains(reactor)) call(reactor);
  }
}
}  // namespace

// The list holds the bare pointer and appends without looking for duplicates: a reactor must stay
// alive until it is removed, and one attached twice is called twice in a pass.
void OdDbDatabase::addDatabaseReactor(OdDbDatabaseReactor* reactor)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  if (impl->isMultiThreaded()) {
    // The lock lives only in this branch and is released after the append; outside multithreaded
    // mode the mutex is not touched.
    OdAutoLock<OdMutex> lock(impl->m_lock);
    impl->m_reactors.append(reactor);
  } else {
    impl->m_reactors.append(reactor);
  }
}

// A removal made from within a callback takes effect at once, because the running pass checks the
// live list before each call.
void OdDbDatabase::removeDatabaseReactor(OdDbDatabaseReactor* reactor)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  if (impl->isMultiThreaded()) {
    OdAutoLock<OdMutex> lock(impl->m_lock);
    impl->m_reactors.remove(reactor);
  } else {
    impl->m_reactors.remove(reactor);
  }
}

namespace {
// A header variable's change counts as a change of the database, but for the spaces' extents:
// they are what is measured, never what a measure reads.
void noteHeaderChange(const OdString& name)
{
  if (name != OD_T("EXTMIN") && name != OD_T("EXTMAX") && name != OD_T("PEXTMIN") && name != OD_T("PEXTMAX"))
    odDbNoteChange();
}
}  // namespace

// The change is noted outside the dispatch, so it counts even when no reactor is attached.
void OdDbDatabaseImpl::fireHeaderVarWillChange(const OdDbDatabase* database, const OdString& name)
{
  noteHeaderChange(name);
  // The lambda borrows its arguments by reference; that suffices because dispatch makes its calls
  // before it returns and stores nothing.
  dispatch(this, [&](OdDbDatabaseReactor* r) { r->onHeaderVarWillChange(database, name); });
}

void OdDbDatabaseImpl::fireHeaderVarChanged(const OdDbDatabase* database, const OdString& name)
{
  // Noted a second time, so that whatever was computed from the old value between the two
  // notifications is also followed by a noted change.
  noteHeaderChange(name);
  dispatch(this, [&](OdDbDatabaseReactor* r) { r->onHeaderVarChanged(database, name); });
}

// Only NAME is used from an entry: TILEMODE yields fireWillChangeTILEMODE, which calls
// onWillChangeTILEMODE. A new entry needs both methods declared under these exact names, or the
// expansion does not compile.
#define HDRSET(opcode, NAME, Type, kind)                                                 \
  void OdDbDatabaseImpl::fireWillChange##NAME(const OdDbDatabase* database)              \
  {                                                                                      \
    dispatch(this, [&](OdDbDatabaseReactor* r) { r->onWillChange##NAME(database); });   \
  }
// This entry form carries no opcode; the 0 merely fills the place, as the body ignores it.
#define HDRSET_TILEMODE(NAME, Type, kind) HDRSET(0, NAME, Type, kind)
// The type and kind may stay empty because the expansion never mentions them.
#define HDRSET_SCALE(opcode, NAME) HDRSET(opcode, NAME, , )
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET_SCALE
#undef HDRSET_TILEMODE
#undef HDRSET

// The after-change half comes from a different list than the will-change half above, so a variable
// needs an entry in both to get the pair.
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags)                         \
  void OdDbDatabaseImpl::fireChanged##NAME(const OdDbDatabase* database)                 \
  {                                                                                      \
    dispatch(this, [&](OdDbDatabaseReactor* r) { r->onChanged##NAME(database); });      \
  }
#define HDRVAR_SCALE(order, NAME) HDRVAR(order, NAME, , , , , )
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_SCALE
#undef HDRVAR

// Dimension variables get both halves from a single entry.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric)                    \
  void OdDbDatabaseImpl::fireWillChange##NAME(const OdDbDatabase* database)              \
  {                                                                                      \
    dispatch(this, [&](OdDbDatabaseReactor* r) { r->onWillChange##NAME(database); });   \
  }                                                                                      \
  void OdDbDatabaseImpl::fireChanged##NAME(const OdDbDatabase* database)                 \
  {                                                                                      \
    dispatch(this, [&](OdDbDatabaseReactor* r) { r->onChanged##NAME(database); });      \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

// Unlike the header variable pair, the object notifications note no change here; they only relay
// to the reactors.
void OdDbDatabaseImpl::fireObjectAppended(const OdDbDatabase* database, const OdDbObject* object)
{
  dispatch(this, [&](OdDbDatabaseReactor* r) { r->onObjectAppended(database, object); });
}

void OdDbDatabaseImpl::fireObjectUnappended(const OdDbDatabase* database, const OdDbObject* object)
{
  dispatch(this, [&](OdDbDatabaseReactor* r) { r->onObjectUnappended(database, object); });
}

void OdDbDatabaseImpl::fireObjectReappended(const OdDbDatabase* database, const OdDbObject* object)
{
  dispatch(this, [&](OdDbDatabaseReactor* r) { r->onObjectReappended(database, object); });
}

void OdDbDatabaseImpl::fireObjectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object)
{
  dispatch(this, [&](OdDbDatabaseReactor* r) { r->onObjectOpenedForModify(database, object); });
}

void OdDbDatabaseImpl::fireObjectModified(const OdDbDatabase* database, const OdDbObject* object)
{
  dispatch(this, [&](OdDbDatabaseReactor* r) { r->onObjectModified(database, object); });
}

// One notification serves both directions, so a reactor has to read the flag to tell an erase from
// its reversal.
void OdDbDatabaseImpl::fireObjectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased)
{
  dispatch(this, [&](OdDbDatabaseReactor* r) { r->onObjectErased(database, object, erased); });
}

void OdDbDatabaseImpl::fireDatabaseDestroying(const OdDbDatabase* database)
{
  dispatch(this, [&](OdDbDatabaseReactor* r) { r->onDatabaseDestroying(database); });
}
