// OdValue: the typed value of field results and table cells: one datum (an integer, a real, a
// text, a date, a 2D or 3D point, an object id or raw bytes) with a unit type, a format string
// and the text its last formatting produced. A value is embedded in its owner and filed as part
// of the owner's data; it has no handle of its own.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbObjectId;
class OdResBuf;
class OdValueImpl;

class OdValue : public OdRxObject
{
  KIT_RX_DECLARE(OdValue);

public:
  enum DataType {
    kUnknown = 0,
    kLong = 1,       // 32-bit signed integer
    kDouble = 2,
    kString = 4,
    kDate = 8,       // seconds since 1 January 1970, 00:00:00 universal time (64-bit)
    kPoint = 16,     // 2D point
    k3dPoint = 32,
    kObjectId = 64,
    kGeneral = 512,  // raw bytes
  };
  enum UnitType {
    kUnitless = 0,
    kAngle = 2,
  };
  // Bit 0 of the flags: the value is unset. The other bits are kept and filed as they are.
  enum Flags : OdUInt32 { kUnset = 1 };

  // Unknown, flags 3. The typed constructors clear the unset bit.
  OdValue();
  OdValue(const OdValue& other);
  explicit OdValue(const OdString& text);
  explicit OdValue(OdInt32 value);
  explicit OdValue(double value);
  explicit OdValue(OdInt64 date);
  OdValue(double x, double y);
  OdValue(double x, double y, double z);
  explicit OdValue(const OdDbObjectId& id);
  ~OdValue() override;
  OdValue& operator=(const OdValue& other);

  // A plain value lives on the stack or inside its owner: references are not counted. The
  // pseudo-constructor's values count theirs.
  void addRef() override {}
  void release() override {}

  DataType dataType() const;
  // Not unknown.
  bool isValid() const;
  // The data type becomes unknown; nothing else changes.
  void reset();
  OdUInt32 flags() const;
  int unitType() const;
  void setUnitType(int unitType);
  OdString getFormat() const;
  void setFormat(const OdString& format);
  // The text of the last formatting through the value's own format.
  OdString formattedValue() const;

  // Options of the formatting: kForExpression the text an expression can read back (no
  // conversion factor, prefix or suffix, a decimal point, full precision, points in
  // brackets); kUseMaximumPrecision precision 16.
  enum FormatOption { kFormatOptionNone = 0, kForExpression = 2, kUseMaximumPrecision = 4 };
  // The datum as text under the format codes ("%lu", "%au", "%pr", "%zs", "%ds", "%th",
  // "%ct", "%ps", "%pt", "%ls", "%by", "%bl", "%lw", "%tc", "%fn", or a printf or time
  // format). Appends to out and answers true; false, out unchanged, for a type without a
  // text form (unknown, raw bytes).
  bool format(const OdString& format, OdString& out) const;
  OdString format(const OdString& format, int options) const;
  // Under the value's own format; the text becomes the formatted value.
  OdString format();
  // The same with options; a real without a format in expression form is written in full
  // (an angle in decimal degrees).
  OdString format(int options);

  // Each getter answers false, its output untouched, unless the data type is its own and its
  // datum is held.
  bool get(OdString& text) const;
  bool get(OdInt32& value) const;
  bool get(double& value) const;
  bool get(OdInt64& date) const;
  bool get(double& x, double& y) const;
  bool get(double& x, double& y, double& z) const;
  bool get(OdDbObjectId& id) const;
  // Each setter stores its datum, sets the matching data type and clears the unset bit; the
  // unit type, format and formatted text stay. All answer true.
  bool set(const OdString& text);
  bool set(OdInt32 value);
  bool set(double value);
  bool set(OdInt64 date);
  bool set(double x, double y);
  bool set(double x, double y, double z);
  bool set(const OdDbObjectId& id);
  // Copies everything.
  bool set(const OdValue& other);

  // The owner calls these from its own filing. Releases above 25 (2007 on) carry the flags,
  // the unit type, the format and the formatted text; a set unset bit there files no datum.
  // Reading answers eOk, or the first failure of a byte count the data cannot hold.
  virtual OdResult dwgInFields(OdDbDwgFiler* filer);
  virtual void dwgOutFields(OdDbDwgFiler* filer) const;
  // Reads up to the end of the owner's data; in releases of 2004 and older only up to the
  // first datum group, from 2007 on up to the closing group 304.
  virtual OdResult dxfInFields(OdDbDxfFiler* filer);
  virtual void dxfOutFields(OdDbDxfFiler* filer) const;
  // The result-buffer form: 93 flags, 90 type, the datum unless the value is unset (a date as
  // 92 and its 8 bytes in 310), then 94, 300 and 302.
  OdSmartPtr<OdResBuf> toResBuf() const;
  // Takes what the chain's groups set (run-time codes of strings, points, integers, reals,
  // angles and colours among them) and clears the unset bit. The database resolves the handle
  // of an object id (group 330); without one that group is skipped.
  void fromResBuf(const OdResBuf* chain, OdDbDatabase* database = nullptr);

private:
  OdValueImpl* m_pImpl;  // owned
};
typedef OdSmartPtr<OdValue> OdValuePtr;
