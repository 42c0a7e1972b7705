// OdSubDFaceData: counting, copying and trimming the per-face attributes.
#include "geometry/subdivision/OdSubDFaceData.h"

// Carries face attributes through a subdivision step by adding the new faces' entries behind the
// old ones. sourceCount must run first to record how many are old, copyEntry then adds the copies,
// and removeLeading drops the old ones last.
void OdSubDFaceData::sourceCount()
{
  if (!m_colors.isEmpty())
    m_count = OdInt32(m_colors.length());
  else if (!m_markers.isEmpty())
    m_count = OdInt32(m_markers.length());
  else if (!m_references.isEmpty())
    m_count = OdInt32(m_references.length());
  else if (!m_values.isEmpty())
    m_count = OdInt32(m_values.length());
}

template <class T>
static void copyInto(OdArray<T>& entries, T fill, OdUInt32 from, OdUInt32 to)
{
  if (entries.isEmpty()) return;
  if (entries.length() <= to) entries.resize(to + 1, fill);
  // Read after growing, so a position just added yields the fill value.
  const T value = entries[from];
  entries[to] = value;
}

void OdSubDFaceData::copyEntry(OdUInt32 from, OdUInt32 to)
{
  copyInto(m_markers, m_markerFill, from, to);
  copyInto(m_colors, m_colorFill, from, to);
  copyInto(m_references, m_referenceFill, from, to);
  copyInto(m_values, m_valueFill, from, to);
}

template <class T>
static void removeFirst(OdArray<T>& entries, OdInt32 count)
{
  // A zero count must stop here, because the unsigned count - 1 below would wrap.
  if (entries.isEmpty() || count <= 0) return;
  entries.removeSubArray(0, OdUInt32(count) - 1);
}

void OdSubDFaceData::removeLeading()
{
  removeFirst(m_colors, m_count);
  removeFirst(m_markers, m_count);
  removeFirst(m_references, m_count);
  removeFirst(m_values, m_count);
  m_count = 0;
}
