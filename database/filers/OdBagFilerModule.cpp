// The bag filer module: object to result-buffer list and back.
#include "database/filers/OdBagFilerModule.h"
#include "database/filers/OdBagFiler.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxStaticModule.h"

// Turns a database object into a chain of result buffers and fills an object from such a chain,
// with an OdBagFiler carrying the items in both directions. Writing starts on an empty filer and
// adds the id, the class name, the object's own fields and then the extended data picked by name
// or pattern. Reading skips the leading id and class name, lets the object take its fields and
// hands over the items behind the -3 marker. The filer class must be registered through
// initApplication before either direction can run.
KIT_RX_DEFINE(OdBagFilerModule, OdRxModule);

namespace {
OdChar upper(OdChar c) { return (c >= 'a' && c <= 'z') ? OdChar(c - 'a' + 'A') : c; }
bool isDigit(OdChar c) { return c >= '0' && c <= '9'; }
bool isAlpha(OdChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c > 0x7F; }

// One alternative, without commas: p[pi, pe) against s[si, se).
bool matchOne(const OdChar* s, int si, int se, const OdChar* p, int pi, int pe)
{
  while (pi < pe) {
    const OdChar c = p[pi];
    if (c == '*') {
      // The star tries every length of run, the empty one included, and the recursive call settles
      // the rest of the pattern, so this loop never resumes after a star.
      for (int k = si; k <= se; ++k)
        if (matchOne(s, k, se, p, pi + 1, pe)) return true;
      return false;
    }
    if (si >= se) return false;
    const OdChar ch = s[si];
    if (c == '?') {
    } else if (c == '#') {
      if (!isDigit(ch)) return false;
    } else if (c == '@') {
      if (!isAlpha(ch)) return false;
    } else if (c == '.') {
      if (isDigit(ch) || isAlpha(ch)) return false;
    } else if (c == '[') {
      int q = pi + 1;
      bool negate = q < pe && p[q] == '~';
      if (negate) ++q;
      bool found = false;
      int start = q;
      // A closing bracket that comes first in the set is a member of it, so "[]A]" accepts "]" and
      // "A". With "[~A-C]" the letter b falls in the range, found equals negate and the match
      // fails.
      for (; q < pe && (p[q] != ']' || q == start); ++q) {
        if (q + 2 < pe && p[q + 1] == '-' && p[q + 2] != ']') {
          if (upper(ch) >= upper(p[q]) && upper(ch) <= upper(p[q + 2])) found = true;
          q += 2;
        } else if (upper(ch) == upper(p[q])) {
          found = true;
        }
      }
      if (q >= pe || found == negate) return false;
      pi = q;
    } else {
      OdChar literal = c;
      // A backquote at the very end has nothing to escape and stands for itself.
      if (c == '`' && pi + 1 < pe) literal = p[++pi];
      if (upper(literal) != upper(ch)) return false;
    }
    ++pi;
    ++si;
  }
  return si == se;
}
}  // namespace

bool odBagWildcardMatch(const OdString& name, const OdString& pattern)
{
  const OdChar* p = pattern.c_str();
  const int n = pattern.getLength();
  const OdChar* s = name.c_str();
  // The bound includes n so that an empty pattern, or the empty piece after a final comma, is
  // still tried; without a tilde such a piece matches only the empty name.
  for (int start = 0; start <= n;) {
    // The scan steps over an escaped character together with its backquote, so "A`,B" stays one
    // alternative and matches the name "A,B".
    int end = start;
    while (end < n && p[end] != ',') end += (p[end] == '`' && end + 1 < n) ? 2 : 1;
    int from = start;
    bool negate = from < end && p[from] == '~';
    if (negate) ++from;
    if (matchOne(s, 0, name.getLength(), p, from, end) != negate) return true;
    start = end + 1;
  }
  return false;
}

namespace {
bool hasWildcards(const OdString& pattern)
{
  static const char16_t kSpecial[] = u"[]*,@#~-.?`";
  for (int i = 0; i < pattern.getLength(); ++i)
    for (const char16_t* c = kSpecial; *c; ++c)
      if (pattern[i] == OdChar(*c)) return true;
  return false;
}

OdBagFilerPtr newBagFiler()
{
  if (!OdBagFiler::desc()) throw OdError(eNotInitializedYet);
  OdBagFilerPtr filer = OdBagFiler::castFrom(OdBagFiler::desc()->createInstance().get());
  if (filer.isNull()) throw OdError(eNotThatKindOfClass);
  return filer;
}

class OdBagFilerModuleImpl : public OdBagFilerModule
{
public:
  void initApplication() override { OdBagFiler::rxInit(); }
  void uninitApplication() override { OdBagFiler::rxUninit(); }

  OdResBufPtr objectToResBufChain(const OdDbObject* object, const OdString& pattern) override
  {
    OdBagFilerPtr filer = newBagFiler();
    filer->setup(object->database(), 29, nullptr);
    filer->writeObjectId(-1, object->objectId());
    OdRxClass* cls = object->saveAsClass(object->isA());
    filer->writeString(0, cls ? cls->getDxfClassName() : OdString());
    object->writeDxfFields(filer.get());
    if (!pattern.isEmpty()) {
      if (!hasWildcards(pattern)) {
        OdResBufPtr data = object->xData(pattern);
        if (!data.isNull()) {
          filer->onXDataStart();
          for (OdResBufPtr rb = data; !rb.isNull(); rb = rb->next()) filer->writeResBuf(rb.get());
        }
      } else {
        // The value of taking holds from one 1001 item to the next, so an application's items are
        // kept or dropped together with its name. With the pattern "A*" and the applications AB
        // and C, the items of AB are copied and those of C skipped. The started flag keeps the -3
        // marker single, and absent when nothing matches.
        bool started = false, taking = false;
        for (OdResBufPtr rb = object->xData(); !rb.isNull(); rb = rb->next()) {
          if (rb->restype() == 1001) {
            taking = odBagWildcardMatch(rb->getString(), pattern);
            if (taking && !started) {
              filer->onXDataStart();
              started = true;
            }
          }
          if (taking) filer->writeResBuf(rb.get());
        }
      }
    }
    return filer->head();
  }

  OdResult resBufChainToObject(OdDbObject* object, const OdResBuf* chain) override
  {
    bool hasSubclass = false;
    for (const OdResBuf* rb = chain; rb; rb = rb->next().get())
      if (rb->restype() == 100) hasSubclass = true;
    OdRxClass* base = OdDbObject::desc();
    // The older field reader is chosen only when no item of the chain is a 100 marker; a single
    // one anywhere selects readDxfFields.
    const bool r12 = base && base->getDwgVersion() <= 16 && !hasSubclass;
    const OdResBuf* data = chain;
    while (data && (data->restype() == 0 || data->restype() == -1)) data = data->next().get();

    OdBagFilerPtr filer = newBagFiler();
    filer->setup(object->database(), r12 ? 16 : 29, const_cast<OdResBuf*>(data));
    if (filer->atObjectEnd()) filer->nextCode();
    OdResult result = r12 ? object->readDxfFieldsR12(filer.get()) : object->readDxfFields(filer.get());
    if (result != eOk) return result;
    while (!filer->atXData()) {
      if (filer->nextCode() == -9999) return eOk;
    }
    // The filer stands on the -3 item (or just before the first 1001): the data follows.
    OdResBufPtr items = filer->nextResBuf();
    if (!items.isNull() && items->restype() == 1001) object->setXData(items.get());
    return eOk;
  }
};
}  // namespace

OdRxModule* odBagFilerModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<OdBagFilerModuleImpl>::createModule(moduleName);
}
