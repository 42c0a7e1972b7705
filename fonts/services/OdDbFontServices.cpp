// OdDbFontServices: the search order of a style's fonts and their caching.
#include "fonts/services/OdDbFontServices.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/linetype/OdDbShapeFontLookup.h"
#include "database/core/pe/OdDbBasePE.h"
#include "fonts/core/OdFontClasses.h"
#include "fonts/shx/OdShxFont.h"
#include "fonts/mapper/OdFontMapper.h"
#include "fonts/table/OdFontTable.h"
#include "fonts/truetype/OdTrueTypeFontWin.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "platform/fonts/FontFiles.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"

KIT_RX_DEFINE_DYNAMIC(OdDbFontServices, OdFontServices);

namespace {
// Font kinds of the host's substitutions and file kinds of its search.
enum { kSubstShx = 1, kSubstTrueType = 2, kSubstShape = 3, kSubstBigFont = 4 };
enum { kFindFont = 1, kFindShape = 2, kFindTrueType = 3 };

// The host of a drawing, or null without a drawing.
class Host
{
public:
  // Without a database m_host stays null and every question below answers empty. A database whose
  // host services can't be reached as OdDbHostAppServices is an error and throws.
  explicit Host(OdRxObject* database) : m_database(database)
  {
    if (!database) return;
    OdRxObjectPtr pe(database->queryProtocol(OdDbBaseDatabasePE::desc()), kOdRxObjAttach);
    if (pe.isNull()) throw OdError_NotThatKindOfClass(database->isA(), OdDbBaseDatabasePE::desc());
    OdDbBaseHostAppServices* base = static_cast<OdDbBaseDatabasePE*>(pe.get())->appServices(database);
    m_host = dynamic_cast<OdDbHostAppServices*>(base);
    if (!m_host) throw OdError_NotThatKindOfClass(base ? base->isA() : nullptr, OdDbHostAppServices::desc());
  }

  // An empty name answers empty without asking the host, so callers can pass on the result of
  // mapped or fallback unchecked.
  OdString locate(const OdString& name, int kind) const
  {
    OdString out;
    if (!m_host || name.isEmpty()) return out;
    return m_host->findFile(out, name, dynamic_cast<OdDbDatabase*>(m_database), kind);
  }
  OdString mapped(const OdString& name, int kind) const
  {
    OdString out;
    return m_host ? m_host->mappedFontName(out, name, kind) : out;
  }
  OdString fallback(const OdString& name, int kind) const
  {
    OdString out;
    return m_host ? m_host->substituteFont(out, name, kind) : out;
  }
  OdString trueTypeFileOf(const OdGiTextStyle& style) const
  {
    OdString file;
    if (!m_host) return file;
    const OdTrueTypeFontDescriptor& d = style.ttfDescriptor();
    // Bold is bit 1 and italic bit 2, so a bold italic face asks with 3.
    int bits = (d.isBold() ? 1 : 0) | (d.isItalic() ? 2 : 0);
    // Whatever a failed query left in file is dropped, so that empty reliably means not found.
    if (!m_host->ttfFileNameByDescriptor(d.typeface(), bits, file)) file.empty();
    return file;
  }

private:
  OdRxObject* m_database;
  OdDbHostAppServices* m_host = nullptr;
};

// Strips leading blanks only; blanks at the end stay part of the name.
OdString trimmed(const OdString& text)
{
  OdString t = text;
  t.trimLeft(OdChar(' '));
  return t;
}

// Only the text is upper-cased, so the suffix must be passed in upper case or it never matches.
bool hasSuffix(const OdString& text, const OdChar* suffix)
{
  OdString s(suffix);
  if (text.getLength() < s.getLength()) return false;
  OdString tail = text.right(s.getLength());
  tail.makeUpper();
  return tail == s;
}

bool isBigFont(const OdFont* font) { return font && (font->getFlags() & OdFont::kBigFont); }

// A font told another name than it had counts as a change of what loading fonts gives.
void setRequestName(OdFont* font, const OdString& name)
{
  if (font && font->isShapeFont())
    if (OdShxFont* shx = dynamic_cast<OdShxFont*>(font))
      if (shx->requestName() != name) {
        // Done only for a different name, so loading the same style again doesn't count as a
        // change.
        shx->setRequestName(name);
        OdFontTable::noteLookup();
      }
}

// The table exists only between odFontsModuleStart and odFontsModuleStop; outside of that this
// throws instead of handing out null.
OdFontTable& table()
{
  OdFontTable* t = OdFontTable::instance();
  if (!t) throw OdError(eNotInitializedYet);
  return *t;
}

bool isTrueTypeFileName(const OdString& name)
{
  return hasSuffix(name, OD_T(".TTF")) || hasSuffix(name, OD_T(".TTC")) || hasSuffix(name, OD_T(".OTF"));
}

// An installed font file for a TrueType file name the host does not find: the installed file
// of that name, else the installed face of the name without its extension or the face the
// system's font configuration puts in its place ("arial.ttf": Liberation Sans). Empty when none.
OdString installedTrueTypeFile(const OdString& name)
{
  if (!isTrueTypeFileName(name)) return OdString();
  std::u16string file;
  if (platform::findInstalledFontFileNamed(name.c_str(), file)) return OdString(file.c_str());
  // All three accepted suffixes are four characters long, so "arial.ttf" leaves "arial".
  const OdString stem = name.left(name.getLength() - 4);
  std::u16string family;
  if (platform::findTrueTypeFontFile(stem.c_str(), file)) return OdString(file.c_str());
  if (platform::findSubstituteFontFamily(stem.c_str(), family) && platform::findTrueTypeFontFile(family.c_str(), file))
    return OdString(file.c_str());
  return OdString();
}

OdString fileNamePart(const OdString& path)
{
  int slash = path.reverseFind(OdChar('\\'));
  return slash < 0 ? path : path.mid(slash + 1);
}
}  // namespace

OdDbFontServices::OdDbFontServices() = default;
OdDbFontServices::~OdDbFontServices() = default;

OdSmartPtr<OdFont> OdDbFontServices::defaultFont() const { return table().defaultFont(); }

// Lets a caller see, by comparing two values, whether font lookups may give something else than
// before.
OdUInt64 OdDbFontServices::lookupStamp() const { return OdFontTable::changeCount(); }

// Searches without loading a font or changing the style. The order is the mapped name, the name
// itself, the file of the typeface, and last the host's fallback; the first one located wins. A
// shape style not yet loaded takes the shorter branch, which has no typeface step.
OdString OdDbFontServices::fontFilePath(OdGiTextStyle& style, OdRxObject* database)
{
  Host host(database);
  OdString name = trimmed(style.ttfDescriptor().fileName());
  const OdString& face = style.ttfDescriptor().typeface();
  OdString path;
  if (style.isShape() && !style.isShapeFontLoaded()) {
    OdString mapped = host.mapped(name, kSubstShape);
    if (!mapped.isEmpty()) path = host.locate(mapped, kFindShape);
    if (path.isEmpty()) path = host.locate(name, kFindShape);
    if (path.isEmpty()) path = host.locate(host.fallback(name, kSubstShape), kFindShape);
    return path;
  }
  // The file name has precedence: the typeface is mapped only when the style names no file.
  OdString mapped = !name.isEmpty() ? host.mapped(name, kSubstShx)
                                    : (!face.isEmpty() ? host.mapped(face, kSubstTrueType) : OdString());
  if (!mapped.isEmpty()) path = host.locate(mapped, kFindFont);
  if (path.isEmpty() && !name.isEmpty()) path = host.locate(name, kFindFont);
  if (path.isEmpty() && !face.isEmpty()) path = host.locate(host.trueTypeFileOf(style), kFindTrueType);
  if (path.isEmpty()) {
    // Here the typeface goes first, unlike in the mapping above. With neither a face nor a name
    // the host is asked for an empty name of kind 0.
    OdString fallback = !face.isEmpty() ? host.fallback(face, kSubstTrueType)
                                        : host.fallback(name, name.isEmpty() ? 0 : kSubstShx);
    path = host.locate(fallback, kFindFont);
  }
  return path;
}

// Same order as for the main font, without a typeface step. The style's own name is searched as a
// shape file, the mapped and fallback names as fonts.
OdString OdDbFontServices::bigFontFilePath(OdGiTextStyle& style, OdRxObject* database)
{
  Host host(database);
  OdString name = trimmed(style.bigFontFileName());
  if (name.isEmpty()) return OdString();
  OdString path;
  OdString mapped = host.mapped(name, kSubstBigFont);
  if (!mapped.isEmpty()) path = host.locate(mapped, kFindFont);
  if (path.isEmpty()) path = host.locate(name, kFindShape);
  if (path.isEmpty()) path = host.locate(host.fallback(name, kSubstBigFont), kFindFont);
  return path;
}

// Gives the style its main font and then, if that is a shape font, its big font. The main font
// comes from the table if the descriptor is known there; otherwise the steps below are tried in
// order and found stops the later ones. The outcome goes into the table, defaults included, so the
// next style with the same descriptor skips the search.
void OdDbFontServices::loadStyleFonts(OdGiTextStyle& style, OdRxObject* database)
{
  OdFontTable& fonts = table();
  // Held to the end, so that no other thread using this lock can come between the find and the add
  // of the same key.
  OdMutexAutoLock guard(fonts.lock());
  OdTrueTypeFontDescriptor& description = style.ttfDescriptor();
  // Taken before the search because the typeface step may write a file name into the descriptor; a
  // key made afterwards would not match the next request.
  const OdString key = OdFontTable::fontKey(description);
  bool found = false;

  OdString cachedPath;
  OdFontPtr cached = fonts.find(key, cachedPath);
  if (!cached.isNull()) {
    style.setFont(cached.get());
    style.setResolvedFontPath(cachedPath);
    if (style.isShape()) {
      style.setShapeFontLoaded(true);
      return;
    }
    // The key covers the main font's descriptor only, so a text style still has to settle its big
    // font below.
    found = true;
  } else if (style.isShape()) {
    // Searched for afresh: what the search finds may differ from what it found before.
    OdFontTable::noteLookup();
    OdString path;
    if (!style.isShapeFontLoaded()) path = fontFilePath(style, database);
    if (!path.isEmpty()) {
      style.setFont(fonts.loadFont(path).get());
      style.setShapeFontLoaded(true);
    } else {
      // No file was found: the style gets the table's empty shape font, which is stored under the
      // key with an empty path.
      style.setFont(fonts.emptyShapeFont().get());
    }
    style.setResolvedFontPath(path);
    style.setFontsLoaded(true);
    fonts.add(key, style.getFont(), path);
    setRequestName(style.getFont(), path);
    return;
  } else {
    OdFontTable::noteLookup();
    Host host(database);
    OdString name = trimmed(description.fileName());
    // A style may name the shape source; the compiled file is what gets loaded, so "txt.shp" is
    // searched as "txt.shx". Only this local copy changes, not the descriptor.
    name.replace(OD_T(".shp"), OD_T(".shx"));
    const OdString face = description.typeface();
    // The name the font is told at the end. Steps that find the font by another name replace it.
    OdString requestName = name;

    // First step: the host's mapping, which goes before the style's own file. A mapped name that
    // can't be located or loaded simply leaves found false for the next step.
    OdString subst = !name.isEmpty() ? host.mapped(name, kSubstShx)
                                     : (!face.isEmpty() ? host.mapped(face, kSubstTrueType) : OdString());
    if (!subst.isEmpty()) {
      OdString path = host.locate(subst, kFindFont);
      if (!path.isEmpty()) {
        OdFontPtr font = fonts.loadFont(path);
        if (!font.isNull()) {
          style.setFont(font.get());
          style.setResolvedFontPath(path);
          requestName = subst;
          found = true;
        }
      }
    }
    // Second step: the file the style names, from the host's search or else from the installed
    // fonts.
    if (!found && !name.isEmpty()) {
      OdString path = host.locate(name, kFindFont);
      if (path.isEmpty()) path = installedTrueTypeFile(name);
      if (!path.isEmpty()) {
        if (!face.isEmpty()) {
          OdFontPtr font = fonts.loadTrueTypeFont(description, path);
          // The file may not offer the wanted face. It is then asked for again without a typeface,
          // on a copy so that the style's descriptor keeps its face.
          if (font.isNull()) {
            OdTrueTypeFontDescriptor noFace = description;
            noFace.clearTypeface();
            font = fonts.loadTrueTypeFont(noFace, path);
          }
          if (!font.isNull()) {
            style.setFont(font.get());
            style.setResolvedFontPath(path);
            found = true;
          }
        } else {
          OdFontPtr font = fonts.loadFont(path);
          style.setFont(font.get());
          // A big font named as the main font moves to the big font slot and the default font
          // takes its place. The return is needed: the big font part below starts by clearing that
          // slot.
          if (isBigFont(font.get())) {
            style.setBigFont(font.get());
            style.setResolvedBigFontPath(path);
            setRequestName(font.get(), name);
            style.setFont(fonts.defaultFont().get());
            fonts.add(key, style.getFont(), style.fontFilePath(database));
            return;
          }
          if (!font.isNull()) {
            style.setResolvedFontPath(path);
            found = true;
          }
        }
      }
    }
    // Third step: the file the host knows for the typeface, bold and italic. The load is tried
    // even when path is empty, with the descriptor alone to go by.
    if (!found && !face.isEmpty()) {
      OdString ttf = host.trueTypeFileOf(style);
      OdString path = ttf.isEmpty() ? OdString() : host.locate(ttf, kFindTrueType);
      OdFontPtr font = fonts.loadTrueTypeFont(description, path);
      style.setFont(font.get());
      // Keeps the bare file name in the style, "arial.ttf" from "C:\Fonts\arial.ttf". This changes
      // the style's descriptor itself, but key was made earlier.
      if (!path.isEmpty() && !font.isNull()) description.setFileName(fileNamePart(ttf));
      if (!font.isNull()) {
        style.setResolvedFontPath(path);
        requestName = ttf;
        found = true;
      }
    }
    const OdString storedName = description.fileName();
    // Fourth step: a file name that isn't .SHX may really be a typeface, such as "Arial", and is
    // tried as one on a copy of the descriptor.
    if (!found && face.isEmpty() && !storedName.isEmpty() && !hasSuffix(storedName, OD_T(".SHX"))) {
      OdTrueTypeFontDescriptor asFace = description;
      asFace.setTypeface(storedName);
      OdFontPtr font = fonts.loadTrueTypeFont(asFace, storedName);
      if (!font.isNull()) {
        style.setFont(font.get());
        requestName = storedName;
        found = true;
      }
    }
    // Last step: the host's fallback font. The query is the typeface if there is one, else the
    // stored file name; a bare "txt" is asked for as "txt.shx" of the SHX kind.
    if (!found) {
      OdString q;
      int k = 0;
      if (!face.isEmpty()) {
        q = face;
        k = kSubstTrueType;
      } else if (!storedName.isEmpty()) {
        if (hasSuffix(storedName, OD_T(".TTF")) || hasSuffix(storedName, OD_T(".TTC"))) {
          q = storedName;
          k = kSubstTrueType;
        } else if (hasSuffix(storedName, OD_T(".SHX"))) {
          q = storedName;
          k = kSubstShx;
        } else {
          q = storedName + OD_T(".shx");
          k = kSubstShx;
        }
      }
      OdString path = host.locate(host.fallback(q, k), kFindFont);
      if (!path.isEmpty()) {
        OdFontPtr font = fonts.loadFont(path);
        if (!font.isNull()) {
          style.setFont(font.get());
          style.setResolvedFontPath(path);
          // The font is told the name that was asked for, not that of the fallback file.
          requestName = q;
          found = true;
        }
      }
    }
    if (found) {
      // Also reached after a hit in the table, so entries are added again under the same key.
      fonts.add(key, style.getFont(), style.fontFilePath(database));
      setRequestName(style.getFont(), requestName);
    }
  }

  // The big font.
  style.setBigFont(nullptr);
  // Nothing could be loaded. The symbol font stands in for "gdt" in any case, with or without
  // .shx, and the default font for all other names. No big font is looked for in this case.
  if (!found) {
    OdString name = description.fileName();
    bool gdt = name.compareNoCase(OD_T("gdt")) == 0 || name.compareNoCase(OD_T("gdt.shx")) == 0;
    style.setFont((gdt ? fonts.symbolFont() : fonts.defaultFont()).get());
    fonts.add(key, style.getFont(), style.fontFilePath(database));
    return;
  }
  OdFont* mainFont = style.getFont();
  OdString bn = trimmed(style.bigFontFileName());
  // A big font only goes with a shape font; a TrueType main font leaves the slot null as cleared
  // above.
  if (!mainFont || !mainFont->isShapeFont() || bn.isEmpty()) return;
  // The extension serves the key and the request name, so "abc" and "abc.shx" share one entry. The
  // file search in bigFontFilePath reads the style's name as it stands.
  if (bn.find(OdChar('.')) < 0) bn += OD_T(".shx");
  OdTrueTypeFontDescriptor bigDescription;
  bigDescription.setFileName(bn);
  const OdString bkey = OdFontTable::fontKey(bigDescription);
  OdString bigPath;
  OdFontPtr f = fonts.find(bkey, bigPath);
  if (!f.isNull()) {
    // Main and big fonts share one table and one kind of key, so an entry found here may be an
    // ordinary font. That one becomes the main font instead, and the big font stays null.
    if (isBigFont(f.get())) {
      style.setBigFont(f.get());
      style.setResolvedBigFontPath(bigPath);
    } else {
      style.setFont(f.get());
    }
  } else {
    OdFontTable::noteLookup();
    OdString path = bigFontFilePath(style, database);
    if (!path.isEmpty()) {
      f = fonts.loadFont(path);
      // Only a real big font is stored under bkey. An ordinary font replaces the main font, as for
      // a table hit, but isn't added.
      if (isBigFont(f.get())) {
        style.setBigFont(f.get());
        style.setResolvedBigFontPath(path);
        fonts.add(bkey, f.get(), path);
      } else if (!f.isNull()) {
        style.setFont(f.get());
      }
    }
  }
  if (!f.isNull() && f->isShapeFont() && isBigFont(f.get())) {
    setRequestName(f.get(), bn);
    // Read again from the style because the branches above may have replaced the main font.
    OdFont* main = style.getFont();
    OdShxFont* big = dynamic_cast<OdShxFont*>(f.get());
    OdShxFont* companion = big && main && main->isShapeFont() ? dynamic_cast<OdShxFont*>(main) : nullptr;
    // The big font object is shared through the table, so its companion is set and noted as a
    // change only when it differs.
    if (companion && big->companionFont() != companion) {
      big->setCompanionFont(companion);
      OdFontTable::noteLookup();
    }
  }
}

namespace {
// The shape file at the path as the font table holds it (loaded and kept on first use), or
// null when the file does not load as a shape file.
OdShxFont* shapeFileAt(const OdString& path, OdFontPtr& holder)
{
  // The caller must hold the table's lock, as askShapeFile does, and must keep holder alive while
  // it uses the returned pointer, which owns nothing itself.
  OdFontTable* fonts = OdFontTable::instance();
  if (!fonts) return nullptr;
  OdTrueTypeFontDescriptor description;
  // The path takes the place of the file name, so the entry is keyed by path and found again on
  // the next question about the same file.
  description.setFileName(path);
  const OdString key = OdFontTable::fontKey(description);
  OdString known;
  holder = fonts->find(key, known);
  if (holder.isNull()) {
    holder = fonts->loadShxFont(path);
    // The table answers its default font for a file it could not load.
    if (holder.isNull() || holder.get() == fonts->defaultFont().get()) return nullptr;
    fonts->add(key, holder.get(), path);
  }
  // Null as well when the entry is a font of another class.
  return dynamic_cast<OdShxFont*>(holder.get());
}
}  // namespace

namespace {
// Runs the question on the shape file at the path under the table's and the font's locks.
template <class Ask>
OdResult askShapeFile(const OdString& path, Ask ask)
{
  OdFontTable* fonts = OdFontTable::instance();
  if (!fonts) return eNotInitializedYet;
  // The table's lock is taken before the font's. Code that needs both must keep this order or two
  // threads can block each other.
  OdMutexAutoLock tableGuard(fonts->lock());
  OdFontPtr holder;
  OdShxFont* font = shapeFileAt(path, holder);
  if (!font) return eFileInternalError;
  // Declared after holder, so it unlocks before holder lets go of the font.
  OdMutexAutoLock fontGuard(font->lock());
  ask(*font);
  return eOk;
}
}  // namespace

OdResult odFontsShapeNumberOfName(const OdString& path, const OdString& shapeName, OdUInt16& number)
{
  // Cleared first, so a failed lookup returns 0 along with the error and not the caller's old
  // value.
  number = 0;
  return askShapeFile(path, [&](const OdShxFont& font) { number = font.shapeCode(shapeName); });
}

OdResult odFontsShapeNameOfNumber(const OdString& path, OdUInt16 number, OdString& shapeName)
{
  shapeName.empty();
  return askShapeFile(path, [&](const OdShxFont& font) { shapeName = font.shapeName(number); });
}

void odFontsModuleStart()
{
  // The table comes first because the service registered below throws from table() without it.
  OdFontTable::createFontTable();
  odFontsInitClasses();
  odTrueTypeInitClasses();  // the table opens TrueType files through the engine registered here
  // The class is registered before its object is created, and the object is entered in the
  // registry only once the table and the font classes are ready.
  OdDbFontServices::rxInit();
  OdRxObjectPtr service = OdDbFontServices::createObject();
  odRuntimeRegistry()->insertOrReplace(odFontServicesKey(), service.get());
  // Linetype shapes are looked up in shape files through these readers.
  odDbSetShapeFontReader(odFontsShapeNumberOfName, odFontsShapeNameOfNumber);
}

void odFontsModuleStop()
{
  // Undoes the start from the outside in: the readers and the registry entry go first, so no new
  // question arrives through them while the classes and then the table are taken down.
  odDbSetShapeFontReader(nullptr, nullptr);
  odRuntimeRegistry()->eraseByKey(odFontServicesKey());
  OdDbFontServices::rxUninit();
  odTrueTypeUninitClasses();
  odFontsUninitClasses();
  OdFontTable::releaseFontTable();
  // The mapper isn't created at start but on the first load of a font map, so there may be none to
  // release here.
  odReleaseFontMapper();
}
