// Fixtures of the DWF export tests: temporary files, the tools of the machine (unzip,
// xpstopng, pdftoppm) run as black boxes, PNG pictures read into red-green-blue bytes, and the
// comparison of two renderings of one drawing whose sizes differ.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dwftest {

// A path below the test's own temporary folder (made on first use).
std::string tempPath(const std::string& name);
void writeFile(const std::string& path, const std::string& bytes);
// The path of a tool on PATH, or empty.
std::string tool(const char* name);
// Runs a command line; its standard output and error, and the exit status in `status`.
std::string run(const std::string& commandLine, int& status);

struct Picture
{
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // top row first
};
// A PNG file (any colour type) as 8-bit red, green, blue; false when it is not one.
bool readPng(const std::string& path, Picture& picture);
// A binary PPM ("P6") as written by pdftoppm.
bool readPpm(const std::string& path, Picture& picture);
// The box of the pixels that are not white; false when there are none.
bool inkBox(const Picture& p, int& x0, int& y0, int& x1, int& y1);
// The picture cut to its ink box with a border of `margin` white pixels.
Picture cropToInk(const Picture& p, int margin);

}  // namespace dwftest
