#include "export/dwftoolkit/DwfPackageWriter.h"

#include "export/dwftoolkit/DwfDescriptorXml.h"
#include "export/dwftoolkit/DwfUuid.h"
#include "export/dwftoolkit/DwfZipWriter.h"

const char* const DwfPackageWriter::kHeader = "(DWF V06.00)";

std::string DwfPackageWriter::write(const DwfPackageProduct& product, int level) const
{
  DwfZipWriter zip(kHeader);
  std::vector<DwfDescriptorXml::ManifestSection> listed;
  listed.reserve(m_sections.size());
  for (const DwfPackageSection& section : m_sections) {
    DwfDescriptorXml::ManifestSection m;
    m.section = &section;
    m.name = "com.autodesk.dwf.ePlot_" + dwfNewUuid();
    std::vector<std::string> ids;
    for (const DwfPackageResource& r : section.resources) {
      ids.push_back(dwfNewUuid());
      m.hrefs.push_back(m.name + "/" + ids.back() + r.extension);
    }
    m.descriptorHref = m.name + "/descriptor.xml";
    zip.add(m.descriptorHref, DwfDescriptorXml::descriptor(section, m.hrefs, ids), level);
    for (size_t i = 0; i < section.resources.size(); ++i) zip.add(m.hrefs[i], section.resources[i].bytes, level);
    listed.push_back(m);
  }
  // The manifest names every section and its members.
  zip.add("manifest.xml", DwfDescriptorXml::manifest(dwfNewUuid(), product, listed), level);
  return zip.finish();
}
