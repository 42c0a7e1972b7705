// Layers as optional content: one group per layer (shared by every page), listed in the
// catalog's OCProperties with a default configuration (ON, OFF, Order by name), and named
// OC<n> in the shared Properties resources so that page content can enclose a layer's run of
// primitives in "/OC /OC<n> BDC" ... "EMC".
#pragma once
#include "export/pdf/model/PdfDocument.h"

namespace RI_ZAZ {

class PDFOCGroupDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFOCGroupDictionary, kPDFOCGroupDictionary, PDFDictionary)
  void init() override;
  PDFTextString* name() const { return static_cast<PDFTextString*>(requireItem("Name", kPDFTextString)); }
};

class PDFOCConfigurationDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFOCConfigurationDictionary, kPDFOCConfigurationDictionary, PDFDictionary)
  // Appends the group to ON or OFF and inserts it into Order, sorted by name.
  void addGroup(PDFOCGroupDictionary* group, bool visible);
};

class PDFOCPropertiesDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFOCPropertiesDictionary, kPDFOCPropertiesDictionary, PDFDictionary)
  void init() override;
  PDFArray* groups() const { return static_cast<PDFArray*>(requireItem("OCGs", kPDFArray)); }
  PDFOCConfigurationDictionary* defaultConfiguration() const
  {
    return static_cast<PDFOCConfigurationDictionary*>(requireItem("D", kPDFOCConfigurationDictionary));
  }
};

// The resource name of the layer's group, or empty when there is none (never throws).
OdAnsiString findOptionalContentGroup(const OdString& layerName, PDFDocument& document);
// A new group of the layer in the configuration; returns its resource name.
OdAnsiString addOptionalContentGroup(const OdString& layerName, PDFOCConfigurationDictionary* configuration,
                                     bool visible);
// The catalog's OCProperties (made when absent) and a new group of the layer in its default
// configuration; returns its resource name.
OdAnsiString createOptionalContentGroup(const OdString& layerName, PDFDocument& document, bool visible);

}  // namespace RI_ZAZ
