// OdDbHandle: the 64-bit handle of a database object, with its hexadecimal text.
#pragma once
#include "platform/PlatformTypes.h"
#include "runtime/OdString.h"

class OdDbHandle
{
public:
  OdDbHandle() = default;
  OdDbHandle(OdUInt64 value) : m_value(value) {}
  operator OdUInt64() const { return m_value; }
  bool isNull() const { return m_value == 0; }
  // Upper-case hexadecimal without leading zeros; "0" for the zero handle.
  OdString ascii() const;
  // Hexadecimal digits of text: "0"-"9", "A"-"F", "a"-"f"; any other character counts as
  // digit 0 and an empty text gives 0.
  static OdDbHandle fromText(const OdChar* text, int length);
  static OdDbHandle fromText(const char* text, int length);

private:
  OdUInt64 m_value = 0;
};

// Writes the handle text as upper-case hexadecimal without leading zeros into buffer
// (at least 17 bytes) and returns its length.
int odDbHandleToHex(OdUInt64 value, char* buffer);

// The handle's text as files keep it in strings (the same as ascii()), and a handle read
// back from such a text.
OdString odDbHandleToStr(const OdDbHandle& handle);
OdDbHandle odDbStrToHandle(const OdString& text);
