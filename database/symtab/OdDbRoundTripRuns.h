// Runs of a round-trip xrecord ("ACAD_XREC_ROUNDTRIP" of an object's extension dictionary):
// what an older release cannot hold, in runs each opened by a 102 marker. A save appends runs,
// a load decodes them and takes them out. Shared by the view-like records and the viewport
// entity. Internal to database/.
#pragma once
#include "database/filing/OdResBuf.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"

class OdDbDatabase;
class OdDbDictionary;
class OdDbObject;
class OdDbXrecord;
struct OdUCSInfo;

// Builds a chain item by item.
class OdDbRoundTripChain
{
public:
  OdResBufPtr head() const { return m_head; }
  OdResBufPtr add(int code);
  void text(int code, const OdChar* value) { add(code)->setString(OdString(value)); }
  void text(int code, const OdString& value) { add(code)->setString(value); }
  void int16(int code, int value) { add(code)->setInt16(OdInt16(value)); }
  void int8(int code, int value) { add(code)->setInt8(OdInt8(value)); }
  void real(int code, double value) { add(code)->setDouble(value); }
  void point(int code, const OdGePoint3d& value) { add(code)->setPoint3d(value); }
  void vector(int code, const OdGeVector3d& value) { add(code)->setPoint3d(OdGePoint3d(value.x, value.y, value.z)); }
  void id(int code, const OdDbObjectId& value) { add(code)->setObjectId(value); }

private:
  OdResBufPtr m_head, m_tail;
};

// Reads items one after another: each required item must have its code, else OdError eInvalidResBuf.
class OdDbRoundTripReader
{
public:
  explicit OdDbRoundTripReader(OdResBufPtr first) : m_next(first) {}
  OdResBufPtr take(int code)
  {
    if (m_next.isNull() || m_next->restype() != code) throw OdError(eInvalidResBuf);
    m_last = m_next;
    m_next = m_next->next();
    return m_last;
  }
  bool takeIf(int code)
  {
    if (m_next.isNull() || m_next->restype() != code) return false;
    take(code);
    return true;
  }
  OdGeVector3d vector(int code)
  {
    const OdGePoint3d p = take(code)->getPoint3d();
    return OdGeVector3d(p.x, p.y, p.z);
  }
  OdResBufPtr last() const { return m_last; }
  OdResBufPtr next() const { return m_next; }

private:
  OdResBufPtr m_next, m_last;
};

// Appends the runs to the object's round-trip xrecord (made when missing).
void odDbAppendRoundTrip(OdDbObject* object, const OdDbRoundTripChain& runs);
// Puts the runs in front of the object's round-trip xrecord (made when missing), for readers
// that take them by position. The xrecord's own runs opened by one of the markers (a list ended
// by a null) go first: the new runs stand for them.
void odDbPrependRoundTrip(OdDbObject* object, const OdDbRoundTripChain& runs, const OdChar* const* replaced);
// Whether the object's extension dictionary has a round-trip entry; opens nothing for write.
bool odDbHasRoundTrip(const OdDbObject* object);
// The object's round-trip xrecord and its dictionary, open for write; false without them.
bool odDbOpenRoundTrip(OdDbObject* object, OdSmartPtr<OdDbDictionary>& dictionary, OdSmartPtr<OdDbXrecord>& xrecord);
// Writes back what is left; an emptied xrecord goes, and then an emptied dictionary. With
// noTrace (completing a load, no undo recorded) the entry leaves no hole in the dictionary and
// the object no id of the released dictionary, so that what a file would hold is what is there.
void odDbStoreRoundTripRest(OdDbObject* object, OdSmartPtr<OdDbDictionary>& dictionary,
                            OdSmartPtr<OdDbXrecord>& xrecord, const OdResBufPtr& rest, bool noTrace = false);
// A 102 item holding the text.
bool odDbIsRoundTripMarker(const OdResBufPtr& item, const OdChar* text);
// The chain's first 102 item holding the text; null when there is none.
OdResBufPtr odDbFindRoundTripMarker(const OdResBufPtr& chain, const OdChar* text);
// Unlinks the items from the marker up to (not including) end; the chain's head follows.
void odDbCutRoundTripItems(OdResBufPtr& chain, const OdResBufPtr& marker, const OdResBufPtr& end);
// Takes a run of one value out of the chain: the marker and the item behind it when that item
// has the code. Returns the item; null, the chain unchanged, when the marker is missing or its
// item has another code.
OdResBufPtr odDbTakeRoundTripValue(OdResBufPtr& chain, const OdChar* marker, int code);

// The items of a "UCS" run besides the UCS itself: a leading flag (0 for none), the flag that
// the UCS is kept, and the named and base UCS ids (0 for none).
struct OdDbUcsRunItems
{
  int flagCode;
  int savedCode;
  int namedCode;
  int baseCode;
};
// Viewport records and viewports: 74, 71, 340 named, 341 base. Views: 72 and 340 base.
extern const OdDbUcsRunItems kOdDbViewportUcsRun;
extern const OdDbUcsRunItems kOdDbViewUcsRun;

// Appends 102 "UCS", the flags, 10 origin, 10 X axis, 10 Y axis, 146 elevation, the ids given
// (null ones and those the items have no code for left out) and 79 the orthographic type.
void odDbPutUcsRun(OdDbRoundTripChain& runs, const OdDbUcsRunItems& items, bool flag, bool ucsSaved,
                   const OdUCSInfo& ucs, const OdDbObjectId& namedUcs, const OdDbObjectId& baseUcs);
// Reads the items behind the marker in that order, each field as it comes, the ids through the
// drawing; OdError eInvalidResBuf at the first missing or different required item.
void odDbTakeUcsRun(OdDbRoundTripReader& read, const OdDbUcsRunItems& items, bool* flag, bool& ucsSaved,
                    OdUCSInfo& ucs, OdDbDatabase* database);
// 102 "VIEW" and 281 the render mode.
void odDbPutViewRun(OdDbRoundTripChain& runs, int renderMode);
// Reads 102 "VIEW" and 281 (OdError eInvalidResBuf when either is missing); the render mode, 0 when out of range.
OdUInt8 odDbTakeViewRun(OdDbRoundTripReader& read);
