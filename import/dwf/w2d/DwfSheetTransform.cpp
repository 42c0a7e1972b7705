// Fitting a sheet's logical coordinates to its paper.
#include "import/dwf/w2d/DwfSheetTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettingsValidator.h"

// Gathers a sheet's logical box and matrices, then settles how its points reach the drawing. The
// extents pass feeds addBounds, setUnits, setPlotPaper and setPlotMatrix; setupPaper then writes
// the layout and brings the paper to drawing units, and fitToPaper, which needs both, decides
// between a matrix and a scale with offsets. toDrawing follows that choice through
// m_matrixInForce. reset clears everything, so it belongs before a sheet's first record.
DwfSheetTransform::DwfSheetTransform() { reset(); }

void DwfSheetTransform::reset()
{
  m_paperUnits = 2;
  m_paperWidth = m_paperHeight = 0;
  m_offsetX = m_offsetY = 0;
  m_scale = 1;
  m_paperScale = 1;
  m_matrix.setToIdentity();
  m_matrixInForce = false;
  m_plotMatrix.setToIdentity();
  m_plotMatrixSet = false;
  m_plotMillimetres = false;
  m_layoutPaper = false;
  m_sheetPaper = false;
  // The box starts inside out, so the first point sets both ends and extentsEmpty holds until
  // then.
  m_minX = m_minY = std::numeric_limits<std::int32_t>::max();
  m_maxX = m_maxY = std::numeric_limits<std::int32_t>::min();
}

void DwfSheetTransform::addBounds(const DwfPoint* points, std::size_t count)
{
  for (std::size_t i = 0; i < count; ++i) {
    m_minX = std::min<std::int64_t>(m_minX, points[i].x), m_maxX = std::max<std::int64_t>(m_maxX, points[i].x);
    m_minY = std::min<std::int64_t>(m_minY, points[i].y), m_maxY = std::max<std::int64_t>(m_maxY, points[i].y);
  }
}

void DwfSheetTransform::addBounds(const DwfPoint& c, double radius)
{
  // Capped before the cast, since a double beyond the 64-bit range has no defined integer value;
  // the cap still spans the whole 32-bit range.
  const std::int64_t r = std::int64_t(std::min(radius, 4294967295.0));
  m_minX = std::min<std::int64_t>(m_minX, c.x - r), m_maxX = std::max<std::int64_t>(m_maxX, c.x + r);
  m_minY = std::min<std::int64_t>(m_minY, c.y - r), m_maxY = std::max<std::int64_t>(m_maxY, c.y + r);
}

bool DwfSheetTransform::extentsWithin(const DwfPoint& a, const DwfPoint& b) const
{
  return std::min(a.x, b.x) <= m_minX && m_maxX <= std::max(a.x, b.x) && std::min(a.y, b.y) <= m_minY &&
         m_maxY <= std::max(a.y, b.y);
}

void DwfSheetTransform::setUnits(const double values[16])
{
  // The last row of the record, values 12 to 14, becomes the translation column.
  OdGeMatrix3d m;
  // Stored for row vectors: the kit's matrix (column vectors) is its transpose.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[c][r] = values[r * 4 + c];
  // One value that is not finite drops the whole record, and the state stays as it was.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!std::isfinite(m[r][c])) return;
  if (!m.isEqualTo(OdGeMatrix3d())) {
    if (std::fabs(m.det()) < 1e-10) return;
    // The record leads from drawing to logical units; points go the other way.
    m_matrix = m.inverse();
  }
  m_matrixInForce = true;
}

void DwfSheetTransform::setPlotPaper(double width, double height, bool millimetres)
{
  // Written as !(x > 0) so that NaN is refused too.
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return;
  m_paperWidth = width, m_paperHeight = height;
  // Leaving 2 ("none yet") is what makes setupPaper keep this paper.
  m_paperUnits = millimetres ? 1 : 0;
}

void DwfSheetTransform::setPlotMatrix(const double values[9], bool millimetres)
{
  for (int i = 0; i < 9; ++i)
    if (!std::isfinite(values[i])) return;
  // Row vectors: x' = x a + y d + g, y' = x b + y e + h.
  OdGeMatrix3d m;
  // Only the plane part is taken; z stays as in the identity, so the determinant is that of the 2
  // x 2 part.
  m[0][0] = values[0], m[0][1] = values[3], m[0][3] = values[6];
  m[1][0] = values[1], m[1][1] = values[4], m[1][3] = values[7];
  // The limit is this low because plot scales are small: a scale of 0.000001 has a determinant of
  // 1e-12 and must pass.
  if (std::fabs(m.det()) < 1e-30) return;
  m_plotMatrix = m;
  m_plotMatrixSet = true;
  m_plotMillimetres = millimetres;
}

void DwfSheetTransform::setupPaper(OdDbDatabase* database, const OdDbObjectId& layoutId, double width,
                                   double height, bool millimetres, bool sheetPaper)
{
  // Read before the units are filled in below: a value other than 2 here means a plot record gave
  // the paper.
  m_sheetPaper = sheetPaper || m_paperUnits != 2;
  if (m_paperUnits == 2) {
    m_paperWidth = width, m_paperHeight = height;
    m_paperUnits = millimetres ? 1 : 0;
  }
  const bool metricDrawing = database->getMEASUREMENT() != 0;
  // Working copies: they may be swapped for the media, while the members keep the paper as given
  // until the end.
  double w = m_paperWidth, h = m_paperHeight;
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject(OdDbObject::kForWrite).get());
  OdDbHostAppServices* host = database->appServices();
  OdDbPlotSettingsValidator* validator = host ? host->plotSettingsValidator() : nullptr;
  if (!layout.isNull() && validator) {
    OdDbPlotSettings* settings = layout.get();
    validator->setPlotCfgName(settings, OD_T("DWF6 ePlot.pc3"), OdString());
    validator->setPlotRotation(settings, OdDbPlotSettings::k0degrees);
    const OdDbPlotSettings::PlotPaperUnits units =
        m_paperUnits == 1 ? OdDbPlotSettings::kMillimeters : OdDbPlotSettings::kInches;
    double mediaWidth = w, mediaHeight = h;
    OdDbPlotSettings::PlotPaperUnits mediaUnits = units;
    validator->setClosestMediaName(settings, mediaWidth, mediaHeight, mediaUnits, true);
    double plotWidth = 0, plotHeight = 0;
    layout->getPlotPaperSize(plotWidth, plotHeight);
    const double toMillimetres = m_paperUnits == 1 ? 1.0 : 25.4;
    // Both sides must differ before the paper is turned. A 420 x 297 request answered by 297 x 420
    // media is asked for again as 297 x 420 with a quarter turn.
    if (std::fabs(plotWidth - w * toMillimetres) > 1e-10 && std::fabs(plotHeight - h * toMillimetres) > 1e-10) {
      validator->setPlotRotation(settings, OdDbPlotSettings::k90degrees);
      mediaWidth = h, mediaHeight = w, mediaUnits = units;
      validator->setClosestMediaName(settings, mediaWidth, mediaHeight, mediaUnits, true);
      std::swap(w, h);
    }
    // A sheet's own paper that no media of the device has (within half a millimetre) is a
    // paper of its own size, unturned.
    // (w and h are in the media's own orientation by now.)
    layout->getPlotPaperSize(plotWidth, plotHeight);
    if (m_sheetPaper &&
        (std::fabs(plotWidth - w * toMillimetres) > 0.5 || std::fabs(plotHeight - h * toMillimetres) > 0.5)) {
      // Takes back the swap, if there was one; the rotation is likewise set back to 0 below.
      w = m_paperWidth, h = m_paperHeight;
      char name[96];
      if (m_paperUnits == 1) std::snprintf(name, sizeof name, "UserDefinedMetric (%.2f x %.2fMM)", w, h);
      else std::snprintf(name, sizeof name, "UserDefinedImperial (%.2f x %.2fInches)", w, h);
      validator->setPlotRotation(settings, OdDbPlotSettings::k0degrees);
      validator->setCanonicalMediaName(settings, OdString(name));
    }
    validator->setPlotPaperUnits(settings, metricDrawing ? OdDbPlotSettings::kMillimeters : OdDbPlotSettings::kInches);
  }
  // At most one of these two conversions applies: 11 x 8.5 inches become 279.4 x 215.9 in a metric
  // drawing.
  if (m_paperUnits == 1 && !metricDrawing) w /= 25.4, h /= 25.4;
  if (m_paperUnits != 1 && metricDrawing) w *= 25.4, h *= 25.4;
  m_paperWidth = w, m_paperHeight = h;
  m_paperUnits = metricDrawing ? 1 : 0;
  if (layout.isNull()) return;
  layout->setLimMin(OdGePoint2d(0, 0));
  layout->setLimMax(OdGePoint2d(w, h));
  // Without a validator no media was chosen, so fitToPaper must use the size kept here and not the
  // layout's.
  m_layoutPaper = validator != nullptr;
}

void DwfSheetTransform::fitToPaper(OdDbDatabase* database, const OdDbObjectId& layoutId, bool modelSpace)
{
  OdDbLayoutPtr layout = m_layoutPaper ? OdDbLayout::castFrom(layoutId.openObject().get()) : OdDbLayoutPtr();
  if (!layout.isNull()) {
    layout->getPlotPaperSize(m_paperWidth, m_paperHeight);
    // The size read is that of the unturned media; a quarter turn exchanges its sides.
    if (layout->plotRotation() == OdDbPlotSettings::k90degrees || layout->plotRotation() == OdDbPlotSettings::k270degrees)
      std::swap(m_paperWidth, m_paperHeight);
    if (database->getMEASUREMENT() == 0) m_paperWidth /= 25.4, m_paperHeight /= 25.4;
  }
  if (extentsEmpty()) {
    // Nothing visible: the coordinates stay as they are.
    m_matrixInForce = m_matrixInForce && modelSpace;
    return;
  }
  const double w = double(m_maxX - m_minX), h = double(m_maxY - m_minY);
  bool planeUnits = false;
  if (m_matrixInForce) {
    const OdGePoint3d x = m_matrix * OdGePoint3d(1, 0, 0), o = m_matrix * OdGePoint3d(0, 0, 0),
                      y = m_matrix * OdGePoint3d(0, 1, 0);
    // The origin and both unit points at one z mean that the matrix keeps the sheet parallel to
    // the drawing plane.
    planeUnits = std::fabs(x.z - o.z) <= 1e-10 && std::fabs(x.z - y.z) <= 1e-10;
  }
  if (m_plotMatrixSet && !(modelSpace && planeUnits)) {
    // Where the plot put the sheet on its paper, in the drawing's units.
    const double toDrawing =
        (m_plotMillimetres ? 1.0 : 25.4) / (database->getMEASUREMENT() != 0 ? 1.0 : 25.4);
    // The unit scaling stands on the left, so it acts after the plot matrix and scales its offset
    // too.
    m_matrix = OdGeMatrix3d::scaling(toDrawing) * m_plotMatrix;
    m_matrixInForce = true;
    // Subtracting the image of the origin leaves the translation out of the scale.
    m_scale = (m_matrix * OdGePoint3d(1, 0, 0) - m_matrix * OdGePoint3d(0, 0, 0)).length();
    m_paperScale = m_scale;
    return;
  }
  if (m_matrixInForce) {
    const OdGePoint3d x = m_matrix * OdGePoint3d(1, 0, 0), o = m_matrix * OdGePoint3d(0, 0, 0);
    if (planeUnits) {
      m_scale = (x - o).length();
      if (modelSpace) {
        // The plot fits the sheet's box into its paper.
        const double fit = w == 0 ? m_paperHeight / h : h != 0 ? std::min(m_paperWidth / w, m_paperHeight / h) : m_paperWidth / w;
        m_paperScale = m_sheetPaper && fit > 0 && std::isfinite(fit) ? fit : m_scale;
        return;
      }
      m_paperScale = m_scale;
      // A sheet too large for the paper at its own scale falls through and is scaled to fit.
      if (m_paperWidth >= w * m_scale && m_paperHeight >= h * m_scale) {
        centreOnPaper(m_paperWidth, m_paperHeight);
        return;
      }
    }
    m_matrixInForce = false;
  }
  // w and h can't both be 0 here, as extentsEmpty has returned by then; a flat box is fitted by
  // its other side alone.
  if (w == 0) m_scale = m_paperHeight / h;
  else m_scale = h != 0 ? std::min(m_paperWidth / w, m_paperHeight / h) : m_paperWidth / w;
  // A paper without a size would give 0 or a value that is not finite.
  if (!(m_scale > 0) || !std::isfinite(m_scale)) m_scale = 1;
  // Leaves a margin: a 2000 x 1000 box on 297 x 210 gets 0.1485, then 0.141075.
  m_scale *= 0.95;
  m_paperScale = m_scale;
  centreOnPaper(m_paperWidth, m_paperHeight);
}

void DwfSheetTransform::centreOnPaper(double width, double height)
{
  const double w = double(m_maxX - m_minX), h = double(m_maxY - m_minY);
  // The paper (drawing units) is compared with the logical extents, as they are.
  if (m_minX < 0 || width < double(m_maxX)) {
    m_matrixInForce = false;
    // Offsets are logical units, added before scaling. With a width of 100, scale 0.5 and a box
    // from 20 to 120 the offset is 30, so the box lands on 25 to 75.
    m_offsetX = (width / m_scale - w) * 0.5 - double(m_minX);
  }
  // Each axis is judged alone; one that passes keeps its offset of 0.
  if (m_minY < 0 || height < double(m_maxY)) {
    m_matrixInForce = false;
    m_offsetY = (height / m_scale - h) * 0.5 - double(m_minY);
  }
}

OdGePoint3d DwfSheetTransform::toDrawing(const DwfPoint& p) const
{
  // A matrix in force carries its own translation, so scale and offsets are left out.
  if (m_matrixInForce) return m_matrix * OdGePoint3d(p.x, p.y, 0);
  return OdGePoint3d((p.x + m_offsetX) * m_scale, (p.y + m_offsetY) * m_scale, 0);
}
