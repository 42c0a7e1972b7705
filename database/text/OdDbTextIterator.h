// The database's character iterator: the text iterator behind a reference-counted interface,
// so that code outside the drawing's text handling can hold one through a smart pointer.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"

class OdGiTextStyle;
struct OdTextCharState;

class OdBaseTextIterator : public OdRxObject
{
public:
  // The next character, 0 at the end of the text.
  virtual OdUInt16 nextChar() = 0;
  // The state of the character returned last (decorations, big-font character, last one).
  virtual const OdTextCharState* characterState() const = 0;
  // The first character not consumed yet.
  virtual const OdChar* position() const = 0;
};

class OdDbTextIterator : public OdBaseTextIterator
{
};
typedef OdSmartPtr<OdDbTextIterator> OdDbTextIteratorPtr;

// An iterator over length characters of text (-1: up to its zero) with the code page and the
// fonts the style holds now (none is loaded here); raw leaves the %% codes as typed. The text
// is not copied and must outlive the iterator.
OdDbTextIteratorPtr odDbNewTextIterator(const OdChar* text, OdInt32 length, bool raw, OdInt32 codePage,
                                        const OdGiTextStyle& style);
