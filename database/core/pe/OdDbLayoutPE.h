// The layout side of the drawing's protocol extensions: the layout adapter, the current
// layout of a drawing and the switch between layouts, and the database link that plot
// settings and layouts use.
#pragma once
#include "database/core/pe/OdDbBasePE.h"

class OdDbDatabase;

class OdDbBaseLayoutPEImpl : public OdDbBaseLayoutPE
{
public:
  // Each raises OdError_NotThatKindOfClass for an object that is no layout and OdError 20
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
// Makes the layout of that name current; OdError 227 when no layout bears it.
void odDbSetCurrentLayout(OdRxObject* database, const OdString& name);
// Makes the layout current: TILEMODE follows its block and the layout's values go to the
// header. A paper layout whose block is not the current paper-space block raises OdError 3:
// the exchange of the space blocks is not available.
void odDbSetCurrentLayout(OdDbDatabase* database, const OdDbObjectId& layoutId);

// Attaches the layout adapter to the layout class (registering the extension classes first
// when needed) and routes TILEMODE changes through the layouts; the uninit detaches both.
void odDbLayoutExtensionInit();
void odDbLayoutExtensionUninit();
// Installs the link through which plot settings and layouts reach the database core.
void odDbInstallLayoutLink();
