// OdDbXrecord: a database object holding an arbitrary list of typed values, kept packed as
// group-code items in one byte array.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdArray.h"

class OdDbDxfFiler;
class OdDbDwgFiler;
class OdDbXrecordImpl;

// Walks the packed items of an xrecord (its own bytes, not a copy).
class OdDbXrecordIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbXrecordIterator);

  // Back to the first item.
  virtual void start() = 0;
  // No data, or the position at or past its end.
  virtual bool done() const = 0;
  // Moves past the current item; true while items remain. OdError eInvalidGroupCode for a code without kind.
  virtual bool next() = 0;
  virtual int curRestype() const = 0;
  // The current item as a new result buffer (ids as handles).
  virtual OdResBufPtr getCurResbuf(OdDbDatabase* database = nullptr) const = 0;

protected:
  OdDbXrecordIterator();
  ~OdDbXrecordIterator() override;
};
typedef OdSmartPtr<OdDbXrecordIterator> OdDbXrecordIteratorPtr;

class OdDbXrecord : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbXrecord);

  // The data as a new chain, one buffer per item; null when empty. With status, a read failure
  // is stored there and the result is null; without, it is raised.
  OdResBufPtr rbChain(OdDbDatabase* database = nullptr, OdResult* status = nullptr) const;
  // Replaces the data (buffers of code 5000 skipped); 62 unless open for write; 67 for a code
  // without kind, the items before it kept.
  void setFromRbChain(const OdResBuf* chain, OdDbDatabase* database = nullptr);
  void appendRbChain(const OdResBuf* chain, OdDbDatabase* database = nullptr);
  OdDbXrecordIteratorPtr newIterator() const;

  // Duplicate-record cloning value 0..5; the references flag is kept by the setter.
  int mergeStyle() const override;
  virtual void setMergeStyle(OdInt32 style);
  bool isXlateReferences() const;
  void setXlateReferences(bool translate);

  // The common object fields, then the data.
  ODDB_DECLARE_FILING;

  OdDbXrecordImpl* xrecImpl() const;

protected:
  explicit OdDbXrecord(OdDbObjectImpl* impl);
  ~OdDbXrecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbXrecord> OdDbXrecordPtr;

// Packed bytes of one result buffer in a layout (pre-2007 narrow text or 2007 wide text).
// OdError eInvalidGroupCode for a code without kind, eInvalidInput for a binary value over 255 bytes or text over 65535.
void odXrecordPackItem(OdBinaryData& data, const OdResBuf* value, bool pre2007Layout);
// A text item and a 16-bit item packed without a result buffer: the same bytes as
// odXrecordPackItem gives for a buffer of that code and value, and the same refusals.
void odXrecordPackText(OdBinaryData& data, int code, const OdString& text, bool pre2007Layout);
void odXrecordPackInt16(OdBinaryData& data, int code, OdInt16 value);
// The DXF filer's current group (its code as nextCode gave it) packed in the 2007 layout, its value
// read as a result buffer of that code reads it; the same refusals.
void odXrecordPackDxfGroup(OdBinaryData& data, OdDbDxfFiler* filer, int code);
// The bytes a buffer takes when packed.
OdUInt32 odXrecordPackedSize(const OdResBuf* value, bool pre2007Layout);
// False when the data holds a code that the file version cannot hold in DXF (up to 21: 290-299
// and 370-998; 22 and 23: 420-998).
bool odXrecordDataFitsVersion(const OdDbXrecord* xrecord, OdInt32 version);
// Every packed item as a chain (null when empty); OdError eInvalidGroupCode or eInvalidIndex for damaged data.
OdResBufPtr odXrecordUnpack(const OdBinaryData& data, bool pre2007Layout);
// The xrecord under the path of keys in the object's extension dictionary (every key but the last
// a sub-dictionary), open for write; with create, what is missing is made (the xrecord with the
// merge style). Null when absent; OdError eNotThatKindOfClass for an entry of the wrong class on the path.
OdDbXrecordPtr odXrecordOpenPath(OdDbObject* object, const OdArray<OdString>& keys, bool create, int mergeStyle = 1);
OdDbXrecordPtr odXrecordOpenKey(OdDbObject* object, const OdString& key, bool create, int mergeStyle = 1);
