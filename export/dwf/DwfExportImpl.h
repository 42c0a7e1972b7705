// CDwfExportImpl: the driver of one DWF export. It makes the list of layouts to export, draws
// each one through a DWF device into a graphics stream of its own (a W2D stream, or a DWFx
// fixed page with its W2X companion) and writes them as one package, one ePlot section per
// layout; for versions 4.2 and 5.5 the output is the W2D stream of one layout. What the export
// changes in the drawing (layers switched on, the current layout) is put back at the end.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/objects/OdDbObjectId.h"
#include "export/dwf/DwfExport.h"
#include "export/dwftoolkit/DwfGraphicsStream.h"
#include "export/dwftoolkit/DwfXamlWriter.h"
#include "graphics/gs/OdGsDevice.h"

class DwfOutput;
class DwfPackageWriter;
class DwfxPackageWriter;
class OdDbDatabase;
class OdDwfDevice;
class OdGeMatrix3d;
class OdGiTextStyle;

class CDwfExportImpl
{
public:
  explicit CDwfExportImpl(DwfExportOptions& options);
  ~CDwfExportImpl();
  CDwfExportImpl(const CDwfExportImpl&) = delete;
  CDwfExportImpl& operator=(const CDwfExportImpl&) = delete;

  // The whole export; true when the file was written.
  bool run();

  // What the device reads.
  const DwfExportOptions& options() const { return m_options; }
  // The colour map's index of a colour (red in the low byte), or -1.
  int colorIndexOf(OdUInt32 rgb) const;
  // During the colour-collecting pass: the colour joins the stream's colour map when the map
  // does not hold it and has room (256 entries; further colours are written by value).
  void collectColor(OdUInt32 rgb);
  // The paper of the layout being drawn, in millimetres.
  void pageSizeOfCurrentLayout(double& width, double& height) const;
  // Logical units a millimetre of the paper of the layout being drawn (line weights).
  double lineweightScale() const;
  // The font face of the typeface for the texts that follow (DWFx pages embed it): the installed
  // face of the family the text layer draws the style in (a style may name a font file rather
  // than a face, or a face that is not installed), in its file, by its index where the file is a
  // collection; an empty typeface or one that is not installed takes a common sans font. The
  // characters shown in a typeface's face are noted for the layout (the faces a DWF 6 layout
  // drew, for the caller's fonts).
  void useFontFile(const OdString& typeface, const OdGiTextStyle* style = nullptr, const std::u16string* shown = nullptr);
  // Whether the texts of a TrueType style are drawn as glyph outlines because the output would
  // embed their face and the face's embedding bits forbid it (those of the font the text layer
  // draws with, or of the face file useFontFile takes): DWFx pages, and DWF 6 packages whose
  // caller prepares the faces drawn. The first text of such a face warns.
  bool keepsFaceOut(const OdGiTextStyle& style);
  // Sends a warning to the host services and the caller's list.
  void warn(const OdString& text);

  // One layout to export.
  struct LayoutEntry
  {
    OdString name;
    OdDbObjectId id;
    bool model = false;
    int paperUnits = 1;             // 0 inches, 1 millimetres, 2 pixels
    double paperWidth = 0, paperHeight = 0;  // millimetres, turned with the plot
    int pageInfoIndex = -1;
    double unitsPerDevice = 1;
    // The printable area of the paper as the plot turns it (millimetres from the paper's
    // lower-left corner) and the device rectangle's corner; ownRect: the rectangle has the
    // printable area's shape (a package's layout with a paper of its own), else the options'.
    double printLeft = 0, printBottom = 0, printWidth = 0, printHeight = 0;
    OdInt32 xmax = 0, ymax = 0;
    bool ownRect = false;
    // DWF 6: the section's folder and the object id of its W2D stream, which is in the
    // package's archive once the layout is drawn.
    std::string folder, streamId;
    DwfStreamCounts counts;
    // DWF 6: the TrueType faces its texts were drawn in, by face (dwfFontFace), in first use.
    std::vector<std::pair<std::string, DwfDrawnFace>> faces;
  };

private:
  bool exportLayouts();
  void buildLayoutList();
  void preparePage(LayoutEntry& entry);
  // Where the device rectangle of a layout lies on its paper, in the paper's units.
  struct Placement
  {
    bool millimetres = true;
    double width = 0, height = 0;                            // the paper
    double left = 0, bottom = 0, printWidth = 0, printHeight = 0;  // its printable area
    double scale = 1, x = 0, y = 0;  // paper units a logical unit; the logical origin on the paper
  };
  Placement placement(const LayoutEntry& entry) const;
  // View 0 of a layout device shows the layout's plot area (its plot type) in the drawing
  // rectangle.
  void setupPlotView(const LayoutEntry& entry, OdGsDevice* layoutDevice);
  void preparePalette();
  // Draws the current layout (made current by the caller) into the stream.
  void drawLayout(LayoutEntry& entry, DwfGraphicsStream& stream);
  void writeStreamBody(LayoutEntry& entry, DwfGraphicsStream& stream, OdDwfDevice* device);
  // The stream's colour map: the colours the layout uses (optimizeColorMap, a drawing pass that
  // only collects them) or the 256 palette colours.
  void resetColorMap(OdDwfDevice* device);
  // "INITIAL" and the named views of the view table that belong to the layout drawn; extents:
  // the low and high corners of the layout block's extents on the device, or null.
  void writeViews(const LayoutEntry& entry, DwfGraphicsStream& stream, const OdGeMatrix3d& toDevice,
                  const DwfPoint& low, const DwfPoint& high, const DwfPoint* extents);
  // Draws every layout of the list into the package on the output, each stream (or fixed
  // page) into its member as it is drawn, then the package's descriptors and manifest.
  void writePackage(DwfOutput& output);
  // The package's sections, from the layout list, to the writer given.
  void addSections(DwfPackageWriter* dwf6, DwfxPackageWriter* dwfx);
  // The bytes of a DWFx page's font part: the face's file cut down to the characters the
  // package's pages show, or the whole file where it cannot be cut.
  std::string fontPartBytes(const std::string& file) const;
  void turnOnAllLayers();
  void undoDrawingChanges();
  // Runs `write` on the output stream of the options, or on a temporary file beside the file
  // named, which then replaces it (a failure leaves the old file whole).
  void writeOutput(const std::function<void(DwfOutput&)>& write);

  DwfExportOptions& m_options;
  OdDbDatabase* m_database = nullptr;
  OdUInt32 m_palette[256];
  std::map<OdUInt32, int> m_colorIndex;
  std::vector<std::uint32_t> m_colorMap;  // the stream's colour map, 0xFFRRGGBB
  std::vector<LayoutEntry> m_layouts;
  size_t m_current = 0;
  OdInt32 m_xmax = 0, m_ymax = 0;
  // The drawing rectangle: the device's whole rectangle, narrowed to the shape of a plot window.
  OdInt32 m_drawXmin = 0, m_drawYmin = 0, m_drawXmax = 0, m_drawYmax = 0;
  bool m_landscape = true;
  bool m_defaultPaper = false;
  OdGsDevicePtr m_layoutDevice;
  DwfGraphicsStream* m_stream = nullptr;
  std::map<OdString, std::string> m_fontFiles;
  // The face of a family (useFontFile), found once.
  const std::string& faceOfFamily(const OdString& family);
  // The face file the style's texts are drawn in: the style's own font file when the text layer
  // draws that file (it is not installed), else the installed face of the family.
  std::string drawnFaceFile(const OdGiTextStyle* style, const OdString& family);
  // The faces and fonts whose embedding bits were read: whether they may be embedded.
  std::map<std::string, bool> m_embeddable;
  // DWF 6: the fonts the caller gave for each layout's section once the layouts were drawn.
  std::vector<OdArray<DwfFontSpec>> m_preparedFonts;
  DwfPackageFonts m_packageFonts;  // the faces the DWFx pages use
  struct SwitchedLayer
  {
    OdDbObjectId id;
    bool wasOff, wasFrozen;
  };
  std::vector<SwitchedLayer> m_switched;
  OdString m_initialLayout;
  bool m_layoutChanged = false;
};
