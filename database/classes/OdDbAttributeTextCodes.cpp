/*
 * Turns the underline and overline state of successive fragments into toggle codes within plain
 * text. Each append compares the fragment with the remembered one, so fragmentAppended must follow
 * it or the next comparison uses stale state.
 */
#include "database/classes/OdDbAttributeTextCodes.h"

#include "database/blocks/MTextFragment.h"
#include "runtime/OdString.h"

void OdDbFragmentLineWriter::appendDecoratedFragment(OdString& text,
                                                     const MTextFragment& fragment) const
{
  const bool wasUnderlined = m_pPrevious != nullptr && m_pPrevious->underlined;
  const bool wasOverlined = m_pPrevious != nullptr && m_pPrevious->overlined;
  // The single-line reader toggles on either letter case; the case only shows the direction.
  if (wasUnderlined && !fragment.underlined)
    text += u"%%u";
  if (wasOverlined && !fragment.overlined)
    text += u"%%o";
  if (fragment.underlined && !wasUnderlined)
    text += u"%%U";
  if (fragment.overlined && !wasOverlined)
    text += u"%%O";
  text += fragment.text;
}

void OdDbFragmentLineWriter::fragmentAppended(const MTextFragment& fragment)
{
  // Forgetting the fragment at a line break makes a still underlined next fragment write "%%U"
  // again on its new line.
  m_pPrevious = fragment.lineBreak ? nullptr : &fragment;
}

bool isArgumentFormatCode(OdChar c)
{
  switch (c)
  {
  case u'A': case u'C': case u'H': case u'Q': case u'T': case u'W':
  case u'a': case u'c': case u'h': case u'q': case u't': case u'w':
    return true;
  default:
    return false;
  }
}
