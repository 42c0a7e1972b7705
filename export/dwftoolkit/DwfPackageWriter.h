// DwfPackageWriter: a DWF 6 package: the header "(DWF V06.00)" followed by a ZIP archive of
// the manifest ("manifest.xml") and, per ePlot section, a folder named after the section with
// its descriptor and its resources (the W2D stream, thumbnail, preview, fonts), each member
// named by its object id. Onto an output, a section's W2D stream can go into the archive while
// it is drawn (newSectionFolder, newResourceId, archive), before its section is added.
#pragma once
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfPackageSection.h"
#include "export/dwftoolkit/DwfZipWriter.h"

class DwfPackageWriter
{
public:
  // In memory: write() gives the package's bytes.
  DwfPackageWriter();
  // Onto the output (kept alive by the caller while this is): the header is written at once.
  explicit DwfPackageWriter(DwfOutput& output);
  ~DwfPackageWriter();

  // A section's folder and a resource's object id, for resources written ahead.
  static std::string newSectionFolder();
  static std::string newResourceId();
  // The member name of a resource of a section.
  static std::string memberName(const std::string& folder, const std::string& id, const std::string& extension)
  {
    return folder + "/" + id + extension;
  }
  // The archive, for the members written ahead.
  DwfZipWriter& archive() { return *m_zip; }

  void addSection(DwfPackageSection section) { m_sections.push_back(std::move(section)); }
  // Writes the sections' descriptors and the resources not written yet, deflated at the level (0
  // stores them), then the manifest; the package's bytes in memory (empty onto an output).
  std::string write(const DwfPackageProduct& product, int level = 9);

  static const char* const kHeader;  // "(DWF V06.00)"

private:
  std::unique_ptr<DwfZipWriter> m_zip;
  std::vector<DwfPackageSection> m_sections;
};
