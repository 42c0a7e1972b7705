// OdGsBitmapVectorizeDevice: the device half of the software rasteriser. It owns a 24-bit frame
// in memory (three bytes a pixel: blue, green, red; rows padded to 4 bytes; row 0 at the bottom)
// and draws into it what its views produce: pixels, spans, lines, discs, wide lines and
// triangles (flat, colour-interpolated, textured). It keeps the clip rectangle, an optional
// per-pixel mask of a non-rectangular viewport and the texture of the image being drawn, and it
// answers the raster image interface for its frame.
//
// Colours the primitives take: red in bits 0-7, green 8-15, blue 16-23, opacity 24-31 (255
// writes, 0 writes nothing, others blend). Primitives take device coordinates (y down).
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "runtime/OdArray.h"
#include "runtime/raster/OdGiRasterImage.h"
#include <vector>

class OdGsBitmapRasterizer;

class OdGsBitmapVectorizeDevice : public OdGsBaseVectorizeDevice, public OdGiRasterImage
{
public:
  // The frame's left, top, right and bottom, all inclusive; top <= bottom are frame rows.
  struct ClipRect
  {
    int left = 0, top = 0, right = -1, bottom = -1;
  };

  OdGsBitmapVectorizeDevice();
  ~OdGsBitmapVectorizeDevice() override;

  // One count for both faces: OdRxObjectImpl supplies it.
  void addRef() override = 0;
  void release() override = 0;
  OdInt32 numRefs() const override = 0;
  OdRxClass* isA() const override;
  // Answers the raster face for OdGiRasterImage.
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;

  // Prepares the frame when a view (or the device) is invalid, so that everything redraws.
  void update(OdGsDeviceRect* updatedRect = nullptr) override;
  // Its views rasterize only what reaches the device: a redraw plays the graphics cache.
  bool usesGraphicsCache() const override { return true; }
  // Sizes the frame to the device rectangle and clears it to the background colour. A frame
  // of more than 2^31 bytes raises OdError eOutOfMemory.
  void prepareFrame();

  // The frame as a raster image: 24 bits a pixel, no palette, rows aligned to 4 bytes.
  OdUInt32 pixelWidth() const override { return OdUInt32(m_width); }
  OdUInt32 pixelHeight() const override { return OdUInt32(m_height); }
  OdUInt32 colorDepth() const override { return 24; }
  OdUInt32 numColors() const override { return 0; }
  OdUInt32 color(OdUInt32) const override { return 0; }
  OdUInt32 paletteDataSize() const override { return 0; }
  void paletteData(OdUInt8*) const override {}
  // Rows beyond the frame are not copied.
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows = 1) const override;
  const OdUInt8* scanLinesAddress() const override { return m_frame.empty() ? nullptr : m_frame.getPtr(); }
  PixelFormatInfo pixelFormat() const override;
  OdUInt32 scanLinesAlignment() const override { return 4; }

  // The primitives. Rows: pixel, line, mask triangle and clip rectangle use height - y, the
  // disc's centre height - 1 - y, and the triangles (and the wide line made of them) height - 1 - y.
  void setClipRect(const OdGsDeviceRect& rect);
  const ClipRect& clipRect() const { return m_clipRect; }
  // The whole frame.
  void clipToFrame();
  void setPixel(int x, int y, OdUInt32 color);
  void fillSpan(int row, int x0, int x1, OdUInt32 color);
  void markMaskSpan(int row, int x0, int x1);
  // depths: the ends' depths while the depth buffer is on (the line hides behind faces nearer
  // than it, and what it draws keeps its depth), else null.
  void drawLine(int x0, int y0, int x1, int y1, OdUInt32 color, const double* depths = nullptr);
  void markMaskTriangle(int x0, int y0, int x1, int y1, int x2, int y2);
  void fillDisc(int x, int y, double radius, OdUInt32 color);
  void drawWideLine(int x0, int y0, int x1, int y1, int width, OdUInt32 color);
  // depths: the corners' depths (smaller is nearer) while the depth buffer is on, else null.
  void fillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, OdUInt32 color,
                    const double* depths = nullptr);
  void fillShadedTriangle(int x0, int y0, OdUInt32 color0, int x1, int y1, OdUInt32 color1, int x2, int y2,
                          OdUInt32 color2, OdUInt32 opacity, const double* depths = nullptr);
  // The depth buffer over the frame, every pixel at the far end: triangles given depths then
  // hide one another by depth (a shaded view's faces). False, and no buffer, when there is no
  // frame or no memory for it; endDepth frees it.
  bool beginDepth();
  void endDepth();
  bool hasDepth() const { return !m_depth.empty(); }
  // Texture coordinates are each corner's point (in the space of the image's origin and pixel
  // vectors) through the texture matrix, clamped to the texture's edge.
  void fillTexturedTriangle(int x0, int y0, const OdGePoint3d& p0, int x1, int y1, const OdGePoint3d& p1,
                            int x2, int y2, const OdGePoint3d& p2, OdUInt32 opacity);
  // With direct the points' x and y are the texture coordinates; with repeat they wrap round.
  void fillTexturedTriangleUV(int x0, int y0, const OdGePoint3d& p0, int x1, int y1, const OdGePoint3d& p1,
                              int x2, int y2, const OdGePoint3d& p2, bool direct, bool repeat,
                              OdUInt32 opacity);

  // The texture: its pixels are the caller's (textureData), the device keeps its size and the
  // matrix from the image's origin and pixel vectors to coordinates 0 to 1 across it.
  void setTexture(int width, int height, int scanLineSize, const OdGePoint3d& origin, const OdGeVector3d& u,
                  const OdGeVector3d& v);
  void setTextureSize(int width, int height, int scanLineSize);
  void setTextureBitsPerPixel(int bits) { m_textureBitsPerPixel = bits == 32 ? 32 : 24; }
  int textureBitsPerPixel() const { return m_textureBitsPerPixel; }
  OdArray<OdUInt8>& textureData() { return m_texture; }
  const OdGeMatrix3d& textureMatrix() const { return m_textureMatrix; }

  // The mask covers the clip rectangle while it is set; its bytes stay the caller's.
  void setMask(int x, int y, int stride, int height, const OdUInt8* data);
  void clearMask() { m_pMask = nullptr; }
  bool hasMask() const { return m_pMask != nullptr; }
  // The mask as it is set (data null when there is none), to restore after a narrower one.
  struct Mask
  {
    int x = 0, y = 0, stride = 0, height = 0;
    const OdUInt8* data = nullptr;
  };
  Mask mask() const { return Mask{m_maskX, m_maskY, m_maskStride, m_maskHeight, m_pMask}; }
  void setMask(const Mask& m) { setMask(m.x, m.y, m.stride, m.height, m.data); }
  // Whether the current mask lets the pixel (column, frame row) be drawn.
  bool maskAllowsPixel(int x, int row) const { return maskAllows(x, row); }

  bool softwareHLR() const { return m_bSoftwareHLR; }
  void setSoftwareHLR(bool on) { m_bSoftwareHLR = on; }
  int frameScanLineSize() const { return m_scanLineSize; }

protected:
  // The module's view, or without a module a bitmap view (a plain view would draw nowhere).
  OdGsViewPtr createViewObject() override;

  int m_width = 0;
  int m_height = 0;
  int m_scanLineSize = 0;
  ClipRect m_clipRect;
  OdArray<OdUInt8> m_frame;
  OdUInt8* m_pFrameData = nullptr;
  bool m_bSoftwareHLR = false;

private:
  void writeAt(int x, int row, OdUInt32 color);
  bool maskAllows(int x, int row) const;
  bool lineDepthPasses(int x, int row, double z);
  void setupRasterizer(OdGsBitmapRasterizer& r) const;
  void texturedTriangle(int x0, int y0, const OdGePoint3d& p0, int x1, int y1, const OdGePoint3d& p1, int x2,
                        int y2, const OdGePoint3d& p2, bool direct, bool repeat, OdUInt32 opacity);

  int m_textureWidth = 0;
  int m_textureHeight = 0;
  int m_textureScanLineSize = 0;
  OdArray<OdUInt8> m_texture;
  OdGeMatrix3d m_textureMatrix;
  int m_textureBitsPerPixel = 24;
  int m_maskX = 0;
  int m_maskY = 0;
  int m_maskStride = 0;
  int m_maskHeight = 0;
  const OdUInt8* m_pMask = nullptr;
  std::vector<float> m_depth;
};
