// OdXDataIterator: walks and appends the items of one application record of packed extended data.
// An item is one byte (group code - 1000) followed by its value; strings are narrow with a
// code page (narrow layout) or counted 16-bit characters (wide layout).
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/filing/OdResBuf.h"

class OdDbDatabase;
class OdDbDxfFiler;

// The tables of an R12 file that its extended data refers to by index: application names
// (1001 inside the data) and layers (1003). Supplied by the R12 loader or writer.
class OdDwgR12XDataTables
{
public:
  virtual ~OdDwgR12XDataTables() = default;
  virtual OdString appName(OdUInt16 index) const = 0;
  // The index of an application; a value above 0xFFFF does not fit and is stored as 0.
  virtual OdUInt32 appIndex(const OdString& name) const = 0;
  virtual OdUInt64 layerHandle(OdUInt16 index) const = 0;
  virtual OdUInt32 layerIndex(OdUInt64 handle) const = 0;
};

class OdXDataIterator
{
public:
  // The items are data[start, end). In handles mode a 1003 item is exchanged as the layer's
  // handle text, otherwise as the layer's name.
  OdXDataIterator(OdBinaryData& data, unsigned start, unsigned end, bool narrowLayout, bool handlesMode);
  // The R12 layout: 1000 strings with an 8-bit length and no code page (cut to 255 bytes),
  // 1001 and 1003 as 16-bit indexes into the file's tables.
  OdXDataIterator(OdBinaryData& data, unsigned start, unsigned end, const OdDwgR12XDataTables* r12Tables,
                  bool handlesMode);

  bool done() const { return m_cur >= m_end; }
  // Past the whole data / past the range (the application's items) or the whole data.
  bool atEnd() const { return m_cur >= m_data.length(); }
  bool atEndOfApp() const { return atEnd() || m_cur >= m_end; }
  // Back to the first item of the range.
  void start()
  {
    m_cur = m_start;
    m_knownAt = kNoItem;
  }
  // From the first item (fromStart) or the current one on: true with the first item of the
  // code current, false at the end of the range.
  bool findCode(int code, bool fromStart);
  // The same for an item of the code whose text equals text exactly (case counts); items of
  // the code that hold no text never match.
  bool findString(int code, const OdString& text, bool fromStart);
  // Drops the bytes [from, to) of the data (the range shrinks with them) and makes from the
  // current item; OdError eInvalidInput for bounds outside the range.
  void eraseRange(unsigned from, unsigned to);
  // Moves past the current item; OdError eInvalidGroupCode for a code that cannot be stored.
  void next();
  int curRestype() const;
  // The current item as a new result buffer; the iterator then moves to the next item.
  OdResBufPtr getCurResbuf(OdDbDatabase* database);
  // Appends an item made from the result buffer at the end of the range; OdError eInvalidGroupCode for a code
  // outside the storable ones.
  void setCurResbuf(const OdResBuf* value, OdDbDatabase* database);
  // The current item as one DXF group (a 1003 whose layer the database cannot name writes
  // nothing), then the next item.
  void writeDxfItem(OdDbDxfFiler* filer);
  // Appends an item from the filer's next group; false (and nothing appended) for a code that
  // extended data cannot hold.
  bool readDxfItem(OdDbDxfFiler* filer);
  // The current item's value read in place (a value running past the range raises
  // eInvalidIndex). Doubles whose exponent bits are all 0 or all 1 read as 0.0.
  OdString getString() const;
  OdUInt64 getHandle() const;
  bool getBool() const;
  OdInt8 getInt8() const;
  OdInt16 getInt16() const;
  OdInt32 getInt32() const;
  OdInt64 getInt64() const;
  double getDouble() const;
  double getAngle() const;
  OdGePoint3d getPoint() const;
  OdBinaryData getBinary() const;

  // The current item made an item of the code holding the value (at the end of the range a
  // new item); the items after it are kept. eInvalidGroupCode for a code whose value is not
  // of the setter's kind (which would leave a buffer whose walk no longer fits), so the
  // 1-byte and 8-byte integers are refused by every code extended data holds.
  void setString(int code, const OdString& text);
  void setHandle(int code, OdUInt64 handle);
  void setBool(int code, bool value);
  void setInt8(int code, OdInt8 value);
  void setInt16(int code, OdInt16 value);
  void setInt32(int code, OdInt32 value);
  void setInt64(int code, OdInt64 value);
  void setDouble(int code, double value);
  void setAngle(int code, double value);
  void setPoint(int code, const OdGePoint3d& point);
  // At most 255 bytes (the length is one byte): eInvalidInput beyond.
  void setBinary(int code, const OdBinaryData& bytes);
  // Makes the current item's value size bytes long (bytes added are 0xCD, at the end of the
  // range a whole new item with a code byte of 0xCD) and answers the value's address, valid
  // until the data changes again. The caller writes a value that fits the item's code.
  OdUInt8* reserveData(unsigned size);

  unsigned endOffset() const { return m_end; }
  // Where the current item's code byte is.
  unsigned curOffset() const { return m_cur; }

private:
  static constexpr unsigned kNoItem = ~0u;
  unsigned valueSize() const;
  const OdUInt8* at(unsigned offset, unsigned count) const;
  const OdUInt8* value(unsigned size) const { return at(m_cur + 1, size); }
  OdResBufPtr currentResbuf(OdDbDatabase* database) const;
  OdBinaryData encodedItem(const OdResBuf* value, OdDbDatabase* database) const;
  // The encoded item (code byte and value) in place of the current one.
  void storeItem(const OdBinaryData& item);
  // The code byte and value bytes of a setter, after the code is checked to hold values of
  // the kind (an OdDxfCodeKind).
  void storeValue(int code, int kind, const void* bytes, unsigned size);

  OdBinaryData& m_data;
  unsigned m_start;
  unsigned m_cur;
  unsigned m_end;
  bool m_narrow;
  bool m_handlesMode;
  const OdDwgR12XDataTables* m_r12 = nullptr;
  // The value size reserveData gave the item at m_knownAt (its code may not be stored yet).
  unsigned m_knownAt = kNoItem;
  unsigned m_knownSize = 0;
};
