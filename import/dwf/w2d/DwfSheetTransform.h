// DwfSheetTransform: the mapping of one sheet's W2D logical coordinates to drawing units. The
// extents pass gathers the logical box of the visible drawing objects and the units transform;
// before the drawing pass the paper is chosen and the sheet fitted to it: a units transform in
// the drawing plane is kept on model space (the drawing comes back at its own coordinates);
// elsewhere the plot information's matrix, which puts the logical units on the paper, places the
// sheet where the plot put it; without one a units transform is kept on a paper that holds it,
// otherwise the extents are scaled into 95% of the paper and centred.
#pragma once
#include <cstdint>

#include "database/objects/OdDbObjectId.h"
#include "export/dwftoolkit/DwfGraphicsStream.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"

class OdDbDatabase;

class DwfSheetTransform
{
public:
  DwfSheetTransform();
  // Scale 1, no offsets, no matrix, empty extents, no paper.
  void reset();

  // Extents pass: grows the box by the points.
  void addBounds(const DwfPoint* points, std::size_t count);
  void addBounds(const DwfPoint& centre, double radius);
  bool extentsEmpty() const { return m_minX >= m_maxX && m_minY >= m_maxY; }
  // The box (logical corners, any order) holds the whole of the visible drawing objects.
  bool extentsWithin(const DwfPoint& a, const DwfPoint& b) const;
  // The units record: 16 values row by row, drawing to logical units for row vectors.
  void setUnits(const double matrix[16]);
  // The plot information's paper (it wins over the package's paper).
  void setPlotPaper(double width, double height, bool millimetres);
  // The plot information's matrix, 9 values row by row: logical units to the paper's units
  // (millimetres or inches) for row vectors, its third row the offset.
  void setPlotMatrix(const double matrix[9], bool millimetres);

  // Before the drawing pass: the paper (unless a plot record gave one) becomes the layout's:
  // the DWF6 ePlot device with its media closest to the paper (turned a quarter when the
  // paper's own orientation matches no media exactly), the plot paper units of the drawing, and
  // limits from the origin to the paper's size. From now on the paper is in drawing units (a
  // metric drawing takes millimetres, an imperial one inches). sheetPaper: the paper given is
  // the sheet's own (its section's), not one the import chose for a stream that names none.
  void setupPaper(OdDbDatabase* database, const OdDbObjectId& layoutId, double width, double height, bool millimetres,
                  bool sheetPaper = true);
  double paperWidth() const { return m_paperWidth; }
  double paperHeight() const { return m_paperHeight; }
  // Chooses the scale and offsets (see the class comment) for the layout's plot paper (turned
  // back where the plot turns it), else the paper set up.
  void fitToPaper(OdDbDatabase* database, const OdDbObjectId& layoutId, bool modelSpace);

  OdGePoint3d toDrawing(const DwfPoint& p) const;
  double scaleLength(double v) const { return v * m_scale; }
  // A length on the sheet as a length on its paper (paper units in drawing units: millimetres
  // for a metric drawing, inches for an imperial one): what a line weight is. Where the drawing
  // keeps its own coordinates (model space) the sheet's visible box fills the sheet's paper, else
  // (and for a stream without a paper of its own) the drawing is the paper.
  double paperLength(double v) const { return v * m_paperScale; }
  double scale() const { return m_scale; }
  bool matrixInForce() const { return m_matrixInForce; }

private:
  void centreOnPaper(double width, double height);

  int m_paperUnits = 2;  // 2 none yet, 1 millimetres, 0 inches
  double m_paperWidth = 0, m_paperHeight = 0;
  double m_offsetX = 0, m_offsetY = 0, m_scale = 1;
  double m_paperScale = 1;  // paper (drawing units) per logical unit
  OdGeMatrix3d m_matrix;
  bool m_matrixInForce = false;
  OdGeMatrix3d m_plotMatrix;   // logical units to the plot's paper, in its units
  bool m_plotMatrixSet = false;
  bool m_plotMillimetres = false;
  bool m_layoutPaper = false;  // the paper set up is the layout's plot paper
  bool m_sheetPaper = false;   // the paper is the sheet's own (its section's or its plot record's)
  std::int64_t m_minX, m_minY, m_maxX, m_maxY;
};
