// OdDbDatabaseSummaryInfo: the document properties of a drawing (eight texts and a list of
// custom key/value pairs). Not a database object: the database keeps one, callers take a copy
// with odDbGetSummaryInfo and store their changes with odDbPutSummaryInfo. Files of R2000 and
// older carry it in the "DWGPROPS" xrecord of the named-objects dictionary.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;

class OdDbDatabaseSummaryInfo : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbDatabaseSummaryInfo);

  virtual OdString title() const = 0;
  virtual void setTitle(const OdString& value) = 0;
  virtual OdString subject() const = 0;
  virtual void setSubject(const OdString& value) = 0;
  virtual OdString author() const = 0;
  virtual void setAuthor(const OdString& value) = 0;
  virtual OdString keywords() const = 0;
  virtual void setKeywords(const OdString& value) = 0;
  virtual OdString comments() const = 0;
  virtual void setComments(const OdString& value) = 0;
  virtual OdString lastSavedBy() const = 0;
  virtual void setLastSavedBy(const OdString& value) = 0;
  virtual OdString revisionNumber() const = 0;
  virtual void setRevisionNumber(const OdString& value) = 0;
  virtual OdString hyperlinkBase() const = 0;
  virtual void setHyperlinkBase(const OdString& value) = 0;

  virtual int customInfoCount() const = 0;
  // Appends a pair; keys need not be unique.
  virtual void addCustomInfo(const OdString& key, const OdString& value) = 0;
  // Removes the first pair of that key (exact comparison); false when none.
  virtual bool removeCustomInfo(const OdString& key) = 0;
  // 28 for an index outside the list.
  virtual void removeCustomInfoAt(int index) = 0;
  // The first pair's value and true; an empty value and false when no pair has the key.
  virtual bool customInfo(const OdString& key, OdString& value) const = 0;
  // 28 for an index outside the list.
  virtual void customInfoAt(int index, OdString& key, OdString& value) const = 0;
  // Replaces the first pair's value, or appends a pair.
  virtual void setCustomInfo(const OdString& key, const OdString& value) = 0;
  // 28 below 0; an index past the end first grows the list with empty pairs.
  virtual void setCustomInfoAt(int index, const OdString& key, const OdString& value) = 0;

  virtual OdDbDatabase* database() const = 0;
  virtual void setDatabase(OdDbDatabase* database) = 0;
};
typedef OdSmartPtr<OdDbDatabaseSummaryInfo> OdDbDatabaseSummaryInfoPtr;

// The texts in the order of the summary-information section: title, subject, author, keywords,
// comments, last saved by, revision number, hyperlink base.
enum OdDbSummaryText
{
  kSummaryTitle,
  kSummarySubject,
  kSummaryAuthor,
  kSummaryKeywords,
  kSummaryComments,
  kSummaryLastSavedBy,
  kSummaryRevisionNumber,
  kSummaryHyperlinkBase,
  kSummaryTextCount
};
OdString odDbSummaryText(const OdDbDatabaseSummaryInfo& info, OdDbSummaryText which);
void odDbSetSummaryText(OdDbDatabaseSummaryInfo& info, OdDbSummaryText which, const OdString& value);

// A new copy of the drawing's summary information, linked to the drawing; 20 for a null
// database, 254 when the class is not registered.
OdDbDatabaseSummaryInfoPtr odDbGetSummaryInfo(OdDbDatabase* database);
// Stores the copy into its drawing; 20 for null, 122 for a copy without a drawing.
void odDbPutSummaryInfo(const OdDbDatabaseSummaryInfo* info);
// Whether the drawing keeps summary information (made by the first put or DWGPROPS load).
bool odDbHasSummaryInfo(OdDbDatabase* database);

// Takes the "DWGPROPS" xrecord of a drawing read from R2000 or older into its summary
// information and removes the xrecord; 20 for a null database.
void odDbLoadDwgProps(OdDbDatabase* database);
// Writes the summary information into the "DWGPROPS" xrecord for a save as R13 to R2000
// (nothing when the drawing keeps none); 20 for a null database.
void odDbSaveDwgProps(OdDbDatabase* database);
