// The drawing's own protocol extensions: stateless adapters from the neutral calls of the
// graphics system and the exporters to the database, its tables and its records.
#pragma once
#include "database/core/pe/OdDbBasePE.h"

class OdDbDatabasePE : public OdDbBaseDatabasePE
{
public:
  OdDbBaseHostAppServices* appServices(OdRxObject* database) const override;
  OdString getFilename(OdRxObject* database) const override;
  void startTransaction(OdRxObject* database) const override;
  void endTransaction(OdRxObject* database) const override;
  OdSmartPtr<OdGiContext> newGraphicsContext(OdRxObject* database) const override;
  OdSmartPtr<OdDbTextIterator> createTextIterator(OdRxObject* database, const OdChar* text, OdInt32 length, bool raw,
                                                  const OdGiTextStyle& style) const override;
  OdSmartPtr<OdGsDevice> makeLayoutViewHelper(OdGsDevice* device, OdGiContext* context) const override;
  void reserved1(OdRxObject* database) const override;
  void reserved2(OdRxObject* database) const override;
  void applyPlotSetup(OdGsDeviceRect& clipRect, OdGsDevice* device, OdRxObject* database) const override;
  void fitViewToDevice(const OdGsDeviceRect& rect, OdGsDevice* device, OdRxObject* database,
                       bool exact) const override;
  void readPlotStyleTable(OdGiContext* context, OdRxObject* database) const override;
  OdRxIteratorPtr layersIterator(OdRxObject* database) const override;
  OdRxObjectPtr currentLayout(OdRxObject* database) const override;
  void setCurrentLayout(OdRxObject* database, const OdString& name) const override;
  OdRxIteratorPtr layoutsIterator(OdRxObject* database) const override;
  OdRxObjectPtr findLayoutNamed(OdRxObject* database, const OdString& name) const override;
  // ByLayer and ByBlock set their bits; any other linetype clears both. An id that does not
  // open clears the length, the dashes and the ByLayer bit (ByBlock stays). In model space
  // with MSLTSCALE on, the lengths of any other linetype are divided by the current
  // annotation scale.
  bool getLinetypeById(const OdDbObjectId& id, OdGiLinetype& linetype) const override;
  bool getTextStyleById(const OdDbObjectId& id, OdGiTextStyle& textStyle) const override;
};

class OdDbDatabase;
// The graphics layer over the database offers the maker of its drawing context when it is
// initialised (the context bound to the database, registered as its reactor); null takes it back.
typedef OdSmartPtr<OdGiContext> (*OdDbGraphicsContextFactory)(OdDbDatabase* database);
void odDbSetGraphicsContextFactory(OdDbGraphicsContextFactory factory);

class OdDbBaseLayerPEImpl : public OdDbBaseLayerPE
{
public:
  OdString getName(OdRxObject* layer) const override;
  bool isOff(OdRxObject* layer) const override;
  bool isFrozen(OdRxObject* layer) const override;
  // A record open only for read is opened for write for the change, then back to read.
  void setIsOff(OdRxObject* layer, bool off) const override;
  void setIsFrozen(OdRxObject* layer, bool frozen) const override;
  // The layer's linetype without ByLayer/ByBlock bits or annotation scaling.
  bool getLineType(OdRxObject* layer, OdGiLinetype& linetype) const override;
};

class OdGsView;
// The graphics system's side of the layout helpers, offered when it first draws a database:
// the helper bound to the active layout of the context's database, and the view of a helper
// that shows its layout as a whole (the active view of model space, the overall view of a
// paper layout, null when it has none) with whether the helper is model space's; false for a
// device that is no helper.
typedef OdSmartPtr<OdGsDevice> (*OdDbLayoutHelperFactory)(OdGsDevice* device, OdGiContext* context);
typedef bool (*OdDbLayoutHelperView)(OdGsDevice* device, OdGsView*& view, bool& modelSpace);
void odDbSetLayoutHelpers(OdDbLayoutHelperFactory factory, OdDbLayoutHelperView view);

class OdRxClass;
// Attaches the extension to the class under the protocol unless that very extension is
// attached already (a class registered again comes without it); null classes are skipped.
void odDbAttachProtocolExtension(OdRxClass* cls, OdRxClass* protocol, OdRxObject* extension);
// Detaches the protocol's extension only when it is this one.
void odDbDetachProtocolExtension(OdRxClass* cls, OdRxClass* protocol, OdRxObject* extension);
