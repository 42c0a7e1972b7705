// Control codes written when a multiline attribute becomes single-line texts: the underline and
// overline switches before each fragment, and the format codes whose argument is dropped.
#pragma once
#include "platform/PlatformTypes.h"

class OdString;
struct MTextFragment;

// Appends the fragments of one multiline text, line by line, to single-line text strings.
// It keeps the previous fragment of the current line (not owned); at the start of a line there is
// none, which counts as both decorations off.
class OdDbFragmentLineWriter
{
public:
  // Appends the codes that take the decoration from the previous fragment's state to this
  // fragment's (switch-offs "%%u" "%%o" first, then switch-ons "%%U" "%%O"), then its text.
  void appendDecoratedFragment(OdString& text, const MTextFragment& fragment) const;
  // To be called after each appended fragment: a fragment that ends a line leaves no previous
  // fragment, any other becomes the previous one. The fragment must outlive the next append.
  void fragmentAppended(const MTextFragment& fragment);
  const MTextFragment* previousFragment() const { return m_pPrevious; }
  void startLine() { m_pPrevious = nullptr; }

private:
  const MTextFragment* m_pPrevious = nullptr;
};

// True for the letters of the multiline format codes that take an argument ended by ";"
// (A, C, H, Q, T, W in either case), false for every other 16-bit value.
bool isArgumentFormatCode(OdChar c);
