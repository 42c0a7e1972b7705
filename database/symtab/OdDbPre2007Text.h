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

// The wide text of a stored pre-2007 text. With a drawing, each run is read again in its
// font's code page where that differs from the drawing's (the run was decoded with the
// drawing's): the text style's font (a TrueType font's charset, else its big font) at the
// start, a font switch's font after it (\f with "|c<charset>", \F with ",<big font>") up to
// the next switch or the end of its brace group. Then every escape is replaced by its
// character. Font switches stay in the text as they are.
OdString odDbDecodePre2007Text(const OdString& text, OdDbDatabase* database, const OdDbObjectId& textStyleId);
