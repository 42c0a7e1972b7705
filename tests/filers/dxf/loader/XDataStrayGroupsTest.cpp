// Extended-data points followed by y and z groups of their own (one CAD program's R12 files
// carry a second 1021 and 1031 after each point of its fill inserts): the point keeps the
// coordinates that follow its 1011, the stray groups go with a warning that names the
// application and the entity, and the text and binary readers give the same items (the DWG
// they go to is checked by the front end's tests).
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"

namespace
{
// One group of the fixture: its code and its value as text (a number for the number kinds).
struct Group
{
  int code;
  const char* value;
};

// An R12 drawing whose one line carries MYAPP data: a point with its y and z and a second pair
// of zeros (one CAD program's fill inserts), a real, a direction with zeros and then its y and
// z (the form of genuine R12 files), a y of no point at all, and a displacement whose first
// pair holds a value no drawing has (the filler of another genuine R12 file) before its own.
const Group kDrawing[] = {
    {0, "SECTION"}, {2, "HEADER"},   {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"},
    {0, "SECTION"}, {2, "TABLES"},   {0, "TABLE"},    {2, "APPID"},  {70, "2"},
    {0, "APPID"},   {2, "ACAD"},     {70, "0"},       {0, "APPID"},  {2, "MYAPP"},
    {70, "0"},      {0, "ENDTAB"},   {0, "ENDSEC"},   {0, "SECTION"}, {2, "ENTITIES"},
    {0, "LINE"},    {8, "0"},        {10, "0.0"},     {20, "0.0"},   {30, "0.0"},
    {11, "1.0"},    {21, "1.0"},     {31, "0.0"},     {1001, "MYAPP"}, {1000, "P"},
    {1011, "2.5"},  {1021, "3.5"},   {1031, "4.5"},   {1021, "0.0"}, {1031, "0.0"},
    {1040, "1.25"}, {1013, "0.0"},   {1023, "0.0"},   {1033, "0.0"}, {1023, "1.0"},
    {1033, "0.0"},  {1021, "7.5"},   {1012, "1.0"},   {1022, "8.796097212416E+12"}, {1032, "-0.0"},
    {1022, "0.0"},  {1032, "0.0"},   {0, "ENDSEC"},   {0, "EOF"},
};

std::string textDxf()
{
  std::string out;
  for (const Group& g : kDrawing) out += std::to_string(g.code) + "\n" + g.value + "\n";
  return out;
}

// The binary form of R12: a one-byte code (255 and two bytes for the extended-data codes), a
// zero-ended text, a two-byte integer for code 70 and an eight-byte real for the coordinates.
std::string binaryDxf()
{
  std::string out("AutoCAD Binary DXF\r\n\x1a", 21);
  out.push_back('\0');
  const auto little = [&](const void* bytes, size_t n) { out.append(static_cast<const char*>(bytes), n); };
  for (const Group& g : kDrawing) {
    if (g.code < 255) {
      out.push_back(char(g.code));
    } else {
      out.push_back(char(255));
      const OdUInt16 code = OdUInt16(g.code);
      little(&code, 2);
    }
    const bool real = (g.code >= 10 && g.code < 60) || (g.code >= 1010 && g.code <= 1059);
    if (g.code == 70) {
      const OdInt16 value = OdInt16(std::stoi(g.value));
      little(&value, 2);
    } else if (real) {
      const double value = std::stod(g.value);
      little(&value, 8);
    } else {
      out += g.value;
      out.push_back('\0');
    }
  }
  return out;
}

// The codes and values of the line's MYAPP items, as "1000 P", "1011 2.5,3.5,4.5", "1040 1.25".
std::vector<std::string> lineItems(OdDbDatabase* db)
{
  std::vector<std::string> out;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  if (space.isNull()) return out;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbLinePtr line = OdDbLine::castFrom(it->objectId().openObject().get());
    if (line.isNull()) continue;
    OdResBufPtr rb = line->xData(OD_T("MYAPP"));
    for (rb = rb.isNull() ? rb : rb->next(); !rb.isNull(); rb = rb->next()) {
      const int code = rb->restype();
      std::string value;
      char text[96];
      if (code >= 1010 && code <= 1013) {
        const OdGePoint3d p = rb->getPoint3d();
        std::snprintf(text, sizeof text, "%g,%g,%g", p.x, p.y, p.z);
        value = text;
      } else if (code == 1000) {
        for (OdChar c : std::u16string(rb->getString().c_str())) value.push_back(char(c));
      } else {
        std::snprintf(text, sizeof text, "%g", rb->getDouble());
        value = text;
      }
      out.push_back(std::to_string(code) + " " + value);
    }
  }
  return out;
}

const std::vector<std::string> kKept = {"1000 P", "1011 2.5,3.5,4.5", "1040 1.25", "1013 0,1,0", "1012 1,0,0"};
}  // namespace

TEST_F(DxfLoadTest, StrayPointGroupsOfExtendedDataGoNamedAndThePointKeepsItsCoordinates)
{
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    ASSERT_EQ(0, load(binary ? binaryDxf() : textDxf()));
    EXPECT_EQ(kKept, lineItems(drawing->db()));
    // One warning per group not kept, naming the group, the application and the line, in the
    // words the program counts as a loss.
    const std::string said = warnings();
    const std::string head = "1 extended-data group record(s) left out: group ";
    for (const char* code : {"1021", "1031"})
      EXPECT_NE(std::string::npos, said.find(head + code + " of application MYAPP on AcDbLine(")) << said;
    size_t groups = 0;
    for (size_t at = said.find(head); at != std::string::npos; at = said.find(head, at + 1)) ++groups;
    // The pairs after the direction and the displacement are the genuine R12 form (a filler,
    // then y and z): nothing of them is named. The y of no point is.
    EXPECT_EQ(3u, groups) << said;
  }
}
