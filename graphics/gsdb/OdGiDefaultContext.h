// OdGiDefaultContext: the drawing context that supplies the default answers and draws text and
// shapes: a string in a graphics text style becomes the glyph geometry of the style's fonts (SHX
// and big fonts, TrueType faces), and the extents of texts and shapes are measured from that
// geometry. Contexts derive from it and answer `database` and `drawableById`; the context over a
// drawing database keeps its text operations unchanged, so all text is drawn here.
#pragma once
#include <memory>
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/OdGiForwardingGeometry.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiContext.h"

class OdFont;
class OdGePoint2d;
struct OdCharDrawProps;

// Where the characters of a text go: for each character the matrix from its font's units to
// the sink's space, and the sink that takes the character's glyph so placed.
class OdGiGlyphPlacer
{
public:
  virtual ~OdGiGlyphPlacer() = default;
  virtual OdGiConveyorGeometry* place(const OdGeMatrix3d& matrix) = 0;
  // Before a character is placed: a placer that kept what the font drew for the same request
  // under a matrix of the same size and slant, where the font draws the character alike every
  // time (OdFont::drawsCharAlike), may draw that itself at the matrix and give the advance the
  // font gave: true, and the font is not asked. Base: false.
  virtual bool placeKept(const OdGeMatrix3d& /*matrix*/, OdFont& /*font*/, OdUInt16 /*code*/,
                         const OdCharDrawProps& /*props*/, OdGePoint2d& /*advance*/)
  {
    return false;
  }
  // After the font drew a character (placeKept having answered false): its advance. Base: nothing.
  virtual void placedChar(const OdGePoint2d& /*advance*/) {}
};

// A transform stage from an entry point into the destination, unhooked when it goes.
class OdGiGlyphStage : public OdGiGlyphPlacer
{
public:
  explicit OdGiGlyphStage(OdGiConveyorGeometry& destination);
  ~OdGiGlyphStage() override;
  OdGiGlyphStage(const OdGiGlyphStage&) = delete;
  OdGiGlyphStage& operator=(const OdGiGlyphStage&) = delete;
  // The stage leaves the chain for an identity matrix: the entry's destination follows it.
  OdGiConveyorGeometry* place(const OdGeMatrix3d& matrix) override;

private:
  OdGiConveyorEntryPoint m_entry;
  OdGiXformPtr m_place;
};

// A placer that takes the strokes of the glyphs itself, without a transform stage: a polyline
// without extrusion goes to `stroke` with the points as the font gives them, to be mapped by
// `pointMap` (which maps them as the stage would). Every other primitive goes through a
// transform stage into the destination, `beforeOther` first.
class OdGiStrokePlacement : public OdGiGlyphPlacer, public OdGiForwardingGeometry
{
public:
  explicit OdGiStrokePlacement(OdGiConveyorGeometry& destination) : m_destination(destination) {}
  OdGiConveyorGeometry* place(const OdGeMatrix3d& matrix) override;
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override;

protected:
  virtual void stroke(OdInt32 n, const OdGePoint3d* points) = 0;
  virtual void beforeOther() {}
  const OdGiXformPointMap& pointMap() const { return m_map; }
  OdGiConveyorGeometry& next() override;

private:
  OdGiConveyorGeometry& m_destination;
  std::unique_ptr<OdGiGlyphStage> m_other;  // made for the first primitive that is no stroke
  OdGiXformPointMap m_map;
  OdGeMatrix3d m_matrix;
  bool m_otherPlaced = false;
  OdGiConveyorGeometry* m_sink = nullptr;
};

class OdGiDefaultContext : public OdGiContext
{
public:
  // Registered by the root module's start (through the kit's graphics hooks) and removed by its
  // stop; its class query falls back to OdGiContext's.
  KIT_RX_DECLARE(OdGiDefaultContext);

  // "simplex.shx", no big font, text size 1, width factor 1, no slant, no flags.
  void defaultTextStyle(OdGiTextStyle& textStyle) const override;

  // The shape's number as a one-character raw text.
  void drawShapeInPlane(OdGiConveyorGeometry* sink, const OdGePoint3d& position,
                        const OdGeVector3d& direction, const OdGeVector3d& upVector, OdUInt16 shapeNumber,
                        const OdGiTextStyle* style, const OdGeVector3d* extrusion) const override;
  void drawShape(OdGiConveyorGeometry* sink, OdGePoint3d& endPosition, OdUInt16 shapeNumber,
                 const OdGiTextStyle* style) const override;
  // The characters' geometry into the sink, placed in the plane of direction and upVector at
  // position: one unit of each vector is the height of the font's capitals. The style's size,
  // width factor and slant are not applied (the vectors carry them). SHX glyphs take the
  // extrusion; underlines and overlines come from the style in raw mode, else from %%u / %%o.
  void drawTextInPlane(OdGiConveyorGeometry* sink, const OdGePoint3d& position, const OdGeVector3d& direction,
                       const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                       const OdGiTextStyle* style, const OdGeVector3d* extrusion) const override;
  // The same without extrusion, each character handed to the placer with its matrix.
  void placeTextInPlane(OdGiGlyphPlacer& placer, const OdGePoint3d& position, const OdGeVector3d& direction,
                        const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                        const OdGiTextStyle* style) const;
  // A raw text of the given height in the font services' default font through the draw's
  // geometry, along x in the xy plane; width and oblique are not used.
  void drawSimpleText(OdGiCommonDraw* draw, const OdGePoint3d& position, double height, double width,
                      double oblique, const OdString& msg) const override;
  // The text at the origin with the style's size, width factor, slant (within 85 degrees of
  // upright) and mirroring; endPosition receives the pen position after the last character.
  // Flags: 0x4 raw, 0x8 pen-up moves count (for measuring).
  void drawText(OdGiConveyorGeometry* sink, OdGePoint3d& endPosition, const OdChar* msg, OdInt32 length,
                const OdGiTextStyle* style, OdUInt32 textFlags) const override;
  // The box of drawText's geometry for the style without its mirroring; both corners at the
  // origin when nothing is drawn.
  void textExtents(const OdGiTextStyle& style, const OdChar* msg, OdInt32 length, OdUInt32 textFlags,
                   OdGePoint3d& minPoint, OdGePoint3d& maxPoint, OdGePoint3d* endPosition) const override;
  void shapeExtents(const OdGiTextStyle& style, OdUInt16 shapeNumber, OdGePoint3d& minPoint,
                    OdGePoint3d& maxPoint) const override;

  // A switch passed on to the fonts with every character (their flag 0x80); false here.
  virtual bool isFlag4Set() const;

  // Keeps the box of every text measured, for the context's life or until switched off: a text
  // is measured again where it is drawn (an export's extents pass and then the spatial filter
  // of its drawing pass measure each one). Only for fonts that neither change nor go while the
  // context lives (the boxes hold a reference to them); off by default.
  void keepTextMeasures(bool keep);

protected:
  OdGiDefaultContext();
  ~OdGiDefaultContext() override;
  OdGiDefaultContext(const OdGiDefaultContext& other);
  OdGiDefaultContext& operator=(const OdGiDefaultContext& other);

private:
  // The texts measured so far while they are kept.
  struct MeasuredTexts;
  std::unique_ptr<MeasuredTexts> m_measured;
};
