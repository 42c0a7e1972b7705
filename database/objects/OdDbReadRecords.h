// Xrecords that a load completion took out of an object's extension dictionary (round-trip
// data the object read back into its fields, records it rebuilds on a save), kept as the file
// held them: a save to the release the drawing was read from writes each again where the
// object's own save steps did not, so that what the file held goes back into it. Internal to
// database/.
#pragma once
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbObject;
class OdDbObjectId;
class OdDbXrecord;

// Keeps a copy of the xrecord under the key of the owner's extension dictionary, once: the
// first copy taken of a key is the one the file held. Called by a load completion before it
// changes or removes the xrecord; nothing is kept for an object outside a database.
void odDbKeepReadRecord(OdDbObject* owner, const OdString& key, const OdDbXrecord* xrecord);

// Keeps the entry that a load completion took out of the dictionary under the key (detached,
// not erased: the header variables of a later release that an older file holds in the named
// objects dictionary): a save to the release the drawing was read from, or to 2000 or 2004,
// puts it back.
void odDbKeepDetachedEntry(OdDbObject* owner, const OdString& key, const OdDbObjectId& entry);

// On a save to the release the drawing was read from, after the objects prepared themselves:
// every kept xrecord whose key the owner's extension dictionary lacks is made again as read
// (the owner's extension dictionary made when it has none); a round-trip xrecord
// ("ACAD_XREC_ROUNDTRIP") that the save made again gets the read runs it lacks (runs told by
// their 102 marker); every kept detached entry goes back under its key where the dictionary
// has none. Erased owners, and owners the save replaced, are passed by. Returns the number of
// xrecords made or completed and entries put back. A save to another release writes none of
// them, nor does a save to R13 or older (whose stand-ins carry round-trip records of their
// own); an R14 DWG (not DXF) save writes them for a drawing read from R14 to 2007, and a save
// to 2000 or 2004 of a drawing of another release puts the detached entries back (a file of
// either release holds them alike).
int odDbRestoreReadRecords(OdDbDatabase* database, int target, bool dwg);

// On a save to a later release than the drawing was read from (2010 of a drawing of 2000 to
// 2007): the runs of the owner's kept round-trip xrecord ("ACAD_XREC_ROUNDTRIP") whose marker
// does not start with ownPrefix (the runs of the owner's own fields, which the later release
// holds in the record itself) go into the owner's round-trip xrecord, made when missing, each
// run the xrecord lacks (told by its marker). The later release keeps them as its own
// round-trip data: they are what an even later release wrote. Returns whether a run went in.
bool odDbKeepLaterReleaseRuns(OdDbObject* owner, int target, const OdString& ownPrefix);

// Objects a load completion made that the file did not hold (the context data that give an
// entity of an older release's decomposition its annotation scale back): a save to a release
// whose own form of them is the decomposition again (before 2010) leaves them out.
void odDbNoteMadeByLoad(const OdDbObjectId& id);
bool odDbMadeByLoad(const OdDbObject* object);

// An owner whose extension dictionary a save's preparation makes (for its round-trip record):
// the take-back of that save leaves it none again, as odDbDropSaveMadeExtensions does.
void odDbNoteSaveMadeExtension(OdDbObject* owner);

// After the take-back of such a save: an owner that got its extension dictionary from the
// records made again (its handle from firstMade on, erased by the take-back) has none again.
void odDbDropSaveMadeExtensions(OdDbDatabase* database, OdUInt64 firstMade);
