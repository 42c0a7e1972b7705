// OdXDataIterator: walks and appends the items of one application record of packed extended data.
// An item is one byte (group code - 1000) followed by its value; strings are narrow with a
// code page (narrow layout) or counted 16-bit characters (wide layout).
#pragma once
#include "database/filers/OdBinaryData.h"
#include "database/filers/OdResBuf.h"

class OdDbDatabase;

class OdXDataIterator
{
public:
  // The items are data[start, end). In handles mode a 1003 item is exchanged as the layer's
  // handle text, otherwise as the layer's name.
  OdXDataIterator(OdBinaryData& data, unsigned start, unsigned end, bool narrowLayout, bool handlesMode);

  bool done() const { return m_cur >= m_end; }
  // Moves past the current item; OdError 67 for a code that cannot be stored.
  void next();
  int curRestype() const;
  // The current item as a new result buffer; the iterator then moves to the next item.
  OdResBufPtr getCurResbuf(OdDbDatabase* database);
  // Appends an item made from the result buffer at the end of the range; OdError 67 for a code
  // outside the storable ones.
  void setCurResbuf(const OdResBuf* value, OdDbDatabase* database);
  unsigned endOffset() const { return m_end; }
  // Where the current item's code byte is.
  unsigned curOffset() const { return m_cur; }

private:
  unsigned valueSize() const;
  const OdUInt8* at(unsigned offset, unsigned count) const;

  OdBinaryData& m_data;
  unsigned m_cur;
  unsigned m_end;
  bool m_narrow;
  bool m_handlesMode;
};
