// OdDbXDataBuffer: the packed extended data of an object, one record per application. A
// record starts with the application's id (the stub reference, pointer wide) when the buffer
// keeps applications by id, else with the 16-bit name length and the narrow name; then the
// 16-bit data size and the items (see OdXDataIterator). A buffer that starts empty inside a
// database keeps its applications by id, outside one by name.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdGeMatrix3d;
class OdXDataIterator;

class OdDbXDataBuffer
{
public:
  // One application record as found in the buffer.
  struct Record
  {
    OdDbObjectId appId;  // records kept by id; null by name
    OdString name;       // by id: the registered application's name (empty when it has none)
    unsigned recordOffset = 0;  // where the record starts
    unsigned dataOffset = 0;
    unsigned dataSize = 0;
  };

  bool isEmpty() const { return m_bytes.isEmpty(); }
  const OdBinaryData& bytes() const { return m_bytes; }
  bool isNarrow() const { return m_narrow; }
  void setNarrow(bool narrow) { m_narrow = narrow; }  // for an empty buffer; no conversion
  bool keepsAppsById() const { return m_byId; }

  // Reads the record at the offset and moves the offset past it; false at the end.
  // OdError eInvalidIndex for a record that runs past the buffer.
  bool nextRecord(unsigned& offset, Record& record) const;
  // The first record whose name matches without regard to case.
  bool findRecord(const OdString& name, Record& record) const;
  // Its offset, or the buffer length when there is none.
  unsigned findRecordOffset(const OdString& name) const;
  // Where the data of the named application (or of appId, when not null) goes: its record's
  // offset, or the buffer length when it has none. A buffer kept by id finds the record by
  // the application's id (looked up in the database's registered applications when appId
  // is null, and then given back in appId), so a renamed application keeps its record.
  unsigned recordOffsetFor(const OdString& name, OdDbObjectId& appId, OdDbDatabase* database) const;
  // Replaces the record at the offset (appends at the end) by one with the application and
  // the items; empty items remove it. An empty buffer first takes the by-id form when a
  // database is given. By id the given id is kept, else the name is looked up in the
  // database's registered applications: OdError eNoDatabase without database, eInvalidRegApp when the name is
  // not registered. By name: 126 for an empty name. OdError eInvalidInput for data over 65535 bytes.
  void replaceRecord(unsigned offset, const OdString& name, const OdBinaryData& items,
                     OdDbDatabase* database = nullptr, const OdDbObjectId& appId = OdDbObjectId());

  // The chain of one application (1001 then its items), of all when the name is empty; null
  // when there is none.
  OdResBufPtr xData(const OdString& name, bool handlesMode, OdDbDatabase* database) const;
  // Replaces the data of every application in the chain (each starts at a 1001, or at a 5006
  // with the application's id when byId). Items past the size limit drop that application's
  // new data. OdError eInvalidResBuf when the chain does not start so. Returns true when the limit was
  // reached.
  bool setXData(const OdResBuf* chain, bool handlesMode, unsigned limit, OdDbDatabase* database,
                bool byId = false);

  // Transforms the positional items in place: 1011 as a point, 1012 when the matrix scales,
  // rotates or mirrors and 1013 when it rotates or mirrors as vectors, 1041 and 1042 by the
  // scale when it scales or mirrors (negated by a mirror).
  void transformBy(const OdGeMatrix3d& m);

  // Rewrites every record in the narrow (code-page strings) or the wide layout; nothing when
  // the buffer has that layout already. The rewritten buffer keeps applications by id when
  // a database is given (as an empty buffer does).
  void convertLayout(bool narrow, OdDbDatabase* database = nullptr);

private:
  OdBinaryData m_bytes;
  bool m_narrow = false;
  bool m_byId = false;
};
