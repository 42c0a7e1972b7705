// The implementation of the plot settings object. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "runtime/OdString.h"

class OdDbPlotSettings;

// Bits of the plot layout flags.
enum OdDbPlotLayoutFlags : OdUInt16
{
  kOdDbPlotViewportBorders = 0x1,
  kOdDbShowPlotStyles = 0x2,
  kOdDbPlotCentered = 0x4,
  kOdDbPlotHidden = 0x8,
  kOdDbUseStandardScale = 0x10,
  kOdDbPlotPlotStyles = 0x20,
  kOdDbScaleLineweights = 0x40,
  kOdDbPrintLineweights = 0x80,
  kOdDbDrawViewportsFirst = 0x200,
  kOdDbModelType = 0x400,
  kOdDbZoomToPaperOnUpdate = 0x1000,
  kOdDbPlotLayoutFlagsDefault = 0x2B0,
};

class OdDbPlotSettingsImpl : public OdDbObjectImpl
{
public:
  // A view, a sun or plot settings: no entity measures through it.
  bool changesMeasures() const override { return false; }
  double m_paperImageOriginX = 0.0;   // DXF 148
  double m_paperImageOriginY = 0.0;   // DXF 149
  double m_stdScale = 1.0;            // DXF 147
  OdInt16 m_stdScaleType = 16;        // DXF 75
  OdString m_currentStyleSheet;       // DXF 7
  OdInt16 m_plotType = 5;             // DXF 74
  OdInt16 m_plotRotation = 0;         // DXF 73
  OdInt16 m_plotPaperUnits = 0;       // DXF 72
  double m_customScaleDenominator = 1.0;  // DXF 143
  double m_customScaleNumerator = 1.0;    // DXF 142
  double m_plotWindowMaxX = 0.0;      // DXF 140
  double m_plotWindowMaxY = 0.0;      // DXF 141
  double m_plotWindowMinX = 0.0;      // DXF 48
  double m_plotWindowMinY = 0.0;      // DXF 49
  double m_plotOriginX = 0.0;         // DXF 46
  double m_plotOriginY = 0.0;         // DXF 47
  double m_paperHeight = 0.0;         // DXF 45, millimetres
  double m_paperWidth = 0.0;          // DXF 44, millimetres
  double m_topMargin = 0.0;           // DXF 43
  double m_rightMargin = 0.0;         // DXF 42
  double m_bottomMargin = 0.0;        // DXF 41
  double m_leftMargin = 0.0;          // DXF 40
  OdDbObjectId m_plotViewId;          // DXF 6, as the view's name
  OdDbObjectId m_shadePlotId;         // DXF 333
  OdString m_canonicalMediaName;      // DXF 4
  OdString m_plotCfgName = OdString(u"none_device");  // DXF 2
  OdString m_previousMediaName;       // in-memory filers only
  OdString m_plotSettingsName;        // DXF 1
  OdUInt16 m_plotLayoutFlags = kOdDbPlotLayoutFlagsDefault;  // DXF 70
  OdInt16 m_shadePlot = 0;            // DXF 76
  OdInt16 m_shadePlotResLevel = 2;    // DXF 77
  OdInt16 m_shadePlotCustomDpi = 300; // DXF 78
  OdFileDependencyHolder m_plotCfgDependency{OD_T("Acad:PlotConfig")};
  OdFileDependencyHolder m_plotStyleDependency{OD_T("Acad:PlotStyle")};

  // The view record of that name in the database's view table, the null id when missing.
  void setPlotViewName(OdDbDatabase* database, const OdString& name);
  // The view record's name; empty when the id opens no view record.
  OdString plotViewName() const;
  // A configuration name ending in ".pc3" (any letter case) becomes the plot configuration
  // dependency; any other name drops the file that dependency held.
  void updatePlotCfgDependency(OdDbDatabase* database);
  // The style sheet becomes the plot style dependency.
  void updatePlotStyleDependency(OdDbDatabase* database);

  // Releases up to 2004 lack the shade plot id, releases before 2004 the other shaded-plot
  // fields: with SAVEROUNDTRIP on they go into runs in front of the round-trip xrecord.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // Takes those runs back into the fields; the xrecord keeps whatever else it holds.
  void completeLoad(OdDbObject* object, int loadType, int version) override;
};
ODDB_IMPL_OF(OdDbPlotSettings, OdDbPlotSettingsImpl);
