// DwfDescriptorXml: the XML of a DWF package's manifest and of an ePlot section's descriptor,
// shared by the DWF 6 and the DWFx package writers. Resource hrefs are given by the caller (the
// member or part names it stores them under).
#pragma once
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfPackageSection.h"

class DwfDescriptorXml
{
public:
  // hrefs[i] is where resource i of the section is stored; objectIds[i] its object id.
  static std::string descriptor(const DwfPackageSection& section, const std::vector<std::string>& hrefs,
                                const std::vector<std::string>& objectIds);
  struct ManifestSection
  {
    const DwfPackageSection* section;
    std::string name;                       // "com.autodesk.dwf.ePlot_" and a UUID
    std::vector<std::string> hrefs;         // its resources, then its descriptor last
    std::string descriptorHref;
  };
  static std::string manifest(const std::string& objectId, const DwfPackageProduct& product,
                              const std::vector<ManifestSection>& sections);
  static std::string values(const std::vector<double>& values);
  static std::string rgb(std::uint32_t rgb);  // "r g b" of 0x00RRGGBB
};
