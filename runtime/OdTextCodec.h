// The one place where kit strings convert between narrow text of a code page and
// UTF-16. Until a code-page mapper is installed, narrow text is read and written as
// UTF-8 (the rule for text facing the operating system).
#pragma once
#include <string>
#include "platform/PlatformTypes.h"

// The code page id that strings use for narrow text given or wanted without one.
const int kOdCurrentAnsiCodePage = 45;

// Converts length bytes of narrow text in a code page into UTF-16, appended to out.
typedef void (*OdNarrowToWideFunc)(const char* text, int length, int codepage, std::u16string& out);
// Converts length UTF-16 units into narrow text of a code page, appended to out.
typedef void (*OdWideToNarrowFunc)(const OdChar* text, int length, int codepage, std::string& out);

// Installs the code-page mapper; null for either restores the UTF-8 default.
void odSetTextCodec(OdNarrowToWideFunc toWide, OdWideToNarrowFunc toNarrow);

void odNarrowToWide(const char* text, int length, int codepage, std::u16string& out);
void odWideToNarrow(const OdChar* text, int length, int codepage, std::string& out);
