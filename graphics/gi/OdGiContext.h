// OdGiContext: what a vectorizer asks about the drawing it draws: the database, drawables by id,
// drawing-wide settings, plot and abort state, and the text services drawables may call. Only
// `database` and `drawableById` must be implemented; every other operation has a fixed default.
#pragma once
#include "graphics/gi/OdGiTypes.h"
#include "runtime/OdRxObject.h"

class OdGePoint3d;
class OdGeVector3d;
class OdGiCommonDraw;
class OdGiConveyorGeometry;
class OdGiDrawable;
class OdGiTextStyle;
class OdPsPlotStyleData;
class OdStreamBuf;
class OdString;

class OdGiContext : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiContext);

  // The drawing database drawn, or null (borrowed).
  virtual OdRxObject* database() const = 0;
  // The drawable of an object id opened for reading, or null.
  virtual OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* drawableId) const = 0;
  OdSmartPtr<OdGiDrawable> openDrawable(OdDbStub* drawableId) const;
  // Lineweight of the default code; base 0.
  virtual OdDb::LineWeight defaultLineWeight() const;
  // Base 1.0.
  virtual double linetypeScale() const;
  // Fills the style used for text without one; base: leaves it unchanged.
  virtual void defaultTextStyle(OdGiTextStyle& textStyle) const;
  // The text services: base bodies do nothing. length -1 means up to the terminating zero.
  virtual void drawShapeInPlane(OdGiConveyorGeometry* sink, const OdGePoint3d& position,
                                const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                OdUInt16 shapeNumber, const OdGiTextStyle* style,
                                const OdGeVector3d* extrusion) const;
  virtual void drawShape(OdGiConveyorGeometry* sink, OdGePoint3d& endPosition, OdUInt16 shapeNumber,
                         const OdGiTextStyle* style) const;
  virtual void drawTextInPlane(OdGiConveyorGeometry* sink, const OdGePoint3d& position,
                               const OdGeVector3d& direction, const OdGeVector3d& upVector, const OdChar* msg,
                               OdInt32 length, bool raw, const OdGiTextStyle* style,
                               const OdGeVector3d* extrusion) const;
  virtual void drawSimpleText(OdGiCommonDraw* draw, const OdGePoint3d& position, double height, double width,
                              double oblique, const OdString& msg) const;
  virtual void drawText(OdGiConveyorGeometry* sink, OdGePoint3d& endPosition, const OdChar* msg,
                        OdInt32 length, const OdGiTextStyle* style, OdUInt32 textFlags) const;
  // Out arguments are left unchanged by the base.
  virtual void textExtents(const OdGiTextStyle& style, const OdChar* msg, OdInt32 length, OdUInt32 textFlags,
                           OdGePoint3d& minPoint, OdGePoint3d& maxPoint, OdGePoint3d* endPosition) const;
  virtual void shapeExtents(const OdGiTextStyle& style, OdUInt16 shapeNumber, OdGePoint3d& minPoint,
                            OdGePoint3d& maxPoint) const;
  // Base 100.
  virtual OdUInt32 circleZoomPercent(OdDbStub* viewportId) const;
  virtual bool plotGeneration() const;
  virtual bool textFill() const;              // base true
  virtual OdUInt32 isolines() const;          // base 4
  virtual bool quickTextMode() const;
  virtual OdUInt32 textQuality() const;       // base 50
  virtual OdUInt32 imageQuality() const;      // base 1
  virtual OdInt32 xrefFadeControl() const;    // base 50
  virtual bool textAsContours() const;
  virtual bool regenerationAborted() const;
  // 0 no plot style table, 1 colour-dependent, 2 named.
  virtual OdInt32 plotStyleKind() const;
  virtual void namedPlotStyleData(OdDbStub* plotStyleNameId, OdPsPlotStyleData& data) const;
  virtual void colorPlotStyleData(OdInt32 colorIndex, OdPsPlotStyleData& data) const;
  // The id of the object with a handle; base null.
  virtual OdDbStub* idFromHandle(OdUInt64 handle) const;
  // Reads a plot style table from the stream and keeps it for the answers above; the base
  // keeps no tables and reads nothing.
  virtual void loadPlotStyleTable(OdStreamBuf* stream);
};
typedef OdSmartPtr<OdGiContext> OdGiContextPtr;

// The drawable of the id opened for reading in the context; null without a context or an id.
OdSmartPtr<OdGiDrawable> odGiOpenDrawable(const OdGiContext* context, OdDbStub* id);
