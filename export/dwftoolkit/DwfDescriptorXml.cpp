/*
 * Builds the two XML texts of a package: the descriptor of one section and the manifest that lists
 * the sections with their resources. Both write straight through a DwfXmlWriter, so the order of
 * the calls is the order of the document, and attributes have to follow the open of their element
 * before a child is opened. Resources are tied to their hrefs and object ids by index alone, so
 * the caller must build those lists in resource order. Nothing is kept between calls.
 */
#include "export/dwftoolkit/DwfDescriptorXml.h"

#include "export/dwftoolkit/DwfDeflateStream.h"

#include <cstdio>

#include "export/dwftoolkit/DwfXmlWriter.h"

namespace {
// The ePlot interface of DWF 6 packages.
const char* const kEPlotInterfaceId = "715941D4-1AC2-4545-8185-BC40E053B551";
}

// Joins the numbers with single blanks: {612, 792} gives "612 792", and an empty list an empty
// string.
std::string DwfDescriptorXml::values(const std::vector<double>& values)
{
  std::string out;
  for (double v : values) {
    char text[40];
    // 17 significant digits bring a double back exactly when read again, at the price of texts
    // such as 0.10000000000000001 for 0.1. The longest result is well under 40 characters.
    std::snprintf(text, sizeof(text), "%.17g", v);
    out += (out.empty() ? "" : " ") + std::string(text);
  }
  return out;
}

// The top byte is ignored: 0x00FF8000 gives "255 128 0".
std::string DwfDescriptorXml::rgb(std::uint32_t c)
{
  return std::to_string((c >> 16) & 0xFF) + " " + std::to_string((c >> 8) & 0xFF) + " " + std::to_string(c & 0xFF);
}

// hrefs and objectIds are indexed without a check, so both need an entry for every resource of the
// section.
std::string DwfDescriptorXml::descriptor(const DwfPackageSection& s, const std::vector<std::string>& hrefs,
                                         const std::vector<std::string>& objectIds)
{
  DwfXmlWriter x;
  x.open("ePlot:Page").attribute("xmlns:ePlot", "DWF-ePlot:1.2").attribute("version", "1.2");
  x.attribute("objectId", s.objectId).attribute("name", s.title).attribute("plotOrder", std::to_string(s.plotOrder));
  x.attribute("color", rgb(s.color));
  x.open("ePlot:Paper").attribute("units", s.paperUnits).attribute("width", values({s.paperWidth}));
  x.attribute("height", values({s.paperHeight})).attribute("color", rgb(s.paperColor));
  // Optional values are left out when empty, here and below, so no empty attributes are written
  // for them.
  if (!s.paperClip.empty()) x.attribute("clip", values(s.paperClip));
  x.close();
  x.open("ePlot:Properties");
  for (const DwfPackageProperty& p : s.properties) {
    x.open("ePlot:Property").attribute("name", p.name).attribute("value", p.value);
    if (!p.category.empty()) x.attribute("category", p.category);
    if (!p.type.empty()) x.attribute("type", p.type);
    if (!p.units.empty()) x.attribute("units", p.units);
    x.close();
  }
  x.close();
  x.open("ePlot:Resources");
  // Resources marked childOfGraphic name the first resource as their parent, so the graphic they
  // belong to must stand at index 0.
  const std::string graphicId = objectIds.empty() ? std::string() : objectIds[0];
  for (size_t i = 0; i < s.resources.size(); ++i) {
    const DwfPackageResource& r = s.resources[i];
    const char* element = r.kind == DwfPackageResource::kGraphic ? "ePlot:GraphicResource"
                          : r.kind == DwfPackageResource::kImage ? "ePlot:ImageResource"
                          : r.kind == DwfPackageResource::kFont  ? "ePlot:FontResource"
                                                                 : "ePlot:Resource";
    x.open(element).attribute("role", r.role).attribute("mime", r.mime).attribute("href", hrefs[i]);
    // For a deflated resource this is the count of bytes that went into the stream, not its
    // compressed length, so both cases state the uncompressed size.
    x.attribute("title", r.title).attribute("size", std::to_string(r.deflated ? r.deflated->size() : r.bytes.size())).attribute("objectId", objectIds[i]);
    if (r.childOfGraphic) x.attribute("parentObjectId", graphicId);
    if (!r.extents.empty()) x.attribute("extents", values(r.extents));
    if (!r.transform.empty()) x.attribute("transform", values(r.transform));
    if (!r.clip.empty()) x.attribute("clip", values(r.clip));
    // A depth of 0 counts as unknown and is not written.
    if (r.kind == DwfPackageResource::kImage && r.colorDepth) x.attribute("colorDepth", std::to_string(r.colorDepth));
    if (r.kind == DwfPackageResource::kFont) {
      x.attribute("request", std::to_string(r.request)).attribute("privilege", r.privilege);
      x.attribute("characterCode", r.characterCode).attribute("canonicalName", r.canonicalName);
      x.attribute("logfontName", r.logfontName);
    }
    x.close();
  }
  x.close();
  return x.finish();
}

std::string DwfDescriptorXml::manifest(const std::string& objectId, const DwfPackageProduct& product,
                                       const std::vector<ManifestSection>& sections)
{
  DwfXmlWriter x;
  x.open("dwf:Manifest").attribute("xmlns:dwf", "DWF-Manifest:6.0").attribute("version", "6.0").attribute("objectId", objectId);
  x.open("dwf:Interfaces").open("dwf:Interface").attribute("objectId", kEPlotInterfaceId).attribute("name", "ePlot");
  // The two closes end the interface and then the list around it.
  x.attribute("href", "http://www.autodesk.com/viewers").close().close();
  x.open("dwf:Properties");
  // Holds pointers to the product's strings, which avoids copies and is valid because product
  // outlives the loop.
  const std::pair<const char*, const std::string*> properties[] = {
      {"DWFProductVendor", &product.dwfVendor},      {"DWFProductVersion", &product.dwfVersion},
      {"SourceProductName", &product.sourceName},    {"SourceProductVendor", &product.sourceVendor},
      {"SourceProductVersion", &product.sourceVersion}};
  for (const auto& p : properties) x.open("dwf:Property").attribute("name", p.first).attribute("value", *p.second).close();
  x.close();
  x.open("dwf:Sections");
  for (const ManifestSection& m : sections) {
    // The section is borrowed through a pointer that must not be null.
    const DwfPackageSection& s = *m.section;
    x.open("dwf:Section").attribute("type", "com.autodesk.dwf.ePlot").attribute("name", m.name).attribute("title", s.title);
    x.open("dwf:Source").attribute("provider", s.sourceProvider).attribute("href", s.sourceHref);
    if (!s.sourceObjectId.empty()) x.attribute("objectId", s.sourceObjectId);
    x.close();
    x.open("dwf:Toc");
    // Runs over the resources and not over hrefs, whose extra last entry is the descriptor. That
    // one is written after the loop from descriptorHref, so it is not listed twice.
    for (size_t i = 0; i < s.resources.size(); ++i)
      x.open("dwf:Resource").attribute("role", s.resources[i].role).attribute("mime", s.resources[i].mime)
          .attribute("href", m.hrefs[i]).close();
    x.open("dwf:Resource").attribute("role", "descriptor").attribute("mime", "text/xml").attribute("href", m.descriptorHref).close();
    // Ends the table of contents; the next close ends the section, so the following one becomes
    // its sibling.
    x.close();
    x.close();
  }
  x.close();
  return x.finish();
}
