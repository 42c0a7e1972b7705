// The layout side of the drawing's protocol extensions: the layout adapter, the current
// layout of a drawing and the switch between layouts.
#pragma once
#include "database/core/pe/OdDbBasePE.h"

class OdDbDatabase;
class OdDbLayout;
class OdDbPlotSettings;
class OdGePoint3d;

// A device rectangle in points (1/72 inch): minimum x, minimum y, maximum x, maximum y.
struct OdDbPlotRect
{
  OdInt32 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The paper side of a plot of one page setup: what the plot setup of a device derives from
// the plot settings before any view is involved. Lengths in millimetres unless noted; the
// measures are those of the paper as turned by the plot rotation.
struct OdDbPlotPaper
{
  double paperWidth = 0, paperHeight = 0;                       // points
  double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;  // points
  double printableLeft = 0, printableBottom = 0;                // millimetres
  double printableWidth = 0, printableHeight = 0;               // millimetres
  double originX = 0, originY = 0;                              // plot origin
  double imageOriginX = 0, imageOriginY = 0;                    // paper image origin
  double scale = 1;                                             // paper units per drawing unit
  bool scaleToFit = false, centered = false, metric = false;
  int plotType = 5, rotation = 0;
};

// Reads the page setup and turns it by its rotation (quarter and three-quarter turns swap the
// paper's sides and the origin's coordinates and rotate the margins).
OdDbPlotPaper odDbPlotPaper(const OdDbPlotSettings* settings);
// The field that a layout plot (plot type 5) shows: the printable paper at the plot scale,
// in drawing units, with its centre as the target. The origins then count as 0 and neither
// scale-to-fit nor centring applies.
void odDbPlotLayoutField(OdDbPlotPaper& paper, double& fieldWidth, double& fieldHeight, OdGePoint3d& target);
// Places a field of that size on the paper: the fitted scale and the centring offsets, the
// clip rectangle (the printable paper, narrowed to the field unless the plot shows the
// layout) and the device rectangle (turned half a turn for rotations 2 and 3). Values in
// points are truncated toward zero.
void odDbPlotRectangles(OdDbPlotPaper& paper, double fieldWidth, double fieldHeight, OdDbPlotRect& clip,
                        OdDbPlotRect& device);

class OdDbBaseLayoutPEImpl : public OdDbBaseLayoutPE
{
public:
  // Each raises OdError_NotThatKindOfClass for an object that is no layout and OdError eNullObjectPointer
  // for a null one.
  OdString getName(OdRxObject* layout) const override;
  bool isModelLayout(OdRxObject* layout) const override;
  bool printLineweights(OdRxObject* layout) const override;
  bool showPlotStyles(OdRxObject* layout) const override;
  OdString paperName(OdRxObject* layout) const override;
  void getPaperSize(OdRxObject* layout, double& width, double& height) const override;
  int plotRotation(OdRxObject* layout) const override;
  double topMargin(OdRxObject* layout) const override;
  double rightMargin(OdRxObject* layout) const override;
  double bottomMargin(OdRxObject* layout) const override;
  double leftMargin(OdRxObject* layout) const override;
};

// The layout of the current space block (model space with TILEMODE on, else paper space);
// the block opens with the raising open, a block of another class raises
// OdError_NotThatKindOfClass.
OdDbObjectId odDbCurrentLayoutId(OdDbDatabase* database);
// The current layout opened for read; null when there is none. The database argument is
// checked as by the database extension (another class, null).
OdRxObjectPtr odDbCurrentLayout(OdRxObject* database);
// Makes the layout of that name current; OdError eSettingActiveLayoutFailed when no layout bears it.
void odDbSetCurrentLayout(OdRxObject* database, const OdString& name);
// Makes the layout current: TILEMODE follows its block and the layout's values go to the
// header; a paper layout without viewports first gets its default page set-up and its
// overall viewport. A paper layout whose block is not the current paper-space block makes its
// block the paper-space record first.
void odDbSetCurrentLayout(OdDbDatabase* database, const OdDbObjectId& layoutId);
// The paper layout's values that belong to the header of the current paper space go there
// (a layout without viewports first gets its default page set-up and overall viewport).
void odDbApplyPaperLayout(OdDbDatabase* database, OdDbLayout* layout);

// Attaches the layout adapter to the layout class (registering the extension classes first
// when needed) and routes TILEMODE changes through the layouts; the uninit detaches both.
void odDbLayoutExtensionInit();
void odDbLayoutExtensionUninit();
