// DwfImporter: the DWF importer. import() takes the target database and the input from its
// properties, tells the input's kind from its first twelve bytes and reads it: each selected
// sheet of a DWF 6 or DWFx package into a layout of its own (an existing layout of the sheet's
// name, else a new one), a bare W2D stream into the current space. Every W2D stream is read
// twice: once for the extents of what it draws, then, fitted to the paper, into entities.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfPackageReader.h"
#include "export/dwftoolkit/DwfXamlReader.h"
#include "import/dwf/DwfProperties.h"
#include "import/dwf/OdDwfImport.h"

class DwfEntityBuilder;
class DwfW3dImporter;
class DwfSheetTransform;
class OdDbDatabase;
class OdDbObjectId;

class DwfImporter : public OdDwfImport
{
public:
  // A new importer with its own properties (reference count 1 held by the pointer).
  static OdDwfImportPtr createObject();

  OdInt32 import() override;
  OdRxDictionaryPtr properties() override;
  const OdArray<OdString>& problems() const override;

protected:
  DwfImporter();
  ~DwfImporter() override;

private:
  OdInt32 importPackage(const std::string& path, bool dwfx);
  // True when the builder's vertex budget is spent, said once: the object that would pass it
  // and the rest of drawnInPart are not made, and with `next` the sections from it on are not
  // read.
  bool vertexBudgetSpent(std::uint64_t budget, const std::string& drawnInPart, const std::string& next);
  // Makes the first sheet's layout current, or the first of them that holds an entity when the
  // first holds none.
  void leaveFirstSheetCurrent(OdDbDatabase* db, const std::vector<OdDbObjectId>& sheetLayouts);
  OdInt32 importBareW2d(const std::string& bytes);
  // Both passes over one W2D stream (page: a DWFx fixed page); the name goes into the problems
  // of a damaged stream. sheetPaper: the paper is the sheet's own (its section's), not the
  // import's.
  void readW2dStream(const std::string& bytes, const std::string& name, double paperWidth, double paperHeight,
                     bool millimetres, bool modelSpace, bool page, bool sheetPaper);
  void readW2dPass(const std::string& bytes, const std::string& name, bool extents, bool page);
  // The W3D stream of a model section into model space: 3 without one, 5 in a form not read.
  OdInt32 readW3dSection(const DwfPackageReader::Package& package, const DwfPackageReader::Section& section);
  void problem(const std::string& text);

  DwfPropertiesPtr m_properties;
  OdRxObjectPtr m_database;                  // the target of the last import (held)
  std::vector<OdString> m_usedLayoutNames;   // given to sheets by this importer
  bool m_vertexBudgetSaid = false;
  OdArray<OdString> m_problems;
  std::unique_ptr<DwfSheetTransform> m_transform;
  std::unique_ptr<DwfEntityBuilder> m_builder;
  std::unique_ptr<DwfW3dImporter> m_w3d;     // segment names persist from one section to the next
  // The graphics extension (W2X part) a DWFx page's relationships name; false without one.
  bool pageExtension(const std::string& page, std::string& w2x);
  // A DWFx page in drawing units: the drawing-to-logical matrix of its graphics extension
  // composed with the page's sheet transform; false without one.
  bool pageUnits(const std::string& w2x, const DwfXamlReader::Result& read, double matrix[16]);

  DwfXamlReader::PartSource m_pageParts;     // the parts a DWFx page names (its package's members)
  DwfXamlReader::Options m_pageOptions;      // the sheet's paper colour and colour map, the page's marked texts
  DwfXamlReader::Result m_page;              // the last page read
};
