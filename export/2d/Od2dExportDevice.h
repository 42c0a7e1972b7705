// Od2dExportDevice: the 2D export base. It is the output device of a page exporter and at the
// same time the terminal stage of its views' conveyors: every primitive that reaches it is
// either taken whole (circles, elliptic arcs, filled polygons, text) or tessellated by the
// simplifier, Z is dropped, and the flat device-space result goes to a fixed set of output
// hooks. The hooks of this class write nothing: each one an exporter routes geometry to must
// be overridden (the base raises OdError eNotImplementedYet).
#pragma once
#include <map>
#include <vector>

#include "geometry/OdGePoint2d.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsModuleObject.h"
#include "runtime/OdString.h"

class OdCmEntityColor;
class OdGeEllipArc3d;
class OdGeExtents2d;
class OdGiGlyphPlacer;
class OdGiRasterImage;
class OdGiTextStyle;
class Od2dExportView;

// What the TrueType text hook is told of a text's font and placement.
struct Od2dExportTextFont
{
  // Bits of `flags`.
  enum { kVertical = 0x1, kBackward = 0x2, kUpsideDown = 0x4, kStyleBit8 = 0x8, kStyleBit10 = 0x10 };

  OdString typeface;          // the style's typeface, else its font file name
  OdUInt8 bold = 0;
  OdUInt8 italic = 0;
  OdUInt8 styleBit3 = 0;      // bit 0x8 of the style's flags
  OdInt32 charset = 1;
  OdInt32 pitch = 0;
  OdInt32 family = 0;
  double height = 1.0;        // character height on the page
  double rotation = 0.0;      // degrees, [0, 360), of the baseline from X about Z
  double widthFactor = 1.0;   // |direction| / |up|
  double oblique = 0.0;       // radians: pi/2 minus the angle from direction to up
  double reservedScale = 1024.0;
  OdInt32 flags = 0;
};

class Od2dExportDevice : private OdGsCoreModuleHold, public OdGsBaseVectorizeDevice, public OdGiGeometrySimplifier
{
public:
  // Capability flags: how primitives are routed to the hooks.
  enum {
    kTessellateCurves = 0x1,   // curves no hook takes are tessellated (else dropped)
    kCircles = 0x2,            // full circles go to outputCircle
    kEllipseArcs = 0x4,        // elliptic arcs (and circles without kCircles) go to outputEllipseArc
    kReserved = 0x8,
    kTextCodes = 0x10,         // TrueType text always comes with its character codes
    kPolygonsAlone = 0x20      // filled polygons go to outputPolygon alone, also with fill-and-outline
  };
  // The fill-and-outline bit of the traits' draw flags.
  enum { kFillAndOutline = 0x8000 };

  explicit Od2dExportDevice(OdUInt32 capabilities);
  ~Od2dExportDevice() override;

  OdUInt32 capabilities() const { return m_capabilities; }
  // The device that renders shaded viewports into an image (held), or null.
  OdGsDevice* rasterDevice() const { return m_pRasterDevice.get(); }
  void setRasterDevice(OdGsDevice* device);
  void setHlrSupported(bool supported) { m_hlrSupported = supported; }
  // The effective traits of the primitive being output.
  const OdGiSubEntityTraitsValues& traitsCopy() const { return m_traits; }

  // The device: the shaded viewports are rendered through the raster device first, then the
  // other views are vectorized into this device's simplifier.
  void update(OdGsDeviceRect* updatedRect = nullptr) override;
  OdGiConveyorGeometry& destGeometry() override { return *this; }

  // The hooks.
  virtual void setSimplifierDeviation(const OdGiDeviation* deviation);
  virtual bool isHlrSupported() const { return m_hlrSupported; }
  virtual void outputPolyline(OdUInt32 count, const OdGePoint2d* points);
  virtual void outputPolygon(OdUInt32 count, const OdGePoint2d* points);
  virtual void outputCircle(const OdGeEllipArc3d& circle);
  virtual void outputEllipseArc(const OdGeEllipArc3d& arc);
  // faceList entries are {3, i0, i1, i2}; colors hold one colour per vertex.
  virtual void outputGouraudTriangles(const OdGePoint3d* vertices, OdUInt32 faceCount, const OdInt32* faceList,
                                      const OdCmEntityColor* colors);
  virtual void outputRasterImage(OdSmartPtr<OdGiRasterImage> image, const OdGeExtents2d& extents);
  // rgb: red in the low byte, then green, then blue.
  virtual void setCurrentRgb(OdUInt32 rgb);
  // The loops one after another; points hold x, y pairs.
  virtual void pushClipRegion(OdUInt32 loopCount, const OdInt32* loopPointCounts, const OdInt32* points);
  virtual void popClipRegion();
  // 4 and 8 give 8, 16 and 24 give 24, 32 gives 32, anything else 1.
  virtual OdUInt32 supportedBitsPerPixel(OdUInt32 bitsPerPixel, bool flag) const;
  // The pixels the rendering of the shaded viewports has on its longer side: 1000 (the device is
  // rendered at that size, larger or smaller).
  virtual double shadedRasterLongerSide() const { return 1000.0; }
  // That side for a page of the paper (points, either way round): 1000 pixels for an A4 page's
  // 842 points or less, as many more as the paper is longer, the whole rendering at most
  // 50,331,648 pixels (so that large paper keeps the memory bounded).
  static double shadedRasterSideOfPaper(double width, double height);
  // Routes a taken elliptic arc (its normal turned to non-negative Z) by the capability flags.
  virtual void outputEllipse(const OdGeEllipArc3d& arc);
  // Base: nothing.
  virtual void outputShxText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                             const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                             const OdGeVector3d* extrusion);
  virtual void setTraits(const OdGiSubEntityTraitsValues& traits);

  // The conveyor geometry the device takes whole or routes.
  void emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override;
  void emitXline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override;
  void emitRay(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override;
  void emitCircleThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                               const OdGePoint3d& thirdPoint, const OdGeVector3d* extrusion) override;
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override;
  void emitArcThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                            const OdGePoint3d& thirdPoint, OdGiArcType arcType, const OdGeVector3d* extrusion) override;
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override;
  void emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override;
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                const OdGeVector3d* extrusion) override;
  void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;
  void triangleOut(const OdInt32* vertices, const OdGeVector3d* normal) override;

protected:
  // What the character walk collects.
  struct TextWalk
  {
    bool sevenBit = false;           // fail on the first code above 127
    bool codesOnly = false;          // the codes (or the text) alone: no positions and no lines
    OdString text;                   // 7-bit mode: the codes as a string
    OdArray<OdUInt16> codes;         // 16-bit mode: every code
    OdArray<OdUInt8> bigFontFlags;   // per code: the big font holds it
    OdArray<OdGePoint2d> positions;  // per code: where it starts on the page
    OdGePoint3dArray lines;          // underline and overline segments, two points each
  };
  // Walks the characters of a text as the font places them, collecting the segments of their
  // underlines and overlines. False when 7-bit mode met a code above 127.
  bool walkText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style, TextWalk& walk);
  // The collected underlines and overlines as two-point polylines.
  void drawTextLines(const TextWalk& walk);
  // Draws a text of a shape font (no extrusion, reaching the device whole) as the simplifier
  // draws it, but with the strokes of its glyphs mapped by each character's placement straight
  // to device points for outputPolyline, without a transform stage and the simplifier for each
  // stroke; arcs, circles and whatever else a glyph holds take the general path. The same
  // points in the same order reach the hooks, a stroke that starts exactly where the last one
  // of its character ended (a shape font gives every vector as a stroke of its own) in that
  // polyline, as the page's stream joins them. False, with nothing drawn, where the text must
  // take the general path (quick text, a context that does not place the characters itself).
  bool drawShxGlyphs(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                     const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style);
  // The characters of such a text handed to the placer one by one, the traits' fill as the
  // simplifier sets it for a shape font's glyphs; false, with nothing placed, where the text
  // must take the general path (as drawShxGlyphs).
  bool placeShxGlyphs(OdGiGlyphPlacer& placer, const OdGePoint3d& position, const OdGeVector3d& direction,
                      const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                      const OdGiTextStyle* style);
  // The font record of a TrueType text of the style drawn along `direction` and `upVector`
  // (its face, height, turn, width, slant and mirroring), as the view's text output takes it.
  static Od2dExportTextFont trueTypeFontRecord(const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                               const OdGiTextStyle& style);
  // The height of the text style's font (1 when it is within 1e-10 of zero).
  static double fontHeight(const OdGiTextStyle& style);
  // The view that gets TrueType text: the first view, or null.
  Od2dExportView* firstExportView();
  // The fill-always test: filled, in 2D-optimized or hidden-line mode or with fill-and-outline.
  bool fillsAlways() const;
  // Renders the shaded viewports through the raster device and hands each one's image over.
  void exportShadedViewports();
  // True when the TrueType face of the style lacks a character of the text that another
  // installed face has: a text run in the style's face would show its empty box there, so the
  // text is drawn as the glyphs the font layer gives, which takes the glyph from that face.
  bool faceLacksCharacter(const OdGiTextStyle& style, const OdChar* msg, OdInt32 length, bool raw);
  // Whether such a text is drawn as glyphs here: true for pages that carry their own glyphs
  // (PDF, DWFx); a stream whose viewer picks the fonts itself (W2D) keeps the text as text.
  virtual bool drawsTextsAsGlyphsWhereTheFaceLacksThem() const { return true; }
  // Whether the texts of a TrueType style are drawn as glyphs whatever they show: the output
  // cannot carry the style's face (its embedding bits forbid it), so the glyphs show the text.
  virtual bool drawsStyleAsGlyphs(const OdGiTextStyle& style) { return false; }
  // The invisible copy of a TrueType text that is drawn as glyphs (for either reason above), so
  // that the page's text layer still holds it: nothing here.
  virtual void outputSearchableCopy(const OdGePoint3d& position, const OdGeVector3d& direction,
                                    const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                    const OdGiTextStyle& style)
  {
  }
  // After the glyphs of such a text: nothing here.
  virtual void endSearchableCopy() {}

private:
  void outputPoints(OdInt32 numPoints, const OdGePoint3d* vertexList, bool polygon);
  void emitCircleAsEllipse(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                           const OdGeVector3d* extrusion);

  OdGsDevicePtr m_pRasterDevice;
  bool m_hlrSupported = true;
  OdUInt32 m_capabilities;
  OdGiSubEntityTraitsValues m_traits;
  OdArray<OdGePoint2d> m_points2d;   // scratch for the hooks
  std::vector<OdGePoint2d> m_strokePoints;  // the glyph strokes being joined
  // The characters of each TrueType font met, one flag per 16-bit code; the font is held while
  // the device keeps its flags.
  struct FaceCharacters
  {
    OdRxObjectPtr font;
    std::vector<bool> has;
    std::map<OdUInt16, bool> fallback;  // of the characters it lacks: another face has it
  };
  std::map<const void*, FaceCharacters> m_faceCharacters;
};
