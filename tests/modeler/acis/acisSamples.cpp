// Taking the ACIS data sets out of the solids of a drawing read by our reader.
#include "tests/modeler/acis/acisSamples.h"
#include <cstdio>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdResBuf.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/proxy/OdDbProxyEntityImpl.h"
#include "database/symtab/OdDbBlockTable.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "modeler/acis/AcisDwgSatText.h"
#include "runtime/OdError.h"
#include "tests/support/test_data.h"

namespace {

// Keeps the low byte of each character, which leaves class names and other ASCII text as they are.
// A wider character loses its upper bits: U+0141 becomes 0x41, "A".
std::string narrow(const OdString& text)
{
  std::string out;
  out.reserve(text.getLength());
  for (int i = 0; i < text.getLength(); ++i) out += char(text.getAt(i) & 0xFF);
  return out;
}

// The DWG bit coding of the record's own part: bits from the most significant of each byte.
struct Bits
{
  // Borrowed, so the record's buffer must outlive the reader. The size beside it counts bits, not
  // bytes.
  const unsigned char* data;
  size_t bits;
  size_t at = 0;
  // Stays set once a read has failed, so a caller can test it after several reads.
  bool bad = false;
  // At position 10 this takes byte 1 shifted right by 5, its third bit from the top. Past the end
  // it gives 0 and does not move, so the position never exceeds the bit count.
  unsigned bit()
  {
    if (at >= bits) {
      bad = true;
      return 0;
    }
    const unsigned b = (data[at / 8] >> (7 - at % 8)) & 1;
    ++at;
    return b;
  }
  unsigned raw(int n)
  {
    unsigned v = 0;
    for (int i = 0; i < n; ++i) v = v << 1 | bit();
    return v;
  }
  unsigned rc() { return raw(8); }
  // A two-bit code picks the form: a full 16-bit value, one byte, or the constants 0 and 256. The
  // full value comes low byte first (0x34 0x12 gives 0x1234). The low byte is read in its own
  // statement because C++ does not fix the order in which the operands of | are evaluated.
  unsigned bs()
  {
    switch (raw(2)) {
      case 0: { const unsigned lo = rc(); return lo | rc() << 8; }
      case 1: return rc();
      case 2: return 0;
      default: return 256;
    }
  }
  // Same scheme for 32 bits, but here the fourth code stands for no value and marks the read as
  // bad.
  unsigned long bl()
  {
    switch (raw(2)) {
      case 0: {
        unsigned long v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<unsigned long>(rc()) << (8 * i);
        return v;
      }
      case 1: return rc();
      case 2: return 0;
      default: bad = true; return 0;
    }
  }
};

// False with an empty reason means there is nothing to take, and the caller counts the entity as
// skipped. False with a reason is a failure that ends the whole drawing.
bool fromDwgData(const OdProxyStuff& stuff, std::string& bytes, std::string& reason)
{
  Bits in{stuff.m_data.getPtr(), size_t(stuff.m_dataBits)};
  if (in.bit()) return false;  // no data
  // Read only to step over it to the version.
  in.bit();
  const unsigned version = in.bs();
  if (version == 2) {
    // SAB bytes in the record itself, up to and including the end marker.
    std::string rest;
    while (in.bits - in.at >= 8) rest += char(in.rc());
    // The literals are split because a hex escape takes in every hex digit after it: "\x03End"
    // would swallow the E.
    static const std::string ends[] = {std::string("\x0e\x03" "End\x0e\x02" "of\x0e\x04" "ACIS\x0d\x04" "data"),
                                       std::string("\x0e\x03" "End\x0e\x02" "of\x0e\x03" "ASM\x0d\x04" "data")};
    for (const std::string& end : ends) {
      const size_t at = rest.find(end);
      if (at != std::string::npos) {
        // Keeps the marker and drops whatever follows it in the record.
        bytes = rest.substr(0, at + end.size());
        return true;
      }
    }
    reason = "the SAB data of the record has no end marker";
    return false;
  }
  if (version != 1) return false;  // data kept outside the record
  std::string stored;
  while (!in.bad) {
    const unsigned long size = in.bl();
    if (size == 0 || in.bad) break;
    // Checked before any byte is read, and by division so that a huge size cannot overflow. With
    // 20 bits left, two whole bytes remain and a size of 3 is refused.
    if (size > (in.bits - in.at) / 8) {
      reason = "a block of the modeler data runs past the record";
      return false;
    }
    for (unsigned long i = 0; i < size; ++i) stored += char(in.rc());
  }
  if (in.bad) {
    reason = "the modeler data of the record ends early";
    return false;
  }
  bytes = ACIS::DwgSatText::decode(stored);
  return true;
}

// Group 1 starts a line and group 3 continues it: 1 "ab", 3 "cd", 1 "ef" give "abcd", then "ef",
// each ended by a newline. Without any group 1 there is no data, and no reason is set.
bool fromDxfGroups(OdDbDatabase* db, const OdProxyStuff& stuff, std::string& bytes)
{
  std::string stored;
  bool any = false;
  for (OdResBufPtr rb = stuff.dxfGroups(db); !rb.isNull(); rb = rb->next()) {
    if (rb->restype() == 1) {
      if (any) stored += '\n';
      stored += narrow(rb->getString());
      any = true;
    } else if (rb->restype() == 3) {
      stored += narrow(rb->getString());
    }
  }
  if (!any) return false;
  stored += '\n';
  bytes = ACIS::DwgSatText::decode(stored);
  return true;
}

}  // namespace

namespace {

// The classes of surface entities: AcDbSurface and the classes named after it.
bool isSurfaceClass(const std::string& name)
{
  const std::string suffix = "Surface";
  // The length test must come before the subtraction, which would wrap round for a name shorter
  // than the suffix.
  return name.compare(0, 4, "AcDb") == 0 && name.size() >= 4 + suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Adds to samples and skipped without clearing them. The reason must be empty on entry, since any
// text in it is taken as a failure at the first proxy. After a failure, samples may still hold the
// sets found before it.
bool acisSamplesOf(const std::string& relative, std::vector<AcisSample>& samples, int& skipped, std::string& reason, bool withSurfaces)
{
  // Declared before the database pointer, so it is destroyed after it.
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  try {
    db = kit.host().readFile(from_utf8(mc_data_path(relative)));
  } catch (const OdError& e) {
    reason = "the drawing does not load";
    return false;
  }
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
  // Walks the block definitions, so a solid in a block gives one sample however often the block is
  // inserted.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->createEntityIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = e->entity();
      char handle[32];
      std::snprintf(handle, sizeof(handle), "%llX", static_cast<unsigned long long>(OdUInt64(e->objectId().getHandle())));
      // The solids, regions and bodies that hold their data themselves (and the surfaces when
      // asked for).
      const std::string className = narrow(entity->isA()->getClassName());
      const bool solidKind = className == "AcDb3dSolid" || className == "AcDbRegion" || className == "AcDbBody" ||
                             (withSurfaces && isSurfaceClass(className));
      // An entity without this implementation falls through to the proxy branch below.
      if (const OdDbModelerGeometryImpl* modeler =
              solidKind ? dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity.get())) : nullptr) {
        const OdDbAcisBlock& data = modeler->acisData();
        if (!data.present) {
          ++skipped;
          continue;
        }
        samples.push_back(AcisSample{handle, className, data.data});
        continue;
      }
      OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(entity.get());
      if (proxy.isNull()) continue;
      const std::string name = narrow(proxy->originalClassName());
      if (name != "AcDb3dSolid" && name != "AcDbRegion" && name != "AcDbBody" && !(withSurfaces && isSurfaceClass(name))) continue;
      const OdProxyStuff& stuff = *implOf(proxy.get());
      AcisSample sample;
      sample.className = name;
      sample.handle = handle;
      const bool got = stuff.m_bDataIsDxf ? fromDxfGroups(db.get(), stuff, sample.bytes) : fromDwgData(stuff, sample.bytes, reason);
      // Tested before the result, because false alone only means that the entity has no data.
      if (!reason.empty()) return false;
      if (got)
        samples.push_back(sample);
      else
        ++skipped;
    }
  }
  return true;
}

const std::vector<std::string>& acisDataSampleParams()
{
  static const std::vector<std::string> params = mc_sample_params_holding(
      "acis-data", {"dwg", "dxf"}, {".dwg", ".dxf", ".dxfb"}, [](const std::string& relative) {
        std::vector<AcisSample> samples;
        int skipped = 0;
        std::string reason;
        // Surfaces are asked for here, so a drawing holding nothing else is still a case; a test
        // that leaves them out then skips it.
        if (!acisSamplesOf(relative, samples, skipped, reason, true)) return McHolds::kUnknown;
        if (!samples.empty()) return McHolds::kYes;
        // A DXF whose bytes hold modeler records stays a case whatever the reader found in it:
        // the reader's answer is not the only truth of what the file holds.
        const std::string bytes = mc_read_file(mc_data_path(relative));
        return bytes.find("AcDbModelerGeometry") != std::string::npos ? McHolds::kUnknown : McHolds::kNo;
      });
  return params;
}

// The skip and fail macros return from this function only, so a test that calls it must check for
// them before relying on the samples.
void AcisSampleTest::samplesOrSkip(std::vector<AcisSample>& samples, bool withSurfaces)
{
  int skipped = 0;
  std::string reason;
  if (!acisSamplesOf(GetParam(), samples, skipped, reason, withSurfaces)) {
    // Asked only after a failed read, so a release refused by design is skipped and any other
    // failure is reported.
    const std::string refused = mc_refused_by_design(GetParam());
    if (!refused.empty()) GTEST_SKIP() << refused;
    FAIL() << reason;
  }
  if (samples.empty()) GTEST_SKIP() << "no ACIS data in the drawing (" << skipped << " solids without data of their own)";
}
