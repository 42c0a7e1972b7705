// PDF2dExportDevice: the 2D export device that writes one page's content stream. Every hook of
// the 2D export base is implemented: polylines (joined into longer paths on request), filled
// polygons, circles and elliptic arcs as Bezier curves, raster images, clip regions, colours in
// DeviceRGB or the document's "DWGPalette", line weights, layers as optional content, Gouraud
// triangles as shadings and text as TrueType or Type3 fonts. The device reaches its driver
// (options, document, page content, font optimizers, layer test) through attachExporter.
#pragma once
#include "export/2d/Od2dExportDevice.h"
#include "export/pdf/model/PdfObject.h"
#include "geometry/OdGePoint2d.h"

#include <map>
#include <string>
#include <unordered_map>

class CPdfExportImpl;
class OdFont;
class OdGeExtents2d;
class OdGeNurbCurve2d;

namespace RI_ZAZ {
class PDFContentStream;
class PDFIContentCommands;
class PDFFont;
}

class PDF2dExportDevice : public Od2dExportDevice
{
public:
  PDF2dExportDevice();
  ~PDF2dExportDevice() override;

  // The driver this device writes for; names "DWGPalette" and "OC" are made in its document.
  void attachExporter(CPdfExportImpl* exporter);
  CPdfExportImpl* exporter() const { return m_exporter; }
  // On: the driver's current page content; off: the sink that writes nothing.
  void selectContentSink(bool on);
  RI_ZAZ::PDFIContentCommands* contentSink() const { return m_contentSink; }

  void setTrueColor(OdUInt32 rgb);
  void setColorIndex(OdUInt16 index);
  void setLineWeightMm(double mm);
  void setLineCapAndJoin(int cap, int join);
  // Opens the layer's marked content when it is not the current one.
  void setLayer(OdDbStub* layer);
  // An entity that draws its parts on layers of their own (a dimension's block) is enclosed in
  // its own layer's marked content, so that a viewer hiding that layer hides every part;
  // each part still opens its own layer inside. False when nothing was opened.
  bool beginEnclosingLayer(OdDbStub* layer);
  void endEnclosingLayer();
  // Whether the layer was frozen before the export (and is drawn as hidden optional content).
  bool layerWasFrozen(OdDbStub* layer) const;
  void addPathPoint(const OdGePoint2d& point);
  void flushPath();
  // A 2D curve of four control points as one stroked Bezier segment.
  void drawBezierCurve(const OdGeNurbCurve2d& curve);
  void drawRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                       bool transparency, double brightness, double contrast, double fade, OdUInt32 entityColor,
                       bool alphaIsOpacity);
  void writeTextRun(const OdAnsiString& fontName, const OdAnsiString& codes, const OdGePoint2d& position,
                    const OdGeVector3d& direction, const OdGeVector3d& upVector, const OdGiTextStyle& style);
  // The resource name of the style's TrueType font (made when needed); empty when there is none.
  OdAnsiString findTrueTypeFont(const OdGiTextStyle& style, RI_ZAZ::PDFSmartPtr<RI_ZAZ::PDFFont>& font);
  void writeTrueTypeText(const OdAnsiString& fontName, const OdGePoint3d& position, const OdGeVector3d& direction,
                         const OdGeVector3d& upVector, const OdArray<OdUInt16>& codes, const OdGiTextStyle& style,
                         bool raw);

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
  void outputShxText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                     const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                     const OdGeVector3d* extrusion) override;
  // An invisible run of the text (rendering mode 3) in the style's own face.
  void outputSearchableCopy(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                            const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle& style) override;

  // Per view: colour, colour space, line weight and layer start afresh.
  virtual void resetGraphicsState();
  // Ends the open path and the open layer of a view.
  virtual void finishViewOutput();
  // Shape-font text as Type3 text: codes, big-font flags and positions per character.
  virtual void outputType3Text(const OdGePoint3d& position, const OdGeVector3d& direction,
                               const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                               const OdGiTextStyle* style, const OdArray<OdUInt16>& codes,
                               const OdArray<OdUInt8>& bigFontFlags, const OdArray<OdGePoint2d>& positions);

  // The device: layer marking closes around the update.
  void update(OdGsDeviceRect* updatedRect = nullptr) override;

  // Conveyor geometry the device handles itself.
  void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) override;
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                const OdGeVector3d* extrusion) override;
  // A TrueType glyph drawn as geometry: its contours as one path of lines and cubic curves.
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes,
                           const OdGiFaceData* faceData = nullptr) override;
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override;
  void emitMetafile(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                    bool) override
  {
  }
  void polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal) override;
  void shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal) override;

  // The printable part of the paper, in points: every view is clipped to it as well, so that
  // a plot moved by its origin leaves the unprintable margins blank. None by default.
  void setPrintableClip(const OdGsDeviceRect& rect)
  {
    m_printableClip = rect;
    m_hasPrintableClip = true;
  }
  bool printableClip(OdGsDeviceRect& rect) const
  {
    rect = m_printableClip;
    return m_hasPrintableClip;
  }

  // While set, the raster images reaching the device are the view's own renderings, whose
  // alpha 255 marks the pixels where nothing was drawn; otherwise alpha is the image's opacity
  // (an image entity's picture).
  void setDrawingOwnPicture(bool own) { m_drawingOwnPicture = own; }

  // Whether a shape drawn again as it was (a shape-font glyph drawn as geometry, an arc or a
  // circle of the same axes) is written once as a form and drawn moved to its places (on by
  // default); off, every one is drawn in place.
  void setRepeatsAsForms(bool on) { m_repeatsAsForms = on; }

  // State the tests and the view read.
  bool rgbMode() const { return m_rgbMode; }
  OdUInt32 currentRgb() const { return m_currentRgb; }
  OdUInt16 currentColorIndex() const { return m_currentColorIndex; }
  bool layerMarkingOpen() const { return m_layerMarkingOpen; }
  bool exportsLayers() const { return exportLayers(); }
  bool monochrome() const;
  // A packed true colour that a monochrome page draws in its ink: any but the background's.
  bool monochromeInked(OdUInt32 packedColor) const;
  // The palette's colour 7, red in the low byte: the ink of a monochrome page.
  OdUInt32 monochromeInk() const;

protected:
  // 1000 pixels for an A4 page (842 points on its longer side), and as many more as a larger
  // page is larger, so that a page bigger than A4 keeps the density of an A4 one when zoomed;
  // at most 50,331,648 pixels in all.
  double shadedRasterLongerSide() const override;
  OdGsViewPtr createViewObject() override;
  // Where the operators go; null: the sink that writes nothing.
  void setContentSink(RI_ZAZ::PDFIContentCommands* sink);

private:
  // The secondary colour as the fill colour (true when it is an RGB one); restoreFill(that)
  // brings the current colour back.
  bool selectSecondaryFill();
  void restoreFill(bool secondaryRgb);
  bool joinPolylines() const;
  bool exportLayers() const;
  void closeLayerMarking();
  // The layer's name as its optional content knows it; false when the layer cannot be read.
  bool layerName(OdDbStub* layer, OdString& name) const;
  void beginLayerMarking(const OdString& name);
  void closeEnclosingMarkings();
  // A shell face with holes as one path of all its loops, filled even-odd (the area its
  // triangles would cover). False when it must go through triangles: vertex colours, an
  // outlined fill, or a face list that does not add up.
  bool fillFaceLoops(OdInt32 faceListSize, const OdInt32* faceList);
  // A shape-font text drawn as geometry with each glyph written once as a form: see the .cpp.
  // False, with nothing drawn, where the text takes the general path.
  bool drawShxForms(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                    const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                    const OdGeVector3d* extrusion);
  // Repeated shapes as forms: whether they are (the page is being written), the margin a new
  // form's box leaves for the pen in use, a new form holding a box (relative to the places it
  // is drawn at), and one drawn at a place.
  bool drawsRepeatsAsForms() const;
  // The record of a shape by its key, made when new; null when the records are full and the
  // shape is new (it is drawn in place).
  struct RepeatForm;
  RepeatForm* repeatForm(const std::string& key);
  double repeatFormMargin() const;
  RI_ZAZ::PDFSmartPtr<RI_ZAZ::PDFContentStream> newRepeatForm(const OdGeExtents2d& box, double margin);
  void paintRepeatForm(RI_ZAZ::PDFName* name, const OdGePoint2d& at);
  // The text size of a shape font: its full height over the height of its capitals.
  static double textSize(const OdGiTextStyle& style);
  // The size for the style's Type3 fonts; 0 when their matrix cannot hold the font.
  static double type3TextSize(const OdGiTextStyle& style);
  // The text size of a TrueType font: its em over the height of its capitals (measured once
  // per font from "A" in the font's outlines and in its metrics table).
  double trueTypeTextSize(const OdGiTextStyle& style);

  CPdfExportImpl* m_exporter = nullptr;
  RI_ZAZ::PDFIContentCommands* m_contentSink;
  bool m_pathOpen = false;
  bool m_pathStartOnly = false;
  OdGePoint2d m_lastPoint;
  OdUInt32 m_pathPointCount = 0;
  OdGePoint2d m_pathPoints[6];
  RI_ZAZ::PDFSmartPtr<RI_ZAZ::PDFName> m_paletteName;
  RI_ZAZ::PDFSmartPtr<RI_ZAZ::PDFName> m_optionalContentTag;
  bool m_rgbMode = true;
  OdUInt32 m_currentRgb = 0xFFFFFFFF;
  OdUInt16 m_currentColorIndex = 0;
  OdString m_currentLayerName;
  bool m_layerMarkingOpen = false;
  int m_enclosingMarkings = 0;  // enclosing layer markings open around the current one
  double m_currentLineWeight;
  std::map<const OdFont*, double> m_trueTypeSizes;
  // Glyph outlines already written as forms, by their path types and their points relative to
  // the first one: a glyph drawn again at the same size and turn is that form moved.
  std::map<std::string, RI_ZAZ::PDFSmartPtr<RI_ZAZ::PDFName>> m_glyphForms;
  // Shapes met (shape-font glyphs by the turn and size of their placement and their strokes in
  // the font's units, arcs by their axes and angles); those met again are written as forms, each
  // with the margin its box leaves for the pen.
  struct RepeatForm
  {
    RI_ZAZ::PDFSmartPtr<RI_ZAZ::PDFName> name;
    double margin = 0.0;
    bool seen = false;  // met before: drawn once in place
  };
  std::unordered_map<std::string, RepeatForm> m_repeatForms;
  // Shape-font glyphs met as strokes, by their font, code and request and the size and slant
  // of their placement, with the record of their strokes' shape and the font's advance: where
  // the font draws such a glyph alike every time, its form is drawn from here without the font.
  struct KeptGlyphKey
  {
    const OdFont* font = nullptr;
    OdUInt16 code = 0, flags = 0, quality = 0;
    OdUInt64 tracking = 0;       // the bits of the tracking factor
    long long grid[6] = {0, 0, 0, 0, 0, 0};  // the placement without its turn and move
    bool operator==(const KeptGlyphKey& other) const;
  };
  struct KeptGlyphHash
  {
    size_t operator()(const KeptGlyphKey& key) const;
  };
  struct KeptGlyph
  {
    RepeatForm* form = nullptr;  // in m_repeatForms
    OdGePoint2d advance;
    OdRxObjectPtr font;          // held: no other font takes its place while it is a key
  };
  const KeptGlyph* keptGlyph(const KeptGlyphKey& key) const;
  void keepGlyph(const KeptGlyphKey& key, RepeatForm* form, const OdGePoint2d& advance);
  std::unordered_map<KeptGlyphKey, KeptGlyph, KeptGlyphHash> m_keptGlyphs;
  bool m_repeatsAsForms = true;
  friend class PdfShxGlyphForms;
  OdGsDeviceRect m_printableClip;
  bool m_hasPrintableClip = false;
  bool m_drawingOwnPicture = false;
};
