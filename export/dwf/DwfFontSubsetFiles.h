// DwfFontSubsetFiles: the font files a caller of the DWF export prepares for the sections of a
// DWF 6 package (DwfExportOptions::prepareFonts): each face the package's texts were drawn in,
// cut down to the characters all its layouts show, written once to a file of the temporary
// folder and named by the fonts of every layout that drew it. The files go with the object.
#pragma once
#include <string>
#include <vector>

#include "export/dwf/DwfExport.h"

class DwfFontSubsetFiles
{
public:
  DwfFontSubsetFiles() = default;
  ~DwfFontSubsetFiles();
  DwfFontSubsetFiles(const DwfFontSubsetFiles&) = delete;
  DwfFontSubsetFiles& operator=(const DwfFontSubsetFiles&) = delete;

  // The preparer for DwfExportOptions::prepareFonts. A face that cannot be cut (its outlines,
  // its embedding bits) goes whole; one whose embedding bits forbid embedding, whose file cannot
  // be read or whose subset cannot be written is left out, with its reason in `problems`.
  void prepare(const std::vector<std::vector<DwfDrawnFace>>& drawn, std::vector<OdArray<DwfFontSpec>>& fonts);
  // Sets the options' preparer to this object's.
  void attachTo(DwfExportOptions& options);

  const std::vector<std::string>& files() const { return m_files; }
  const std::vector<std::string>& problems() const { return m_problems; }

private:
  std::vector<std::string> m_files;
  std::vector<std::string> m_problems;
};
