// PdfPageParams: the page set-up record.
#include "runtime/util/PdfPageParams.h"

void PdfPageParams::set(double width, double height, double left, double right, double top, double bottom)
{
  // Written as positive tests so that NaN values are refused too.
  const bool valid = width > 0 && height > 0 && left >= 0 && right >= 0 && top >= 0 && bottom >= 0 &&
                     width > left + right && height > top + bottom;
  if (!valid) return;
  m_width = width;
  m_height = height;
  m_margins[0] = left;
  m_margins[1] = right;
  m_margins[2] = top;
  m_margins[3] = bottom;
}

void PdfPageParams::scale(double factor)
{
  if (!(factor > 1e-8)) return;
  m_width *= factor;
  m_height *= factor;
  for (double& m : m_margins) m *= factor;
}
