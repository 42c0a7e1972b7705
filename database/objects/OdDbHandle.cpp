// OdDbHandle: hexadecimal text of handles.
#include "database/objects/OdDbHandle.h"

// Turns 64-bit handles into upper-case hexadecimal text and back, four bits per digit. Writing
// collects the digits from the lowest up and then reverses them; reading shifts them in from the
// first character on, through one template for narrow and wide text.
int odDbHandleToHex(OdUInt64 value, char* buffer)
{
  static const char kDigits[] = "0123456789ABCDEF";
  char reversed[16];
  int count = 0;
  // Runs at least once, so the value 0 still gives the digit "0".
  do {
    reversed[count++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  for (int i = 0; i < count; ++i) buffer[i] = reversed[count - 1 - i];
  buffer[count] = 0;
  return count;
}

OdString OdDbHandle::ascii() const
{
  char text[17];
  int length = odDbHandleToHex(m_value, text);
  OdChar wide[17];
  for (int i = 0; i <= length; ++i) wide[i] = OdChar(text[i]);
  return OdString(wide, length);
}

template <class Char>
static OdUInt64 hexValue(const Char* text, int length)
{
  OdUInt64 value = 0;
  for (int i = 0; i < length && text; ++i) {
    unsigned c = unsigned(text[i]);
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    // Beyond 16 digits the highest ones shift out, so only the last 16 count.
    value = (value << 4) | digit;
  }
  return value;
}

OdDbHandle OdDbHandle::fromText(const OdChar* text, int length) { return OdDbHandle(hexValue(text, length)); }
OdDbHandle OdDbHandle::fromText(const char* text, int length) { return OdDbHandle(hexValue(text, length)); }

OdString odDbHandleToStr(const OdDbHandle& handle) { return handle.ascii(); }

OdDbHandle odDbStrToHandle(const OdString& text) { return OdDbHandle::fromText(text.c_str(), text.getLength()); }
