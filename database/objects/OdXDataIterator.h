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
  // Back to the first item of the range.
  void start() { m_cur = m_start; }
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
  unsigned endOffset() const { return m_end; }
  // Where the current item's code byte is.
  unsigned curOffset() const { return m_cur; }

private:
  unsigned valueSize() const;
  const OdUInt8* at(unsigned offset, unsigned count) const;

  OdBinaryData& m_data;
  unsigned m_start;
  unsigned m_cur;
  unsigned m_end;
  bool m_narrow;
  bool m_handlesMode;
  const OdDwgR12XDataTables* m_r12 = nullptr;
};
