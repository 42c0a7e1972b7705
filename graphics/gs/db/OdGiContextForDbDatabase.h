// OdGiContextForDbDatabase: the drawing context over a drawing database. It opens drawables by
// id (entities, block records, layers, linetypes and text styles, each seen as a drawable),
// answers the drawing-wide settings from the database's header and keeps a plot-generation
// flag. With its reactor attached it forgets a database that goes away.
#pragma once
#include "graphics/gi/OdGiContext.h"

class OdDbDatabase;

class OdGiContextForDbDatabase : public OdGiContext
{
public:
  // Context flags.
  enum { kPlotGeneration = 0x1, kUseGsModel = 0x2, kNoLinks = 0x8, kReactorAttached = 0x20 };

  OdGiContextForDbDatabase();
  ~OdGiContextForDbDatabase() override;

  // Null is allowed; with attachReactor the context follows the database's farewell.
  void setDatabase(OdDbDatabase* database, bool attachReactor = true);
  OdDbDatabase* getDatabase() const;
  void setPlotGeneration(bool on);
  OdUInt32 contextFlags() const { return m_flags; }
  // Links of the layout helpers to the database are off while set.
  void setNoLinks(bool on);

  // The indirect entity accessor of drawing databases for its class; else as the base.
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;
  OdRxObject* database() const override;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* drawableId) const override;
  double linetypeScale() const override;              // LTSCALE
  OdUInt32 circleZoomPercent(OdDbStub* viewportId) const override;
  bool plotGeneration() const override { return (m_flags & kPlotGeneration) != 0; }
  OdUInt32 isolines() const override;                 // ISOLINES; 4 without a database
  bool quickTextMode() const override;                // QTEXTMODE
  OdUInt32 textQuality() const override;              // TEXTQLTY; 50 without a database
  OdDbStub* idFromHandle(OdUInt64 handle) const override;
  // Text through the style's fonts (loaded from the database's font search when needed): the
  // characters' strokes and outlines into the sink, placed along direction and upVector (one
  // unit of each is the height of the font's capitals), with underlines and overlines unless
  // raw; the measure is the box of the strokes at the style's size.
  void renderText(OdGiConveyorGeometry* sink, const OdGePoint3d& position, const OdGeVector3d& direction,
                  const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                  const OdGiTextStyle* style, const OdGeVector3d* extrusion) const override;
  void measureText(const OdGiTextStyle& style, const OdChar* msg, OdInt32 length, OdUInt32 textFlags,
                   OdGePoint3d& minPoint, OdGePoint3d& maxPoint, OdGePoint3d* endPoint) const override;

private:
  class Holder;
  OdUInt32 m_flags = 0;
  Holder* m_pHolder;
};
typedef OdSmartPtr<OdGiContextForDbDatabase> OdGiContextForDbDatabasePtr;
