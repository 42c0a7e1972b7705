// OBJECTS section: dictionaries by release, xrecords and class objects.
#include "glyphwright/toolkit/glyph_blocks.h"
#include "glyphwright/toolkit/model/new_drawing.h"
#include "toolkit_fixture.h"

namespace {

// Builds drawings with hand-made objects, saves them as text DXF and searches the written text for
// what each release should carry. An object needs its handle before add_object, and since it is
// passed by value here, the caller learns the handle only from the return value, which dictionary
// entries then refer to.
tk_handle add_obj(tk_drawing* d, object_record o)
{
  allocate_handle(d, &o.handle);
  add_object(d, &o);
  return o.handle;
}

// Starts one xrecord item with its group code and a letter for the value's type. The caller must
// append the value next: a 16-bit length and the bytes for 's', a double for 'r', a 32-bit integer
// for 'i'.
void item(byte_store* s, int16_t code, char kind)
{
  store_put_i16(s, code);
  store_put_u8(s, uint8_t(kind));
}

}  // namespace

TEST_F(ToolkitTest, ObjectsByRelease)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  object_record x = object_record();
  // Class objects take their kind from the drawing's own class numbers, while a dictionary has the
  // fixed kind OK_DICTIONARY.
  x.kind = d->class_numbers[KC_XRECORD];
  item(&x.items, 1, 's');
  store_put_i16(&x.items, 2);
  store_append(&x.items, "hi", 2);
  item(&x.items, 25, 'r');
  store_put_double(&x.items, 1.0);
  item(&x.items, 1071, 'i');
  store_put_i32(&x.items, 70000);
  tk_handle xh = add_obj(d, x);
  object_record img = object_record();
  img.kind = d->class_numbers[KC_IMAGEDEF];
  img.file_name = "pic.png";
  add_obj(d, img);
  object_record lo = object_record();
  lo.kind = d->class_numbers[KC_LAYOUT];
  lo.layout.name = "Layout1";
  lo.plot.scale_num = lo.plot.scale_den = 1;
  add_obj(d, lo);
  object_record lay = object_record();
  lay.kind = OK_DICTIONARY;
  tk_handle layouts = add_obj(d, lay);
  d->layout_dict = layouts;
  object_record* nod = find_object_by_handle(d, d->named_dict);
  nod->entries.push_back(dict_entry{"ACAD_LAYOUT", layouts});
  nod->entries.push_back(dict_entry{"my_data", xh});
  for (int16_t v : {5, 6, 7}) {
    std::string path = scratch("o" + std::to_string(v) + ".dxf");
    ASSERT_EQ(save_drawing(d, path.c_str(), 1, v, 0, 6, 1, 0), 1) << toolkit_last_error();
    std::string s = read_file(path);
    size_t objects = s.find("OBJECTS");
    ASSERT_NE(objects, std::string::npos);
    // Searching only from OBJECTS on keeps class names in the earlier CLASSES section from
    // counting as objects.
    std::string o = s.substr(objects);
    EXPECT_NE(o.find("XRECORD"), std::string::npos);
    EXPECT_NE(o.find("  1\r\nhi\r\n1071\r\n    70000\r\n"), std::string::npos);
    size_t xr = o.find("XRECORD\r\n  5");
    ASSERT_NE(xr, std::string::npos);
    // Cuts out this one record, up to the next group 0, so that a group 25 elsewhere cannot affect
    // the check that the item was dropped.
    std::string xrec = o.substr(xr, o.find("\r\n  0\r\n", xr) - xr);
    EXPECT_EQ(xrec.find("\r\n 25\r\n"), std::string::npos);
    EXPECT_EQ(o.find("IMAGEDEF") != std::string::npos, v >= 6) << v;
    EXPECT_EQ(o.find("ACAD_LAYOUT") != std::string::npos, v == 7) << v;
    EXPECT_EQ(o.find("  0\r\nLAYOUT\r\n") != std::string::npos, v == 7) << v;
    if (v == 7) {
      EXPECT_NE(o.find("AcDbLayout\r\n  1\r\nLayout1\r\n"), std::string::npos);
    }
    // The key is upper-cased up to release 6 and keeps its lower case in 7.
    EXPECT_EQ(o.find("\r\nMY_DATA\r\n") != std::string::npos, v <= 6) << v;
  }
  free_drawing(d);
}

TEST_F(ToolkitTest, DimassocPointReferenceCount)
{
  for (int last : {0, 1}) {
    tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
    // A result above 1 shows that the class was really added, as 1 is the answer for one already
    // listed.
    ASSERT_GT(add_class(d, "DIMASSOC", "AcDbDimAssoc", "AcDbDimAssoc", 0, 499, 0), 1);
    object_record o = object_record();
    o.kind = d->class_numbers[KC_DIMASSOC];
    // The value 5 has two bits set, so two of the three references below are written; has_last on
    // the first adds one more, giving 2 or 3 names in the file.
    o.assoc_flags = 5;
    for (int i = 0; i < 3; ++i) {
      dimassoc_ref r = dimassoc_ref();
      r.class_name = "AcDbOsnapPointRef";
      r.has_last = int16_t(i == 0 && last);
      o.point_refs.push_back(r);
    }
    add_obj(d, o);
    ASSERT_EQ(save_drawing(d, scratch("da.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1);
    std::string s = read_file(scratch("da.dxf"));
    int refs = 0;
    for (size_t at = s.find("AcDbOsnapPointRef"); at != std::string::npos; at = s.find("AcDbOsnapPointRef", at + 1))
      ++refs;
    EXPECT_EQ(refs, 2 + last);
    free_drawing(d);
  }
}
