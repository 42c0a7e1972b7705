// Fixtures of the DWF export tests: temporary files and the pictures that the tools of the
// machine (xpstopng, pdftoppm; run through pdftest::runCommand) write, read into red-green-blue
// bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dwftest {

// A path below the test's own temporary folder (made on first use).
std::string tempPath(const std::string& name);
void writeFile(const std::string& path, const std::string& bytes);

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
// A package (a ZIP archive) written again to `to` with each member changed as `change` says
// (its name, its bytes); false with `error` when a member does not read.
bool rewritePackage(const std::string& from, const std::string& to,
                    const std::function<void(const std::string&, std::string&)>& change, std::string& error);

}  // namespace dwftest
