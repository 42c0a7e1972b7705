// The database's character iterator over the text iterator.
#include "database/text/OdDbTextIterator.h"
#include "database/text/OdTextIterator.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Hands the calls of the reference-counted OdDbTextIterator interface straight to the
// OdTextIterator it owns, so the reading position and character state exist in one place only.
// odDbNewTextIterator builds it from the two fonts the style holds at that moment, and an iterator
// already made does not look at the style again.
class OdDbTextIteratorImpl : public OdDbTextIterator
{
public:
  OdDbTextIteratorImpl(const OdChar* text, OdInt32 length, bool raw, OdInt32 codePage, const OdFont* font,
                       const OdFont* bigFont)
      : m_iterator(text, length, raw, codePage, font, bigFont)
  {
  }
  OdUInt16 nextChar() override { return m_iterator.nextChar(); }
  const OdTextCharState* characterState() const override { return &m_iterator.characterState(); }
  const OdChar* position() const override { return m_iterator.cursor(); }

private:
  OdTextIterator m_iterator;
};
}  // namespace

OdDbTextIteratorPtr odDbNewTextIterator(const OdChar* text, OdInt32 length, bool raw, OdInt32 codePage,
                                        const OdGiTextStyle& style)
{
  return OdRxObjectImpl<OdDbTextIteratorImpl, OdDbTextIterator>::createObject(text, length, raw, codePage,
                                                                              style.getFont(), style.getBigFont());
}
