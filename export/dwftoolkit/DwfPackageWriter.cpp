/*
 * Builds a DWF 6 package from the sections queued by addSection, in their order. For each one
 * write() settles the folder and member names, adds the descriptor, then the resources that are
 * not in the archive yet. The manifest goes last, once all names are known. Resource bytes are
 * released on the way, so write() is for one call per writer.
 */
#include "export/dwftoolkit/DwfPackageWriter.h"

#include "export/dwftoolkit/DwfDescriptorXml.h"
#include "export/dwftoolkit/DwfUuid.h"

const char* const DwfPackageWriter::kHeader = "(DWF V06.00)";

DwfPackageWriter::DwfPackageWriter() : m_zip(new DwfZipWriter(kHeader)) {}

DwfPackageWriter::DwfPackageWriter(DwfOutput& output) : m_zip(new DwfZipWriter(output, kHeader)) {}

DwfPackageWriter::~DwfPackageWriter() = default;

std::string DwfPackageWriter::newSectionFolder() { return "com.autodesk.dwf.ePlot_" + dwfNewUuid(); }

std::string DwfPackageWriter::newResourceId() { return dwfNewUuid(); }

std::string DwfPackageWriter::write(const DwfPackageProduct& product, int level)
{
  std::vector<DwfDescriptorXml::ManifestSection> listed;
  listed.reserve(m_sections.size());
  for (DwfPackageSection& section : m_sections) {
    DwfDescriptorXml::ManifestSection m;
    // Points into m_sections, which must not grow or shrink until the manifest is made.
    m.section = &section;
    m.name = section.folder.empty() ? newSectionFolder() : section.folder;
    std::vector<std::string> ids;
    for (const DwfPackageResource& r : section.resources) {
      // ids and hrefs stay in step with section.resources, one entry each, written ahead or not.
      ids.push_back(r.writtenId.empty() ? newResourceId() : r.writtenId);
      m.hrefs.push_back(memberName(m.name, ids.back(), r.extension));
    }
    m.descriptorHref = m.name + "/descriptor.xml";
    m_zip->add(m.descriptorHref, DwfDescriptorXml::descriptor(section, m.hrefs, ids), level);
    for (size_t i = 0; i < section.resources.size(); ++i) {
      DwfPackageResource& r = section.resources[i];
      if (!r.writtenId.empty()) continue;
      m_zip->add(m.hrefs[i], r.bytes, level);
      // The swap frees the memory at once, where clear() could keep the capacity.
      std::string().swap(r.bytes);  // in the archive now
    }
    listed.push_back(m);
  }
  // The manifest names every section and its members.
  m_zip->add("manifest.xml", DwfDescriptorXml::manifest(dwfNewUuid(), product, listed), level);
  return m_zip->finish();
}
