// OdDwfDevice: the 2D export device of the DWF exporter. It takes the flat device-space
// primitives of one layout from the 2D export base and writes them as W2D drawing objects (or
// DWFx page elements) into the driver's current graphics stream: polylines, filled polygons,
// circles and elliptic arcs as outline ellipses (tessellated where 16-bit angles are too
// coarse, and arcs always in DWFx), Gouraud triangles, raster images, text, and the attributes
// colour, lineweight, round caps and joins, layers and clip regions (nested regions are
// intersected). Without a current stream (while a layout is measured) nothing is written.
#pragma once
#include "database/entities/OdDbHyperlink.h"
#include "export/2d/Od2dExportDevice.h"
#include "export/dwftoolkit/DwfGraphicsStream.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGsDeviceRect.h"
#include "runtime/raster/OdGiRasterImage.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class CDwfExportImpl;
class OdDbStub;
class OdGiDrawable;
class OdRxClass;

class OdDwfDevice : public Od2dExportDevice
{
public:
  OdDwfDevice();
  ~OdDwfDevice() override;

  // The driver of this layout; empties the layer numbers (they start at 1 in every stream).
  void attachExporter(CDwfExportImpl* exporter);
  CDwfExportImpl* exporter() const { return m_exporter; }
  // The stream the drawing goes to; null: nothing is written.
  void setStream(DwfGraphicsStream* stream) { m_stream = stream; }
  // The colour-collecting pass: without a stream, every colour set is reported to the exporter
  // (collectColor) and nothing is written.
  void setCollecting(bool on) { m_collecting = on; }
  // Writing into a stream or collecting colours: the views apply their traits.
  bool active() const { return m_stream || m_collecting; }
  DwfGraphicsStream* stream() const { return m_stream; }
  bool dwfx() const;
  // A DWFx page carries its glyphs; a W2D stream's viewer picks the fonts, so its texts stay texts.
  bool drawsTextsAsGlyphsWhereTheFaceLacksThem() const override { return dwfx(); }
  bool drawsStyleAsGlyphs(const OdGiTextStyle& style) override;
  // A TrueType text drawn as its glyphs goes as a shape-font text does: its copy (in its own
  // face, with its box) and its glyphs' fills in a node of their own ("AcDbText"), so that a
  // reader gives the text back once and leaves its fills out.
  // The copy is an invisible text run holding the text's characters (on a page in the text's
  // face where it may go out, else in the common face).
  void outputSearchableCopy(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                            const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle& style) override;
  void endSearchableCopy() override;

  // trunc(value + 0.5) for x and y: device coordinates to logical ones.
  static DwfPoint logical(double x, double y);

  // The attribute state; each touches the stream's rendition only on a change.
  void setColorRgb(OdUInt32 rgb);
  void setLineWeightMm(double mm);
  void setLayer(OdDbStub* layer);
  // Around every drawable the view draws: its first hyperlink (none: a record without one) is
  // pushed, and popped after it. What is drawn meanwhile carries the hyperlinks of every
  // drawable that encloses it, the outermost first; each hyperlink of a stream has a number of
  // its own, by address and description.
  // An XLINE or a RAY reaches the stream as the segments the sheet shows: they go in an
  // object node of their own, named "AcDbXline" or "AcDbRay", so that a reader can tell them
  // from lines (and give them back as construction lines, which have no extents).
  void pushHyperlink(const OdGiDrawable* drawable);
  void popHyperlink();
  static const char16_t* const kXlineNode;  // u"AcDbXline"
  static const char16_t* const kRayNode;    // u"AcDbRay"
  // A text of a shape font reaches the stream as an invisible searchable copy and the strokes
  // of its glyphs: both go in an object node of their own named "AcDbText", the copy with the
  // text's box (its baseline from the insertion point to the advance, one text height up), so
  // that a reader can give the text back as one text of its height and turn and leave its
  // strokes out.
  static const char16_t* const kTextNode;  // u"AcDbText"
  // The extents of a text in the style at a height of 1, without width factor or slant (the
  // frame a text is drawn in carries them).
  // The box of a searchable copy (searchableBox; none where the text has no advance): from the
  // insertion point along the baseline to the advance, one text height up (the frame's axes
  // carry the height, width factor and slant).
  void textBox(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
               const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style);
  static void unitTextExtents(OdGiContext& context, const OdGiTextStyle& style, const OdChar* msg, OdInt32 length,
                              bool raw, OdGePoint3d& low, OdGePoint3d& high);
  // The box the searchable copy being written carries (null: none).
  const DwfPoint* searchableBox() const { return m_searchableBox; }
  // While a TrueType text's searchable copy is written: the style whose face the copy is in
  // (null for a shape font's copy, and where the face may not go out), so that a page's run of
  // the copy is in the text's own face and comes back in it at its height.
  const OdGiTextStyle* searchableFace() const { return m_searchableFace; }
  // At the start of every view: the background colour, lineweight 0, round caps and joins,
  // the lineweight scale for the page.
  void resetState();
  double lineweightScale() const { return m_lineweightScale; }

  // The 2D export hooks.
  void outputPolyline(OdUInt32 count, const OdGePoint2d* points) override;
  void outputPolygon(OdUInt32 count, const OdGePoint2d* points) override;
  void outputCircle(const OdGeEllipArc3d& circle) override;
  void outputEllipseArc(const OdGeEllipArc3d& arc) override;
  void outputGouraudTriangles(const OdGePoint3d* vertices, OdUInt32 faceCount, const OdInt32* faceList,
                              const OdCmEntityColor* colors) override;
  void outputRasterImage(OdSmartPtr<OdGiRasterImage> image, const OdGeExtents2d& extents) override;
  void setCurrentRgb(OdUInt32 rgb) override;
  void pushClipRegion(OdUInt32 loopCount, const OdInt32* loopPointCounts, const OdInt32* points) override;
  void popClipRegion() override;
  OdUInt32 supportedBitsPerPixel(OdUInt32 bitsPerPixel, bool alpha) const override;
  // Shaded viewports are rendered for the layout's paper as a PDF page of it would be (the
  // device's own units are logical ones, far finer than pixels).
  double shadedRasterLongerSide() const override;
  void outputShxText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                     const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                     const OdGeVector3d* extrusion) override;
  void setTraits(const OdGiSubEntityTraitsValues& traits) override;
  // A text's glyphs: their fills are regions (see generateShellFaces).
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                const OdGeVector3d* extrusion) override;
  // The filled faces of a shell that covers a region of the sheet once (a hatch's fill, a
  // glyph's outline) go as the region itself, not as the triangles it was cut into: its loops
  // (holes among them) as one polygon or contour set, and a shaded one whose faces make up a
  // triangle as one Gouraud triangle of its corners' colours; a reader that makes a hatch of
  // each object gets one hatch a region, and drawn again it gives the same objects. Any other
  // shell (or one with colours by face) goes triangle by triangle.
  void generateShellFaces(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                          const OdGiFaceData* faceData) override;
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override;

  // Writes the image over the device rectangle as one W2D image: bitonal for 1 bit a pixel,
  // mapped for 2 to 8, RGB for 16 and 24, RGBA for 32 when transparent (else RGB), and RGBA
  // wherever a one-bit mask is given (its clear bits transparent); RGB goes as JPEG where the
  // export asks for it and the picture encodes. Other depths: OdError eInvalidInput.
  // wholeMask: RGBA as a mask with every bit set gives it.
  void writeRaster(const OdGiRasterImage& image, const OdGiRasterImage* mask, const OdGeExtents2d& rect,
                   bool transparency, bool wholeMask = false);
  // The number of clip regions in force.
  size_t clipDepth() const { return m_clips.size(); }
  // True while the region in force is an intersection of regions or a viewport's own outline:
  // images drawn meanwhile are masked by it.
  bool nestedClip() const { return m_nestedClip; }
  void setNestedClip(bool on) { m_nestedClip = on; }
  // What a TrueType text's height (as the 2D export base gives it: the font's cell at the
  // text's height) is multiplied by to give the em of the face, which the W2D font and the DWFx
  // glyphs take: the em in capitals' heights over the cell. 1 when the font cannot tell.
  double trueTypeEmScale(const OdGiTextStyle& style);
  // The W2D font of a TrueType text's record: the face (a style that names only its file, as
  // "arial.ttf", by the family the file holds, which a reader finds the face by), its em
  // height, turn, width, slant and flags.
  DwfFont trueTypeFont(const Od2dExportTextFont& font, const OdGiTextStyle* style);

protected:
  OdGsViewPtr createViewObject() override;

private:
  struct ClipRegion
  {
    std::vector<std::int32_t> counts;
    std::vector<DwfPoint> points;
    bool nestedBefore = false;  // the nested-clip flag before this region
  };
  void applyClip();
  // The loops a cut to the loops b (each read even-odd), as loops.
  static void intersectLoops(const std::vector<std::int32_t>& countsA, const std::vector<OdGePoint2d>& pointsA,
                             const std::vector<std::int32_t>& countsB, const std::vector<OdGePoint2d>& pointsB,
                             std::vector<std::int32_t>& counts, std::vector<OdGePoint2d>& points);
  // The same as triangles, three points each.
  static void intersectionTriangles(const std::vector<std::int32_t>& countsA, const std::vector<OdGePoint2d>& pointsA,
                                    const std::vector<std::int32_t>& countsB, const std::vector<OdGePoint2d>& pointsB,
                                    std::vector<OdGePoint2d>& triangles);
  OdGiRasterImagePtr renderMask(const std::vector<OdGePoint2d>* boundary, const OdGePoint3d& centre, double width,
                                double height, const OdGsDeviceRect& viewport, OdGiContext* context);

  CDwfExportImpl* m_exporter = nullptr;
  DwfGraphicsStream* m_stream = nullptr;
  std::vector<ClipRegion> m_clips;  // each the intersection of those below it and the one pushed
  bool m_nestedClip = false;
  std::map<std::u16string, std::int32_t> m_layerNumbers;
  // The entry of m_layerNumbers each layer record drawn under went to, while no database has
  // changed since it was looked up (odDbChangeStamp): a record is opened and its name compared
  // once, not at every entity.
  std::unordered_map<OdDbStub*, std::map<std::u16string, std::int32_t>::const_iterator> m_layerEntries;
  std::uint64_t m_layerEntriesStamp = 0;
  struct HyperlinkRecord
  {
    std::int32_t number;  // 0 or below: none
    std::u16string address, description;
    // The object node of a construction line drawn (0: none) and its name.
    std::int32_t node = 0;
    const char16_t* nodeName = nullptr;
    bool fillsRegion = false;  // a hatch: its shell covers its region once
  };
  // The shell's faces written as their region (see generateShellFaces); false: not written.
  bool writeRegion(OdInt32 faceListSize, const OdInt32* faceList);
  bool m_textGlyphs = false;  // a text's glyphs are being drawn
  void writeHyperlinks();
  std::int32_t m_lastNode = 0;
  const DwfPoint* m_searchableBox = nullptr;  // null or m_searchableCorners
  const OdGiTextStyle* m_searchableFace = nullptr;
  bool m_glyphNode = false;  // a TrueType text's node is open (endSearchableCopy closes it)
  DwfPoint m_searchableCorners[4];
  // By run-time class of the entities drawn: its hyperlink extension (null: none) and the name
  // of a construction line's node (null: no construction line).
  struct ClassAnswers
  {
    OdDbEntityHyperlinkPEPtr links;
    const char16_t* nodeName = nullptr;
    bool fillsRegion = false;
  };
  std::unordered_map<const OdRxClass*, ClassAnswers> m_classAnswers;
  std::map<std::u16string, std::int32_t> m_hyperlinkNumbers;  // by address then description
  std::vector<HyperlinkRecord> m_hyperlinks{{-1, {}, {}}};
  OdUInt32 m_color = 0xFFFFFFFF;     // none yet
  bool m_collecting = false;
  double m_lineWeight = -1.0;        // none yet
  double m_lineweightScale = 1.0;    // logical units per millimetre of paper
  std::vector<DwfPoint> m_scratch;
  std::map<const void*, double> m_emScales;  // by font
};
