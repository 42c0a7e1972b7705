/*
 * Gives the export tests their scratch files and turns rendered pages into pixels that can be
 * measured. A caller takes a path from tempPath, fills it, and loads a picture with readPng or
 * readPpm, which both leave tightly packed three-byte pixels for inkBox to scan. rewritePackage
 * passes an archive through memory so that a test can alter its members. The scratch folder is the
 * one state kept between calls.
 */
#include "tests/export/dwf/DwfTestSupport.h"

#include "export/dwftoolkit/DwfZipReader.h"
#include "export/dwftoolkit/DwfZipWriter.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace dwftest {

std::string tempPath(const std::string& name)
{
  // One folder per test program, removed with what it holds when the program ends.
  struct Folder
  {
    std::string path;
    Folder()
    {
      // mkdtemp fills in the X characters in place, so the pattern must be a writable array.
      char pattern[] = "/tmp/dwf_tests_XXXXXX";
      const char* made = mkdtemp(pattern);
      path = made ? made : "";
    }
    ~Folder()
    {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return (folder.path.empty() ? std::string("/tmp") : folder.path) + "/" + name;
}

void writeFile(const std::string& path, const std::string& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

bool readPng(const std::string& path, Picture& picture)
{
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  picture.width = int(image.width), picture.height = int(image.height);
  picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  // A transparent page margin counts as white paper.
  const png_color white = {255, 255, 255};
  const bool ok = png_image_finish_read(&image, &white, picture.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool readPpm(const std::string& path, Picture& picture)
{
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> picture.width >> picture.height >> maxValue;
  if (magic != "P6" || maxValue != 255 || picture.width <= 0 || picture.height <= 0) return false;
  // Exactly one whitespace byte ends the header; skipping more could swallow pixels whose value
  // equals a space or newline.
  in.get();
  picture.rgb.resize(size_t(picture.width) * picture.height * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
  return bool(in);
}

bool inkBox(const Picture& p, int& x0, int& y0, int& x1, int& y1)
{
  // The box starts inside out, so the first inked pixel sets all four sides: one at (3, 5) gives
  // 3, 5, 3, 5, both corners inclusive. Without ink x1 stays -1.
  x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* c = &p.rgb[(size_t(y) * p.width + x) * 3];
      if (c[0] > 250 && c[1] > 250 && c[2] > 250) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  return x1 >= 0;
}


bool rewritePackage(const std::string& from, const std::string& to,
                    const std::function<void(const std::string&, std::string&)>& change, std::string& error)
{
  DwfZipReader zip;
  if (!zip.open(from, error)) return false;
  DwfZipWriter out;
  for (const DwfZipReader::Member& m : zip.members()) {
    std::string bytes;
    if (!zip.read(m.name, bytes, 1u << 30, error)) return false;
    change(m.name, bytes);
    out.add(m.name, bytes);
  }
  // Written only once every member has been read, so a failed read leaves the target untouched.
  writeFile(to, out.finish());
  return true;
}

}  // namespace dwftest
