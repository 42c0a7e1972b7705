// OdDbDictionary: keyed storage of objects, its iterators, partial undo and filing.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbDictionary.h"
#include <algorithm>
#include <vector>
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbDictionaryImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

// ---- item store --------------------------------------------------------------------------

OdBaseDictionaryImpl::~OdBaseDictionaryImpl() = default;

// Orders the index, not the items: m_sortedItems holds positions in m_items, so insertion order
// survives in m_items while key order is read through the index. The work is put off until a
// lookup or a sorted walk needs it, and m_bSorted tells whether it is due.
void OdBaseDictionaryImpl::sort()
{
  if (m_bSorted) return;
  if (m_sortedItems.length() > 1) {
    const ItemArray& items = m_items;
    OdUInt32* first = m_sortedItems.begin();
    std::sort(first, first + m_sortedItems.length(), [&items](OdUInt32 a, OdUInt32 b) {
      // Keys are ordered without regard to case, and lowerBound has to compare in the same way or
      // its binary search would miss entries.
      return items[a].m_key.compareNoCase(items[b].m_key) < 0;
    });
  }
  m_bSorted = true;
}

// Binary search for the first place whose key is not less than the given one. When the key is
// absent, the result is the place where it has to be inserted to keep the order, possibly one past
// the last. For the keys A, C and E, "c" gives place 1 and found, "D" gives place 2 and not found.
OdUInt32 OdBaseDictionaryImpl::lowerBound(const OdString& key, bool& found)
{
  sort();
  OdUInt32 low = 0, high = m_sortedItems.length();
  while (low < high) {
    OdUInt32 mid = low + (high - low) / 2;
    if (itemAt(mid).m_key.compareNoCase(key) < 0) low = mid + 1;
    else high = mid;
  }
  // The search ensures that the key at low is not less than the sought one; if the sought key is
  // not less either, the two are equal.
  found = low < m_sortedItems.length() && !(key.compareNoCase(itemAt(low).m_key) < 0);
  return low;
}

// Linear search, since the index is ordered by key and not by id. The answer is a place in
// m_sortedItems, not a position in m_items, and the index length stands for "not found".
OdUInt32 OdBaseDictionaryImpl::findId(const OdDbObjectId& id) const
{
  OdUInt32 n = m_sortedItems.length();
  for (OdUInt32 i = 0; i < n; ++i) {
    if (itemAt(i).m_val == id) return i;
  }
  return n;
}

OdDbDictionaryImpl::OdDbDictionaryImpl() = default;
OdDbDictionaryImpl::~OdDbDictionaryImpl() = default;

// A key starting with an asterisk asks for an anonymous name: whatever follows the asterisk is
// replaced by the next counter value, so with the counter at 4 both "*" and "*U9" become "*A5".
// Each such call uses up a number, even if the caller then stores nothing. Other keys, the empty
// one included, pass unchanged.
OdString OdDbDictionaryImpl::normalizeKey(const OdString& key)
{
  if (key.isEmpty() || key.getAt(0) != OdChar('*')) return key;
  OdString anonymous;
  anonymous.format(OD_T("*A%d"), ++m_anonymousCounter);
  return anonymous;
}

// The stub flag that the audit uses as its visiting mark.
static const OdUInt32 kOdDbStubAuditMark = 0x4;

// Leaves a hole in m_items, so the positions held by the other index entries stay right. The item
// is reached through the index and must be cleared before its place is removed.
void OdDbDictionaryImpl::dropPlace(OdUInt32 sortedPlace)
{
  m_items[m_sortedItems[sortedPlace]] = OdDbDictItem();
  m_sortedItems.removeAt(sortedPlace);
}

// Checks the merge style, then entries that name one object twice, then entries that do not open.
// Each problem is reported and counted in any case, and repaired only when the audit info asks for
// fixes.
void OdDbDictionaryImpl::audit(OdDbAuditInfo* info)
{
  OdDbObjectImpl::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  const OdString invalid = odDbFormatMessage(eInvalid), removed = odDbFormatMessage(eRemoved);
  int errors = 0;

  if (m_mergeStyle < 0 || m_mergeStyle > 5) {
    ++errors;
    OdDbAccess::auditPrintError(info, self.get(),
                                odDbFormatMessage(eDuplicateRecordCloningMergeFlag, m_mergeStyle),
                                odDbFormatMessage(eNotTo, 0, 5), odDbFormatMessage(eSetTo503, 1));
    if (fix) m_mergeStyle = 1;
  }

  // Second entries of one object: the stubs of the entries seen are marked on the way.
  sort();
  OdArray<OdDbStub*> marked;
  for (OdUInt32 i = 0; i < m_items.length(); ++i) {
    OdDbStub* stub = m_items[i].m_val.stub();
    if (m_items[i].isHole() || !stub) continue;
    // The first entry in insertion order sets the mark and is kept; any later entry that meets the
    // mark is a repeat. This takes one pass instead of comparing each pair of entries.
    if (!stub->flagsSet(kOdDbStubAuditMark)) {
      stub->setFlags(kOdDbStubAuditMark, true);
      marked.append(stub);
      continue;
    }
    ++errors;
    OdDbAccess::auditPrintError(info, self.get(),
                                odDbFormatMessage(eMultipleEntriesOfReference, m_items[i].m_key.c_str()),
                                invalid, removed);
    if (fix) {
      // The loop runs over item positions while dropPlace wants a place in the index, so the place
      // that refers to this position is looked up first.
      for (OdUInt32 place = 0; place < m_sortedItems.length(); ++place) {
        if (m_sortedItems[place] == i) {
          dropPlace(place);
          break;
        }
      }
    }
  }
  // The marks sit on stubs that outlive this call. Left set, they would make the next audit report
  // first entries as repeats.
  for (OdUInt32 i = 0; i < marked.length(); ++i) marked[i]->setFlags(kOdDbStubAuditMark, false);

  // Entries that cannot be opened.
  OdArray<OdDbObjectId> unopenable;
  for (OdUInt32 place = 0; place < m_sortedItems.length(); ++place) {
    OdDbObjectPtr entry;
    const OdDbObjectId id = itemAt(place).m_val;
    // Erased objects are refused by this open, so entries of erased objects are collected together
    // with those that fail for another reason.
    if (id.openObjectResult(entry, OdDbObject::kForRead, false) != eOk) unopenable.append(id);
  }
  for (OdUInt32 i = 0; i < unopenable.length(); ++i) {
    // Places shift down as entries are dropped, so the ids are collected first and each place is
    // looked up anew.
    OdUInt32 place = findId(unopenable[i]);
    if (place >= m_sortedItems.length()) continue;
    ++errors;
    // Opened again with erased objects allowed, just to describe it in the message; if that fails
    // too, the id's text is used.
    OdDbObjectPtr erased = unopenable[i].openObject(OdDbObject::kForRead, true);
    OdString what = erased.isNull() ? odDbObjectIdToStr(unopenable[i]) : odDbObjectToStr(erased.get());
    OdDbAccess::auditPrintError(info, self.get(), odDbFormatMessage(eEntryObject, what.c_str()), invalid,
                                removed);
    if (fix) dropPlace(place);
  }

  if (errors) {
    OdDbAccess::auditErrorsFound(info, errors);
    // Each branch that counts an error also repairs it when fixing is on, so both totals are the
    // same number.
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}

OdDbDictionaryWithDefaultImpl::OdDbDictionaryWithDefaultImpl()
{
  setFlag(kOdDbImplSaveWithClassVersion, true);
}

// Makes keys for older releases: upper case, spaces turned into underscores, and unlike each
// other. The result runs parallel to the input, so place i in both arrays belongs to one entry,
// and an earlier key keeps its plain form when a later one clashes with it.
OdArray<OdString> odDbDictionaryShortKeys(const OdArray<OdString>& keys)
{
  OdArray<OdString> chosen;
  for (OdUInt32 i = 0; i < keys.length(); ++i) {
    OdString candidate = keys[i];
    // A key of 31 characters stays whole, while one of 32 is cut to 26.
    if (candidate.getLength() > 31) candidate = candidate.left(26);
    candidate.makeUpper();
    candidate.replace(OdChar(' '), OdChar('_'));
    const OdString base = candidate;
    for (int counter = 0;; ++counter) {
      bool clash = false;
      for (OdUInt32 j = 0; j < chosen.length() && !clash; ++j) clash = chosen[j].compare(candidate) == 0;
      if (!clash) break;
      // The counter's text overwrites the last characters of the name.
      OdString number;
      number.format(OD_T("%i"), counter);
      // A clash is settled from the base name each time, so counters do not pile up: a second
      // MY_LAYER becomes MY_LAYE0, then MY_LAYE1, and with counter 10 MY_LAY10. The length stays
      // that of the base, unless the number is longer than the base and replaces it whole.
      int keep = base.getLength() - number.getLength();
      candidate = (keep > 0 ? base.left(keep) : OdString()) + number;
    }
    chosen.append(candidate);
  }
  return chosen;
}

// ---- saving to and loading from older releases ------------------------------------------------

namespace {
const OdChar kRoundTripKey[] = u"ACAD_XREC_ROUNDTRIP";
const OdChar kExtNames[] = u"EXTNAMES";
const OdChar kTreatAsHard[] = u"TREAT_AS_HARD";
const OdChar kAcadApp[] = u"ACAD";

OdResBufPtr textBuffer(int code, const OdString& text)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(text);
  return rb;
}

// Appends to a chain kept by its first and last buffers.
void appendTo(OdResBufPtr& first, OdResBufPtr& last, const OdResBufPtr& rb)
{
  if (last.isNull()) first = rb;
  else last->setNext(rb.get());
  // The appended buffer may head a chain of its own, so the new last buffer is found by following
  // it to its end.
  last = OdResBuf::last(rb.get());
}

bool isText(const OdResBuf* rb, int code, const OdChar* text)
{
  return rb && rb->restype() == code && rb->getString() == OdString(text);
}

}  // namespace

// Returns the extension dictionary open for write, or null when the owner has no id yet, when
// there is none and create is false, or when the object found is not a dictionary.
OdDbDictionaryPtr odDbExtensionDictionaryFor(OdDbObject* owner, bool create)
{
  if (OdDbObjectImpl::getImpl(owner)->m_id.isNull()) return OdDbDictionaryPtr();
  OdDbObjectId id = owner->extensionDictionary();
  if (id.isNull()) {
    if (!create) return OdDbDictionaryPtr();
    owner->createExtensionDictionary();
    id = owner->extensionDictionary();
  }
  OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
  return OdDbDictionaryPtr(dynamic_cast<OdDbDictionary*>(object.get()));
}

// Up to kDbRelease14 the keys are shortened, and for a round trip the full names are noted in an
// xrecord of the extension dictionary. Up to kDbRelease13 the hard-owner flag also goes into
// xdata. completeLoad reverses both steps on loading.
void OdDbDictionaryImpl::prepareForSave(OdDbDictionary* dictionary, int saveType, int version, bool saveRoundTrip)
{
  if (version < kDbRelease13Early) return;
  OdDbDictionaryImpl* impl = dictionary->dictImpl();
  if (version <= kDbRelease14) {
    OdArray<OdString> keys;
    // The keys are gathered before any renaming, since setName changes the index and the items
    // that an iterator reads.
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) keys.append(it->name());
    OdArray<OdString> shortKeys = odDbDictionaryShortKeys(keys);
    OdArray<OdString> fromKeys, toKeys;
    for (OdUInt32 i = 0; i < keys.length(); ++i) {
      // The comparison is exact, so a key that differs only in case, such as "Layouts" against
      // "LAYOUTS", is renamed and recorded too.
      if (shortKeys[i].compare(keys[i]) == 0) continue;
      fromKeys.append(keys[i]);
      toKeys.append(shortKeys[i]);
    }
    if (!fromKeys.isEmpty() && saveType == 0 && saveRoundTrip) {
      OdDbDictionaryPtr ext = odDbExtensionDictionaryFor(dictionary, true);
      if (!ext.isNull()) {
        OdDbObjectPtr found = ext->openAt(kRoundTripKey, OdDbObject::kForWrite);
        OdDbXrecordPtr xrecord(dynamic_cast<OdDbXrecord*>(found.get()));
        if (xrecord.isNull()) {
          xrecord = OdDbXrecord::createObject();
          ext->setAt(kRoundTripKey, xrecord.get());
        }
        OdResBufPtr first, last;
        // The chain begins with 102 EXTNAMES, followed by a pair of 1 (short key) and 2 (full key)
        // for each renamed entry. completeLoad relies on that order to find where the pairs end.
        appendTo(first, last, textBuffer(102, kExtNames));
        for (OdUInt32 i = 0; i < fromKeys.length(); ++i) {
          appendTo(first, last, textBuffer(1, toKeys[i]));
          appendTo(first, last, textBuffer(2, fromKeys[i]));
        }
        OdResBufPtr before = xrecord->rbChain();
        // What the xrecord held before is hung behind the new pairs, so other round-trip data
        // under the same key is kept.
        if (!before.isNull()) appendTo(first, last, before);
        xrecord->setFromRbChain(first.get());
      }
    }
    for (OdUInt32 i = 0; i < fromKeys.length(); ++i) dictionary->setName(fromKeys[i], toKeys[i]);
  }
  if (version <= kDbRelease13) {
    OdResBufPtr chain = dictionary->xData(kAcadApp);
    // A dictionary that carries the flag text already is left as it is; a second flag would follow
    // the first otherwise.
    for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next())
      if (isText(rb.get(), 1000, kTreatAsHard)) return;
    OdResBufPtr flag = OdResBuf::newRb(1070);
    flag->setInt16(impl->isHardOwner() ? 1 : 0);
    OdResBufPtr first, last;
    // The application name (1001) is needed only when a new chain is started, as xdata of an
    // application opens with it.
    if (chain.isNull()) appendTo(first, last, textBuffer(1001, kAcadApp));
    else appendTo(first, last, chain);
    appendTo(first, last, textBuffer(1000, kTreatAsHard));
    appendTo(first, last, flag);
    dictionary->setXData(first.get());
  }
}

// The live entries in insertion order, each opened for write while the step runs on it and
// downgraded after (unless the step erased it or gave its identity away). The ids are taken
// first: a step may change the dictionary. An entry that was open for write already (the
// dictionary itself, or one of the dictionaries whose walk reached this one, in a damaged
// file whose dictionaries own each other) stays open for write: its own walk still writes it.
namespace {
// Asks through the stub, without opening anything, whether the object is in memory and open for
// write. forEachEntryForWrite has to know this before its own open changes the answer.
bool openForWrite(const OdDbObjectId& id)
{
  const OdRxObject* resident = id.isNull() ? nullptr : id.stub()->object();
  return resident && static_cast<const OdDbObject*>(resident)->isWriteEnabled();
}

template <class Step>
void forEachEntryForWrite(const OdBaseDictionaryImpl& impl, Step step)
{
  OdArray<OdDbObjectId> ids;
  ids.reserve(impl.m_items.length());
  for (const OdDbDictItem& item : impl.m_items)
    if (!item.isHole() && !item.m_val.isErased()) ids.append(item.m_val);
  for (const OdDbObjectId& id : ids) {
    const bool openBefore = openForWrite(id);
    OdDbObjectPtr entry = id.openObject(OdDbObject::kForWrite);
    if (entry.isNull()) continue;
    step(entry.get());
    // Only an open made by this loop is taken back. The null-id and erased tests come first,
    // because the step may have left the entry with nothing to downgrade.
    if (!openBefore && !entry->objectId().isNull() && !entry->isErased() && entry->isWriteEnabled())
      entry->downgradeOpen();
  }
}


// The preparation before a save and the completion after a load walk dictionaries inside
// dictionaries (and extension dictionaries) by recursion; a walk nested deeper than
// kNestedDepth puts the dictionaries it reaches aside, and the outermost call of the walk
// takes them up after its own, each from depth 1 again, so that a deep chain costs no more
// stack than a shallow one.
struct NestedWalk
{
  struct Deferred
  {
    OdDbObjectId id;
    int type, version;
  };
  int depth = 0;
  std::vector<Deferred> deferred;
};
const int kNestedDepth = 64;
__attribute__((tls_model("initial-exec"))) thread_local NestedWalk* t_preparation = nullptr;
__attribute__((tls_model("initial-exec"))) thread_local NestedWalk* t_completion = nullptr;

// Runs step for the dictionary id (null: not database-resident, never put aside) within the
// walk current, or puts it aside when the walk is too deep; again(dictionary, type, version)
// takes up what was put aside.
template <class Step, class Again>
void walkNested(NestedWalk*& current, const OdDbObjectId& id, int type, int version, Step step, Again again)
{
  // The outermost dictionary runs at depth 1, so 64 can be nested and the next is put aside. In a
  // plain chain of 200, the 65th, the 128th and the 191st are put aside, because those taken up
  // again start inside the outermost call at depth 2. An object without an id could not be
  // reopened later, so it is run at once.
  if (!id.isNull() && current && current->depth >= kNestedDepth) {
    current->deferred.push_back({id, type, version});
    return;
  }
  // Used only by the outermost call; nested calls share its list through current. It is declared
  // before scope, so it still exists when scope's destructor lowers the depth and restores the
  // pointer.
  NestedWalk own;
  NestedWalk* walk = current ? current : &own;
  struct Scope
  {
    NestedWalk*& current;
    NestedWalk* outer;
    Scope(NestedWalk*& c, NestedWalk* w) : current(c), outer(c) { current = w, ++w->depth; }
    // Running this in a destructor restores the thread's pointer also when a step throws;
    // otherwise it would keep pointing to a walk on a stack frame that is gone.
    ~Scope() { --current->depth, current = outer; }
  } scope(current, walk);
  step();
  if (walk != &own) return;
  for (size_t i = 0; i < own.deferred.size(); ++i) {
    // The entry is copied and the loop goes by index, because again may reach dictionaries that
    // are put aside in turn, and push_back can then move the vector's storage. Those new entries
    // are taken up by the same loop.
    const NestedWalk::Deferred next = own.deferred[i];
    OdDbObjectPtr found = next.id.openObject(OdDbObject::kForWrite);
    if (OdDbDictionary* deeper = dynamic_cast<OdDbDictionary*>(found.get())) again(deeper, next.type, next.version);
  }
}
}  // namespace

// The entries are prepared before this dictionary's own keys are shortened. Objects of another
// class, releases before kDbRelease13Early and dictionaries already prepared are passed over.
void OdDbDictionaryImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(object);
  if (!dictionary || version < kDbRelease13Early || isPreparedForSave(object)) return;
  walkNested(
      t_preparation, m_id, saveType, version,
      [&] {
        OdDbObjectImpl::prepareForSave(object, saveType, version);
        // An entry that the save has reached already (by its own walk) is not prepared again.
        forEachEntryForWrite(*this, [&](OdDbObject* entry) { prepareOnceForSave(entry, saveType, version); });
        prepareForSave(dictionary, saveType, version, database() && OdDbAccess::saveRoundTrip(database()));
      },
      [](OdDbDictionary* deeper, int type, int release) { prepareOnceForSave(deeper, type, release); });
}

// Restores the dictionary's own names and ownership flag first, then gives ownerless entries their
// owner, and last completes the entries themselves.
void OdDbDictionaryImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(object);
  if (!dictionary) return;
  // Once per load: a dictionary that reaches itself again through its entries (or that two
  // owners name) is completed on the first visit only.
  OdDbStub* stub = m_id.isNull() ? nullptr : m_id.stub();
  if (stub && stub->flagsSet(kOdDbStubLoadCompleted)) return;
  walkNested(
      t_completion, m_id, loadType, version,
      [&] {
        // The mark is set inside the step, not before walkNested: a dictionary put aside has not
        // been completed yet, and with the mark already set its later visit would return at once.
        if (stub) stub->setFlags(kOdDbStubLoadCompleted, true);
        OdDbObjectImpl::completeLoad(object, loadType, version);
        completeLoad(dictionary, loadType, version);
        adoptOwnerlessEntries();
        // While a loader is attached it completes each object it reads itself.
        if (OdDbAccess::hasFileLoader(database())) return;
        forEachEntryForWrite(*this, [&](OdDbObject* entry) { getImpl(entry)->completeLoad(entry, loadType, version); });
      },
      [](OdDbDictionary* deeper, int type, int release) {
        getImpl(deeper)->completeLoad(static_cast<OdDbObject*>(deeper), type, release);
      });
}

// R13 DXF names no owner of an object outside its reactors: an entry read without one
// belongs to the dictionary that holds it.
void OdDbDictionaryImpl::adoptOwnerlessEntries()
{
  // Without an id of its own the dictionary cannot be named as an owner.
  if (m_id.isNull()) return;
  OdArray<OdDbObjectId> ownerless;
  for (const OdDbDictItem& item : m_items)
    if (!item.isHole() && !item.m_val.isNull() && !item.m_val.isErased() && item.m_val.stub()->ownerId().isNull())
      ownerless.append(item.m_val);
  // The ids are collected before the first open, so m_items is not being walked while objects are
  // opened and changed.
  for (const OdDbObjectId& id : ownerless) {
    OdDbObjectPtr entry = id.openObject(OdDbObject::kForWrite);
    if (!entry.isNull()) entry->setOwnerId(m_id);
  }
}

// Takes the EXTNAMES pairs out of the round-trip xrecord and gives the entries their full names
// back, then turns the TREAT_AS_HARD xdata into the ownership flag. Whatever else the two chains
// hold is put back in its old order.
void OdDbDictionaryImpl::completeLoad(OdDbDictionary* dictionary, int, int version)
{
  OdArray<OdString> shortKeys, fullKeys;
  if (OdDbDictionaryPtr ext = odDbExtensionDictionaryFor(dictionary, false)) {
    OdDbObjectPtr found = ext->openAt(kRoundTripKey, OdDbObject::kForWrite);
    OdDbXrecordPtr xrecord(dynamic_cast<OdDbXrecord*>(found.get()));
    if (!xrecord.isNull()) {
      OdResBufPtr first, last;
      // Only the first EXTNAMES section is taken out; a later one is copied like other data.
      bool cut = false;
      for (OdResBufPtr rb = xrecord->rbChain(); !rb.isNull();) {
        OdResBufPtr next = rb->next();
        if (!cut && isText(rb.get(), 102, kExtNames)) {
          cut = true;
          while (!next.isNull() && next->restype() == 1) {
            OdResBufPtr full = next->next();
            // Each short key (1) must be followed at once by its full key (2). A broken pair
            // raises before any entry is renamed, since the renaming waits until the whole chain
            // is read.
            if (full.isNull() || full->restype() != 2) throw OdError(eInvalidResBuf);
            shortKeys.append(next->getString());
            fullKeys.append(full->getString());
            next = full->next();
          }
        } else {
          // The link is cut before appending, because appendTo follows a buffer to its end and
          // would otherwise take the whole rest of the chain along. next was saved above for this
          // reason.
          rb->setNext(nullptr);
          appendTo(first, last, rb);
        }
        rb = next;
      }
      if (cut) {
        // An xrecord that held nothing but the names is erased and its key dropped; otherwise it
        // gets the remaining buffers.
        if (first.isNull()) xrecord->erase();
        else xrecord->setFromRbChain(first.get());
      }
      if (xrecord->isErased()) ext->remove(kRoundTripKey);
    }
    // The local reference is given up before the owner is asked to release its extension
    // dictionary, so that this function no longer holds it.
    ext.release();
    dictionary->releaseExtensionDictionary();
  }
  for (OdUInt32 i = 0; i < shortKeys.length(); ++i) dictionary->setName(shortKeys[i], fullKeys[i]);

  if (version >= kDbRelease13Early && version <= kDbRelease13) {
    OdResBufPtr chain = dictionary->xData(kAcadApp);
    OdResBufPtr first, last;
    bool changed = false;
    for (OdResBufPtr rb = chain; !rb.isNull();) {
      OdResBufPtr next = rb->next();
      if (!changed && isText(rb.get(), 1000, kTreatAsHard)) {
        // The text must be followed by a 1070 holding the flag: 0 means soft, another value hard.
        // Both buffers are left out of the rebuilt chain.
        if (next.isNull() || next->restype() != 1070) throw OdError(eInvalidResBuf);
        dictionary->setTreatElementsAsHard(next->getInt16() != 0);
        changed = true;
        next = next->next();
      } else {
        rb->setNext(nullptr);
        appendTo(first, last, rb);
      }
      rb = next;
    }
    // Without the flag text the xdata is not written back, although its buffers were unlinked and
    // joined again on the way.
    if (changed) dictionary->setXData(first.get());
  }
}

// ---- iterators ---------------------------------------------------------------------------

KIT_RX_DEFINE(OdDbDictionaryIterator, OdRxIterator);

OdDbDictionaryIterator::OdDbDictionaryIterator() = default;
OdDbDictionaryIterator::~OdDbDictionaryIterator() = default;

OdDbObjectPtr OdDbDictionaryIterator::object() const { return getObject(OdDbObject::kForRead); }
bool OdDbDictionaryIterator::atEnd() const { return done(); }
bool OdDbDictionaryIterator::advance() { return next(); }
OdRxObjectPtr OdDbDictionaryIterator::currentObject() const { return OdRxObjectPtr(object().get()); }

namespace {
// Walks either the sorted index (key order) or the item array (insertion order) of a live
// dictionary, which it keeps referenced.
class OdDbDictionaryIteratorImpl : public OdDbDictionaryIterator
{
public:
  // The walk starts on the first entry that is not erased, so a new iterator can be read before
  // next is called, provided done is false.
  OdDbDictionaryIteratorImpl(const OdDbDictionary* dictionary, bool sorted)
      : m_dictionary(dictionary), m_pImpl(dictionary->dictImpl()), m_sorted(sorted)
  {
    skipErased();
  }

  bool done() const override { return m_index >= count(); }

  bool next() override
  {
    if (m_index > count() && count() > 0) {
      m_index = 0;
      skipErased();
    }
    if (done()) return false;
    m_index += m_step;
    skipErased();
    return !done();
  }

  OdString name() const override { return current().m_key; }
  OdDbObjectId objectId() const override { return current().m_val; }
  OdDbObjectPtr getObject(OdDbObject::OpenMode mode) const override { return current().m_val.openObject(mode, false); }

  // A miss leaves the position as it was. The search starts from the beginning each time, in the
  // iterator's own order.
  bool setPosition(const OdDbObjectId& id) override
  {
    for (OdUInt32 i = 0; i < count(); ++i) {
      if (entry(i).m_val == id) {
        m_index = i;
        return true;
      }
    }
    return false;
  }

private:
  OdUInt32 count() const { return m_sorted ? m_pImpl->m_sortedItems.length() : m_pImpl->m_items.length(); }
  const OdDbDictItem& entry(OdUInt32 i) const { return m_sorted ? m_pImpl->itemAt(i) : m_pImpl->m_items[i]; }
  // Reading past the end raises eInvalidIndex, so callers have to test done before asking for a
  // name or an id.
  const OdDbDictItem& current() const
  {
    if (m_index >= count()) throw OdError(eInvalidIndex);
    return entry(m_index);
  }
  void skipErased()
  {
    if (!m_skipErased) return;
    while (m_index < count() && entry(m_index).m_val.isErased()) m_index += m_step;
  }

  OdSmartPtr<OdDbDictionary> m_dictionary;
  // A plain pointer into the dictionary, valid as long as m_dictionary holds its reference.
  OdDbDictionaryImpl* m_pImpl;
  bool m_sorted;
  OdUInt32 m_index = 0;
  OdUInt32 m_step = 1;
  bool m_skipErased = true;
};
}  // namespace

// ---- dictionary --------------------------------------------------------------------------

ODDB_DEFINE_MAP_CLASS(OdDbDictionary, OdDbDictionaryImpl)
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbDictionaryWithDefault, OdDbDictionaryWithDefaultImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbDictionaryWithDefault, OdDbDictionaryWithDefault_pseudoConstructor)

OdDbDictionary::OdDbDictionary(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbDictionary::~OdDbDictionary() = default;

OdDbDictionaryImpl* OdDbDictionary::dictImpl() const { return implOf(this); }

namespace {
// Starts a partial-undo record of the dictionary in its undo filer, or remembers that a
// change went unrecorded. Null when nothing is to be written.
OdDbDwgFiler* startUndoRecord(OdDbDictionary* dictionary, OdDbDictionaryUndoOp opcode)
{
  OdDbDwgFiler* undo = dictionary->undoFiler();
  if (!undo) {
    dictionary->dictImpl()->m_stateBits |= kOdDbDictChangedWithoutUndo;
    return nullptr;
  }
  odDbWriteUndoClass(undo, OdDbDictionary::desc());
  undo->writeInt16(opcode);
  return undo;
}

OdInt32 saveVersionOf(const OdDbObject* object, const OdDbFiler* filer, OdInt32* maintenance)
{
  return object->getObjectSaveVersion(filer, maintenance);
}

// Gives the object the dictionary as persistent reactor (once).
void addDictionaryReactor(OdDbObject* object, const OdDbObjectId& dictionaryId)
{
  object->addPersistentReactor(dictionaryId);
}
}  // namespace

// Read access is enough although lowerBound may sort the index: that changes the order of the
// index, not the contents.
OdDbObjectId OdDbDictionary::getAt(const OdString& key, OdResult* status) const
{
  OdDbDictionaryImpl* impl = static_cast<OdDbDictionaryImpl*>(assertReadEnabled());
  bool found = false;
  OdUInt32 place = impl->lowerBound(key, found);
  if (status) *status = found ? eOk : eKeyNotFound;
  return found ? impl->itemAt(place).m_val : OdDbObjectId();
}

OdDbObjectPtr OdDbDictionary::openAt(const OdString& key, OpenMode mode) const
{
  OdDbObjectId id = getAt(key);
  return id.isNull() ? OdDbObjectPtr() : id.openObject(mode, false);
}

bool OdDbDictionary::has(const OdString& key) const
{
  OdResult status = eOk;
  // The status is asked for rather than the id tested, so an entry that holds a null id still
  // counts as present.
  getAt(key, &status);
  return status == eOk;
}

bool OdDbDictionary::hasId(const OdDbObjectId& id) const
{
  OdDbDictionaryImpl* impl = static_cast<OdDbDictionaryImpl*>(assertReadEnabled());
  return impl->findId(id) < impl->m_sortedItems.length();
}

OdString OdDbDictionary::nameAt(const OdDbObjectId& id) const
{
  OdDbDictionaryImpl* impl = static_cast<OdDbDictionaryImpl*>(assertReadEnabled());
  for (OdUInt32 i = 0; i < impl->m_items.length(); ++i) {
    // The hole test keeps a null id from matching a removed entry. Items are searched in insertion
    // order, so the earliest entry of the object gives the name.
    if (!impl->m_items[i].isHole() && impl->m_items[i].m_val == id) return impl->m_items[i].m_key;
  }
  return OdString();
}

OdUInt32 OdDbDictionary::numEntries() const
{
  // The index has no places for holes, so its length is the number of entries while m_items may be
  // longer.
  return static_cast<OdDbDictionaryImpl*>(assertReadEnabled())->m_sortedItems.length();
}

// Stores the object under the key, first making this dictionary its owner: an object with an id
// only changes owner, one without is added to the dictionary's database. An empty key is treated
// like "*" and gets an anonymous name. If the key exists, its former object is erased; otherwise
// the entry is appended to the items and inserted into the index.
OdDbObjectId OdDbDictionary::setAt(const OdString& key, OdDbObject* object)
{
  if (!object) throw OdError(eNullEntityPointer);
  assertWriteEnabled(false, false);
  OdDbDictionaryImpl* impl = dictImpl();
  OdDbObjectImpl* objImpl = OdDbObjectImpl::getImpl(object);

  OdDbObjectId newId = objImpl->m_id;
  if (!newId.isNull()) {
    object->setOwnerId(impl->m_id);
  } else {
    if (!impl->database()) throw OdError(eObjectNotInDatabase);
    newId = OdDbAccess::addObject(impl->database(), object, impl->m_id);
    if (newId.isNull()) throw OdError(eObjectNotInDatabase);
  }

  OdString stored = impl->normalizeKey(key);
  if (stored.isEmpty()) stored = impl->normalizeKey(OD_T("*"));
  if (impl->database()) OdDbAccess::setModified(impl->database());
  assertWriteEnabled(false, true);

  bool found = false;
  OdUInt32 place = impl->lowerBound(stored, found);
  if (found) {
    OdDbDictItem& item = impl->m_items[impl->m_sortedItems[place]];
    if (item.m_val != newId) {
      OdDbObjectId oldId = item.m_val;
      // The record is written while the item still names the old object, which is what undo needs
      // to bring back.
      if (OdDbDwgFiler* undo = startUndoRecord(this, kOdDbDictUndoReplaced)) {
        undo->writeString(item.m_key);
        undo->writeSoftPointerId(oldId);
      }
      // The new id must be in place before the former object is erased: the erase can come back as
      // a notification to erased, which removes the entry that names the erased id. With the id
      // replaced already, it finds none.
      impl->m_items[impl->m_sortedItems[place]].m_val = newId;
      OdDbObjectPtr former = oldId.openObject(kForWrite, false);
      if (!former.isNull()) former->erase(true);
    }
  } else {
    if (OdDbDwgFiler* undo = startUndoRecord(this, kOdDbDictUndoAdded)) undo->writeString(stored);
    OdDbDictItem item;
    item.m_key = stored;
    item.m_val = newId;
    impl->m_items.append(item);
    // The new item sits at the end of m_items, and its position goes into the index at the place
    // the search gave, so the index stays sorted without another sort.
    impl->m_sortedItems.insertAt(place, impl->m_items.length() - 1);
  }

  // As a persistent reactor the dictionary is told when the object is erased, and erased can then
  // drop the entry.
  if (!impl->m_id.isNull()) addDictionaryReactor(object, impl->m_id);
  return newId;
}

namespace {
// Turns the entry at the sorted place into a hole, recording it for undo.
OdDbObjectId removePlace(OdDbDictionary* dictionary, OdUInt32 place)
{
  OdDbDictionaryImpl* impl = dictionary->dictImpl();
  OdUInt32 position = impl->m_sortedItems[place];
  OdDbDictItem& item = impl->m_items[position];
  OdDbObjectId id = item.m_val;
  // Key, id, position and place are recorded before the item is cleared: the position finds the
  // hole again, the place restores the key order without a sort.
  if (OdDbDwgFiler* undo = startUndoRecord(dictionary, kOdDbDictUndoRemoved)) {
    undo->writeString(item.m_key);
    undo->writeSoftPointerId(id);
    undo->writeInt32(OdInt32(position));
    undo->writeInt32(OdInt32(place));
  }
  // The item becomes a hole and is not taken out, so positions in the index and in earlier undo
  // records keep their meaning.
  impl->m_items[position] = OdDbDictItem();
  impl->m_sortedItems.removeAt(place);
  return id;
}
}  // namespace

OdDbObjectId OdDbDictionary::remove(const OdString& key)
{
  assertWriteEnabled(false, true);
  OdDbDictionaryImpl* impl = dictImpl();
  bool found = false;
  OdUInt32 place = impl->lowerBound(key, found);
  return found ? removePlace(this, place) : OdDbObjectId();
}

// With an undo filer this is a plain remove, since an undo record needs its hole. Without one the
// item is taken out and the positions behind it move down: the index {2, 0, 1} losing position 0
// becomes {2, 1} and then {1, 0}.
OdDbObjectId OdDbDictionaryImpl::removeLeavingNoHole(OdDbDictionary* dictionary, const OdString& key)
{
  if (dictionary->undoFiler()) return dictionary->remove(key);
  dictionary->assertWriteEnabled(false, true);
  OdDbDictionaryImpl* impl = dictionary->dictImpl();
  bool found = false;
  const OdUInt32 place = impl->lowerBound(key, found);
  if (!found) return OdDbObjectId();
  const OdUInt32 position = impl->m_sortedItems[place];
  const OdDbObjectId id = impl->m_items[position].m_val;
  impl->m_sortedItems.removeAt(place);
  impl->m_items.removeAt(position);
  // The sorted places index the items, which close up behind the one taken out.
  for (OdUInt32 i = 0; i < impl->m_sortedItems.length(); ++i)
    if (impl->m_sortedItems[i] > position) --impl->m_sortedItems[i];
  // Positions have shifted without a record, so a later replay must not rely on recorded places.
  impl->m_stateBits |= kOdDbDictChangedWithoutUndo;
  return id;
}

void OdDbDictionary::removeId(const OdDbObjectId& id)
{
  assertWriteEnabled(false, true);
  OdDbDictionaryImpl* impl = dictImpl();
  OdUInt32 place = impl->findId(id);
  if (place < impl->m_sortedItems.length()) removePlace(this, place);
}

// Renames in place: the item keeps its position in insertion order and only its place in the index
// moves. False means an empty new key, an unknown old key, or a new key held by another entry, and
// the entries are then as before.
bool OdDbDictionary::setName(const OdString& oldKey, const OdString& newKey)
{
  if (newKey.isEmpty()) return false;
  assertWriteEnabled(false, true);
  OdDbDictionaryImpl* impl = dictImpl();
  OdString stored = impl->normalizeKey(newKey);
  bool found = false;
  OdUInt32 place = impl->lowerBound(oldKey, found);
  if (!found) return false;
  OdUInt32 position = impl->m_sortedItems[place];
  // The entry leaves the index before the new key is searched for, so it cannot clash with itself;
  // that allows a change of case alone, from "abc" to "ABC".
  impl->m_sortedItems.removeAt(place);
  OdUInt32 target = impl->lowerBound(stored, found);
  if (found) {
    // The place was found before the removal and nothing has moved since, so putting the position
    // back there restores the order.
    impl->m_sortedItems.insertAt(place, position);
    return false;
  }
  impl->m_sortedItems.insertAt(target, position);
  OdString previous = impl->m_items[position].m_key;
  impl->m_items[position].m_key = stored;
  if (OdDbDwgFiler* undo = startUndoRecord(this, kOdDbDictUndoRenamed)) {
    undo->writeString(previous);
    undo->writeString(stored);
  }
  return true;
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator(int kind) const
{
  OdDbDictionaryImpl* impl = static_cast<OdDbDictionaryImpl*>(assertReadEnabled());
  // The sorted iterator reads the index directly and does not sort by itself, so the order has to
  // be settled before it is made.
  if (kind == kDictSorted) impl->sort();
  return OdDbDictionaryIteratorPtr(new OdRxObjectImpl<OdDbDictionaryIteratorImpl>(this, kind == kDictSorted),
                                   kOdRxObjAttach);
}

bool OdDbDictionary::isTreatElementsAsHard() const
{
  return static_cast<OdDbDictionaryImpl*>(assertReadEnabled())->isHardOwner();
}

void OdDbDictionary::setTreatElementsAsHard(bool hard)
{
  // No partial record is started here, unlike the changes to entries, which write one through
  // startUndoRecord.
  assertWriteEnabled(true, true);
  OdDbDictionaryImpl* impl = dictImpl();
  impl->m_stateBits = OdUInt8(hard ? (impl->m_stateBits | kOdDbDictHardOwner) : (impl->m_stateBits & ~kOdDbDictHardOwner));
}

int OdDbDictionary::mergeStyle() const { return dictImpl()->m_mergeStyle; }
void OdDbDictionary::setMergeStyle(OdInt32 style) { dictImpl()->m_mergeStyle = style; }

// Reverses one recorded change. The reversals go through the same methods or startUndoRecord, so
// they write records of their own when an undo filer is present. Records of another class go to
// the base class.
void OdDbDictionary::replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass)
{
  if (recordClass != desc()) {
    OdDbObject::replayUndoRecord(filer, recordClass);
    return;
  }
  OdDbDictionaryImpl* impl = dictImpl();
  switch (filer->readInt16()) {
  case kOdDbDictUndoAdded: remove(filer->readString()); break;
  case kOdDbDictUndoReplaced: {
    OdString key = filer->readString();
    OdDbObjectId old = filer->readSoftPointerId();
    // The replaced object was erased when its successor came in, so it has to be opened with
    // erased objects allowed.
    OdDbObjectPtr object = old.openObjectOrThrow(kForWrite, true);
    setAt(key, object.get());
    break;
  }
  case kOdDbDictUndoRemoved: {
    OdString key = filer->readString();
    OdDbObjectId id = filer->readSoftPointerId();
    OdInt32 position = filer->readInt32();
    OdInt32 place = filer->readInt32();
    assertWriteEnabled(false, true);
    // The position must exist already: the entry goes back into the hole that its removal left,
    // and the list is not grown for it.
    if (position < 0 || OdUInt32(position) >= impl->m_items.length()) throw OdError(eInvalidIndex);
    if (OdDbDwgFiler* undo = startUndoRecord(this, kOdDbDictUndoAdded)) undo->writeString(key);
    impl->m_items[OdUInt32(position)].m_key = key;
    impl->m_items[OdUInt32(position)].m_val = id;
    // The recorded place holds only if each change since was recorded. Otherwise, or when it lies
    // outside the index, the entry is appended and the index marked for sorting. A place equal to
    // the length is valid and means the end.
    if ((impl->m_stateBits & kOdDbDictChangedWithoutUndo) || place < 0 ||
        OdUInt32(place) > impl->m_sortedItems.length()) {
      impl->m_sortedItems.append(OdUInt32(position));
      impl->m_bSorted = false;
    } else {
      impl->m_sortedItems.insertAt(OdUInt32(place), OdUInt32(position));
    }
    break;
  }
  case kOdDbDictUndoRenamed: {
    OdString oldKey = filer->readString();
    OdString newKey = filer->readString();
    setName(newKey, oldKey);
    break;
  }
  default: break;
  }
}

void OdDbDictionary::erased(const OdDbObject* object, bool erasing)
{
  // While the object is undoing, its entry is left alone here; the dictionary's own undo records
  // restore the entries.
  if (!erasing || !object || object->isUndoing()) return;
  assertNotifyEnabled();
  removeId(OdDbObjectImpl::getImpl(object)->m_id);
}

void OdDbDictionary::subClose()
{
  OdDbObject::subClose();
  closeHook();
}

// When a new dictionary closes, it becomes a reactor of each entry that opens and drops the
// entries whose objects are erased. The reactors matter because setAt can add them only once the
// dictionary has an id.
void OdDbDictionary::closeHook()
{
  OdDbDictionaryImpl* impl = dictImpl();
  // Runs inside a close, which must not raise: only a dictionary still open for write acts.
  // A file being loaded gives entries whose objects come later in the file, and their reactors.
  if (!isNewObject() || !isWriteEnabled() || isUndoing() || isFilledByCopy() || impl->m_id.isNull() ||
      odDbIsDatabaseLoading(impl->database()))
    return;
  OdArray<OdDbObjectId> dropped;
  for (OdUInt32 i = 0; i < impl->m_items.length(); ++i) {
    const OdDbObjectId id = impl->m_items[i].m_val;
    if (id.isErased()) {
      // The null test keeps holes off the list, leaving the ids of erased objects. They are
      // removed after the loop, so m_items does not change while it is walked.
      if (!id.isNull()) dropped.append(id);
      continue;
    }
    OdDbObjectPtr entry = id.openObject(kForWrite, false);
    if (!entry.isNull()) addDictionaryReactor(entry.get(), impl->m_id);
  }
  for (OdUInt32 i = 0; i < dropped.length(); ++i) removeId(dropped[i]);
}

// ---- filing ------------------------------------------------------------------------------

namespace
{

void setHardOwner(OdDbDictionaryImpl& d, bool hard)
{
  d.m_stateBits = OdUInt8(hard ? (d.m_stateBits | kOdDbDictHardOwner) : (d.m_stateBits & ~kOdDbDictHardOwner));
}

// A read entry is kept when it names an object (an erased one only for undo, or a file read
// without a controller); other filers than files also keep the holes.
void keepReadEntry(OdDbDictionaryImpl& d, const OdDbDictItem& item, OdDbFiler* filer)
{
  const OdDbFiler::FilerType kind = filer->filerKind();
  const bool file = kind == OdDbFiler::kFileFiler;
  if (!item.m_val.isNull()) {
    if (!item.m_val.isErased() || kind == OdDbFiler::kUndoFiler || (file && !filer->controller())) {
      d.m_items.append(item);
      // A single entry is in order by itself; from the second on, the order of the input is not
      // relied on and the next lookup sorts.
      if (!d.m_sortedItems.isEmpty()) d.m_bSorted = false;
      d.m_sortedItems.append(d.m_items.length() - 1);
    }
  } else if (!file) {
    d.m_items.append(item);
  }
}

// The count, the merge style and ownership (by the object's save version; R2000 maintenance
// 4 and older read no ownership byte), the anonymous-name counter outside files, then the
// entries. Only other filers than files name the entries of a hard owner as owned; a wblock
// clone carries a soft dictionary's entries, as owned ones, only in the clone contexts 6 and
// 10, and in every other context none. An erased entry goes as a hole except for undo; a file
// holds only the entries with a name and a live object (another reader takes a hole, an empty
// name with a null handle, for a broken entry).
template <class Io>
OdResult fileDictionaryDwg(Io& io, OdDbDictionaryImpl& d, const OdDbDictionary* dictionary)
{
  const bool file = io.isFile();
  OdInt32 count = OdInt32(d.m_items.length());
  bool hardRefs = !file && d.isHardOwner();
  std::vector<OdUInt32> slots;  // the positions of the entries written
  io.onWrite([&] {
    for (OdUInt32 i = 0; i < d.m_items.length(); ++i) {
      const OdDbDictItem& entry = d.m_items[i];
      // Files leave out holes and erased entries, so count is taken from slots and not from
      // m_items. Other filers get each position, which keeps the positions stable for their
      // reader.
      if (!file || (!entry.m_key.isEmpty() && !entry.m_val.isNull() && !entry.m_val.isErased())) slots.push_back(i);
    }
    count = OdInt32(slots.size());
    if (io.kind() != OdDbFiler::kWblockCloneFiler || hardRefs) return;
    const int context = odDbCloneFilerContext(io.filer());
    if (context == 6 || context == 10) hardRefs = true;
    else count = 0;
  });
  io.int32(count);
  // Irregular by nature: only a reader meets the files of version 20 up to maintenance 4,
  // which leave out the ownership flag.
  OdInt32 maintenance = 0;
  const OdInt32 version = saveVersionOf(dictionary, io.filer(), Io::kReading ? &maintenance : nullptr);
  if (version > kDbRelease13) {
    if (version > kDbRelease14) io.int16(d.m_mergeStyle);
    if (!Io::kReading || !(version == kDbRelease14Early && maintenance <= 4)) {
      OdUInt8 hard = d.isHardOwner() ? 1 : 0;
      io.uint8Flag(hard);
      io.onRead([&] { setHardOwner(d, hard != 0); });
    }
  }
  // The count comes from the stream and is used below for the loop and for unsigned sizes, so a
  // negative one ends the reading first, with the entries untouched.
  if (count < 0) return eInvalidInput;
  io.onRead([&] {
    d.m_items.clear();
    d.m_sortedItems.clear();
    d.m_bSorted = true;
    // Room for what the stream can hold at most; the arrays grow past that as entries come.
    const OdUInt64 room = io.filer()->bytesLeft();
    // A count of 1000 with 8000 bytes left reserves 1000; a count of 1000000 with 500 bytes left
    // reserves 500. When the count is not below the bytes left, at most 65536 places are reserved.
    const OdUInt32 reserve = OdUInt64(count) < room ? OdUInt32(count) : OdUInt32(room < 0x10000 ? room : 0x10000);
    d.m_items.setPhysicalLength(reserve);
    d.m_sortedItems.setPhysicalLength(reserve);
    // Files do not carry the counter, so it starts from 0 and the anonymous keys are numbered anew
    // as they come: "*A5" and "*A9" are read as "*A1" and "*A2".
    if (file) d.m_anonymousCounter = 0;
    // Worked out again, because the ownership flag has just been read and may differ from what the
    // dictionary held before.
    hardRefs = !file && d.isHardOwner();
  });
  if (!file) io.int32(d.m_anonymousCounter);
  for (OdInt32 i = 0; i < count; ++i) {
    OdDbDictItem item = io.written([&] {
      const OdDbDictItem& entry = d.m_items[slots[size_t(i)]];
      // The erased entry is written as an empty item and not skipped, since count has been written
      // and the reader expects that many entries.
      return entry.m_val.isErased() && io.kind() != OdDbFiler::kUndoFiler ? OdDbDictItem() : entry;
    });
    io.text(item.m_key);
    io.onRead([&] {
      if (file) item.m_key = d.normalizeKey(item.m_key);
    });
    if (hardRefs) io.hardOwnership(item.m_val);
    else io.softOwnership(item.m_val);
    io.onRead([&] { keepReadEntry(d, item, io.filer()); });
  }
  return io.status();
}

// The dictionary as DXF reading sees it: the key (3) waits for its entry's id.
struct DictionaryDxf
{
  OdDbDictionaryImpl& d;
  OdString key;
};

// The ownership (280) and merge style (281) by the object's save version.
void writeOwnership(OdDbDxfFiler* filer, const DictionaryDxf& c, const OdDbObject* object)
{
  const OdInt32 version = saveVersionOf(object, filer, nullptr);
  if (version <= kDbRelease13) return;
  // The flag is written only for a hard owner, so its absence stands for soft ownership. Releases
  // up to kDbRelease13 get neither group; there prepareForSave puts the flag into xdata.
  if (c.d.isHardOwner()) filer->writeInt8(280, 1);
  if (version > kDbRelease14) filer->writeInt8Opt(281, OdInt8(c.d.m_mergeStyle), 0);
}
void readOwnership(OdDbDxfFiler* filer, DictionaryDxf& c, OdDbObject*)
{
  setHardOwner(c.d, filer->readInt8() != 0);
}
void readMergeStyle(OdDbDxfFiler* filer, DictionaryDxf& c, OdDbObject*)
{
  c.d.m_mergeStyle = OdUInt8(filer->readInt8());
}

// The entries in key order: the key (3), then the id as owned (360) for a hard owner and the
// keys that always own their entries, else as soft (350).
void writeEntries(OdDbDxfFiler* filer, const DictionaryDxf& c, const OdDbObject* object)
{
  const OdDbDictionary* dictionary = static_cast<const OdDbDictionary*>(object);
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdDbDictionary::kDictSorted); !it->done(); it->next()) {
    const OdString key = it->name();
    filer->writeString(3, key);
    const bool owned = c.d.isHardOwner() || key.compare(OD_T("ACAD_SORTENTS")) == 0 ||
                       key.compare(OD_T("SPATIAL")) == 0 || key.compare(OD_T("ACAD_FILTER")) == 0;
    filer->writeObjectId(owned ? 360 : 350, it->objectId());
  }
}
void readKey(OdDbDxfFiler* filer, DictionaryDxf& c, OdDbObject*)
{
  // The key is kept in the context until the id group that follows it; readEntry then joins the
  // two into one item.
  c.key = c.d.normalizeKey(filer->readString());
}
void readEntry(OdDbDxfFiler* filer, DictionaryDxf& c, OdDbObject*)
{
  OdDbDictItem item;
  item.m_key = c.key;
  item.m_val = filer->readObjectId();
  c.d.m_items.append(item);
  if (!c.d.m_sortedItems.isEmpty()) c.d.m_bSorted = false;
  c.d.m_sortedItems.append(c.d.m_items.length() - 1);
}

// Other groups are read whole and dropped.
template <class Context>
void dropGroup(OdDbDxfFiler* filer, Context&, OdDbObject*, int)
{
  // The group has been started when this is called; pushing it back lets nextResBuf take it again
  // as one buffer, whatever its type, and so move past it.
  filer->pushBack();
  filer->nextResBuf();
}

using DictionaryRows = DxfRows<DictionaryDxf>;
// Rows with a null writer are for reading: writeOwnership also writes 281, and writeEntries writes
// the 350 or 360 behind each key.
const DxfTable<DictionaryDxf> kDictionaryDxf(OD_T("AcDbDictionary"), {
    DictionaryRows::custom(280, &readOwnership, &writeOwnership),
    DictionaryRows::custom(281, &readMergeStyle, nullptr),
    DictionaryRows::custom(3, &readKey, &writeEntries),
    DictionaryRows::custom(350, &readEntry, nullptr),
    DictionaryRows::custom(360, &readEntry, nullptr),
}, &dropGroup<DictionaryDxf>);
}  // namespace

void OdDbDictionary::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbDictionaryImpl* impl = static_cast<OdDbDictionaryImpl*>(assertReadEnabled());
  OdDbObject::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileDictionaryDwg(io, *impl, this);
}

OdResult OdDbDictionary::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(true, true);
  OdResult common = OdDbObject::readDwgFields(filer);
  if (common != eOk) return common;
  DwgReader io(filer, this);
  return fileDictionaryDwg(io, *dictImpl(), this);
}

OdResult OdDbDictionary::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(true, true);
  OdDbDictionaryImpl* impl = dictImpl();
  OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  // Data without this subclass marker leaves the entries alone and is not an error.
  if (!filer->atSubclass(kDictionaryDxf.subclassName())) return eOk;
  // The counter starts anew before the rows are read, since readKey numbers anonymous keys with
  // it.
  impl->m_anonymousCounter = 0;
  DictionaryDxf dictionary{*impl, OdString()};
  return kDictionaryDxf.readRows(filer, dictionary, this);
}

void OdDbDictionary::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbDictionaryImpl* impl = static_cast<OdDbDictionaryImpl*>(assertReadEnabled());
  OdDbObject::writeDxfFields(filer);
  kDictionaryDxf.write(filer, DictionaryDxf{*impl, OdString()}, this);
}

// ---- dictionary with default -------------------------------------------------------------

OdDbDictionaryWithDefault::OdDbDictionaryWithDefault(OdDbObjectImpl* impl) : OdDbDictionary(impl) {}
OdDbDictionaryWithDefault::~OdDbDictionaryWithDefault() = default;

OdDbObjectId OdDbDictionaryWithDefault::defaultId() const
{
  return implOf(this)->m_defaultId;
}

void OdDbDictionaryWithDefault::setDefaultId(const OdDbObjectId& id)
{
  implOf(this)->m_defaultId = id;
}

namespace
{
using DefaultImpl = OdDbDictionaryWithDefaultImpl;

// After the dictionary's fields: the default entry.
template <class Io, class Self>
OdDbSequenceOf<Self, DefaultImpl> fileDwg(Io& io, Self& d)
{
  io.hardPointer(d.m_defaultId);
}

// In DXF, group 340 holds a hard-pointer handle, matching the hard pointer that fileDwg files for
// the same member.
const DxfTable<DefaultImpl> kDefaultDxf(OD_T("AcDbDictionaryWithDefault"), {
    DxfRows<DefaultImpl>::field(340, &DefaultImpl::m_defaultId),
}, &dropGroup<DefaultImpl>);
}  // namespace

ODDB_DEFINE_FILING(OdDbDictionaryWithDefault, OdDbDictionary, kDefaultDxf)

