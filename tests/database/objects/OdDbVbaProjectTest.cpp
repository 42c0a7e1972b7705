// The VBA project object: its bytes inline in DWG records before 2004 and in every non-file
// filing, only the count in a DWG file of 2004 and later (the loader supplies the bytes, none
// without a section), counts the record cannot hold, DXF of R2000 with its 310 groups (the 90
// count not used) and nothing for R14.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "database/objects/OdDbVbaProject.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"

namespace
{
namespace vbaProjectTestFile
{
std::string bytesOf(const OdDbVbaProject* project)
{
  OdBinaryData data;
  project->vbaProjectData(data);
  return std::string(reinterpret_cast<const char*>(data.getPtr()), data.size());
}

OdBinaryData binary(const std::string& text)
{
  OdBinaryData data;
  for (char c : text) data.append(OdUInt8(c));
  return data;
}

class VbaProjectTest : public NewDrawingTest
{
protected:
  OdDbVbaProjectPtr added(const std::string& bytes = std::string())
  {
    OdDbVbaProjectPtr project = OdDbVbaProject::createObject();
    drawing->add(project.get());
    if (!bytes.empty()) project->setVbaProjectData(binary(bytes));
    return project;
  }
};

TEST_F(VbaProjectTest, DwgRecordsHoldTheBytesBefore2004AndCopiesAlways)
{
  OdDbVbaProjectPtr project = added("macro bytes");
  for (const int version : {19, 21, 23}) {
    SCOPED_TRACE(version);
    OdDbVbaProjectPtr back = added("old");
    ASSERT_EQ(eOk, readFileBitsInto(project.get(), back.get(), version));
    EXPECT_EQ("macro bytes", bytesOf(back.get()));
  }
  // A file of 2004 or later holds the count alone: the bytes go to its section, and a reader
  // without one gives no bytes.
  OdDbVbaProjectPtr other = added("MACRO BYTES");
  for (const int version : {23, 25, 29}) {
    SCOPED_TRACE(version);
    OdBinaryData mine, theirs;
    const OdUInt32 bits = writeFileBits(project.get(), version, mine);
    EXPECT_EQ(bits, writeFileBits(other.get(), version, theirs));
    // Projects of the same length but other bytes file alike when only the count is there.
    EXPECT_EQ(version >= 25, mine == theirs);
    if (version < 25) continue;
    OdDbVbaProjectPtr back = added("old");
    ASSERT_EQ(eOk, readFileBitsInto(project.get(), back.get(), version));
    EXPECT_EQ("", bytesOf(back.get()));
  }
  // A copy keeps the bytes in any release.
  RecordingDwgFilerPtr copy = RecordingDwgFiler::create(OdDbFiler::kCopyFiler, 29);
  project->writeDwgFields(copy.get());
  copy->rewind();
  OdDbVbaProjectPtr back = added();
  ASSERT_EQ(eOk, back->readDwgFields(copy.get()));
  EXPECT_EQ("macro bytes", bytesOf(back.get()));
}

TEST_F(VbaProjectTest, ACountTheRecordCannotHoldIsRefused)
{
  OdDbVbaProjectPtr source = added();
  for (const OdInt32 count : {-1, 1000000000}) {
    SCOPED_TRACE(count);
    OdBinaryData bytes;
    OdStaticRxObject<FileBitStream> out;
    out.m_version = 23;
    out.openForWrite(bytes);
    source->OdDbObject::writeDwgFields(&out);
    out.writeInt32(count);
    const OdUInt32 bits = OdUInt32(out.tellBits());
    OdStaticRxObject<FileBitStream> in;
    in.m_version = 23;
    in.openForRead(bytes, bits);
    OdDbVbaProjectPtr back = added("old");
    EXPECT_EQ(eObjectImproperlyRead, back->readDwgFields(&in));
  }
}

TEST_F(VbaProjectTest, DxfOfR2000HoldsTheBytesAndR14Nothing)
{
  OdDbVbaProjectPtr project = added("AB");
  EXPECT_EQ("100\nAcDbVbaProject\n 90\n        2\n310\n4142\n", dxfFieldsFrom(project.get(), "AcDbVbaProject", 23));
  EXPECT_EQ("", dxfFieldsFrom(project.get(), "AcDbVbaProject", 21));
  EXPECT_EQ("", dxfFieldsFrom(added().get(), "AcDbVbaProject", 21));
  EXPECT_EQ("100\nAcDbVbaProject\n 90\n        0\n", dxfFieldsFrom(added().get(), "AcDbVbaProject", 29));
  // The 310 groups make the bytes whatever 90 says; without the marker nothing changes.
  OdDbVbaProjectPtr back = added("old");
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), "100\nAcDbVbaProject\n 90\n7\n310\n4142\n310\n43\n", 23));
  EXPECT_EQ("ABC", bytesOf(back.get()));
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), "100\nAcDbOther\n310\n44\n", 23));
  EXPECT_EQ("ABC", bytesOf(back.get()));
}
}  // namespace vbaProjectTestFile
}  // namespace
