// What a package writer is given for one ePlot section (one page): its title, paper, source,
// properties and resources. The graphic resource is the first; the others (thumbnail, preview,
// fonts) name it as their parent.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct DwfPackageProperty
{
  std::string name, value, category, type, units;
};

class DwfDeflateStream;

struct DwfPackageResource
{
  enum Kind { kGraphic, kImage, kFont, kPlain };
  Kind kind = kPlain;
  std::string role, mime, title, bytes;
  // The bytes deflated already, as the writer made them, in place of `bytes` (DWFx pages).
  std::shared_ptr<const DwfDeflateStream> deflated;
  std::string extension;  // of its member name: ".w2d", ".png", ".ttf"
  // DWF 6: the resource's object id (its member is the section's folder, "/", the id and the
  // extension) when the resource is in the archive already (written while it was drawn); its
  // bytes are then empty. Empty: the writer names and writes it.
  std::string writtenId;
  // Graphic and image resources: 16 values, row by row; extents and clip: 4 values each.
  std::vector<double> transform, extents, clip;
  std::uint8_t colorDepth = 0;
  // Fonts.
  std::int32_t request = 0;
  std::string privilege, characterCode, canonicalName, logfontName;
  bool childOfGraphic = false;
};

struct DwfPackageSection
{
  // DWF 6: the section's folder ("com.autodesk.dwf.ePlot_" and a UUID) when the writer gave it
  // one ahead (DwfPackageWriter::newSectionFolder); empty: the writer names it.
  std::string folder;
  std::string title;
  std::string objectId;
  std::int32_t plotOrder = 1;
  std::uint32_t color = 0x00FF00FF;  // 0x00RRGGBB
  std::string sourceHref, sourceProvider, sourceObjectId;
  // Paper: "mm" or "in", width and height in those units, colour 0x00RRGGBB, clip of 4 values.
  std::string paperUnits = "mm";
  double paperWidth = 0, paperHeight = 0;
  std::uint32_t paperColor = 0xFFFFFF;
  std::vector<double> paperClip;
  std::vector<DwfPackageProperty> properties;
  std::vector<DwfPackageResource> resources;
  // DWFx only: the page's W2X companion and the parts its fixed page uses.
  std::string w2x;
  struct Part
  {
    std::string name, contentType, bytes;
  };
  std::vector<Part> pageParts;
};

// The product strings a package carries in its manifest.
struct DwfPackageProduct
{
  std::string sourceVendor, sourceName, sourceVersion, dwfVendor, dwfVersion;
};
