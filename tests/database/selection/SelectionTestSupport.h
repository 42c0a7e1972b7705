// A new drawing with lines, circles and a dimension placed in model and paper space on
// chosen layers, for the selection-set and filter tests.
#pragma once
#include <initializer_list>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdBagFilerModule.h"
#include "database/filing/OdResBuf.h"
#include "runtime/OdStaticModuleTable.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/RealDbFixture.h"

class SelectionDrawingTest : public NewDrawingTest
{
protected:
  void SetUp() override
  {
    NewDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    m_previousModules = odRuntimeStaticModules();
    odRuntimeSetStaticModules(kModules);
  }
  void TearDown() override
  {
    odRuntimeSetStaticModules(m_previousModules);
    NewDrawingTest::TearDown();
  }

  // Appends the entity (its defaults set) to model space (or paper space) on the layer, made when missing.
  OdDbObjectId place(OdDbEntity* entity, const char16_t* layer = u"0", bool paper = false)
  {
    drawing->real().addLayer(OdString(layer));
    EXPECT_EQ(eOk, entity->setLayer(OdString(layer)));
    OdDbObjectId spaceId = paper ? database->getPaperSpaceId() : database->getModelSpaceId();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(spaceId.openObject(OdDbObject::kForWrite).get());
    return space->appendOdDbEntity(entity);
  }
  OdDbObjectId line(const char16_t* layer = u"0", OdUInt16 colour = 256, bool paper = false)
  {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setDatabaseDefaults(database);
    made->setEndPoint(OdGePoint3d(1, 2, 0));
    made->setColorIndex(colour);
    return place(made.get(), layer, paper);
  }
  OdDbObjectId circle(double radius, const char16_t* layer = u"0")
  {
    OdDbCirclePtr made = OdDbCircle::createObject();
    made->setDatabaseDefaults(database);
    made->setRadius(radius);
    return place(made.get(), layer);
  }
  OdDbObjectId arcDimension()
  {
    OdDbArcDimensionPtr made = OdDbArcDimension::createObject();
    made->setDatabaseDefaults(database);
    return place(made.get());
  }
  OdDbObjectId alignedDimension()
  {
    OdDbAlignedDimensionPtr made = OdDbAlignedDimension::createObject();
    made->setDatabaseDefaults(database);
    return place(made.get());
  }

private:
  static constexpr OdStaticModuleEntry kModules[] = {{u"OdBagFiler", odBagFilerModuleEntry}, {nullptr, nullptr}};
  const OdStaticModuleEntry* m_previousModules = nullptr;
};

// The text with every character outside ASCII as '?'.
inline std::string selectionNarrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += text[i] < 0x80 ? char(text[i]) : '?';
  return out;
}

// A result-buffer chain from (code, text) and (code, integer) items.
struct FilterItem
{
  int code;
  const char16_t* text;  // null: the number is the value
  double number;
};
inline OdResBufPtr filterList(std::initializer_list<FilterItem> items)
{
  OdResBufPtr head, tail;
  for (const FilterItem& item : items) {
    OdResBufPtr rb = OdResBuf::newRb(item.code);
    if (item.text) rb->setString(OdString(item.text));
    else if (item.code == 40) rb->setDouble(item.number);
    else if (item.code >= 60 && item.code < 80) rb->setInt16(OdInt16(item.number));
    else if (item.code >= 90 && item.code < 100) rb->setInt32(OdInt32(item.number));
    if (tail.isNull()) head = rb;
    else tail->setNext(rb.get());
    tail = rb;
  }
  return head;
}
