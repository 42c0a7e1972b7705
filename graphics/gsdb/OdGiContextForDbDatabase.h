// OdGiContextForDbDatabase: the drawing context over a drawing database. It opens drawables by
// id (entities, block records, layers, linetypes and text styles, each seen as a drawable),
// answers the drawing-wide settings from the database's header and keeps a plot-generation
// flag. With its reactor attached it forgets a database that goes away. Text is drawn as the
// default context draws it, with the fonts found through the database.
#pragma once
#include "graphics/gs/OdGsView.h"
#include "graphics/gsdb/OdGiDefaultContext.h"

class OdDbDatabase;
class OdDbObject;
class OdPsPlotStyleTable;
class OdStreamBuf;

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
    kReactorAttached = 0x20,
    kHatchLoops = 0x40,
    kHatchFillAndLoops = 0x80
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
  // The client information of a view that shows the viewport object: its viewport object id
  // becomes the id, its window id 0.
  void fillClientViewInfo(OdDbStub* viewportId, OdGsViewClientInfo& info) const;
  void setFlag4(bool on);
  void setTextAsContours(bool on);
  // Whether the layout helpers make a graphics cache model for the database.
  bool useGsModel() const { return (m_flags & kUseGsModel) != 0; }
  void enableGsModel(bool on);
  // How hatches draw: 0 their fill records, 1 their loops as polygons or shells, 2 both.
  int hatchFillMode() const;
  // 1 and 2 are kept; any other value means 0.
  void setHatchFillMode(int mode);
  // The colour 0x00BBGGRR in which a layout's paper is drawn.
  OdInt32 paletteBackground() const { return m_paletteBackground; }
  void setPaletteBackground(OdInt32 color) { m_paletteBackground = color; }

  // The indirect entity accessor and the raster image loader of drawing databases for their
  // classes; else as the base.
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;
  OdRxObject* database() const override;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* drawableId) const override;
  // The drawable that stands for a database object (null for none), as drawableById makes it.
  static OdSmartPtr<OdGiDrawable> drawableOf(OdDbObject* object);
  // The object such a drawable holds open (the same object, changed as it changes); null for
  // any other object.
  static OdDbObject* heldObjectOf(const OdRxObject* drawable);
  double linetypeScale() const override;              // LTSCALE
  // The first text style record of the database that is not erased; without one, as the base.
  void defaultTextStyle(OdGiTextStyle& textStyle) const override;
  // The host's LWDEFAULT, TEXTFILL and XFADECTL; without a database, as the base.
  OdDb::LineWeight defaultLineWeight() const override;
  bool textFill() const override;
  OdInt32 xrefFadeControl() const override;
  // 0 when the drawing's raster variables ("ACAD_IMAGE_VARS") ask for draft quality, else 1.
  OdUInt32 imageQuality() const override;
  OdUInt32 circleZoomPercent(OdDbStub* viewportId) const override;
  bool plotGeneration() const override { return (m_flags & kPlotGeneration) != 0; }
  OdUInt32 isolines() const override;                 // ISOLINES; 4 without a database
  bool quickTextMode() const override;                // QTEXTMODE
  OdUInt32 textQuality() const override;              // TEXTQLTY; 50 without a database
  OdDbStub* idFromHandle(OdUInt64 handle) const override;
  bool textAsContours() const override { return (m_flags & kTextAsContours) != 0; }
  bool isFlag4Set() const override { return (m_flags & kFontSwitch) != 0; }
  // Reads a plot style table through the module "PlotStyleServices" and keeps it in place of the
  // one held; without that module nothing changes. A module of that name that reads no tables
  // raises OdError_NotThatKindOfClass; the module's own errors pass through.
  void loadPlotStyleTable(OdStreamBuf* stream) override;
  const OdPsPlotStyleTable* plotStyleTable() const;
  // 0 without a table; else 1 with PSTYLEMODE on (colour-dependent styles), 2 with it off.
  OdInt32 plotStyleKind() const override;
  // The table's style named by the entry of "ACAD_PLOTSTYLENAME" with that id; the default
  // record without a table, an entry or such a style.
  void namedPlotStyleData(OdDbStub* plotStyleNameId, OdPsPlotStyleData& data) const override;
  // The table's style at colour index - 1; the default record without a table or such a style.
  void colorPlotStyleData(OdInt32 colorIndex, OdPsPlotStyleData& data) const override;

private:
  class Holder;
  OdUInt32 m_flags = 0;
  Holder* m_pHolder;
  OdInt32 m_paletteBackground = 0;
};
typedef OdSmartPtr<OdGiContextForDbDatabase> OdGiContextForDbDatabasePtr;
