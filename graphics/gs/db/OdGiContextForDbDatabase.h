// OdGiContextForDbDatabase: the drawing context over a drawing database. It opens drawables by
// id (entities, block records, layers, linetypes and text styles, each seen as a drawable),
// answers the drawing-wide settings from the database's header and keeps a plot-generation
// flag. With its reactor attached it forgets a database that goes away. Text is drawn as the
// default context draws it, with the fonts found through the database.
#pragma once
#include "graphics/gs/db/OdGiDefaultContext.h"

class OdDbDatabase;

class OdGiContextForDbDatabase : public OdGiDefaultContext
{
public:
  // Context flags.
  enum {
    kPlotGeneration = 0x1,
    kUseGsModel = 0x2,
    kFontSwitch = 0x4,        // passed to the fonts with every character
    kNoLinks = 0x8,
    kTextAsContours = 0x10,   // set by callers that explode text into its outlines
    kReactorAttached = 0x20
  };

  OdGiContextForDbDatabase();
  ~OdGiContextForDbDatabase() override;

  // Null is allowed; with attachReactor the context follows the database's farewell.
  void setDatabase(OdDbDatabase* database, bool attachReactor = true);
  OdDbDatabase* getDatabase() const;
  void setPlotGeneration(bool on);
  OdUInt32 contextFlags() const { return m_flags; }
  // Links of the layout helpers to the database are off while set.
  void setNoLinks(bool on);
  void setFlag4(bool on);
  void setTextAsContours(bool on);

  // The indirect entity accessor and the raster image loader of drawing databases for their
  // classes; else as the base.
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;
  OdRxObject* database() const override;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* drawableId) const override;
  double linetypeScale() const override;              // LTSCALE
  // The first text style record of the database that is not erased; without one, as the base.
  void fillDefaultTextStyle(OdGiTextStyle& textStyle) const override;
  OdUInt32 circleZoomPercent(OdDbStub* viewportId) const override;
  bool plotGeneration() const override { return (m_flags & kPlotGeneration) != 0; }
  OdUInt32 isolines() const override;                 // ISOLINES; 4 without a database
  bool quickTextMode() const override;                // QTEXTMODE
  OdUInt32 textQuality() const override;              // TEXTQLTY; 50 without a database
  OdDbStub* idFromHandle(OdUInt64 handle) const override;
  bool textAsContours() const override { return (m_flags & kTextAsContours) != 0; }
  bool isFlag4Set() const override { return (m_flags & kFontSwitch) != 0; }

private:
  class Holder;
  OdUInt32 m_flags = 0;
  Holder* m_pHolder;
};
typedef OdSmartPtr<OdGiContextForDbDatabase> OdGiContextForDbDatabasePtr;
