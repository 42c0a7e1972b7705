// OdDbPlotSettings: one page setup: the plot device and paper, the area plotted, its
// placement, scale and rotation, the plot style table and the shaded-plot options. Stored
// alone in the plot-settings dictionary, and the base of the layout.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdString.h"

class OdDbPlotSettingsImpl;

class OdDbPlotSettings : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbPlotSettings);

  enum PlotPaperUnits { kInches = 0, kMillimeters = 1, kPixels = 2 };
  enum PlotRotation { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
  enum PlotType { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };
  enum ShadePlotType { kAsDisplayed = 0, kWireframe = 1, kHidden = 2, kRendered = 3, kVisualStyle = 4,
                       kRenderPreset = 5 };
  enum ShadePlotResLevel { kDraft = 0, kPreview = 1, kNormal = 2, kPresentation = 3, kMaximum = 4, kCustom = 5 };

  // Getters need read access, setters write access.
  OdString getPlotSettingsName() const;
  void setPlotSettingsName(const OdString& name);
  // A stored "none_device" (any letter case) answers "None".
  OdString getPlotCfgName() const;
  OdString getCanonicalMediaName() const;
  OdString getCurrentStyleSheet() const;

  void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
  double getLeftMargin() const;
  double getBottomMargin() const;
  double getRightMargin() const;
  double getTopMargin() const;
  void getPlotPaperSize(double& width, double& height) const;
  void getPlotOrigin(double& x, double& y) const;
  void getPlotWindowArea(double& xMin, double& yMin, double& xMax, double& yMax) const;
  void getCustomPrintScale(double& numerator, double& denominator) const;
  void getStdScale(double& scale) const;
  OdGePoint2d getPaperImageOrigin() const;
  void setPaperImageOrigin(const OdGePoint2d& origin);

  PlotPaperUnits plotPaperUnits() const;
  PlotRotation plotRotation() const;
  PlotType plotType() const;
  OdInt16 stdScaleType() const;

  // The plot layout flags.
  bool plotViewportBorders() const;
  void setPlotViewportBorders(bool on);
  bool showPlotStyles() const;
  void setShowPlotStyles(bool on);
  bool plotCentered() const;
  bool plotHidden() const;
  void setPlotHidden(bool on);
  bool useStandardScale() const;
  bool plotPlotStyles() const;
  void setPlotPlotStyles(bool on);
  bool scaleLineweights() const;
  void setScaleLineweights(bool on);
  bool printLineweights() const;
  void setPrintLineweights(bool on);
  bool drawViewportsFirst() const;
  void setDrawViewportsFirst(bool on);
  bool modelType() const;
  void setModelType(bool on);

  // The name of the view record the plot view id leads to; empty when it opens no view record.
  OdString getPlotViewName() const;

  ShadePlotType shadePlot() const;
  ShadePlotResLevel shadePlotResLevel() const;
  OdInt16 shadePlotCustomDPI() const;
  OdDbObjectId shadePlotId() const;
  // Modes 4 and 5 need an object: 5 (invalid input) and no change. Otherwise the id is cleared.
  OdResult setShadePlot(ShadePlotType mode);
  // Keeps the id for modes 4 and 5, the null id for every other mode.
  OdResult setShadePlot(ShadePlotType mode, const OdDbObjectId& id);
  void setShadePlotResLevel(ShadePlotResLevel level);
  // OdError eNotApplicable unless the level is custom (5); OdError eInvalidInput below 100.
  void setShadePlotCustomDPI(OdInt16 dpi);
  // Without a shaded-plot object: true. A render settings object: false. A visual style: true
  // for its types 4 and 5, otherwise only for unlit faces with isolines. Another class raises
  // OdError_NotThatKindOfClass; an id that does not open, its open error.
  bool plotWireframe() const;
  bool plotAsRaster() const;

  // Stores this object in the database's plot-settings dictionary under its name.
  void addToPlotSettingsDict(OdDbDatabase* database);

  // Copies the plot-settings part (with the object part and extended data) of another plot
  // settings object, a layout too. OdError eNullObjectPointer for null, eWrongObjectType for another class.
  void copyFrom(const OdRxObject* source) override;

  // The plot configuration file is a dependency of the drawing while the page setup lives in it.
  void subClose() override;
  OdResult subErase(bool erasing) override;
  void handOverHook(OdDbObject* newObject) override;

  ODDB_DECLARE_FILING;

protected:
  explicit OdDbPlotSettings(OdDbObjectImpl* impl);
  ~OdDbPlotSettings() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPlotSettings> OdDbPlotSettingsPtr;
