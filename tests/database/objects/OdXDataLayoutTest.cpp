// Extended-data layouts: the R12 layout with its table indexes, layer names through the
// database, DXF items, and conversion between the narrow and the wide layout.
#include <gtest/gtest.h>
#include <algorithm>
#include "database/objects/OdDbXDataBuffer.h"
#include "database/objects/OdXDataIterator.h"
#include "tests/database/objects/ObjectModelFixture.h"
#include "tests/database/support/DbTestSupport.h"

// Writes extended-data items in several layouts and checks what each keeps of names, handles and
// long texts. With R12 tables an application or a layer is stored as a 16-bit table index; without
// them a layer is stored as its handle. The last constructor argument tells whether a layer item
// goes in and out as a handle (true) or as a name (false), and a name needs the database.
typedef ObjectModelTest OdXDataLayout;

namespace {
// Tables with one application, at index 3, and one layer, handle 1F at index 7. An unknown
// application gives 0x10000, one more than 16 bits hold, so the writer stores 0 for it, and
// appName(0) then reads back as an empty name.
class R12Tables : public OdDwgR12XDataTables
{
public:
  OdString appName(OdUInt16 index) const override { return index == 3 ? OdString(u"APPX") : OdString(); }
  OdUInt32 appIndex(const OdString& name) const override { return name == OdString(u"APPX") ? 3 : 0x10000; }
  OdUInt64 layerHandle(OdUInt16 index) const override { return index == 7 ? 0x1F : 0; }
  OdUInt32 layerIndex(OdUInt64 handle) const override { return handle == 0x1F ? 7 : 0; }
};

OdResBufPtr rbString(int code, const OdString& text)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(text);
  return rb;
}
}  // namespace

TEST_F(OdXDataLayout, R12LayoutCutsStringsAndUsesTableIndexes)
{
  R12Tables tables;
  OdBinaryData bytes;
  OdXDataIterator writer(bytes, 0, 0, &tables, true);
  OdString longText;
  // 300 letters are more than the 255 this layout can count in one byte; the text is cut, not
  // refused.
  for (int i = 0; i < 300; ++i) longText += OdChar('a' + i % 26);
  writer.setCurResbuf(rbString(1000, longText).get(), nullptr);
  writer.setCurResbuf(rbString(1001, OdString(u"APPX")).get(), nullptr);
  writer.setCurResbuf(rbString(1001, OdString(u"UNKNOWN")).get(), nullptr);
  OdResBufPtr layer = OdResBuf::newRb(1003);
  layer->setHandle(0x1F);
  writer.setCurResbuf(layer.get(), nullptr);
  // 1 + 1 + 255, then two 1 + 2 indexes, then 1 + 2 for the layer.
  EXPECT_EQ(257u + 3 + 3 + 3, bytes.size());
  // The text fills offsets 0 to 256 and the code byte of the next item is at 257, so the first
  // index lies at 258 and 259, low byte first, and the second at 261 and 262.
  EXPECT_EQ(3, bytes[258] | (bytes[259] << 8));
  EXPECT_EQ(0, bytes[261] | (bytes[262] << 8));  // an index that does not fit is 0

  OdXDataIterator reader(bytes, 0, bytes.size(), &tables, true);
  EXPECT_EQ(255, reader.getCurResbuf(nullptr)->getString().getLength());
  EXPECT_EQ(OdString(u"APPX"), reader.getCurResbuf(nullptr)->getString());
  EXPECT_TRUE(reader.getCurResbuf(nullptr)->getString().isEmpty());
  EXPECT_EQ(0x1Fu, reader.getCurResbuf(nullptr)->getHandle());
  EXPECT_TRUE(reader.done());
}

TEST_F(OdXDataLayout, LayerNamesThroughTheDatabase)
{
  FakeDatabase fake;
  const OdUInt64 walls = OdUInt64(fake.addLayer(OdString(u"WALLS")).getHandle());
  OdBinaryData bytes;
  OdXDataIterator writer(bytes, 0, 0, false, false);
  // The layer was added as "WALLS", so finding it by "walls" shows that letter case does not
  // count.
  writer.setCurResbuf(rbString(1003, OdString(u"walls")).get(), fake.db());
  writer.setCurResbuf(rbString(1003, OdString(u"MISSING")).get(), fake.db());
  // Read as handles, the items show what was stored without a database. Reading the same bytes as
  // names with no database throws, as checked next.
  OdXDataIterator handles(bytes, 0, bytes.size(), false, true);
  EXPECT_EQ(walls, handles.getCurResbuf(nullptr)->getHandle());
  EXPECT_EQ(0u, handles.getCurResbuf(nullptr)->getHandle());  // an unknown layer stores 0
  EXPECT_EQ(eNoDatabase, codeOf([&] {
    OdXDataIterator byName(bytes, 0, bytes.size(), false, false);
    byName.getCurResbuf(nullptr);
  }));

  // DXF output names the layer and writes nothing for the unknown one.
  TestFiling out = makeAsciiFiling();
  out.controller->setDatabase(fake.db());
  OdXDataIterator items(bytes, 0, bytes.size(), false, false);
  while (!items.done()) items.writeDxfItem(out.filer.get());
  std::string text = out.bytes();
  // Carriage returns are dropped so that the comparison does not depend on the line ending.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  EXPECT_EQ("1003\nWALLS\n", text);

  // And DXF input takes the name back; a code without a kind is refused.
  TestFiling in = asciiReading("1003\nWALLS\n1006\nx\n");
  in.controller->setDatabase(fake.db());
  OdBinaryData read;
  OdXDataIterator reader(read, 0, 0, false, false);
  EXPECT_TRUE(reader.readDxfItem(in.filer.get()));
  EXPECT_FALSE(reader.readDxfItem(in.filer.get()));
  OdXDataIterator check(read, 0, read.size(), false, true);
  EXPECT_EQ(walls, check.getCurResbuf(nullptr)->getHandle());
  // One item and then the end: the refused 1006 left no bytes behind.
  EXPECT_TRUE(check.done());
}

TEST_F(OdXDataLayout, ConversionKeepsEveryItem)
{
  OdResBufPtr head = rbString(1001, OdString(u"APP"));
  OdResBufPtr text = rbString(1000, OdString(u"caf\u00e9"));
  OdResBufPtr brace = rbString(1002, OdString(u"}"));
  OdResBufPtr value = OdResBuf::newRb(1040);
  value->setDouble(2.5);
  head->setNext(text.get());
  text->setNext(brace.get());
  brace->setNext(value.get());
  OdDbXDataBuffer buffer;
  buffer.setXData(head.get(), true, 16384, nullptr);
  // The copy is converted, so buffer keeps the wide form for both comparisons below.
  OdDbXDataBuffer narrowed = buffer;
  narrowed.convertLayout(true);
  EXPECT_TRUE(narrowed.isNarrow());
  // Sizes have to differ: a three-letter text, for example, takes 7 bytes narrow and 9 wide.
  EXPECT_NE(buffer.bytes().size(), narrowed.bytes().size());
  narrowed.convertLayout(false);
  EXPECT_TRUE(narrowed.bytes() == buffer.bytes());
}
