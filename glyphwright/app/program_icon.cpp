#include "glyphwright/app/program_icon.h"

#include <cmath>

namespace {

// The letter's strokes in pixel units: the two legs of an "A" and its bar, as a shape font
// would draw them.
const float kStrokes[][4] = {{7.5f, 25.5f, 16.0f, 6.0f}, {16.0f, 6.0f, 24.5f, 25.5f}, {11.0f, 18.5f, 21.0f, 18.5f}};

float distance_to_segment(float x, float y, const float* s)
{
  float dx = s[2] - s[0], dy = s[3] - s[1];
  float t = ((x - s[0]) * dx + (y - s[1]) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  float px = s[0] + t * dx - x, py = s[1] + t * dy - y;
  return std::sqrt(px * px + py * py);
}

void draw(unsigned char* out)
{
  const int n = GW_ICON_SIZE;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      unsigned char* p = out + 4 * (y * n + x);
      float cx = x + 0.5f, cy = y + 0.5f;
      // A tile with rounded corners (radius 5), transparent outside.
      float ex = cx < 5 ? 5 - cx : cx > n - 5 ? cx - (n - 5) : 0;
      float ey = cy < 5 ? 5 - cy : cy > n - 5 ? cy - (n - 5) : 0;
      bool inside = ex * ex + ey * ey <= 25.0f;
      float d = 99;
      for (const float* s : kStrokes) {
        float e = distance_to_segment(cx, cy, s);
        if (e < d) d = e;
      }
      bool stroke = d <= 1.6f;
      p[0] = stroke ? 255 : 28;
      p[1] = stroke ? 255 : 62;
      p[2] = stroke ? 255 : 140;
      p[3] = inside ? 255 : 0;
    }
  }
}

}  // namespace

const unsigned char* program_icon_pixels(void)
{
  static unsigned char pixels[4 * GW_ICON_SIZE * GW_ICON_SIZE];
  static bool drawn = false;
  if (!drawn) {
    draw(pixels);
    drawn = true;
  }
  return pixels;
}
