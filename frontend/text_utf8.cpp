// Conversions between the kit's wide strings and the UTF-8 names of the host.
#include "frontend/text_utf8.h"

#include "platform/text/utf8.h"

std::string to_utf8(const OdString& text)
{
  std::string out;
  platform::utf16ToUtf8(text.c_str(), size_t(text.getLength()), out);
  return out;
}

OdString from_utf8(const std::string& text)
{
  std::u16string wide;
  platform::utf8ToUtf16(text.data(), text.size(), wide);
  return OdString(wide.data(), int(wide.size()));
}
