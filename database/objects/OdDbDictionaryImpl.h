// OdDbDictionaryImpl: the item store of a dictionary (insertion-order items with holes and a
// lazily sorted index) and its object state. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbDwgFiler;
class OdDbAuditInfo;
class OdDbDictionary;

// Case-insensitive key order of dictionaries.
struct lessnocase
{
  bool operator()(const OdString& a, const OdString& b) const { return a.compareNoCase(b) < 0; }
};

// One entry: a removed entry stays as a hole (empty key, null id).
struct OdDbDictItem
{
  OdString m_key;
  OdDbObjectId m_val;
  const OdString& getKey() const { return m_key; }
  const OdDbObjectId& getVal() const { return m_val; }
  bool isHole() const { return m_val.isNull(); }
};

// The sorted item store: every item ever stored in insertion order, and the positions of the
// live items in key order while the sorted flag is set.
class OdBaseDictionaryImpl
{
public:
  typedef OdArray<OdDbDictItem> ItemArray;
  typedef OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> SortedItemsArray;

  virtual ~OdBaseDictionaryImpl();
  // Sorts the index when the flag is clear, then sets the flag.
  virtual void sort();

  // The place in the sorted index of the key's lower bound (the index is sorted first);
  // found tells whether the entry there has the key.
  OdUInt32 lowerBound(const OdString& key, bool& found);
  // The place in the sorted index of the first live entry holding the id, or the length.
  OdUInt32 findId(const OdDbObjectId& id) const;
  const OdDbDictItem& itemAt(OdUInt32 sortedPlace) const { return m_items[m_sortedItems[sortedPlace]]; }

  bool m_bSorted = true;
  ItemArray m_items;
  SortedItemsArray m_sortedItems;
};

// Bits of the dictionary state byte.
enum OdDbDictionaryStateBits : OdUInt8
{
  kOdDbDictHardOwner = 0x1,
  kOdDbDictChangedWithoutUndo = 0x2,
};

class OdDbDictionaryImpl : public OdBaseDictionaryImpl, public OdDbObjectImpl
{
public:
  OdDbDictionaryImpl();
  ~OdDbDictionaryImpl() override;

  // Anonymous keys ("*..." not empty) become "*A<n>" of the next counter value.
  OdString normalizeKey(const OdString& key);
  // After the base checks: a merge style outside 0..5, second entries of one object and entries
  // that cannot be opened; a fixing run sets the style to 1 and turns such entries into holes.
  void audit(OdDbAuditInfo* info) override;
  // Takes the entry at a sorted place out without undo (a hole stays).
  void dropPlace(OdUInt32 sortedPlace);
  // Takes the entry of the key out, leaving no hole, when no undo is recorded (completing a
  // load); while undo is recorded it goes as OdDbDictionary::remove takes it. Returns its id.
  static OdDbObjectId removeLeavingNoHole(OdDbDictionary* dictionary, const OdString& key);

  // Before a save to an older release (save type 0 DWG): from 17 on, keys an R14 file cannot
  // hold get short upper-case names (the full keys kept under "EXTNAMES" in the xrecord
  // "ACAD_XREC_ROUNDTRIP" of the extension dictionary for a DWG save with saveRoundTrip),
  // and for R13 and older the hard-owner flag goes to the "ACAD" extended data
  // ("TREAT_AS_HARD").
  static void prepareForSave(OdDbDictionary* dictionary, int saveType, int version, bool saveRoundTrip);
  // After loading an older release: the full keys and the hard-owner flag come back and their
  // round-trip data goes. OdError eInvalidResBuf for a short name without its full key, or a
  // "TREAT_AS_HARD" without its 1070.
  static void completeLoad(OdDbDictionary* dictionary, int loadType, int version);
  // The object hooks. Before a save from 17 on, once per save: the base preparation, then
  // every live entry in insertion order that the save has not prepared yet, then the form
  // above with the round trip the host's setting asks for. After a load: the base
  // completion, the form above, the dictionary made the owner of every entry read without
  // one, then (unless a file loader is attached, which completes what it reads) every live
  // entry in insertion order.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  void adoptOwnerlessEntries();
  bool isHardOwner() const { return (m_stateBits & kOdDbDictHardOwner) != 0; }

  OdInt32 m_mergeStyle = 1;
  OdInt32 m_anonymousCounter = 0;
  OdUInt8 m_stateBits = 0;
};
ODDB_IMPL_OF(OdDbDictionary, OdDbDictionaryImpl);

class OdDbDictionaryWithDefaultImpl : public OdDbDictionaryImpl
{
public:
  OdDbDictionaryWithDefaultImpl();
  OdDbObjectId m_defaultId;
};
ODDB_IMPL_OF(OdDbDictionaryWithDefault, OdDbDictionaryWithDefaultImpl);

// Opcodes of the dictionary's partial-undo records.
enum OdDbDictionaryUndoOp : OdInt16
{
  kOdDbDictUndoAdded = 0,
  kOdDbDictUndoReplaced = 1,
  kOdDbDictUndoRemoved = 2,
  kOdDbDictUndoRenamed = 3,
};

// Names for a save to R14 or older: keys over 31 characters cut to 26, upper case, blanks as
// "_", clashes ended by a counter. Keys are in key order; the result gives one candidate per key.
OdArray<OdString> odDbDictionaryShortKeys(const OdArray<OdString>& keys);

// The object's extension dictionary opened for write; when it has none and create is set, a new
// hard-owning dictionary owned by the object (which becomes its reactor). Null otherwise.
class OdDbObject;
template <class T> class OdSmartPtr;
OdSmartPtr<OdDbDictionary> odDbExtensionDictionaryFor(OdDbObject* owner, bool create);
