/*
 * Test helpers that run a DWF import from bytes held in memory and read back what it produced. A
 * test passes the bytes and a database to importInto, lists the entities of a block with
 * importedEntities, then turns each id's opened entity into comparable text with importedText.
 * pageMarkedTexts works on the package instead of the database, following a page's relationships
 * to its extension resource. The helpers keep no state of their own between calls.
 */
#include "tests/import/dwf/DwfImportTestSupport.h"

#include <memory>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "export/dwftoolkit/DwfXmlElement.h"
#include "frontend/text_utf8.h"
#include "import/dwf/DwfImportModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/export/dwf/DwfTestSupport.h"

namespace dwftest {
OdInt32 importInto(OdDbDatabase* db, const std::string& bytes, const std::string& name)
{
  const std::string path = tempPath(name);
  writeFile(path, bytes);
  OdDwfImportPtr importer = odDwfCreateImporter();
  OdRxVariantPtr value = OdRxObjectImpl<OdRxVariant>::createObject();
  *value = OdVariant(from_utf8(path));
  // Both properties have to be in place before import() runs; its result code goes back to the
  // caller unchanged.
  importer->properties()->insertOrReplace(u"DwfPath", value.get());
  importer->properties()->insertOrReplace(u"Database", db);
  return importer->import();
}

// Returns false for an entity that is neither kind of text, leaving text and height untouched;
// height may be null.
bool importedText(const OdDbEntity* entity, std::string& text, double* height)
{
  if (const OdDbText* t = dynamic_cast<const OdDbText*>(entity)) {
    text = to_utf8(t->textString());
    if (height) *height = t->height();
    return true;
  }
  const OdDbMText* m = dynamic_cast<const OdDbMText*>(entity);
  if (!m) return false;
  const std::u16string all(m->contents().c_str());
  // For "\W0.8;\LAB", at moves from 0 to 6 past the ';', then to 8, which leaves "AB".
  size_t at = 0;
  // The codes in front: \L and \O, and \T, \Q, \W with their values up to ';'.
  while (at + 1 < all.size() && all[at] == u'\\') {
    const char16_t code = all[at + 1];
    if (code == u'L' || code == u'O') {
      at += 2;
    } else if (code == u'T' || code == u'Q' || code == u'W') {
      const size_t end = all.find(u';', at);
      // With no ';' the code can't be skipped, so the loop below keeps its letter and value as
      // text.
      if (end == std::u16string::npos) break;
      at = end + 1;
    } else {
      break;
    }
  }
  std::u16string plain;
  for (; at < all.size(); ++at) {
    // A backslash is dropped and the character after it kept, so an escaped backslash gives one; a
    // lone backslash at the end stays.
    if (all[at] == u'\\' && at + 1 < all.size()) ++at;
    plain += all[at];
  }
  text = to_utf8(OdString(plain.c_str()));
  if (height) *height = m->textHeight();
  return true;
}

namespace {
void collect(const OdDbObjectId& blockId, std::vector<OdDbObjectId>& out, int depth)
{
  OdDbBlockTableRecordPtr block = blockId.openObject();
  if (block.isNull()) return;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->objectId().openObject().get());
    // The depth limit ends the recursion even if blocks refer to each other: at depth 2 a
    // reference is listed like any other entity.
    if (!reference.isNull() && depth < 2) {
      OdDbBlockTableRecordPtr inner = reference->blockTableRecord().openObject();
      // A prefix match, so "Viewport12" counts too. The block's contents take the reference's
      // place in the list, in iteration order.
      if (!inner.isNull() && to_utf8(inner->getName()).compare(0, 8, "Viewport") == 0) {
        collect(inner->objectId(), out, depth + 1);
        continue;
      }
    }
    out.push_back(it->objectId());
  }
}
}  // namespace

std::vector<OdDbObjectId> importedEntities(const OdDbObjectId& block)
{
  std::vector<OdDbObjectId> out;
  collect(block, out, 0);
  return out;
}

// An empty result can also mean a failed read or parse, since error is not passed on.
std::vector<DwfXamlMarkedText> pageMarkedTexts(const DwfPackageReader::Package& package, const std::string& page)
{
  const std::size_t slash = page.find_last_of('/');
  // "/a/p.xaml" gives "/a/_rels/p.xaml.rels". Without a slash, npos + 1 wraps to 0, giving
  // "_rels/p.xaml.rels".
  const std::string rels = page.substr(0, slash + 1) + "_rels/" + page.substr(slash + 1) + ".rels";
  std::string bytes, error;
  if (!DwfPackageReader::member(package, rels, bytes, 1u << 24, error)) return {};
  std::unique_ptr<DwfXmlElement> root = DwfXmlElement::parse(bytes, error);
  if (!root) return {};
  for (const auto& r : root->children) {
    const std::string type = r->attribute("Type");
    // The first relationship of this type decides the result; later ones are not looked at.
    if (type.find("/graphics2dextensionresource") == std::string::npos) continue;
    std::string w2x;
    if (!DwfPackageReader::member(package, DwfPackageReader::partName(page, r->attribute("Target")), w2x, 1u << 28, error))
      return {};
    return DwfXamlReader::markedTextsOf(w2x);
  }
  return {};
}
}  // namespace dwftest
