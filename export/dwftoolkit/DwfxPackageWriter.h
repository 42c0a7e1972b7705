// DwfxPackageWriter: a DWFx package: an Open Packaging container whose fixed document sequence
// holds one XPS fixed page per ePlot section (any XPS viewer shows them), each page related to
// its W2X companion and to the fonts and images it uses, beside the DWF manifest and section
// descriptors that name the pages as their graphic resources.
#pragma once
#include <utility>
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfPackageSection.h"

class DwfxPackageWriter
{
public:
  // The section's first resource holds its fixed page; w2x and pageParts its companions.
  void addSection(DwfPackageSection section) { m_sections.push_back(std::move(section)); }
  std::string write(const DwfPackageProduct& product, int level = 9) const;

  // Where the fixed page of section i (from 0) and its parts go.
  static std::string pageName(size_t index);
  static const char* const kResourceFolder;  // "/Documents/1/Resources/"

  static const char* const kFixedRepresentation;
  static const char* const kRequiredResource;
  static const char* const kGraphics2dExtension;
  static const char* const kDwfManifest;
  static const char* const kDwfDescriptor;

private:
  std::vector<DwfPackageSection> m_sections;
};
