// OdGsBitmapRasterizer: fills triangles into a 24-bit frame (three bytes a pixel, blue first,
// rows bottom-up): flat ones in one colour, ones whose colour runs between their corners and
// ones textured from a texture of 24 or 32 bits a texel. Edges are 16.16 fixed point; a
// triangle that crosses the clip rectangle is split at the clip line first. The device builds
// one for each triangle from its own state; it allocates nothing.
#pragma once
#include "platform/PlatformTypes.h"

class OdGsBitmapRasterizer
{
public:
  // Maps an integer texel position into the texture.
  typedef void (*WrapTexel)(int& u, int& v, int width, int height);
  // Copies the texel at (u, v) into the pixel's three bytes.
  typedef void (*FetchTexel)(const OdGsBitmapRasterizer& r, int u, int v, OdUInt8* pixel);

  // Coordinates are the device's: x to the right, y downwards; frame row = height - 1 - y.
  int m_width = 0;
  int m_height = 0;
  int m_scanLineSize = 0;
  int m_xMin = 0;  // first column that may be drawn
  int m_yMin = 0;  // first y that may be drawn
  int m_xMax = 0;  // first column that may not be drawn
  int m_yMax = 0;  // first y that may not be drawn
  OdUInt8* m_pFrame = nullptr;
  // The mask: one byte a pixel of a rectangle of frame rows; a pixel is drawn where it is not 0.
  int m_maskX = 0, m_maskY = 0, m_maskStride = 0, m_maskHeight = 0;
  const OdUInt8* m_pMask = nullptr;
  int m_textureWidth = 0, m_textureHeight = 0, m_textureScanLineSize = 0;
  const OdUInt8* m_pTexture = nullptr;  // row 0 first
  WrapTexel m_wrapTexel = clampTexel;
  FetchTexel m_fetchTexel = fetchTexel24;
  // The depth of each pixel (frame rows, m_width a row; smaller is nearer), or null: flat and
  // shaded triangles given depths draw only where they are not behind what is there, and an
  // opaque one keeps its own depth there.
  float* m_pDepth = nullptr;

  // The clip limits from the device's inclusive clip rectangle (frame columns and rows).
  void setClip(int left, int top, int right, int bottom);

  // Colours: red in bits 0-7, green 8-15, blue 16-23, opacity 24-31.
  // depths: one a corner, or null (no depth test); a triangle with a depth that is not a number
  // draws nothing while the depth buffer is there.
  void fillFlatTriangle(int x0, int y0, int x1, int y1, int x2, int y2, OdUInt32 color,
                        const double* depths = nullptr);
  // Only the red, green and blue bytes of the corner colours are used.
  void fillShadedTriangle(int x0, int y0, OdUInt32 color0, int x1, int y1, OdUInt32 color1, int x2, int y2,
                          OdUInt32 color2, OdUInt32 opacity, const double* depths = nullptr);
  // s and t run from 0 to 1 across the texture.
  void fillTexturedTriangle(int x0, int y0, double s0, double t0, int x1, int y1, double s1, double t1,
                            int x2, int y2, double s2, double t2, OdUInt32 opacity);

  static void clampTexel(int& u, int& v, int width, int height);
  static void repeatTexel(int& u, int& v, int width, int height);
  static void fetchTexel24(const OdGsBitmapRasterizer& r, int u, int v, OdUInt8* pixel);
  // A texel whose alpha byte is 0 leaves the pixel as it is.
  static void fetchTexel32(const OdGsBitmapRasterizer& r, int u, int v, OdUInt8* pixel);

  // Opacity 255 writes, 0 writes nothing, others blend: d - (a x (d - s) >> 8).
  static void writePixel(OdUInt8* pixel, OdUInt8 blue, OdUInt8 green, OdUInt8 red, OdUInt32 opacity)
  {
    if (opacity >= 255) {
      pixel[0] = blue;
      pixel[1] = green;
      pixel[2] = red;
    } else if (opacity != 0) {
      const int a = int(opacity);
      pixel[0] = OdUInt8(pixel[0] - ((a * (int(pixel[0]) - int(blue))) >> 8));
      pixel[1] = OdUInt8(pixel[1] - ((a * (int(pixel[1]) - int(green))) >> 8));
      pixel[2] = OdUInt8(pixel[2] - ((a * (int(pixel[2]) - int(red))) >> 8));
    }
  }

  // Corner coordinates are kept within this range so that the fixed-point sums cannot overflow.
  static constexpr int kCoordinateLimit = 1 << 20;

  struct Vertex;
  struct Edge;

private:
  enum Kind { kFlat, kShaded, kTextured };
  void clipAndFill(const Vertex* v, Kind kind, int depth);
  void fill(const Vertex* v, Kind kind);
  void fillRows(Edge& left, Edge& right, int firstRow, int endRow, Kind kind);
  void fillRow(int y, const Vertex& a, const Vertex& b, Kind kind);
  void span(int y, int x0, int x1, const Edge& left, const Edge& right, Kind kind);
  // The mask allows the pixel (frame row, column).
  bool maskAllows(int row, int x) const;
  // The corners' depths taken when the buffer is there; false for one that is not a number.
  bool setDepths(Vertex* v, const double* depths);
  bool depthPasses(int row, int x, double z, bool opaque) const;

  OdUInt32 m_color = 0;      // flat colour
  OdUInt32 m_opacity = 255;  // shaded and textured
  bool m_depthTest = false;
};
