// OdSubDFaceData: the per-face attributes carried through subdivision: selection markers,
// colours and two further 32-bit attributes, each with the fill value used when it grows.
#pragma once
#include "runtime/OdArray.h"

class OdSubDFaceData
{
public:
  // Entries being replaced during a step; 0 outside one.
  OdInt32 m_count = 0;
  // An empty array is absent; otherwise it must hold one entry per face of the mesh being
  // subdivided (a shorter one is grown with its fill value and ends misaligned).
  OdArray<OdInt32> m_markers;
  OdInt32 m_markerFill = 0;
  OdArray<OdUInt32> m_colors;
  OdUInt32 m_colorFill = 0;
  OdArray<OdInt32> m_references;
  OdInt32 m_referenceFill = 0;
  OdArray<OdInt32> m_values;
  OdInt32 m_valueFill = 0;

  // The count becomes the length of the first non-empty array (colours, markers, references,
  // values); unchanged when all are empty.
  void sourceCount();
  // Copies entry from to entry to in every non-empty array, growing it with its fill value to
  // to + 1 entries first when needed; OdError_InvalidIndex when from is past an array.
  void copyEntry(OdUInt32 from, OdUInt32 to);
  // Removes the first count entries of every non-empty array; the count becomes 0.
  void removeLeading();
};
