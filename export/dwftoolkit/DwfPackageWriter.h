// DwfPackageWriter: a DWF 6 package: the header "(DWF V06.00)" followed by a ZIP archive of
// the manifest ("manifest.xml") and, per ePlot section, a folder named after the section with
// its descriptor and its resources (the W2D stream, thumbnail, preview, fonts), each member
// named by its object id.
#pragma once
#include <utility>
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfPackageSection.h"

class DwfPackageWriter
{
public:
  void addSection(DwfPackageSection section) { m_sections.push_back(std::move(section)); }
  // The package's bytes, members deflated at the level (0 stores them).
  std::string write(const DwfPackageProduct& product, int level = 9) const;

  static const char* const kHeader;  // "(DWF V06.00)"

private:
  std::vector<DwfPackageSection> m_sections;
};
