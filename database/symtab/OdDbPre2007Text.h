// Texts as releases before 2007 store them: characters outside the drawing's code page are
// escapes, \U+XXXX (a Unicode value) and \M+nXXXX (a double-byte code of the code page named
// by the digit n: 1 Japanese, 2 traditional Chinese, 3 Korean Wansung, 4 Korean Johab,
// 5 simplified Chinese).
#pragma once
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbObjectId;

// The character at i, an escape counting as one (a malformed escape is its backslash alone);
// i moves past it.
OdChar odDbNextTextCharacter(const OdString& text, int& i);

// The wide text of a stored pre-2007 text: every escape replaced by its character. Font
// switches (\f, \F) stay as they are, and so do the characters after them.
OdString odDbDecodePre2007Text(const OdString& text, OdDbDatabase* database, const OdDbObjectId& textStyleId);
