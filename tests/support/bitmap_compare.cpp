/*
 * Counts and compares the ink of pictures held as flat arrays of three bytes per pixel, row after
 * row, where ink is a pixel with a channel that differs from the background. Both match functions
 * walk the ink of the first picture and look for support in the second, so a result is one-sided:
 * swapping the pictures finds ink that only the other one has. They index by width and height
 * alone, so both arrays must hold width * height * 3 bytes. The PPM reader fills an array of this
 * layout.
 */
#include "tests/support/bitmap_compare.h"
#include <cstdlib>
#include <fstream>

std::size_t bitmapInkPixels(const std::vector<std::uint8_t>& rgb, std::uint32_t background)
{
  std::size_t n = 0;
  // The bound leaves out a trailing partial pixel: 7 bytes count as two pixels, and an empty array
  // gives 0.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (rgb[i] != std::uint8_t(background) || rgb[i + 1] != std::uint8_t(background >> 8) ||
        rgb[i + 2] != std::uint8_t(background >> 16))
      ++n;
  return n;
}

double bitmapInkMatch(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                      int width, int height, int radius, std::uint32_t background)
{
  const auto ink = [background](const std::vector<std::uint8_t>& p, std::size_t i) {
    return p[i] != std::uint8_t(background) || p[i + 1] != std::uint8_t(background >> 8) ||
           p[i + 2] != std::uint8_t(background >> 16);
  };
  // Ink of b spread over the neighbourhood, one row pass and one column pass.
  std::vector<std::uint8_t> rows(std::size_t(width) * height, 0), near(std::size_t(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    // Far enough to the left that no pixel is near ink until the row has met some. With radius 2
    // and ink at x = 5, this pass marks 6 and 7, and the pass from the right marks 5, 4 and 3.
    int last = -1000000;
    for (int x = 0; x < width; ++x)
      if (ink(b, (std::size_t(y) * width + x) * 3))
        last = x;
      else if (x - last <= radius)
        rows[std::size_t(y) * width + x] = 1;
    last = 1000000;
    for (int x = width - 1; x >= 0; --x) {
      if (ink(b, (std::size_t(y) * width + x) * 3)) {
        last = x;
        rows[std::size_t(y) * width + x] = 1;
      } else if (last - x <= radius) {
        rows[std::size_t(y) * width + x] = 1;
      }
    }
  }
  // Spreads the row marks up and down, which completes the square: with radius 1, one ink pixel
  // covers 3 by 3. Sweeping keeps the cost independent of the radius.
  for (int x = 0; x < width; ++x) {
    int last = -1000000;
    for (int y = 0; y < height; ++y) {
      if (rows[std::size_t(y) * width + x]) last = y;
      if (y - last <= radius) near[std::size_t(y) * width + x] = 1;
    }
    last = 1000000;
    for (int y = height - 1; y >= 0; --y) {
      if (rows[std::size_t(y) * width + x]) last = y;
      if (last - y <= radius) near[std::size_t(y) * width + x] = 1;
    }
  }
  std::size_t total = 0, matched = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (ink(a, (std::size_t(y) * width + x) * 3)) {
        ++total;
        matched += near[std::size_t(y) * width + x];
      }
  return total ? double(matched) / double(total) : 1.0;
}

double bitmapColourMatch(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width,
                         int height, int radius, int tolerance, std::uint32_t background)
{
  const auto close = [tolerance](const std::uint8_t* p, const std::uint8_t* q) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(p[c]) - int(q[c])) > tolerance) return false;
    return true;
  };
  // Red is the low byte: a background of 0x0000FF gives paper {255, 0, 0}.
  const std::uint8_t paper[3] = {std::uint8_t(background), std::uint8_t(background >> 8),
                                 std::uint8_t(background >> 16)};
  std::size_t total = 0, matched = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &a[(std::size_t(y) * width + x) * 3];
      if (p[0] == paper[0] && p[1] == paper[1] && p[2] == paper[2]) continue;
      ++total;
      bool found = false;
      // Stops at the first close pixel; with radius 2, an unmatched pixel costs up to 25
      // comparisons. Neighbours outside the picture are passed over.
      for (int dy = -radius; dy <= radius && !found; ++dy)
        for (int dx = -radius; dx <= radius && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < width && v < height)
            found = close(p, &b[(std::size_t(v) * width + u) * 3]);
        }
      matched += found;
    }
  return total ? double(matched) / double(total) : 1.0;
}

bool readPpm(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb)
{
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int depth = 0;
  if (!(in >> magic >> width >> height >> depth) || magic != "P6" || depth != 255 || width <= 0 || height <= 0)
    return false;
  // Takes the single whitespace byte after the depth. Skipping more could eat pixel bytes that
  // happen to look like whitespace.
  in.get();
  // The size the header gives, checked against the bytes the file holds before it is allocated.
  const std::streamoff start = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff left = in.tellg() - start;
  in.seekg(start);
  const std::size_t bytes = std::size_t(width) * std::size_t(height) * 3;
  if (left < 0 || std::size_t(left) < bytes) return false;
  rgb.resize(bytes);
  return bool(in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size())));
}
