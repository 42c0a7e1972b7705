// The kit's strings as the DWF streams' UTF-16 and UTF-8 texts.
#pragma once

#include <string>

#include "export/dwftoolkit/DwfGraphicsStream.h"
#include "runtime/OdString.h"

inline std::u16string dwfWide(const OdString& text)
{
  std::u16string out;
  out.reserve(size_t(text.getLength()));
  for (int i = 0; i < text.getLength(); ++i) out += char16_t(text[i]);
  return out;
}

inline std::string dwfNarrow(const OdString& text) { return dwfUtf8(dwfWide(text)); }
