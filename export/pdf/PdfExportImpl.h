// CPdfExportImpl: the driver of one PDF export. It checks the options, turns the page set-ups
// into points, builds the document skeleton, draws each layout into its page through a PDF
// device that reads the driver's services below, finishes the fonts and writes the file.
#pragma once
#include <memory>
#include <set>

#include "export/pdf/PdfExport.h"
#include "export/pdf/PdfFontOptimizer.h"
#include "export/pdf/PdfType3.h"
#include "export/pdf/model/PdfDocument.h"
#include "export/pdf/model/PdfStream.h"
#include "graphics/gs/OdGsDevice.h"

class PdfTextMeasures;

class CPdfExportImpl
{
public:
  CPdfExportImpl();
  ~CPdfExportImpl();
  CPdfExportImpl(const CPdfExportImpl&) = delete;
  CPdfExportImpl& operator=(const CPdfExportImpl&) = delete;

  // Copies and checks the options and derives one page set-up (in points) per layout.
  OdUInt32 initialize(const PdfExportOptions& options);
  // Builds the document and draws every layout into its page.
  OdUInt32 run();
  // Writes the whole document to the output stream.
  OdUInt32 write();

  // What the PDF device reads while a page is drawn.
  const PdfExportOptions& options() const { return m_options; }
  OdUInt32 flags() const { return m_options.flags; }
  RI_ZAZ::PDFDocument& document() { return m_document; }
  // The content stream of the page being drawn; null between pages.
  RI_ZAZ::PDFIContentCommands* currentContent() const { return m_content; }
  RI_ZAZ::PDFFontOptimizer& fontOptimizer() { return m_fontOptimizer; }
  RI_ZAZ::PDFType3Optimizer& type3Optimizer() { return m_type3Optimizer; }
  // False only for a layer that was off or frozen and is exported as hidden optional content.
  bool isLayerOn(const OdString& layerName) const;
  // True for a layer that was frozen before the export and is drawn as hidden optional content.
  bool wasFrozen(const OdString& layerName) const;

  // The page set-ups after initialize, in points.
  const OdArray<PdfPage>& pages() const { return m_options.pages; }

  // Puts back what the export changed in the drawing: the layers it switched on and thawed
  // and the current layout.
  void undoDrawingChanges();
  // An entity whose drawing failed with the error and is left out of the page; each entity
  // counts once however many passes meet it.
  void noteLeftOut(OdDbStub* id, const OdString& reason);
  bool isLeftOut(OdDbStub* id) const { return id && m_leftOut.count(id) != 0; }
  // A TrueType glyph outline left out of its text: a point of it is no finite number.
  void noteGlyphLeftOut() { ++m_glyphsLeftOut; }
  // What noteLeftOut gathered, into the caller's options.
  void giveBackLeftOut(PdfExportOptions& options) const;

private:
  struct SwitchedLayer
  {
    OdRxObjectPtr layer;
    OdString name;
    bool wasOff, wasFrozen;
  };
  OdUInt32 pageSetupFromLayout(OdRxObject* layout, PdfPageSetup& setup) const;
  void collectOffLayers();
  // Draws layout i (the current one) into the current content through a PDF device.
  OdUInt32 drawLayout(OdUInt32 index);

  RI_ZAZ::PDFDocument m_document;
  RI_ZAZ::PDFIContentCommands* m_content = nullptr;
  PdfExportOptions m_options;
  OdGsDevicePtr m_layoutDevice;
  RI_ZAZ::PDFFontOptimizer m_fontOptimizer;
  RI_ZAZ::PDFType3Optimizer m_type3Optimizer;
  OdArray<SwitchedLayer> m_offLayers;  // off or frozen before the export
  OdString m_initialLayout;
  std::set<OdDbStub*> m_leftOut;
  OdUInt32 m_glyphsLeftOut = 0;
  // The boxes of the texts measured while the layouts are drawn.
  std::shared_ptr<PdfTextMeasures> m_textMeasures;
  OdArray<OdString> m_leftOutHandles;
  OdString m_leftOutReason;
  bool m_layoutChanged = false;
  OdUInt32 m_standardPalette[256];
};
