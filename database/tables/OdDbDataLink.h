// OdDbDataLink: a link from table cells to external data: its texts, options, status, object
// references, one owned object and named custom values, kept and filed as they are (nothing
// here evaluates a connection). Its name is its key in its owner dictionary.
#pragma once
#include "database/fields/OdValue.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdArray.h"
#include "runtime/time/OdDbDateTime.h"

class OdDbDataLink : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbDataLink);

  // Bit of options(): the custom values are filed.
  static const OdInt32 kCustomDataFiled = 0x8;

  OdString description() const;
  void setDescription(const OdString& text);
  OdString toolTip() const;
  void setToolTip(const OdString& text);
  OdString adapterId() const;
  void setAdapterId(const OdString& text);
  OdString connectionString() const;
  void setConnectionString(const OdString& text);
  OdInt32 options() const;
  void setOptions(OdInt32 options);
  OdInt32 updateOption() const;
  void setUpdateOption(OdInt32 option);
  void getStatus(OdInt32& code, OdDbDateTime& time, OdString& message) const;
  void setStatusMessage(const OdString& message);
  // The key under which the owner dictionary holds the link (empty when it holds none); the
  // owner must be a dictionary (else OdError eNotThatKindOfClass). Renaming follows the
  // dictionary's rules.
  OdString name() const;
  void setName(const OdString& name);
  // Appends the referenced objects; their number.
  int getObjectIds(OdArray<OdDbObjectId>& ids) const;
  void appendObjectId(const OdDbObjectId& id);
  // The value of the key (exact comparison), empty when none. Setting null removes the key;
  // a new key is appended. Whether the values are filed is bit kCustomDataFiled of the options.
  OdValue customDataValue(const OdString& key) const;
  void setCustomDataValue(const OdString& key, const OdValue* value);

  // The status time is filed as year, month, day, hour, minute, second, millisecond and a 0;
  // a date or time out of range fails the read with eOutOfRange.
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbDataLink(OdDbObjectImpl* impl);
  ~OdDbDataLink() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDataLink> OdDbDataLinkPtr;
