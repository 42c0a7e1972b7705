// Conversion between narrow and wide kit text, with the UTF-8 default mapper.
#include "runtime/OdTextCodec.h"
#include "platform/text/utf8.h"

static void defaultToWide(const char* text, int length, int, std::u16string& out)
{
  platform::utf8ToUtf16(text, size_t(length), out);
}

static void defaultToNarrow(const OdChar* text, int length, int, std::string& out)
{
  platform::utf16ToUtf8(text, size_t(length), out);
}

static OdNarrowToWideFunc s_toWide = defaultToWide;
static OdWideToNarrowFunc s_toNarrow = defaultToNarrow;

void odSetTextCodec(OdNarrowToWideFunc toWide, OdWideToNarrowFunc toNarrow)
{
  s_toWide = toWide ? toWide : defaultToWide;
  s_toNarrow = toNarrow ? toNarrow : defaultToNarrow;
}

void odNarrowToWide(const char* text, int length, int codepage, std::u16string& out)
{
  if (text && length > 0) s_toWide(text, length, codepage, out);
}

void odWideToNarrow(const OdChar* text, int length, int codepage, std::string& out)
{
  if (text && length > 0) s_toNarrow(text, length, codepage, out);
}
