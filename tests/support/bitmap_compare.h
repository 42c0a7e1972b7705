// Comparing pictures of red-green-blue bytes, top row first (tests that draw a drawing and compare
// the frames). Compiled once, optimised, in the test support library: the test bodies are not.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Pixels that differ from the background (red in the low byte).
std::size_t bitmapInkPixels(const std::vector<std::uint8_t>& rgb, std::uint32_t background);

// The share of the ink pixels of `a` (not the background) that have an ink pixel of `b` within
// `radius` pixels (a square neighbourhood); both pictures are red-green-blue, top row first, of
// the same size. 1 when `a` has no ink.
double bitmapInkMatch(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width,
                      int height, int radius, std::uint32_t background = 0xFFFFFF);

// The share of the ink pixels of `a` that have a pixel of `b` of nearly the same colour (each
// channel within `tolerance`) within `radius` pixels; 1 when `a` has no ink.
double bitmapColourMatch(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width,
                         int height, int radius, int tolerance, std::uint32_t background = 0xFFFFFF);

// A binary PPM file ("P6", 8 bits, what pdftoppm writes): its size and red-green-blue bytes, top
// row first. False when the file is not one or holds fewer bytes than its size asks.
bool readPpm(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb);
