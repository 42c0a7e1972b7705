// DbDumper: the database sections of the drawing information report. It holds only the count
// of parts it could not read; every operation writes its lines to the report file it is given,
// through writeReportLine. An entity whose dump raises a kit error (a damaged OLE frame's
// document) gets the key line "Not Read" with the error in its place and the report goes on;
// any other kit error leaves the report with the lines written so far, and the caller decides
// what becomes of it.
#pragma once
#include <cstdio>

#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbEntity;
class OdDbObject;
class OdDbOsnapPointRef;
class OdDbObjectId;
class OdResBuf;

// The sections, by the bit of the flags word that selects each; they are written in the
// order of this list.
enum InfoSection {
  kInfoHeader = 0x0001,
  kInfoLayers = 0x0004,
  kInfoLinetypes = 0x0010,
  kInfoTextStyles = 0x0020,
  kInfoDimStyles = 0x0040,
  kInfoRegApps = 0x0080,
  kInfoViewports = 0x0100,
  kInfoViews = 0x0200,
  kInfoMLineStyles = 0x0400,
  kInfoUcs = 0x0800,
  kInfoNamedObjects = 0x1000,
  kInfoBlocks = 0x2000,
  kInfoProjection = 0x4000
};

class DbDumper
{
public:
  // The sections whose bits are set, in their order. The database is only read, except that
  // the multiline style section makes the "ACAD_MLINESTYLE" dictionary when it is missing.
  void dump(OdDbDatabase* database, int flags, FILE* report) const;

  void dumpHeader(OdDbDatabase* database, FILE* report) const;
  void dumpLayers(OdDbDatabase* database, FILE* report) const;
  void dumpLinetypes(OdDbDatabase* database, FILE* report) const;
  void dumpTextStyles(OdDbDatabase* database, FILE* report) const;
  void dumpDimStyles(OdDbDatabase* database, FILE* report) const;
  void dumpRegApps(OdDbDatabase* database, FILE* report) const;
  void dumpViewports(OdDbDatabase* database, FILE* report) const;
  void dumpViews(OdDbDatabase* database, FILE* report) const;
  void dumpMLineStyles(OdDbDatabase* database, FILE* report) const;
  void dumpUCSTable(OdDbDatabase* database, FILE* report) const;
  void dumpBlocks(OdDbDatabase* database, FILE* report) const;
  void dumpProjection(OdDbDatabase* database, FILE* report) const;

  // The object line ("<class>" = item name), then a dictionary's entries, an xrecord's data or
  // a proxy object's names.
  void dumpObject(const OdDbObjectId& id, const OdString& itemName, FILE* report) const;
  // A dimension associativity object: its flags, space and rotated type, then one block per
  // point reference from slot 0 up to the first empty slot.
  void dumpDimAssoc(const OdDbObject* object, FILE* report) const;
  // The block of an object snap reference with its index, then one block per chained last
  // point reference with the next indexes.
  void dumpOsnapPointRef(const OdDbOsnapPointRef* reference, int index, FILE* report) const;
  // One key line per item of the chain (group code = value); null writes nothing.
  void dumpXdata(const OdResBuf* chain, FILE* report) const;
  // The lines of the entity's dumper, its extended data and its extension dictionary. An id
  // that does not open or is no entity writes nothing; a kit error on the way ends the
  // entity's lines with "Not Read=(code) description" and is counted.
  void dumpEntity(const OdDbObjectId& id, FILE* report) const;

  // The entities whose lines end in "Not Read".
  int unreadParts() const { return m_unread; }

private:
  void dumpEntityLines(const OdDbObjectId& id, FILE* report) const;
  mutable int m_unread = 0;
};
