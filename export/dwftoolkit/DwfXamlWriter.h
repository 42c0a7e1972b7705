// DwfXamlWriter: one page of a DWFx package: an XPS fixed page (XAML) that any XPS viewer
// draws, and its W2X companion, which keeps what XPS has no place for (layers, links, the
// drawing information, units and views). Logical points are placed on the page by one
// transform of the page's canvas (Y turned up); fonts and images become parts of their own,
// which the package writer adds and relates to the page.
#pragma once
#include "export/dwftoolkit/DwfGraphicsStream.h"

class DwfXamlWriter : public DwfGraphicsStream
{
public:
  // A part the page needs: its name in the package, content type and bytes.
  struct Part
  {
    std::string name, contentType, bytes;
    std::string sourcePath;  // the font file it was read from, for fonts
  };

  // pageWidth, pageHeight: the page in 1/96 inch; logical: the device rectangle the drawing
  // fills (0, 0, width, height), fitted into the page keeping its proportions. resourceFolder
  // is where the parts go ("/Documents/1/Resources/").
  DwfXamlWriter(double pageWidth, double pageHeight, double logicalWidth, double logicalHeight,
                const std::string& resourceFolder);
  ~DwfXamlWriter() override;

  // The font file of a typeface, for the texts that follow (found by the caller). A text set
  // while no file is known is kept in the W2X part only.
  void setFontFile(const std::string& path);

  const std::string& page() const { return m_page; }
  const std::string& w2x() const { return m_w2x; }
  const std::vector<Part>& parts() const { return m_parts; }
  // Logical units per page unit.
  double scale() const { return m_scale; }

  void writeDrawingInfo(const DrawingInfo& info) override;
  void writeUnits(const double matrix[16], const std::u16string& name) override;
  void writeView(const DwfPoint& low, const DwfPoint& high) override;
  void writeNamedView(const std::u16string& name, const DwfPoint& low, const DwfPoint& high) override;
  void writeColorMap(const std::vector<std::uint32_t>& argb) override;
  void writeBackground(std::uint32_t argb, int index) override;
  void writeEmbed(const std::string& mime, const std::u16string& description, const std::u16string& fileName) override;
  void writeInkedArea(const DwfPoint& low, const DwfPoint& high) override;
  void close() override;

protected:
  void writeAttributes(unsigned changed, const Rendition& rendition, bool newLayer) override;
  void writeVisible(bool on) override;
  void writePolyline(const DwfPoint* points, std::uint32_t count, bool polygon) override;
  void writeEllipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor, std::uint32_t start,
                    std::uint32_t end, std::uint16_t tilt) override;
  void writeGouraud(const DwfPoint points[3], const std::uint32_t argb[3]) override;
  void writeText(const DwfPoint& position, const std::u16string& string, const DwfPoint* bounds) override;
  void writeImage(const DwfImage& image) override;

private:
  std::string color(std::uint32_t argb) const;
  const std::string& strokeAttributes();
  std::string fontPart();
  void element(const std::string& text) { m_page += text; }

  std::string m_page, m_w2x;
  std::vector<Part> m_parts;
  std::string m_folder;
  double m_scale = 1.0;
  double m_logicalWidth = 1.0, m_logicalHeight = 1.0;
  bool m_clipOpen = false;
  bool m_closed = false;
  int m_imageCount = 0;
  Rendition m_current;
  std::string m_fontFile;
  std::string m_stroke;      // the stroke attributes of m_current
  bool m_strokeValid = false;
};
