// The DWF export driver: the layout list, one stream per layout, the package, warnings.
#include "export/dwf/DwfExportImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdUnitNames.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettings.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "export/2d/Od2dBitmapDevice.h"
#include "export/2d/Od2dFontSubset.h"
#include "export/2d/Od2dLayoutFit.h"
#include "export/dwf/DwfText.h"
#include "export/dwf/OdDwfDevice.h"
#include "export/dwftoolkit/DwfDeflateStream.h"
#include "export/dwftoolkit/DwfPackageWriter.h"
#include "export/dwftoolkit/DwfUuid.h"
#include "export/dwftoolkit/DwfW2dWriter.h"
#include "export/dwftoolkit/DwfxPackageWriter.h"
#include "export/dwftoolkit/DwfZipWriter.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiDrawBudget.h"
#include "graphics/gs/OdGsView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "fonts/truetype/OdTrueTypeFontWin.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "platform/fonts/FontFiles.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/color/OdColorPalette.h"

namespace {
// Letter paper, 8.5 by 11 inches in millimetres, at float precision: 215.89999389648 / 25.4 gives
// 8.49999976, so sizes derived from it should not be compared with 8.5 exactly.
const double kLetterWidth = double(215.89999389648f), kLetterHeight = double(279.39999389648f);
const char* const kProvider = "Vave Vodira DWF Export";

std::string narrow(const OdString& text) { return dwfNarrow(text); }
std::u16string wide(const OdString& text) { return dwfWide(text); }
// Goes through UTF-16 and appends unit by unit, so a character beyond U+FFFF arrives as its two
// surrogates.
OdString odText(const std::string& utf8)
{
  const std::u16string w = dwfUtf16(utf8);
  OdString out;
  for (char16_t c : w) out += OdChar(c);
  return out;
}

std::string timeText(std::time_t when)
{
  // localtime_r fills a caller-owned tm instead of the shared one of localtime. The text is in the
  // machine's time zone on a 12-hour clock: 14:07:09 gives "02:07:09 PM".
  std::tm local;
  localtime_r(&when, &local);
  char text[64];
  std::strftime(text, sizeof(text), "%m/%d/%Y %I:%M:%S %p", &local);
  return text;
}

// A font face as the pages name it: the file's path, and for a face of a collection other than
// its first, a zero character (which no path holds) and the face's index.
std::string dwfFontFace(const std::string& file, unsigned index)
{
  return index == 0 ? file : file + '\0' + std::to_string(index);
}

// The file of a face named so, and the face's index in it.
unsigned dwfFontFaceFile(const std::string& face, std::string& file)
{
  // Undoes dwfFontFace: "a.ttc", a zero character and "2" give the file a.ttc and the result 2.
  // Without a zero character, substr takes the whole string and the face is 0.
  const size_t zero = face.find('\0');
  file = face.substr(0, zero);
  if (zero == std::string::npos) return 0;
  unsigned index = 0;
  // Stopping once the index reaches 0x10000 keeps the multiplication from overflowing: the largest
  // value it can produce is 65535 * 10 + 9 = 655359. An index that large is taken as face 0.
  for (size_t i = zero + 1; i < face.size() && face[i] >= '0' && face[i] <= '9' && index < 0x10000; ++i)
    index = index * 10 + unsigned(face[i] - '0');
  return index < 0x10000 ? index : 0;
}

// The index, in the font file, of the installed face of the family (0 for a single font, or
// when the listing of the installed fonts does not tell).
unsigned installedFaceIndex(const std::string& file, const OdString& family)
{
  const std::string name = dwfUtf8(wide(family));
  const auto sameNoCase = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  // Stays 0 when the listing is null or no entry fits. An entry fits when its file is the same
  // string and one of its family names equals the wanted one, case aside; the first that fits ends
  // the search. Entries with a negative index are passed over.
  unsigned index = 0;
  platform::withInstalledFonts([&](const std::vector<platform::ListedFont>* fonts) {
    if (!fonts) return;
    for (const platform::ListedFont& font : *fonts) {
      if (font.file != file || font.index < 0) continue;
      for (const std::string& listed : font.families)
        if (sameNoCase(listed, name)) {
          index = unsigned(font.index);
          return;
        }
    }
  });
  return index;
}

// Reads the whole file or throws; `what` names the file's part in the message. An empty file
// throws too: inserting a stream buffer that yields no characters sets the fail bit of `bytes`.
std::string readFile(const std::string& path, const char* what)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  if (!in || bytes.fail()) throw std::runtime_error(std::string("cannot read the ") + what + " " + path);
  return bytes.str();
}

// A stream of the kit as the package layer's output.
class StreamOutput : public DwfOutput
{
public:
  // The stream is held by plain pointer and not counted, so it has to outlive this object.
  explicit StreamOutput(OdStreamBuf* stream) : m_stream(stream) {}
  void write(const void* data, std::size_t size) override
  {
    const char* bytes = static_cast<const char*>(data);
    failing([&] {
      while (size > 0) {
        // putBytes is given a 32-bit count, so a larger block goes out in pieces of at most 1 GiB:
        // 2.5 GiB makes three calls of 1, 1 and 0.5 GiB. A size of zero makes none.
        const OdUInt32 piece = OdUInt32(std::min<std::size_t>(size, 1u << 30));
        m_stream->putBytes(bytes, piece);
        bytes += piece, size -= piece;
      }
    });
  }
  std::uint64_t tell() override
  {
    std::uint64_t at = 0;
    failing([&] { at = m_stream->tell(); });
    return at;
  }
  void seek(std::uint64_t position) override { failing([&] { m_stream->seek(OdInt64(position), kOdSeekFromStart); }); }

private:
  // The stream's errors as the package layer's (std::exception), with their text.
  template <class Step> static void failing(const Step& step)
  {
    // An OdError of the stream leaves here as std::runtime_error with its description in the text.
    // Code between the stream and run() then has one kind of exception to expect from its output;
    // exceptions of other kinds pass through unchanged.
    try {
      step();
    } catch (const OdError& e) {
      throw std::runtime_error("the output fails: " + narrow(e.description()));
    }
  }
  OdStreamBuf* m_stream;
};
// The plain-function form that odWriteFileThroughTemporary takes. The context is the address of
// the std::function given to writeOutput; the cast must name exactly that type, const included, to
// match what was passed.
void writeThrough(OdStreamBuf* stream, void* context)
{
  StreamOutput output(stream);
  (*static_cast<const std::function<void(DwfOutput&)>*>(context))(output);
}

// The host's progress meter over one run of steps: started with its text and limit, stopped
// and given back at the end, also when the run fails.
class MeterRun
{
public:
  MeterRun(OdDbDatabase* database, const OdString& text, int steps)
      : m_host(database ? database->appServices() : nullptr), m_meter(m_host ? m_host->newProgressMeter() : nullptr)
  {
    // Without a database, a host or a meter from the host, m_meter is null and the start, the
    // steps and the end all do nothing, so callers need no test of their own.
    if (!m_meter) return;
    m_meter->start(text);
    m_meter->setLimit(steps);
  }
  ~MeterRun()
  {
    // Runs during stack unwinding as well, which is how a layout that throws still gives the meter
    // back to the host.
    if (!m_meter) return;
    m_meter->stop();
    m_host->releaseProgressMeter(m_meter);
  }
  // A copy would stop and release the same meter a second time.
  MeterRun(const MeterRun&) = delete;
  MeterRun& operator=(const MeterRun&) = delete;
  void step()
  {
    if (m_meter) m_meter->meterProgress();
  }

private:
  // Declared before m_meter because members are initialised in declaration order and m_meter's
  // initialiser reads m_host.
  OdDbHostAppServices* m_host;
  OdDbHostAppProgressMeter* m_meter;
};

// 0x00BBGGRR as the colour map's 0xFFRRGGBB.
std::uint32_t mapEntryOf(OdUInt32 c) { return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
}  // namespace

// Keeps a reference to the caller's options, which must outlive the driver, since results such as
// warnings and exported layouts are written through it. A null m_database is accepted here and
// refused by run(), where it can become a warning.
CDwfExportImpl::CDwfExportImpl(DwfExportOptions& options) : m_options(options)
{
  m_database = OdDbDatabase::castFrom(options.database);
  std::memset(m_palette, 0, sizeof(m_palette));
}

CDwfExportImpl::~CDwfExportImpl() = default;

// The two receivers are independent: the caller's list gets the text even when there is no
// database, and so no host, to send it to.
void CDwfExportImpl::warn(const OdString& text)
{
  if (m_options.warnings) m_options.warnings->append(text);
  if (m_database && m_database->appServices()) m_database->appServices()->warningText(text);
}

// Looks a 0x00BBGGRR colour up, ignoring its top byte. The answer is -1 for a colour that is not
// in the current map, which is also what callers pass on for "no index".
int CDwfExportImpl::colorIndexOf(OdUInt32 rgb) const
{
  auto found = m_colorIndex.find(rgb & 0xFFFFFF);
  return found == m_colorIndex.end() ? -1 : found->second;
}

void CDwfExportImpl::collectColor(OdUInt32 rgb)
{
  // The index is keyed by 0x00BBGGRR while the map stores 0xFFRRGGBB: pure red is found under
  // 0x0000FF and stored as 0xFFFF0000. Both containers must change together, as the index holds
  // positions in the map.
  rgb &= 0xFFFFFF;
  // The map takes 256 colours, first come first served. A colour met after that is dropped, and
  // colorIndexOf answers -1 for it.
  if (m_colorMap.size() >= 256 || m_colorIndex.count(rgb)) return;
  m_colorIndex[rgb] = int(m_colorMap.size());
  m_colorMap.push_back(mapEntryOf(rgb));
}

void CDwfExportImpl::resetColorMap(OdDwfDevice* device)
{
  // Rebuilds the map and its index from nothing. preparePalette calls this with no device and gets
  // the whole palette; writeStreamBody calls it again for each layout, so colours collected for
  // one layout do not carry over to the next.
  m_colorIndex.clear();
  m_colorMap.clear();
  if (!m_options.optimizeColorMap || !device || !m_layoutDevice) {
    for (int i = 0; i < 256; ++i) m_colorMap.push_back(mapEntryOf(m_palette[i]));
    for (int i = 255; i >= 0; --i) m_colorIndex[m_palette[i] & 0xFFFFFF] = i;  // the first index of a colour
    return;
  }
  // Collected before the drawing, so the background has index 0 and cannot be crowded out when the
  // layout uses more than 256 colours.
  collectColor(m_options.background);
  // The layout is drawn once with no stream and the device in collecting mode, ahead of the real
  // pass in drawLayout. The map has to be complete by then because writeStreamBody writes it
  // before any geometry.
  device->setStream(nullptr);
  device->setCollecting(true);
  try {
    m_layoutDevice->update();
  } catch (...) {
    // Collecting mode is ended on the failing path too, before the exception goes on to run().
    device->setCollecting(false);
    throw;
  }
  device->setCollecting(false);
}

// In millimetres, turned as the plot turns it. The index test matters after the drawing loop of
// writePackage, which leaves m_current equal to the number of layouts; Letter is given then, as it
// is for the single-stream versions.
void CDwfExportImpl::pageSizeOfCurrentLayout(double& width, double& height) const
{
  if (m_options.version < 600 || m_current >= m_layouts.size()) {
    width = kLetterWidth, height = kLetterHeight;
    return;
  }
  width = m_layouts[m_current].paperWidth, height = m_layouts[m_current].paperHeight;
}

void CDwfExportImpl::useFontFile(const OdString& typeface, const OdGiTextStyle* style, const std::u16string* shown)
{
  // There are two uses. On a DWFx page the face's file is handed to the page writer. On another
  // stream the face and the characters shown are noted with the layout, provided the caller asked
  // for them through prepareFonts. Otherwise nothing needs the file and the search for it is
  // spared.
  DwfXamlWriter* page = dynamic_cast<DwfXamlWriter*>(m_stream);
  const bool noted = !page && shown && !typeface.isEmpty() && m_options.prepareFonts && m_current < m_layouts.size();
  if (!page && !noted) return;
  // The family the text layer matched for the style: a style naming a font file has the file's
  // family, one naming a face that is not installed the face drawn in its place.
  OdString family = typeface;
  if (const OdTrueTypeFont* drawn = dynamic_cast<const OdTrueTypeFont*>(style ? style->getFont() : nullptr)) {
    OdTrueTypeFontSpec spec;
    drawn->readSpec(spec);
    if (!spec.typeface().isEmpty()) family = spec.typeface();
  }
  const std::string found = drawnFaceFile(style, family);
  if (page) {
    page->setFontFile(found);
    return;
  }
  // No file was found for the face, so there is nothing the caller could embed.
  if (found.empty()) return;
  auto& faces = m_layouts[m_current].faces;
  // A face is recognised by its full name, file and collection index together, so two faces of one
  // collection get separate entries. The list is searched linearly and keeps the order in which
  // the faces were first drawn.
  auto drawn = std::find_if(faces.begin(), faces.end(), [&](const auto& f) { return f.first == found; });
  if (drawn == faces.end()) {
    DwfDrawnFace face;
    std::string file;
    face.faceIndex = dwfFontFaceFile(found, file);
    face.file = odText(file);
    face.family = family;
    faces.emplace_back(found, face);
    // Taken again because emplace_back may have moved the vector's elements, and `drawn` was the
    // end iterator before it.
    drawn = faces.end() - 1;
  }
  std::vector<bool>& characters = drawn->second.characters;
  for (char16_t c : *shown) {
    // The flags are indexed by UTF-16 unit and grow on demand: "A" (65) needs 66 of them. A
    // character beyond U+FFFF marks its two surrogate units.
    if (characters.size() <= c) characters.resize(size_t(c) + 1, false);
    characters[c] = true;
  }
}

// The file the texts of this style are really drawn from, which both useFontFile and keepsFaceOut
// go by, so that the face checked for its embedding bits is the face that goes out.
std::string CDwfExportImpl::drawnFaceFile(const OdGiTextStyle* style, const OdString& family)
{
  // A style's font file that is not installed is the face its texts are drawn in.
  if (const OdTrueTypeFontWin* own = dynamic_cast<const OdTrueTypeFontWin*>(style ? style->getFont() : nullptr)) {
    const std::u16string file = own->ownFaceFile();
    // Returned without an index suffix, so dwfFontFaceFile reads it as face 0 of the file.
    if (!file.empty()) return dwfUtf8(file);
  }
  return faceOfFamily(family);
}

const std::string& CDwfExportImpl::faceOfFamily(const OdString& family)
{
  // Answers are remembered by family, the fallback included, so that a family that is not
  // installed costs one search and not one for each text.
  auto found = m_fontFiles.find(family);
  if (found == m_fontFiles.end()) {
    std::u16string file;
    std::string face;
    if (!family.isEmpty() && platform::findTrueTypeFontFile(wide(family).c_str(), file)) {
      face = dwfFontFace(dwfUtf8(file), installedFaceIndex(dwfUtf8(file), family));
    } else {
      // Stops at the first of the three that is installed. The name carries no index here, which
      // means the file's first face. When none is found, the callers treat an empty name as "no
      // file".
      for (const char16_t* common : {u"DejaVu Sans", u"Liberation Sans", u"FreeSans"})
        if (platform::findTrueTypeFontFile(common, file)) break;
      face = dwfUtf8(file);
    }
    found = m_fontFiles.emplace(family, face).first;
  }
  return found->second;
}

// True when the output would carry the font's file but its embedding bits forbid that. It is false
// where nothing would be embedded or the style's font is not a TrueType one, as no file goes out
// then.
bool CDwfExportImpl::keepsFaceOut(const OdGiTextStyle& style)
{
  const bool embeds = dynamic_cast<DwfXamlWriter*>(m_stream) ||
                      (m_options.prepareFonts && m_options.version >= 600 && m_current < m_layouts.size());
  const OdTrueTypeFont* drawn = dynamic_cast<const OdTrueTypeFont*>(style.getFont());
  if (!embeds || !drawn) return false;
  OdTrueTypeFontSpec spec;
  drawn->readSpec(spec);
  const OdTrueTypeFontDescriptor& descriptor = style.ttfDescriptor();
  // The family is the one the loaded font reports, then the descriptor's typeface, then its file
  // name. As the first is what useFontFile prefers as well, both normally look up the same face.
  const OdString family = !spec.typeface().isEmpty()       ? spec.typeface()
                          : descriptor.typeface().isEmpty() ? descriptor.fileName()
                                                            : descriptor.typeface();
  // The file name is part of the key because two styles may share a family and yet name files with
  // different embedding bits.
  const std::string key = narrow(family) + "|" + narrow(descriptor.fileName());
  auto known = m_embeddable.find(key);
  if (known == m_embeddable.end()) {
    // The bits of the file the style names (the face the drawing chose) and of the face file
    // that would go into the output (useFontFile); an unreadable file tells nothing.
    const auto allows = [](const std::string& file, unsigned index) {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream whole;
      if (in) whole << in.rdbuf();
      // An unreadable file, or an empty one (which also sets the fail bit), counts as allowed.
      return !in || whole.fail() || RI_ZAZ::fontFileMayEmbed(whole.str(), index);
    };
    std::u16string named = wide(descriptor.fileName());
    // The style may name a path that opens as it is or a bare file name to be looked up among the
    // installed fonts. When neither gives a file, the name is cleared and the decision rests on
    // the drawn face alone.
    if (!named.empty() && !std::ifstream(dwfUtf8(named)) && !platform::findInstalledFontFileNamed(named.c_str(), named))
      named.clear();
    const std::string namedFile = dwfUtf8(named);
    const unsigned namedIndex = named.empty() ? 0 : installedFaceIndex(namedFile, family);
    bool allowed = named.empty() || allows(namedFile, namedIndex);
    const std::string face = drawnFaceFile(&style, family);
    if (allowed && !face.empty()) {
      std::string file;
      const unsigned index = dwfFontFaceFile(face, file);
      // The face that goes out is most often the very face the style names: read once.
      if (named.empty() || file != namedFile || index != namedIndex) allowed = allows(file, index);
    }
    // The warning sits inside the branch for an unknown key, so it is sent once per family and
    // file however many texts use them.
    known = m_embeddable.emplace(key, allowed).first;
    if (!allowed)
      warn(OD_T("The font ") + family + OD_T(" does not allow embedding (its embedding bits): its texts are drawn as outlines"));
  }
  return !known->second;
}

// Turns each failure into a warning and a false result, then undoes the changes made to the
// drawing. The clean-up after the try block runs whether or not the export succeeded.
bool CDwfExportImpl::run()
{
  bool written = false;
  try {
    if (!m_database) throw OdError(eNoDatabase);
    // Noted before anything is changed: exportLayouts makes other layouts current, and
    // undoDrawingChanges goes back to this name. It stays empty when the current layout cannot be
    // opened, and then no layout is restored.
    m_initialLayout = OdDbLayout::castFrom(m_database->currentLayoutId().openObject(OdDbObject::kForRead).get())
                          ? OdDbLayout::castFrom(m_database->currentLayoutId().openObject(OdDbObject::kForRead).get())->getLayoutName()
                          : OdString();
    if (m_options.exportInvisibleLayers) turnOnAllLayers();
    written = exportLayouts();
  } catch (const OdError& e) {
    // The code's message, then the error's own description with its earlier errors.
    OdString text = OD_T("OdError is thrown during exportDwf: ");
    text += m_database && m_database->appServices() ? m_database->appServices()->formatMessage(e.code())
                                                    : odErrorMessageText(e.code());
    const OdString description = e.description();
    if (!description.isEmpty()) text += OD_T(" ( ") + description + OD_T(" ).");
    warn(text);
  } catch (const std::exception& e) {
    warn(OD_T("Dwf6 exception is thrown during exportDwf: ") + odText(e.what()));
  } catch (...) {
    warn(OD_T("Unexpected error is happened during exportDwf."));
  }
  // A failure inside writeStreamBody leaves m_stream pointing at a writer local to a function that
  // has since unwound, so it is cleared here. The layout device goes before the layers and the
  // current layout are put back.
  m_stream = nullptr;
  m_layoutDevice.release();
  try {
    undoDrawingChanges();
  } catch (...) {
    // A failure to restore the drawing makes the result false even when the file has been written.
    written = false;
    warn(OD_T("Unexpected error is happened during exportDwf."));
  }
  return written;
}

void CDwfExportImpl::turnOnAllLayers()
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(m_database->getLayerTableId().openObject(OdDbObject::kForRead).get());
  if (table.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(it->getRecordId().openObject(OdDbObject::kForWrite).get());
    // A layer that is on and thawed is neither changed nor noted, so the undo touches just the
    // layers switched here.
    if (layer.isNull() || (!layer->isOff() && !layer->isFrozen())) continue;
    // The old state is stored before the setters run; in the other order the record would hold the
    // new state, and a failing setter would leave a change that could not be undone.
    m_switched.push_back({layer->objectId(), layer->isOff(), layer->isFrozen()});
    layer->setIsOff(false);
    layer->setIsFrozen(false);
  }
}

void CDwfExportImpl::undoDrawingChanges()
{
  // Puts back both flags as they were: a layer that was frozen but on becomes frozen and on again.
  for (const SwitchedLayer& s : m_switched) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(s.id.openObject(OdDbObject::kForWrite).get());
    if (layer.isNull()) continue;
    layer->setIsOff(s.wasOff);
    layer->setIsFrozen(s.wasFrozen);
  }
  m_switched.clear();
  if (m_layoutChanged && !m_initialLayout.isEmpty()) {
    // The flag is cleared before the call, so a switch that throws is not tried a second time.
    m_layoutChanged = false;
    m_database->setCurrentLayout(m_initialLayout);
  }
}

void CDwfExportImpl::writeOutput(const std::function<void(DwfOutput&)>& write)
{
  // A stream given by the caller takes precedence over fileName and is written in place, without a
  // temporary file.
  if (!m_options.output.isNull()) {
    StreamOutput output(m_options.output.get());
    write(output);
    return;
  }
  // The const_cast serves the untyped context parameter alone; writeThrough casts back to const
  // and does not change the function. `write` has to live until this call returns.
  odWriteFileThroughTemporary(m_options.fileName, odRuntimeSystemServices(), writeThrough,
                              const_cast<std::function<void(DwfOutput&)>*>(&write));
}

void CDwfExportImpl::preparePalette()
{
  // Copies 256 colours, so a palette given by the caller must hold that many. exportLayouts does
  // this first because the colour map and the devices' logical palettes are all taken from
  // m_palette.
  std::memcpy(m_palette, m_options.palette ? m_options.palette : odPaletteForBackground(m_options.background),
              sizeof(m_palette));
  resetColorMap(nullptr);
}

void CDwfExportImpl::buildLayoutList()
{
  m_layouts.clear();
  OdDbDictionaryPtr dictionary =
      OdDbDictionary::castFrom(m_database->getLayoutDictionaryId(false).openObject(OdDbObject::kForRead).get());
  if (dictionary.isNull()) return;
  // The model layout is recognised by the block it shows and not by its name.
  auto entryOf = [&](const OdDbObjectId& id, const OdString& name, int pageInfo) {
    LayoutEntry entry;
    entry.name = name, entry.id = id, entry.pageInfoIndex = pageInfo;
    OdDbLayoutPtr layout = OdDbLayout::castFrom(id.openObject(OdDbObject::kForRead).get());
    entry.model = !layout.isNull() && layout->getBlockTableRecordId() == m_database->getModelSpaceId();
    return entry;
  };
  if (!m_options.pageInfos.isEmpty()) {
    // The caller's list decides order and content. Entries with an empty name or one the drawing
    // lacks are left out without a warning, and a layout named twice is exported twice.
    for (OdUInt32 i = 0; i < m_options.pageInfos.size(); ++i) {
      const OdString& name = m_options.pageInfos[i].layout;
      if (name.isEmpty()) continue;
      const OdDbObjectId id = dictionary->getAt(name);
      if (id.isNull()) continue;
      // The index into pageInfos is kept because skipped entries shift the positions: for the
      // names "A", "" and "B" the second layout has index 2, and addSections finds its metadata by
      // that.
      m_layouts.push_back(entryOf(id, name, int(i)));
    }
    return;
  }
  OdDbObjectId modelId;
  // Two passes over the dictionary: this one finds the model layout and puts it first, the next
  // adds the paper layouts in the dictionary's sorted order.
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdDbDictionary::kDictSorted); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(it->objectId().openObject(OdDbObject::kForRead).get());
    if (!layout.isNull() && layout->getBlockTableRecordId() == m_database->getModelSpaceId()) {
      modelId = it->objectId();
      m_layouts.insert(m_layouts.begin(), entryOf(modelId, layout->getLayoutName(), -1));
      break;
    }
  }
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdDbDictionary::kDictSorted); !it->done(); it->next()) {
    // The model layout is already in the list. A drawing where it was not found has a null modelId
    // here, and each entry is then judged by its viewports.
    if (it->objectId() == modelId) continue;
    OdDbLayoutPtr layout = OdDbLayout::castFrom(it->objectId().openObject(OdDbObject::kForRead).get());
    if (layout.isNull()) continue;
    // A paper layout counts once it has its overall viewport.
    OdArray<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    if (viewports.isEmpty() || viewports[0].isNull() || viewports[0].isErased()) continue;
    m_layouts.push_back(entryOf(it->objectId(), it->name(), -1));
  }
  // A drawing kept wholly in paper space (an R12 drawing with TILEMODE 0, say) would begin with
  // a blank model sheet: the model layout goes only when its block holds something or it is the
  // only layout.
  if (m_layouts.size() > 1 && m_layouts[0].model) {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(m_database->getModelSpaceId().openObject(OdDbObject::kForRead).get());
    // A new iterator that is already done means an empty block. This is reached for the automatic
    // list alone; a model layout the caller names is exported even when it is empty.
    if (!model.isNull() && model->newIterator()->done()) m_layouts.erase(m_layouts.begin());
  }
}

namespace
{
// A point of the drawing on the device, rounded as the views of the stream are: +0.5 and then
// toward zero.
DwfPoint devicePoint(const OdGeMatrix3d& toDevice, const OdGePoint3d& world)
{
  const OdGePoint3d p = toDevice * world;
  // The conversion cuts toward zero, so negative values round differently from positive ones: 10.6
  // becomes 11, while -3.7 becomes -3 (from -3.2).
  return DwfPoint{std::int32_t(p.x + 0.5), std::int32_t(p.y + 0.5)};
}

// The rectangle on the device of extents seen through the matrix: its low and high corners.
void deviceRect(const OdGeMatrix3d& toDevice, const OdGeExtents3d& extents, DwfPoint& low, DwfPoint& high)
{
  OdGeExtents3d seen;
  const OdGePoint3d a = extents.minPoint(), b = extents.maxPoint();
  // All eight corners are needed because a turned or tilted view can put any of them outermost.
  // Bits 0, 1 and 2 of i choose the high x, y and z: i = 5 is the corner with high x, low y and
  // high z.
  for (int i = 0; i < 8; ++i)
    seen.addPoint(toDevice * OdGePoint3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z));
  // The corners are in device coordinates already; the identity matrix is passed to reuse the
  // rounding of devicePoint.
  low = devicePoint(OdGeMatrix3d(), seen.minPoint());
  high = devicePoint(OdGeMatrix3d(), seen.maxPoint());
}

// The extents of a layout's block, or false when they cannot be computed.
bool blockExtents(const OdDbObjectId& layoutId, OdGeExtents3d& extents)
{
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject(OdDbObject::kForRead).get());
  if (layout.isNull()) return false;
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::castFrom(layout->getBlockTableRecordId().openObject(OdDbObject::kForRead).get());
  return !block.isNull() && block->getGeomExtents(extents) == eOk && extents.isValidExtents();
}

// Seconds of a drawing date read as local time, and its text in the stream's format.
void dateOf(const OdDbDateTime& date, std::int64_t& seconds, std::string& text)
{
  seconds = std::int64_t(date.packedTime());
  text = timeText(std::time_t(seconds));
}
}  // namespace

// Works out the paper, its printable area and the device rectangle of one layout. It has to run
// before drawLayout and placement, which read these from the entry, and it sets the drawing
// rectangle in the members that setupPlotView uses for the same layout.
void CDwfExportImpl::preparePage(LayoutEntry& entry)
{
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::castFrom(entry.id.openObject(OdDbObject::kForRead).get());
  double width = 0, height = 0;
  if (!settings.isNull()) settings->getPlotPaperSize(width, height);
  // A size of zero means no paper was chosen. Non-finite sizes need their own test, as a
  // comparison with NaN is false. A null `settings` leaves both sizes 0 and ends here too, so the
  // other branch may use it freely.
  const bool defaultPaper =
      std::fabs(width) <= 1e-10 || std::fabs(height) <= 1e-10 || !std::isfinite(width) || !std::isfinite(height);
  if (defaultPaper) {
    m_defaultPaper = true;
    entry.paperUnits = 1;
    width = kLetterWidth, height = kLetterHeight;
  } else {
    const int rotation = int(settings->plotRotation());
    // Rotations 1 and 3 are quarter turns, which exchange the sides: 210 by 297 becomes 297 by
    // 210.
    if (rotation == 1 || rotation == 3) std::swap(width, height);
    entry.paperUnits = int(settings->plotPaperUnits());
  }
  entry.paperWidth = std::fabs(width), entry.paperHeight = std::fabs(height);
  entry.printLeft = entry.printBottom = 0, entry.printWidth = entry.paperWidth, entry.printHeight = entry.paperHeight;
  // The highest coordinate and not the size: 36000 gives 35999. The lower limit of 2 keeps the
  // result at 1 or more, so that the divisions by it further on never meet zero.
  OdInt32 xmax = std::min<OdInt32>(std::max<OdInt32>(m_options.xSize, 2), 0x7FFFFFFE) - 1;
  OdInt32 ymax = std::min<OdInt32>(std::max<OdInt32>(m_options.ySize, 2), 0x7FFFFFFE) - 1;
  entry.ownRect = m_options.version >= 600 && !defaultPaper;
  if (entry.ownRect) {
    // A package's layout with a paper of its own: the device rectangle takes the shape of the
    // paper's printable area (as the plot turns it), its longer side the longer of the
    // options' sides, so that the plot area fills the paper where the plot puts it.
    const OdDbPlotPaper paper = odDbPlotPaper(settings.get());
    const double l = paper.printableLeft, b = paper.printableBottom, w = paper.printableWidth, h = paper.printableHeight;
    // The printable area is taken when it lies within the paper, with 1e-9 allowed for rounding.
    // Otherwise, NaN values included, the whole paper set above stays.
    if (l >= 0 && b >= 0 && w > 0 && h > 0 && l + w <= entry.paperWidth + 1e-9 && b + h <= entry.paperHeight + 1e-9)
      entry.printLeft = l, entry.printBottom = b, entry.printWidth = w, entry.printHeight = h;
    // With the default 36000 by 24000 the longer side is 35999. A printable area of 200 by 100 has
    // the ratio 0.5 and gets 35999 by 18000; one of 100 by 200 gets 18000 by 35999. The limit of 1
    // below holds for extremely narrow strips.
    const double longer = double(std::max(xmax, ymax)), ratio = entry.printHeight / entry.printWidth;
    if (ratio <= 1)
      xmax = OdInt32(longer), ymax = std::max<OdInt32>(1, OdInt32(longer * ratio + 0.5));
    else
      ymax = OdInt32(longer), xmax = std::max<OdInt32>(1, OdInt32(longer / ratio + 0.5));
  }
  // The entry keeps its own copy because addSections calls placement after all layouts are drawn,
  // when the members hold the last layout's values.
  entry.xmax = m_xmax = xmax, entry.ymax = m_ymax = ymax;
  m_drawXmin = 0, m_drawYmin = 0, m_drawXmax = m_xmax, m_drawYmax = m_ymax;
  if (m_options.version < 600 || settings.isNull() || settings->plotType() != OdDbPlotSettings::kWindow) return;
  // A window plot: the drawing rectangle takes the window's shape, narrowed about its middle.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  settings->getPlotWindowArea(x0, y0, x1, y1);
  // Written as a negated comparison so that NaN is refused along with a window of no height, which
  // would make the division below meaningless.
  if (!(std::fabs(y1 - y0) > 1e-10) || !std::isfinite(x1 - x0)) throw OdError(eInvalidWindowArea);
  const double window = std::fabs(x1 - x0) / std::fabs(y1 - y0);
  const double deviceWidth = double(m_drawXmax - m_drawXmin), deviceHeight = double(m_drawYmax - m_drawYmin);
  const double device = deviceWidth / deviceHeight;
  // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The range is tested first because
  // converting a double that does not fit into an integer is undefined; NaN fails the test as
  // well.
  auto nearest = [](double v) {
    const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw OdError(eAnArithmeticOverflow);
    return OdInt32(r);
  };
  // On a rectangle of 35999 by 18000, a window four times as wide as high needs a height of 9000,
  // so 4500 is taken off the bottom and the top. A square window needs a width of 18000: (35999 -
  // 18000) >> 1 = 8999 comes off each side, leaving x from 8999 to 27000.
  if (window > device) {
    const OdInt32 d = (m_drawYmax - m_drawYmin - nearest(deviceWidth / window)) >> 1;
    m_drawYmin += d, m_drawYmax -= d;
  } else if (window < device) {
    const OdInt32 d = (m_drawXmax - m_drawXmin - nearest(window * deviceHeight)) >> 1;
    m_drawXmin += d, m_drawXmax -= d;
  }
}

// Where the device rectangle lies on the section's paper: sizes, offsets and units of paper per
// device unit, all in millimetres or all in inches. The stream's plot info, the DWFx page and the
// package section each take their figures from here, so that they agree.
CDwfExportImpl::Placement CDwfExportImpl::placement(const LayoutEntry& entry) const
{
  Placement p;
  double W = entry.paperWidth, H = entry.paperHeight;
  double l = entry.printLeft, b = entry.printBottom, pw = entry.printWidth, ph = entry.printHeight;
  p.millimetres = entry.paperUnits == 1;
  if (m_options.version < 600) {
    // A single stream's paper is Letter, in inches.
    W = kLetterWidth, H = kLetterHeight, p.millimetres = false;
    l = b = 0, pw = W, ph = H;
  } else if (!entry.ownRect) {
    // The paper takes the options' rectangle's orientation where the drawing decides it.
    if (entry.model && m_defaultPaper && (W < H) == m_landscape) std::swap(W, H);
    // A DWFx page without a paper of its own ends up landscape whichever way the line above left
    // it. Its placement is therefore the same before the layout is drawn, when m_landscape is not
    // yet known for it, and afterwards in addSections.
    if (m_options.format == 3 && W < H) std::swap(W, H);
    l = b = 0, pw = W, ph = H;
  }
  // Sizes are kept in millimetres up to this point, also for papers in inches: 279.4 becomes 11.
  if (!p.millimetres) W /= 25.4, H /= 25.4, l /= 25.4, b /= 25.4, pw /= 25.4, ph /= 25.4;
  p.width = W, p.height = H, p.left = l, p.bottom = b, p.printWidth = pw, p.printHeight = ph;
  // The device rectangle fills the printable area keeping its shape, in its middle.
  const double w = entry.xmax ? entry.xmax : pw, h = entry.ymax ? entry.ymax : ph;
  // For a single stream on Letter with 35999 by 23999 units the scale is min(8.5 / 35999, 11 /
  // 23999) = 0.000236. The width is filled, the height takes 5.67 of the 11 inches, and centring
  // gives y = 2.67.
  p.scale = std::min(pw / w, ph / h);
  p.x = l + pw / 2 - p.scale * (entry.xmax / 2), p.y = b + ph / 2 - p.scale * (entry.ymax / 2);
  return p;
}

// Device units per millimetre of paper, by the tighter side so that it matches a drawing fitted
// with its shape kept. Without a paper of its own, 36000 by 24000 on Letter gives min(166.7, 85.9)
// = 85.9. A page size that is not positive gives 1.
double CDwfExportImpl::lineweightScale() const
{
  if (m_options.version >= 600 && m_current < m_layouts.size() && m_layouts[m_current].ownRect) {
    const LayoutEntry& entry = m_layouts[m_current];
    return std::min(double(entry.xmax) / entry.printWidth, double(entry.ymax) / entry.printHeight);
  }
  double pw = 0, ph = 0;
  pageSizeOfCurrentLayout(pw, ph);
  const double w = std::min<double>(m_options.xSize, 2147483646.0), h = std::min<double>(m_options.ySize, 2147483646.0);
  return pw > 0 && ph > 0 ? std::min(w / pw, h / ph) : 1.0;
}

// Points the layout's view at what the plot settings select. It starts from the whole-layout fit
// drawLayout has just made, and each early return leaves that fit, or a named view's camera, as it
// stands.
void CDwfExportImpl::setupPlotView(const LayoutEntry& entry, OdGsDevice* layoutDevice)
{
  OdGsView* view = od2dLayoutView(layoutDevice);
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::castFrom(entry.id.openObject(OdDbObject::kForRead).get());
  if (!view || settings.isNull()) return;
  const OdDbPlotRect rect = {m_drawXmin, m_drawYmin, m_drawXmax, m_drawYmax};
  int type = int(settings->plotType());
  // A layout plot of model space (which the plot settings' validator refuses, but files carry)
  // shows it whole as well.
  if (type == OdDbPlotSettings::kDisplay || type == OdDbPlotSettings::kExtents ||
      (type == OdDbPlotSettings::kLayout && entry.model))
    return;
  if (type == OdDbPlotSettings::kView) {
    // The named view's camera; its name not in the view table: the view as it is.
    OdDbSymbolTablePtr views = OdDbSymbolTable::castFrom(m_database->getViewTableId().openObject(OdDbObject::kForRead).get());
    OdDbObjectPtr record = views.isNull() ? OdDbObjectPtr() : views->getAt(settings->getPlotViewName()).openObject(OdDbObject::kForRead);
    OdAbstractViewPEPtr pe = record.isNull() ? OdAbstractViewPEPtr() : OdAbstractViewPE::castFrom(record.get());
    if (pe.isNull()) return;
    {
      const OdGePoint3d target = pe->target(record.get());
      view->setView(target + pe->direction(record.get()), target, pe->upVector(record.get()), pe->fieldWidth(record.get()),
                    pe->fieldHeight(record.get()), pe->isPerspective(record.get()) ? OdGsView::kPerspective : OdGsView::kParallel);
      // The camera is set now, so the type becomes one that matches none of the branches below;
      // the field read from the view next is then shown unchanged.
      type = OdDbPlotSettings::kDisplay;
    }
  }
  // Read after setView, since a named view replaces the camera that this matrix and the field
  // sizes come from.
  const OdGeMatrix3d worldToEye = view->viewingMatrix();
  OdGePoint3d centre = worldToEye * view->target();
  double width = view->fieldWidth(), height = view->fieldHeight();
  // A rectangle of the drawing seen in eye coordinates: its middle and size.
  auto seen = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    OdGeExtents3d eye;
    // All eight corners go through the camera, because a turned view needs a larger upright
    // rectangle than the one between the two given points.
    for (int i = 0; i < 8; ++i) eye.addPoint(worldToEye * OdGePoint3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z));
    centre = OdGePoint3d((eye.minPoint().x + eye.maxPoint().x) / 2, (eye.minPoint().y + eye.maxPoint().y) / 2, 0);
    width = eye.maxPoint().x - eye.minPoint().x, height = eye.maxPoint().y - eye.minPoint().y;
  };
  if (type == OdDbPlotSettings::kLimits) {
    // The limits are a rectangle in the drawing's XY plane and are used when the camera looks
    // straight along Z, with position and target sharing x and y. For any other direction the
    // extents serve instead.
    if (view->position().x == view->target().x && view->position().y == view->target().y) {
      const OdGePoint2d low = entry.model ? m_database->getLIMMIN() : m_database->getPLIMMIN();
      const OdGePoint2d high = entry.model ? m_database->getLIMMAX() : m_database->getPLIMMAX();
      seen(OdGePoint3d(low.x, low.y, 0), OdGePoint3d(high.x, high.y, 0));
    } else {
      type = OdDbPlotSettings::kExtents;
    }
  }
  if (type == OdDbPlotSettings::kExtents) {
    OdGeExtents3d extents;
    // When the extents cannot be computed, the centre and size read from the view above are kept.
    if (blockExtents(entry.id, extents)) seen(extents.minPoint(), extents.maxPoint());
  } else if (type == OdDbPlotSettings::kWindow) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    settings->getPlotWindowArea(x0, y0, x1, y1);
    // The window's corners may be stored in either order, hence the minimum and maximum.
    seen(OdGePoint3d(std::min(x0, x1), std::min(y0, y1), 0), OdGePoint3d(std::max(x0, x1), std::max(y0, y1), 0));
  } else if (type == OdDbPlotSettings::kLayout) {
    OdDbPlotPaper paper = odDbPlotPaper(settings.get());
    if (!(paper.paperWidth >= 1e-10) || !(paper.paperHeight >= 1e-10)) return;
    OdGePoint3d target;
    odDbPlotLayoutField(paper, width, height, target);
    centre = worldToEye * target;
  }
  // An empty, flat or non-finite field cannot be scaled to the rectangle; the NaN cases fall under
  // the negated comparisons.
  if (!(width > 1e-10) || !(height > 1e-10) || !std::isfinite(width) || !std::isfinite(height)) return;
  od2dShowField(view, centre, width, height, rect, true);
}

// Draws one layout into the stream given, with devices made for this call alone. preparePage must
// have run for the entry, and the layout must be the database's current one, as the views are set
// up from the active layout.
void CDwfExportImpl::drawLayout(LayoutEntry& entry, DwfGraphicsStream& stream)
{
  OdSmartPtr<OdDwfDevice> device = OdRxObjectImpl<OdDwfDevice>::createObject();
  device->eraseAllViews();
  device->attachExporter(this);
  // A layout draws under the devices' budget, so that references that multiply end.
  device->drawBudget().setLimits(OdGiDrawBudget::kDevicePrimitives, OdGiDrawBudget::kDeviceExpansions);
  OdGiContextForDbDatabasePtr context = OdRxObjectImpl<OdGiContextForDbDatabase>::createObject();
  context->setDatabase(m_database, false);
  context->setPlotGeneration(true);
  // The drawing's fonts stay loaded while the layout draws: each text's box, measured by the
  // extents pass, serves its drawing too.
  context->keepTextMeasures(true);
  m_layoutDevice = odGsSetupActiveLayoutViews(device.get(), context.get());
  device->setBackgroundColor(m_options.background);
  device->setLogicalPalette(m_palette, 256);
  // Shaded viewports are drawn as pictures through the bitmap module's device, when it is there.
  OdGsDevicePtr raster = od2dShadedLayoutDevice(m_layoutDevice.get(), context.get(), true);
  // The single stream and the display and extents plots show all the layout draws; the
  // others their plot area.
  for (OdGsDevice* layoutDevice : {m_layoutDevice.get(), raster.get()}) {
    // The picture device may be null; both devices otherwise get the same background, palette, fit
    // and plot view, so that shaded pictures land where the line work of the layout is.
    if (!layoutDevice) continue;
    if (layoutDevice == raster.get()) {
      raster->setBackgroundColor(m_options.background);
      raster->setLogicalPalette(m_palette, 256);
    }
    od2dFitLayoutToRect({m_drawXmin, m_drawYmin, m_drawXmax, m_drawYmax}, layoutDevice, false);
    if (m_options.version >= 600) setupPlotView(entry, layoutDevice);
  }
  device->setRasterDevice(raster.get());
  m_stream = &stream;
  // Runs before the device has its stream: the header records must come ahead of the geometry, and
  // resetColorMap may draw the layout once to gather its colours, which must not reach the stream.
  writeStreamBody(entry, stream, device.get());
  device->setStream(&stream);
  try {
    m_layoutDevice->update();
  } catch (...) {
    // The stream belongs to the caller and ends as the exception passes, so neither the device nor
    // the driver may keep pointing at it.
    device->setStream(nullptr);
    m_stream = nullptr;
    throw;
  }
  device->setStream(nullptr);
  // A spent budget means drawing stopped early. An incomplete layout is not exported: the
  // exception ends the whole export, and run() sends this text as the warning.
  if (device->drawBudget().spent()) {
    m_stream = nullptr;
    OdString text;
    text.format(OD_T("layout \"%ls\" draws more primitives or nested references (blocks inside blocks, grid cells) "
                     "than the budget allows, or references nested more than %u deep: not exported"),
                entry.name.c_str(), OdGiDrawBudget::kMaxNesting);
    throw OdError(text);
  }
  if (OdGsView* view = od2dLayoutView(m_layoutDevice.get())) {
    // The inverse of the view's scale: at 0.5 device units per drawing unit, one device unit is 2
    // drawing units. A scale that is not positive gives 1. It is read before the views are erased
    // below.
    const double scale = view->worldToDeviceMatrix().scale();
    entry.unitsPerDevice = scale > 0 ? 1.0 / scale : 1.0;
  }
  m_stream = nullptr;
  m_layoutDevice->eraseAllViews();
  m_layoutDevice.release();
}


// Writes the records that stand before the geometry. m_layoutDevice must be set up and fitted
// already, because the transform, the inked area and the named views are all computed from its
// view.
void CDwfExportImpl::writeStreamBody(LayoutEntry& entry, DwfGraphicsStream& stream, OdDwfDevice* device)
{
  // Comes first because the colour map and the background's index, written further down, depend on
  // it.
  resetColorMap(device);
  OdGsView* view = od2dLayoutView(m_layoutDevice.get());
  const bool dwfx = m_options.format == 3;
  const OdGeMatrix3d toDevice = view ? view->worldToDeviceMatrix() : OdGeMatrix3d();
  // The drawn layout's extents: the inked area, and the shape of a model layout's default paper.
  // Measured once: "INITIAL" of a model layout takes the same rectangle.
  OdGeExtents3d extents;
  DwfPoint inked[2];
  const bool hasExtents =
      (view || (m_options.initialViewToExtents && entry.model)) && blockExtents(entry.id, extents);
  // `inked` holds values only when hasExtents is true, so each use of it below is tied to that
  // flag.
  if (hasExtents) deviceRect(toDevice, extents, inked[0], inked[1]);
  if (hasExtents && view) {
    if (m_options.inkedArea) stream.writeInkedArea(inked[0], inked[1]);
    // Kept for placement, which turns a model layout's default paper to suit the drawing. A square
    // drawing does not count as landscape.
    if (entry.model) m_landscape = (inked[1].y - inked[0].y) < (inked[1].x - inked[0].x);
  }
  DwfGraphicsStream::DrawingInfo info;
  if (!dwfx) {
    if (!m_options.pageInfos.isEmpty()) {
      const DwfPageInfo& page = m_options.pageInfos[0];
      info.description = wide(page.description), info.author = wide(page.author), info.comments = wide(page.comments);
      info.copyright = wide(page.copyright), info.keywords = wide(page.keywords), info.title = wide(page.title);
      info.subject = wide(page.subject);
    }
    info.creator = u"Vave Vodira DWF Export - WIN32";
    info.sourceFile = wide(m_database->getFilename());
    info.created = info.modified = std::int64_t(dwfNow());
    info.createdText = info.modifiedText = timeText(dwfNow());
    info.hasSourceTimes = true;
    dateOf(m_database->getTDCREATE(), info.sourceCreated, info.sourceCreatedText);
    info.sourceCreatedGuid = wide(m_database->getFINGERPRINTGUID());
    dateOf(m_database->getTDUPDATE(), info.sourceModified, info.sourceModifiedText);
    info.sourceModifiedGuid = wide(m_database->getVERSIONGUID());
    stream.writeDrawingInfo(info);
  }
  double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  DwfPoint low{m_drawXmin, m_drawYmin}, high{m_drawXmax, m_drawYmax};
  // The indices are exchanged so that the matrix is stored by rows with its translation in the
  // last one: the x shift toDevice[0][3] lands in matrix[12]. Without a view the identity is
  // written.
  if (view) {
    // The drawing-to-logical transform, as readers take it (and invert it to place what they read).
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) matrix[r * 4 + c] = toDevice[c][r];
  }
  const char* units = unitNameByIndex(unsigned(m_database->getINSUNITS()));
  stream.writeUnits(matrix, std::u16string(units, units + std::strlen(units)));
  stream.writeEmbed("image/vnd.dwg", info.description.empty() ? std::u16string(u" ") : info.description,
                    wide(m_database->getFilename()));
  stream.writeView(low, high);
  writeViews(entry, stream, toDevice, low, high, hasExtents ? inked : nullptr);
  if (!dwfx) {
    // The paper and where the logical units lie on it, from its printable area's corner.
    const Placement p = placement(entry);
    DwfGraphicsStream::PlotInfo plot;
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::castFrom(entry.id.openObject(OdDbObject::kForRead).get());
    // The stored quarter turns as degrees, masked to 0 to 3, so that 3 gives 270. A layout without
    // a paper of its own is written unrotated.
    plot.rotation = entry.ownRect && !settings.isNull() ? 90 * (int(settings->plotRotation()) & 3) : 0;
    plot.millimetres = p.millimetres;
    plot.width = p.width, plot.height = p.height;
    plot.left = p.left, plot.bottom = p.bottom, plot.right = p.left + p.printWidth, plot.top = p.bottom + p.printHeight;
    // Offsets here count from the corner of the printable area, while placement counts from the
    // corner of the paper; hence p.left and p.bottom are taken off.
    const double matrix[9] = {p.scale, 0, 0, 0, p.scale, 0, p.x - p.left, p.y - p.bottom, 1};
    std::copy(matrix, matrix + 9, plot.matrix);
    stream.writePlotInfo(plot);
  }
  stream.writeColorMap(m_colorMap);
  // A DWF 6 package gets no background record in its streams; addSections gives the colour as the
  // section's paper colour.
  if (m_options.version < 600 || dwfx) {
    const OdUInt32 b = m_options.background;
    if (m_options.version == 42 && (b & 0xFFFFFF) == 0) {
      // Version 42 has no background record: a black background is the current colour red 1.
      stream.setColor(0xFF010000u, -1);
    } else {
      // Version 55 also gets the colour's index, which is -1 when the palette does not contain the
      // background. With an optimised map it is 0, as the background is collected first.
      stream.writeBackground(mapEntryOf(b), m_options.version == 55 ? colorIndexOf(b) : -1);
    }
  }
}

void CDwfExportImpl::writeViews(const LayoutEntry& entry, DwfGraphicsStream& stream, const OdGeMatrix3d& toDevice,
                                const DwfPoint& low, const DwfPoint& high, const DwfPoint* extents)
{
  // "INITIAL": the model extents with initialViewToExtents (model layout only), else the view.
  if (!m_options.initialViewToExtents)
    stream.writeNamedView(u"INITIAL", low, high);
  else if (entry.model && extents)
    stream.writeNamedView(u"INITIAL", extents[0], extents[1]);
  if (m_options.skipNamedViews) return;
  OdDbSymbolTablePtr views = OdDbSymbolTable::castFrom(m_database->getViewTableId().openObject(OdDbObject::kForRead).get());
  if (views.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = views->newIterator(); !it->done(); it->step()) {
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::castFrom(it->getRecordId().openObject(OdDbObject::kForRead).get());
    if (record.isNull()) continue;
    const bool ofThisLayout = record->layout() == entry.id;
    // A view goes with the layout it is tied to. The model layout also takes the model space views
    // that are tied to no layout or to another one.
    if (!ofThisLayout && !(entry.model && !record->isPaperspaceView())) continue;
    OdAbstractViewPEPtr pe = OdAbstractViewPE::castFrom(record.get());
    if (pe.isNull()) continue;
    const OdGePoint3d target = pe->target(record.get());
    // The view's rectangle lies about its target in the plane z = 0: a target of (10, 5) with a
    // field of 8 by 4 gives the corners (6, 3) and (14, 7), which devicePoint then brings to the
    // device.
    const double halfWidth = pe->fieldWidth(record.get()) / 2, halfHeight = pe->fieldHeight(record.get()) / 2;
    stream.writeNamedView(wide(record->getName()),
                          devicePoint(toDevice, OdGePoint3d(target.x - halfWidth, target.y - halfHeight, 0)),
                          devicePoint(toDevice, OdGePoint3d(target.x + halfWidth, target.y + halfHeight, 0)));
  }
}

bool CDwfExportImpl::exportLayouts()
{
  preparePalette();
  if (m_options.version > 602) throw OdError(eIncorrectInitFileVersion);
  // The versions that pass are 42, 55 and 600 to 602; anything else below 600 is refused on the
  // next line. All these checks come before writeOutput, so a refused request leaves the output
  // untouched.
  const bool singleStream = m_options.version < 600;
  if (singleStream && m_options.version != 42 && m_options.version != 55) throw OdError(eIncorrectInitFileVersion);
  if (m_options.format == 0 && !singleStream) {
    // A package's streams are not compressed in the stream (the package is).
    warn(OD_T("\nexportDwf: compressed W2D streams are not written into packages"));
    return false;
  }
  if (m_options.format < 0 || m_options.format > 3 || (singleStream && m_options.format == 3)) {
    warn(OD_T("\nexportDwf: no such DWF format for this version"));
    return false;
  }
  m_xmax = std::min<OdInt32>(std::max<OdInt32>(m_options.xSize, 2), 0x7FFFFFFE) - 1;
  m_ymax = std::min<OdInt32>(std::max<OdInt32>(m_options.ySize, 2), 0x7FFFFFFE) - 1;
  if (singleStream) {
    // The layout of the first page entry when the drawing has it, else the current one.
    m_layouts.clear();
    LayoutEntry entry;
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::castFrom(m_database->getLayoutDictionaryId(false).openObject(OdDbObject::kForRead).get());
    if (!m_options.pageInfos.isEmpty() && !dictionary.isNull() && !dictionary->getAt(m_options.pageInfos[0].layout).isNull()) {
      entry.name = m_options.pageInfos[0].layout;
      // Set before the switch, so that a setCurrentLayout that fails halfway is still undone by
      // undoDrawingChanges.
      m_layoutChanged = true;
      m_database->setCurrentLayout(entry.name);
    } else {
      entry.name = m_initialLayout;
    }
    // Asked of the database after the possible switch, so the same line serves the named layout
    // and the one already current.
    entry.id = m_database->currentLayoutId();
    OdDbLayoutPtr current = OdDbLayout::castFrom(entry.id.openObject(OdDbObject::kForRead).get());
    entry.model = !current.isNull() && current->getBlockTableRecordId() == m_database->getModelSpaceId();
    entry.pageInfoIndex = 0;
    m_layouts.push_back(entry);
    m_current = 0;
    preparePage(m_layouts[0]);
    const bool compressed = m_options.format == 0;
    // Formats 0 and 1 are binary, 2 is ASCII. The writer is made outside the lambda because its
    // counts are read once the output is finished.
    DwfW2dWriter stream(m_options.version, m_options.format <= 1, compressed);
    writeOutput([&](DwfOutput& output) {
      // An uncompressed stream goes out as it is drawn; a compressed one is one block of it whole.
      if (!compressed) stream.streamTo([&output](const char* data, std::size_t size) { output.write(data, size); });
      drawLayout(m_layouts[0], stream);
      stream.close();
      // Sends what the writer still holds after close(); for a compressed stream, which was not
      // passed on while drawing, that is all of it.
      output.write(stream.bytes().data(), stream.bytes().size());
    });
    m_layouts[0].counts = stream.counts();
  } else {
    buildLayoutList();
    if (m_layouts.empty()) {
      warn(OD_T("\nexportDwf: at least one layout must be initialized, exiting"));
      return false;
    }
    writeOutput([this](DwfOutput& output) { writePackage(output); });
  }
  // Reached after the output was written in full: a failure leaves by exception and adds nothing
  // to the caller's list. Entries are appended, so what the list already held stays.
  if (m_options.exported) {
    for (const LayoutEntry& entry : m_layouts) {
      DwfExportedLayout out;
      out.name = entry.name;
      out.polylines = entry.counts.polylines, out.polygons = entry.counts.polygons, out.ellipses = entry.counts.ellipses;
      out.triangles = entry.counts.triangles, out.texts = entry.counts.texts, out.images = entry.counts.images;
      out.layers = entry.counts.layers;
      m_options.exported->append(out);
    }
  }
  return true;
}

// Works in a fixed order: draw each layout into its member of the package, settle the fonts (known
// once all texts are drawn), describe the sections, then finish the package. The font steps and
// addSections rely on what the drawing loop stored in the entries.
void CDwfExportImpl::writePackage(DwfOutput& output)
{
  const bool dwfx = m_options.format == 3;
  // The fastest deflate: a slower level costs more time than the whole drawing's for a package a
  // fifth smaller (level 6) or less.
  const int level = 1;
  std::unique_ptr<DwfPackageWriter> dwf6;
  std::unique_ptr<DwfxPackageWriter> dwfxWriter;
  if (dwfx)
    dwfxWriter.reset(new DwfxPackageWriter(output));
  else
    dwf6.reset(new DwfPackageWriter(output));
  {
    MeterRun meter(m_database, OD_T("Publishing Dwf6 file..."), int(m_layouts.size()));
    // The loop counts in the member m_current because useFontFile, keepsFaceOut and
    // lineweightScale look up the layout being drawn through it. After the loop it lies past the
    // end, and their range tests then fail.
    for (m_current = 0; m_current < m_layouts.size(); ++m_current, meter.step()) {
      LayoutEntry& entry = m_layouts[m_current];
      preparePage(entry);
      m_layoutChanged = true;
      m_database->setCurrentLayout(entry.name);
      if (dwfx) {
        // The page is the section's paper, the drawing where the section places it.
        const Placement p = placement(entry);
        // XPS pages are measured in 1/96 inch: 297 mm becomes 297 / 25.4 * 96 = 1122.5.
        const double toPage = (p.millimetres ? 1.0 / 25.4 : 1.0) * 96.0;
        DwfXamlWriter::Placement placed;
        placed.scale = p.scale * toPage, placed.x = p.x * toPage, placed.y = p.y * toPage;
        DwfXamlWriter page(p.width * toPage, p.height * toPage, entry.xmax, entry.ymax, placed,
                           DwfxPackageWriter::kResourceFolder);
        // One font collection is shared by all pages, so a face used on several of them is
        // packaged once, with the characters of them all.
        page.setPackageFonts(&m_packageFonts);
        // The page goes into its member of the package as it is drawn, its pictures after it;
        // the faces go once all pages are drawn.
        page.streamPage(dwfxWriter->beginPage(m_current, level));
        drawLayout(entry, page);
        page.close();
        std::vector<DwfPackageSection::Part> parts;
        for (const DwfXamlWriter::Part& p : page.parts()) parts.push_back({p.name, p.contentType, p.bytes});
        dwfxWriter->endPage(m_current, page.w2x(), parts, level);
        entry.counts = page.counts();
      } else {
        // The stream goes into its member of the package as it is drawn.
        entry.folder = DwfPackageWriter::newSectionFolder();
        // The folder and the id name the member that is written now; addSections passes both on so
        // that the section refers to these bytes. They must not be generated again later.
        entry.streamId = DwfPackageWriter::newResourceId();
        DwfZipWriter& archive = dwf6->archive();
        archive.begin(DwfPackageWriter::memberName(entry.folder, entry.streamId, ".w2d"), level);
        DwfW2dWriter stream(m_options.version, m_options.format == 1);
        stream.streamTo([&archive](const char* data, std::size_t size) { archive.write(data, size); });
        drawLayout(entry, stream);
        stream.close();
        // The member is closed after stream.close(), which may still send data through the
        // function set above.
        archive.end();
        entry.counts = stream.counts();
      }
    }
  }
  // Each face becomes a single part under the name the pages already refer to.
  if (dwfx)
    for (const auto& face : m_packageFonts.byFile)
      dwfxWriter->addPart(face.second.part, "application/vnd.ms-opentype", fontPartBytes(face.first), level);
  // One list per layout even when the caller prepares nothing, so that the index of a layout fits
  // both vectors.
  m_preparedFonts.assign(m_layouts.size(), OdArray<DwfFontSpec>());
  if (!dwfx && m_options.prepareFonts) {
    std::vector<std::vector<DwfDrawnFace>> drawn;
    for (const LayoutEntry& entry : m_layouts) {
      drawn.emplace_back();
      for (const auto& face : entry.faces) drawn.back().push_back(face.second);
    }
    m_options.prepareFonts(drawn, m_preparedFonts);
    // The callback has the vector by reference and may have changed its length; it is brought back
    // to one list per layout.
    m_preparedFonts.resize(m_layouts.size());
  }
  addSections(dwf6.get(), dwfxWriter.get());
  const DwfPackageProduct product{"Vizo Zedavi Zudaviza Inc.", kProvider, "2.0", "Autodesk", "7.6.0.62"};
  if (dwfx)
    dwfxWriter->write(product, level);
  else
    dwf6->write(product, level);
}

// Describes each drawn layout as a section of the package. Exactly one of the two writers is
// given, and which one decides the format.
void CDwfExportImpl::addSections(DwfPackageWriter* dwf6, DwfxPackageWriter* dwfxWriter)
{
  const bool dwfx = dwfxWriter != nullptr;
  {
    MeterRun meter(m_database, OD_T("Writing Dwf6 file..."), int(m_layouts.size()));
    for (size_t i = 0; i < m_layouts.size(); ++i, meter.step()) {
      LayoutEntry& entry = m_layouts[i];
      // Null for a layout from the automatic list, whose index is -1; title and metadata then fall
      // back to the layout's name and empty texts.
      const DwfPageInfo* page =
          entry.pageInfoIndex >= 0 && OdUInt32(entry.pageInfoIndex) < m_options.pageInfos.size()
              ? &m_options.pageInfos[OdUInt32(entry.pageInfoIndex)]
              : nullptr;
      DwfPackageSection section;
      section.title = narrow(page && !page->title.isEmpty()    ? page->title
                             : page && !page->layout.isEmpty() ? page->layout
                                                               : entry.name);
      section.objectId = dwfNewUuid();
      section.plotOrder = std::int32_t(i + 1);
      section.sourceHref = narrow(m_database->getFilename());
      section.sourceProvider = kProvider;
      // The paper: the layout's, in its units; the drawing rectangle fills its printable area
      // keeping its shape.
      const Placement placed = placement(entry);
      const double W = placed.width, H = placed.height, s = placed.scale, ox = placed.x, oy = placed.y;
      section.paperUnits = placed.millimetres ? "mm" : "in";
      const OdUInt32 b = m_options.background;
      // From red in the low byte to red in the high one: 0x0000FF becomes 0xFF0000.
      section.paperColor = ((b & 0xFF) << 16) | (b & 0xFF00) | ((b >> 16) & 0xFF);
      section.paperWidth = W, section.paperHeight = H;
      section.paperClip = {0, 0, W, H};
      auto text = [&](const OdString DwfPageInfo::*field) {
        return page ? narrow(page->*field) : std::string();
      };
      const char* names[] = {"author",    "subject",  "company",     "comments",
                             "reviewers", "keywords", "description", "copyright"};
      const OdString DwfPageInfo::*fields[] = {&DwfPageInfo::author,      &DwfPageInfo::subject,
                                               &DwfPageInfo::company,     &DwfPageInfo::comments,
                                               &DwfPageInfo::reviewers,   &DwfPageInfo::keywords,
                                               &DwfPageInfo::description, &DwfPageInfo::copyright};
      // The layout's own name, also where no page entry names it, so that a reader gives the
      // sheet its layout back.
      section.properties.push_back({"Layout Name", narrow(entry.name), "", "", ""});
      // names[k] and fields[k] belong together by position, so the two arrays must keep the same
      // order and length as the count here. A property without a value is written with an empty
      // one.
      for (int k = 0; k < 8; ++k) section.properties.push_back({names[k], text(fields[k]), "", "", ""});
      const std::string now = timeText(dwfNow());
      section.properties.push_back({"creationTime", now, "", "", ""});
      section.properties.push_back({"modificationTime", now, "", "", ""});
      section.properties.push_back({"creationTime", now, "", "", ""});
      section.properties.push_back({"modificationTime", now, "", "", ""});

      DwfPackageResource graphic;
      graphic.kind = DwfPackageResource::kGraphic;
      graphic.role = "2d streaming graphics";
      graphic.mime = dwfx ? "application/vnd.adsk-package.dwfx-fixedpage+xml" : "application/x-w2d";
      graphic.title = section.title;
      graphic.extension = ".w2d";
      // Takes device units to the paper, with the translation in the last row. It uses the same
      // placement as the stream's plot info.
      graphic.transform = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1, 0, ox, oy, 0, 1};
      graphic.clip = {ox, oy, entry.xmax * s + ox, entry.ymax * s + oy};
      section.resources.push_back(graphic);
      // A DWFx section ends here with its graphic and its W2X companion; page pictures and font
      // files are attached in the DWF 6 case below.
      if (dwfx) {
        DwfPackageResource w2x;
        w2x.role = "2d graphics extension";
        w2x.mime = "text/xml";
        w2x.title = "W2X Resource";
        section.resources.push_back(w2x);
        dwfxWriter->addSection(std::move(section));
        continue;
      }
      section.folder = entry.folder;
      // The graphic is still the last resource at this point. This must stay ahead of the pictures
      // and fonts, after which back() would be one of them.
      section.resources.back().writtenId = entry.streamId;
      if (page) {
        // Pictures and fonts the caller prepared, children of the graphic resource.
        const std::pair<const DwfPageImage*, const char*> pictures[] = {{&page->thumbnail, "thumbnail"},
                                                                        {&page->preview, "preview"}};
        for (const auto& picture : pictures) {
          const OdString& path = picture.first->path;
          if (path.isEmpty()) continue;
          // The type is decided by ".jpg" or ".png" anywhere in the path, the first winning when
          // both occur. A picture with neither is left out without a warning.
          const int jpg = path.find(OD_T(".jpg")), png = path.find(OD_T(".png"));
          const char* mime = jpg >= 0 ? "image/jpeg" : png >= 0 ? "image/png" : nullptr;
          if (!mime) continue;
          DwfPackageResource r;
          r.kind = DwfPackageResource::kImage;
          r.role = picture.second, r.mime = mime, r.title = section.title;
          // A picture that cannot be read throws and ends the whole export, unlike one of an
          // unknown type; a font file below behaves the same.
          r.bytes = readFile(narrow(path), picture.second);
          r.extension = jpg >= 0 ? ".jpg" : ".png";
          r.transform = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
          r.extents = {0, 0, double(picture.first->width), double(picture.first->height)};
          // The low byte only: 24 stays 24.
          r.colorDepth = std::uint8_t(picture.first->colorDepth & 0xFF);
          r.childOfGraphic = true;
          section.resources.push_back(r);
        }
      }
      // The page entry's fonts, then those the caller prepared for the layout once it was drawn.
      OdArray<DwfFontSpec> fonts = page ? page->fonts : OdArray<DwfFontSpec>();
      if (i < m_preparedFonts.size()) fonts.append(m_preparedFonts[i]);
      for (const DwfFontSpec& font : fonts) {
        DwfPackageResource r;
        r.kind = DwfPackageResource::kFont;
        r.role = "font", r.mime = "application/x-font", r.title = section.title;
        r.bytes = readFile(narrow(font.path), "font file");
        r.extension = ".ttf";
        r.request = font.request;
        r.privilege = font.privilege == 1   ? "previewPrint"
                      : font.privilege == 2 ? "editable"
                      : font.privilege == 3 ? "installable"
                                            : "noEmbedding";
        r.characterCode = font.characterCode == 1   ? "unicode"
                          : font.characterCode == 2 ? "symbol"
                                                    : "glyphIdx";
        r.canonicalName = narrow(font.canonicalName), r.logfontName = narrow(font.logfontName);
        r.childOfGraphic = true;
        section.resources.push_back(r);
      }
      dwf6->addSection(std::move(section));
    }
  }
}

std::string CDwfExportImpl::fontPartBytes(const std::string& face) const
{
  std::string file;
  const unsigned index = dwfFontFaceFile(face, file);
  const std::string whole = readFile(file, "font file");
  const auto used = m_packageFonts.byFile.find(face);
  std::string subset;
  // The full face name, index included, finds the characters all pages drew with it, and the
  // subset is cut down to those. When the face cannot be subset, the whole file is packaged, so
  // that the pages still find their font.
  if (used != m_packageFonts.byFile.end() && RI_ZAZ::subsetFontFile(whole, used->second.characters, subset, index))
    return subset;
  return whole;
}

bool exportDwf(DwfExportOptions& options)
{
  dwfRestartUuids();
  // One driver serves one export: its font, embedding and colour caches start empty and end with
  // this call.
  CDwfExportImpl driver(options);
  return driver.run();
}
