// OdDbXDataBuffer: the packed extended data of an object, one record per application:
// 16-bit name length, the narrow name, 16-bit data size, the items (see OdXDataIterator).
#pragma once
#include "database/filers/OdBinaryData.h"
#include "database/filers/OdResBuf.h"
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
    OdString name;
    unsigned dataOffset = 0;
    unsigned dataSize = 0;
  };

  bool isEmpty() const { return m_bytes.isEmpty(); }
  const OdBinaryData& bytes() const { return m_bytes; }
  bool isNarrow() const { return m_narrow; }
  void setNarrow(bool narrow) { m_narrow = narrow; }  // for an empty buffer; no conversion

  // Reads the record at the offset and moves the offset past it; false at the end.
  // OdError 28 for a record that runs past the buffer.
  bool nextRecord(unsigned& offset, Record& record) const;
  // The first record whose name matches without regard to case.
  bool findRecord(const OdString& name, Record& record) const;
  // Its offset, or the buffer length when there is none.
  unsigned findRecordOffset(const OdString& name) const;
  // Replaces the record at the offset (appends at the end) by one with the name and the items;
  // empty items remove it. OdError 126 for an empty name, 5 for data over 65535 bytes.
  void replaceRecord(unsigned offset, const OdString& name, const OdBinaryData& items);

  // The chain of one application (1001 then its items), of all when the name is empty; null
  // when there is none.
  OdResBufPtr xData(const OdString& name, bool handlesMode, OdDbDatabase* database) const;
  // Replaces the data of every application in the chain (each starts at a 1001). Items past
  // the size limit drop that application's new data. OdError 68 when the chain does not start
  // with a 1001. Returns true when the limit was reached.
  bool setXData(const OdResBuf* chain, bool handlesMode, unsigned limit, OdDbDatabase* database);

  // Transforms the positional items in place: 1011 as a point, 1012 when the matrix scales,
  // rotates or mirrors and 1013 when it rotates or mirrors as vectors, 1041 and 1042 by the
  // scale when it scales or mirrors (negated by a mirror).
  void transformBy(const OdGeMatrix3d& m);

  // Rewrites every record in the narrow (code-page strings) or the wide layout; nothing when
  // the buffer has that layout already.
  void convertLayout(bool narrow);

private:
  OdBinaryData m_bytes;
  bool m_narrow = false;
};
