// ExGiGDIGeometry: the last stage of the GDI devices' conveyor. The simplifier breaks every
// primitive down to polylines, polygons, shell faces and triangles in device coordinates; this
// stage turns them into graphics-device calls on one device context. It owns the drawing state
// there: the pen (width, dash row, end cap, join), the brush (fill pattern), the current colour
// (faded towards a target when asked), the background mode and a stack of clip states. Raster
// images are resampled into a device-aligned picture and copied through a mask; objects that
// paint themselves get the context.
//
// Colours are COLORREF values (red in the low byte). Filled shells and meshes with vertex colours
// are drawn as gradient triangles (GradientFill), the colours interpolated between the vertices.
#pragma once
#include <functional>
#include "geometry/OdGsDeviceRect.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "platform/gdi/gdi.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdGiCommonDraw;

class ExGiGDIGeometry : public OdGiGeometrySimplifier
{
public:
  ExGiGDIGeometry();
  ~ExGiGDIGeometry() override;

  // Makes the context current and resets the drawing state (the logical palette needs at least
  // one entry first); null detaches as detachDc does.
  void attachDc(OdGdi::HDC dc);
  // Selects the context's previous pen and brush back and deletes what the geometry made.
  void detachDc();
  OdGdi::HDC dc() const { return m_hAttachedDC; }
  void setPalette(const OdUInt32* colors, OdUInt16 count);
  void setOutputRect(const OdGsDeviceRect& rect) { m_outputRect = rect; }

  void setColor(OdGdi::COLORREF color);
  // A palette entry; an index not below the entry count is ignored.
  void setColorIndex(int index);
  // The entity colour: colour methods 0xC3 and 0xC7 carry a palette index, the others red,
  // green and blue.
  void setEntityColor(OdUInt32 color);
  OdGdi::COLORREF color() const { return m_penBrush.lbColor; }
  void setLineWidth(int width);
  int lineWidth() const { return m_penWidth; }
  // Plot-style line types: 1 to 30 a dash row, 32 a dotted highlight pen, others solid.
  void setLineType(int type);
  // Plot-style end styles (0 flat, 1 square, else round) and join styles (0 mitre, 1 bevel,
  // else round).
  void setLineEndStyle(int style);
  void setLineJoinStyle(int style);
  // Plot-style fill styles: 64 solid, 73 hollow, 65 to 74 patterns and hatches; others change
  // the stored style only.
  void setFillStyle(int style);
  int fillStyle() const { return m_fillStyle; }
  void setBkMode(int mode);
  void setFade(bool on, OdUInt32 amount, OdGdi::COLORREF target);
  // Creates and selects the pen and brush that changes made invalid.
  void selectPenAndBrush(bool simplePen = false);
  OdUInt32 penStyle() const { return m_penStyle; }
  OdGdi::UINT brushStyle() const { return m_brush.lbStyle; }

  // Clip states: each push saves the context once; popClip restores one level (nothing with an
  // empty stack).
  void pushClipPolygons(const OdGdi::POINT* points, const int* counts, int polygons);
  void pushClipRect(const OdGdi::POINT& min, const OdGdi::POINT& max);
  void pushClipRects(int count, const OdGsDeviceRect* rects);
  void popClip();
  int clipDepth() const { return int(m_clipStack.size()); }

  void setTtfText(bool on) { m_bTtfText = on; }
  bool ttfText() const { return m_bTtfText; }
  // The device's DrawSelection and DrawDragging, copied at each update.
  void setSelectionAndDragging(bool selection, bool dragging)
  {
    m_bDrawSelection = selection;
    m_bDrawDragging = dragging;
  }

  // A TrueType text through a font of the context: position, direction u and up vector v in
  // device coordinates (only x and y used), the whole text's advance as a device vector. Too
  // small a font (under 5 pixels) gives a filled box of the text's size; a font that cannot be
  // created gives the text as geometry.
  void drawTrueTypeText(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                        const OdGeVector3d& advance, const OdChar* text, OdInt32 length, bool raw,
                        const OdGiTextStyle& style);
  // The texts drawn with a GDI font since the geometry was made.
  int fontTexts() const { return m_fontTexts; }
  // A glyph outline with its path types: a filled path outlined with the thin pen (on a metafile
  // context, a shell).
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes,
                           const OdGiFaceData* faceData = nullptr) override;

  // Lets the drawable (an OdGiSelfGdiDrawable) paint into the context within the parallelogram's
  // box; with dcAligned, only when u and v lie along the axes.
  void drawOwnerDraw(const OdGiCommonDraw& context, const OdGePoint3d& origin, const OdGeVector3d& u,
                     const OdGeVector3d& v, const OdRxObject* drawable, bool dcAligned);

  // A Windows or enhanced metafile played into the parallelogram's box over the window colour,
  // clipped to the box; nothing while dragging, in a view of another render mode than
  // 2D-optimized, or when the bytes are neither form.
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override;

  // Images, inside their boundary: an upright image goes to GDI in its own resolution and
  // StretchBlt scales it; others are resampled into a device-aligned picture (only where it
  // meets the output rectangle); both are copied through a mask where the image is
  // transparent. An upright image magnified so far that at most 2 x 2 of its pixels are visible
  // is filled instead, one rectangle a pixel.
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override;

  // A polyline with an extrusion of more than half a pixel: the polyline, its moved copy and
  // the edges between (no faces); otherwise the polyline.
  void emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                    const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker) override;

  // The simplifier's outputs.
  void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;
  void polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal = nullptr) override;
  void shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal) override;
  void generateShellWires(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                          const OdGiFaceData* faceData) override;
  void triangleOut(const OdInt32* vertices, const OdGeVector3d* normal) override;
  // Filled faces with vertex colours become gradient triangles (shells only while selection and
  // dragging are off).
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                 const OdGiVertexData* vertexData) override;
  void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  // The GradientFill calls of the last gradient shell or mesh.
  int gradientCalls() const { return m_gradientCalls; }
  // The rectangles of magnified image pixels filled since the geometry was made.
  int magnifiedFills() const { return m_magnifiedFills; }
  // The upright images stretched since the geometry was made.
  int stretchedImages() const { return m_stretchedImages; }
  // Gradient triangles are drawn in batches of this many on a raster printer.
  static constexpr OdUInt32 kGradientBatch = 2500;

  // The dash row of a plot-style line type (count, then lengths); null beyond 1 to 30.
  static const OdGdi::DWORD* dashRow(int lineType, OdGdi::DWORD& count);

private:
  OdGdi::HPEN createPen(bool simplePen);
  // A picture of the size (24 bits; with a mask where texels are clear) whose pixel (x, y), row 0
  // at the top, takes the texel texelAt names, given to copy once (SRCCOPY) or twice, the mask
  // with SRCAND then the picture with SRCPAINT. False when its sections cannot be made.
  bool drawPicture(int width, int height, bool masked, const std::function<void(int, int, int&, int&)>& texelAt,
                   const std::function<void(OdGdi::HDC, OdGdi::DWORD)>& copy,
                   const std::function<bool(int, int, OdGdi::COLORREF&)>& texelColor);
  // Gradient triangles: whether the vertices carry colours to interpolate, the triangles of one
  // shell or mesh collected (cut where they cross a line 4000 units beyond the output rectangle)
  // and drawn.
  bool gradientFor(const OdGiVertexData* vertexData) const;
  void beginGradient(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGiVertexData& vertexData);
  void collectTriangle(OdUInt32 i0, OdUInt32 i1, OdUInt32 i2, int depth = 0);
  void flushGradient();
  // The rounded device point (halves away from zero), kept in the 32-bit range.
  static OdGdi::POINT toPoint(const OdGePoint3d& p);
  // The outline pen of a filled polygon, selected for the call (null when the pen stays).
  OdGdi::HGDIOBJ selectFillOutlinePen();
  OdGdi::COLORREF fadedColor(OdGdi::COLORREF color) const;
  void deletePatternBitmap();
  // A style of the pen's end cap or join: its bits under the mask, for0 or for1 for styles 0
  // and 1, none (round) for the others; nothing when the style is the last one applied.
  void setPenBits(int& last, int style, OdUInt32 mask, OdUInt32 for0, OdUInt32 for1);

  OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> m_clipStack;
  OdGdi::HGDIOBJ m_hOldPen = nullptr;
  OdGdi::HGDIOBJ m_hOldBrush = nullptr;
  OdGdi::HPEN m_hNullPen = nullptr;
  OdGdi::HPEN m_hThinPen = nullptr;
  OdGdi::HBRUSH m_hNullBrush = nullptr;
  OdArray<OdGdi::POINT, OdMemoryAllocator<OdGdi::POINT>> m_points;
  OdGdi::LOGBRUSH m_brush;
  OdUInt32 m_penStyle = OdGdi::PS_GEOMETRIC;
  int m_penWidth = 1;
  const OdGdi::DWORD* m_pDashes = nullptr;
  OdGdi::DWORD m_dashCount = 0;
  OdGdi::LOGBRUSH m_penBrush;
  OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> m_palette;
  OdGsDeviceRect m_outputRect;
  OdGdi::HDC m_hAttachedDC = nullptr;
  int m_lineEndStyle = 4;   // matches no style: the first call applies
  int m_lineJoinStyle = 5;  // likewise
  int m_lineType = 0;
  int m_fillStyle = 64;
  int m_bkMode = OdGdi::TRANSPARENT;
  bool m_bFade = false;
  OdUInt32 m_fadeAmount = 0;
  OdGdi::COLORREF m_fadeColor = 0;
  bool m_bPenValid = false;
  bool m_bBrushValid = false;
  bool m_bDrawSelection = false;
  bool m_bDrawDragging = false;
  bool m_bTtfText = false;
  decltype(&OdGdi::GradientFill) m_pfnGradientFill = &OdGdi::GradientFill;
  bool m_bGradient = false;
  int m_gradientCalls = 0;
  int m_fontTexts = 0;
  int m_magnifiedFills = 0;
  int m_stretchedImages = 0;
  OdArray<OdGdi::TRIVERTEX, OdMemoryAllocator<OdGdi::TRIVERTEX>> m_gradientVertices;
  OdArray<OdGdi::GRADIENT_TRIANGLE, OdMemoryAllocator<OdGdi::GRADIENT_TRIANGLE>> m_gradientTriangles;
  OdGdi::HPEN m_hPen = nullptr;      // the pen the geometry selected
  OdGdi::HBRUSH m_hBrush = nullptr;  // the brush the geometry selected
};
