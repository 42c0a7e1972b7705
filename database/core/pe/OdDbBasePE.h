// The protocol extensions through which the graphics system, the font services and the
// exporters reach a drawing, its layers and its layouts without calling them directly.
// Callers ask the object for the extension class through its protocol query.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGsDeviceRect.h"
#include "runtime/OdRxIterator.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbBaseHostAppServices;
class OdDbTextIterator;
class OdGiContext;
class OdGiLinetype;
class OdGiTextStyle;
class OdGsDevice;

class OdDbBaseDatabasePE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbBaseDatabasePE);

  // Each database operation raises OdError_NotThatKindOfClass for an object of another class
  // and OdError eNoDatabase for a null database.
  virtual OdDbBaseHostAppServices* appServices(OdRxObject* database) const = 0;
  virtual OdString getFilename(OdRxObject* database) const = 0;
  // A transaction on the database; ending one with none open raises OdError eNoActiveTransactions.
  virtual void startTransaction(OdRxObject* database) const = 0;
  virtual void endTransaction(OdRxObject* database) const = 0;
  // A drawing context bound to the database (registered as its reactor), made by the graphics
  // layer over the database; OdError eNotInitializedYet while that layer has not offered it.
  virtual OdSmartPtr<OdGiContext> newGraphicsContext(OdRxObject* database) const = 0;
  // A character iterator over the text (length -1: up to its terminating zero) with the style's
  // fonts and code page, or the drawing's DWGCODEPAGE when the style has none; raw: control
  // codes are not decoded. The text must outlive it.
  virtual OdSmartPtr<OdDbTextIterator> createTextIterator(OdRxObject* database, const OdChar* text, OdInt32 length,
                                                          bool raw, const OdGiTextStyle& style) const = 0;
  // The device bound to the active layout of the context's database (model space when
  // TILEMODE is on, else paper space) through the graphics system's layout helpers;
  // OdError eNotInitializedYet while the graphics system has not offered them.
  virtual OdSmartPtr<OdGsDevice> makeLayoutViewHelper(OdGsDevice* device, OdGiContext* context) const = 0;
  // Two operations kept for later use: both raise 3.
  virtual void reserved1(OdRxObject* database) const = 0;
  virtual void reserved2(OdRxObject* database) const = 0;
  // Gives the layout helper's view the camera of the current layout's plot area and sizes the
  // device to the printable paper in points; the clip rectangle is the part of the paper the
  // plot covers. A device that is no layout helper raises OdError_NotThatKindOfClass.
  virtual void applyPlotSetup(OdGsDeviceRect& clipRect, OdGsDevice* device, OdRxObject* database) const = 0;
  // Sizes the device to the rectangle, gives the helper's view the view of the active viewport
  // and zooms it to what it draws, exactly or with a 2 % border; OdError eNullObjectId when
  // the layout has no active viewport.
  virtual void fitViewToDevice(const OdGsDeviceRect& rect, OdGsDevice* device, OdRxObject* database,
                               bool exact) const = 0;
  // With the context generating a plot and the current layout plotting with plot styles,
  // loads the plot style table the layout names into the context. A table file that the host
  // does not find, or that does not open, loads nothing.
  virtual void readPlotStyleTable(OdGiContext* context, OdRxObject* database) const = 0;
  // The live records of the layer table, each opened for read.
  virtual OdRxIteratorPtr layersIterator(OdRxObject* database) const = 0;
  // The current layout opened for read; null when the current layout id is null.
  virtual OdRxObjectPtr currentLayout(OdRxObject* database) const = 0;
  // Makes the layout of that name current; OdError eSettingActiveLayoutFailed when no layout bears it.
  virtual void setCurrentLayout(OdRxObject* database, const OdString& name) const = 0;
  // The entries of the layout dictionary (made when missing) in the order they were added.
  virtual OdRxIteratorPtr layoutsIterator(OdRxObject* database) const = 0;
  // The entry of the layout dictionary under the name (letter case ignored), opened for
  // read; null when there is none.
  virtual OdRxObjectPtr findLayoutNamed(OdRxObject* database, const OdString& name) const = 0;
  // Fills the linetype from a linetype record; false when the id does not open.
  virtual bool getLinetypeById(const OdDbObjectId& id, OdGiLinetype& linetype) const = 0;
  // Fills the graphics text style from a text style record: true. A null id or one that does not
  // open gives false; an object of another class raises OdError_NotThatKindOfClass.
  virtual bool getTextStyleById(const OdDbObjectId& id, OdGiTextStyle& textStyle) const = 0;
  // A character iterator over the text with the code page and the fonts the style holds now
  // (odDbNewTextIterator); the text must outlive it.
  virtual OdSmartPtr<OdDbTextIterator> newTextIterator(const OdChar* text, OdInt32 length, bool raw,
                                                       OdInt32 codePage, const OdGiTextStyle& style) const;
};

class OdDbBaseLayerPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbBaseLayerPE);

  // Each raises OdError_NotThatKindOfClass for an object that is no layer; a null layer
  // gives the empty answer (and a setter does nothing).
  virtual OdString getName(OdRxObject* layer) const = 0;
  virtual bool isOff(OdRxObject* layer) const = 0;
  virtual bool isFrozen(OdRxObject* layer) const = 0;
  virtual void setIsOff(OdRxObject* layer, bool off) const = 0;
  virtual void setIsFrozen(OdRxObject* layer, bool frozen) const = 0;
  virtual bool getLineType(OdRxObject* layer, OdGiLinetype& linetype) const = 0;
};

class OdDbBaseLayoutPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbBaseLayoutPE);

  virtual OdString getName(OdRxObject* layout) const = 0;
  virtual bool isModelLayout(OdRxObject* layout) const = 0;
  virtual bool printLineweights(OdRxObject* layout) const = 0;
  virtual bool showPlotStyles(OdRxObject* layout) const = 0;
  virtual OdString paperName(OdRxObject* layout) const = 0;
  virtual void getPaperSize(OdRxObject* layout, double& width, double& height) const = 0;
  virtual int plotRotation(OdRxObject* layout) const = 0;
  virtual double topMargin(OdRxObject* layout) const = 0;
  virtual double rightMargin(OdRxObject* layout) const = 0;
  virtual double bottomMargin(OdRxObject* layout) const = 0;
  virtual double leftMargin(OdRxObject* layout) const = 0;
};

typedef OdSmartPtr<OdDbBaseDatabasePE> OdDbBaseDatabasePEPtr;
typedef OdSmartPtr<OdDbBaseLayerPE> OdDbBaseLayerPEPtr;
typedef OdSmartPtr<OdDbBaseLayoutPE> OdDbBaseLayoutPEPtr;

// Attaches the database's, the layer record's and the layout's extensions to their classes, in
// that order (a class not registered yet is left out until the next start). The extension
// classes are the root module's; those it has not registered are registered here. Safe to call
// twice.
void odDbProtocolExtensionsInit();
// Detaches them (the layout's first) and unregisters the extension classes registered here.
void odDbProtocolExtensionsUninit();
