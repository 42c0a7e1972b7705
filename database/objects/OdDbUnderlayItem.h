// The interfaces behind an underlay definition: the host protocol extension that opens a DWF,
// DGN or PDF file, the opened file, and the item of it (a sheet, model or page) that underlay
// references draw. Format modules provide them; the kit carries none, so definitions stay
// unloaded. Also the layer record and the draw settings a reference hands to its item.
#pragma once
#include "geometry/OdGeArrays.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"

class OdGeMatrix3d;
class OdGePoint2d;
class OdGePoint3d;
class OdGiViewportDraw;
class OdGiWorldDraw;

// One layer of an underlay item with its state for a reference: 1 shown, 0 hidden.
class OdDbUnderlayLayer
{
public:
  OdString name() const { return m_name; }
  void setName(const OdString& name) { m_name = name; }
  OdInt32 state() const { return m_state; }
  void setState(OdInt32 state) { m_state = state; }

private:
  OdString m_name;
  OdInt32 m_state = 1;
};

// What a reference asks its item to draw with.
struct OdUnderlayDrawSettings
{
  OdUInt8 contrast = 75;
  OdUInt8 fade = 25;
  bool monochrome = false;
  bool adjustedForBackground = false;
  OdArray<OdDbUnderlayLayer> layers;  // empty for the world draw
};

class OdDbUnderlayItem : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbUnderlayItem);
  // The item's extents in underlay coordinates.
  virtual OdResult getExtents(OdGePoint2d& min, OdGePoint2d& max) const = 0;
  virtual OdUInt32 underlayLayerCount() const = 0;
  // Fills the layer's name and state; a code for an index the item does not have.
  virtual OdResult getUnderlayLayer(int index, OdDbUnderlayLayer& layer) const = 0;
  virtual bool worldDraw(OdGiWorldDraw* worldDraw, const OdUnderlayDrawSettings& settings) const = 0;
  virtual void viewportDraw(OdGiViewportDraw* viewportDraw, const OdUnderlayDrawSettings& settings) const = 0;
  // The content's snap points, mapped through the underlay transform.
  virtual OdResult getOsnapPoints(const OdGeMatrix3d& transform, int osnapMode, OdInt32 gsSelectionMark,
                                  const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                  const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints) const = 0;
};
typedef OdSmartPtr<OdDbUnderlayItem> OdDbUnderlayItemPtr;

class OdDbDgnUnderlayItem : public OdDbUnderlayItem
{
public:
  KIT_RX_DECLARE(OdDbDgnUnderlayItem);
  virtual bool firstFlag() const = 0;
  virtual void setFirstFlag(bool on) = 0;
  virtual bool secondFlag() const = 0;
  virtual void setSecondFlag(bool on) = 0;
};
typedef OdSmartPtr<OdDbDgnUnderlayItem> OdDbDgnUnderlayItemPtr;

class OdDbUnderlayFile : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbUnderlayFile);
  // The item of that name, or null.
  virtual OdDbUnderlayItemPtr getItem(const OdString& name) const = 0;
};
typedef OdSmartPtr<OdDbUnderlayFile> OdDbUnderlayFilePtr;

class OdDbUnderlayHostPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbUnderlayHostPE);
  // Opens the file at path: 0 with file set, 306 for a wrong password, another code otherwise.
  virtual OdResult load(const OdString& path, const OdString& password, OdDbUnderlayFilePtr& file) const = 0;
};
typedef OdSmartPtr<OdDbUnderlayHostPE> OdDbUnderlayHostPEPtr;
