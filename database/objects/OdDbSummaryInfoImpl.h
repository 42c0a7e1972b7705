// OdDbSummaryInfoImpl: the summary information's implementation, eight texts, the custom pairs
// in insertion order and a plain link to the drawing (no reference).
#pragma once
#include <utility>
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include <vector>

// Keeps the summary of a drawing in memory: each text accessor reads or writes one slot of a
// string array, and the custom calls work on a vector of key and value pairs, by key or by
// position. The database link is stored and handed back without being followed by the inline code.
// No lock is taken here, so callers sharing an object between threads must order their own calls.
class OdDbSummaryInfoImpl : public OdDbDatabaseSummaryInfo
{
public:
  KIT_RX_DECLARE(OdDbSummaryInfoImpl);

  // The getters return strings by value, so a text already fetched does not follow a later setter.
  OdString title() const override { return m_texts[kSummaryTitle]; }
  void setTitle(const OdString& value) override { m_texts[kSummaryTitle] = value; }
  OdString subject() const override { return m_texts[kSummarySubject]; }
  void setSubject(const OdString& value) override { m_texts[kSummarySubject] = value; }
  OdString author() const override { return m_texts[kSummaryAuthor]; }
  void setAuthor(const OdString& value) override { m_texts[kSummaryAuthor] = value; }
  OdString keywords() const override { return m_texts[kSummaryKeywords]; }
  void setKeywords(const OdString& value) override { m_texts[kSummaryKeywords] = value; }
  OdString comments() const override { return m_texts[kSummaryComments]; }
  void setComments(const OdString& value) override { m_texts[kSummaryComments] = value; }
  OdString lastSavedBy() const override { return m_texts[kSummaryLastSavedBy]; }
  void setLastSavedBy(const OdString& value) override { m_texts[kSummaryLastSavedBy] = value; }
  OdString revisionNumber() const override { return m_texts[kSummaryRevisionNumber]; }
  void setRevisionNumber(const OdString& value) override { m_texts[kSummaryRevisionNumber] = value; }
  OdString hyperlinkBase() const override { return m_texts[kSummaryHyperlinkBase]; }
  void setHyperlinkBase(const OdString& value) override { m_texts[kSummaryHyperlinkBase] = value; }

  // The count narrows to int to match the int index of the calls by position.
  int customInfoCount() const override { return int(m_custom.size()); }
  void addCustomInfo(const OdString& key, const OdString& value) override;
  bool removeCustomInfo(const OdString& key) override;
  void removeCustomInfoAt(int index) override;
  bool customInfo(const OdString& key, OdString& value) const override;
  void customInfoAt(int index, OdString& key, OdString& value) const override;
  void setCustomInfo(const OdString& key, const OdString& value) override;
  void setCustomInfoAt(int index, const OdString& key, const OdString& value) override;

  // Can be null, and does not show whether the drawing still exists; whoever sets the link must
  // clear it before the drawing goes.
  OdDbDatabase* database() const override { return m_pDatabase; }
  void setDatabase(OdDbDatabase* database) override { m_pDatabase = database; }

  // The texts through the accessors and the pairs of another implementation; the link stays.
  void copyFrom(const OdRxObject* other) override;

protected:
  // Protected, so code outside cannot construct the class directly.
  OdDbSummaryInfoImpl() = default;

private:
  // Indexed by the kSummary constants, which must all stay below kSummaryTextCount.
  OdString m_texts[kSummaryTextCount];
  // A vector keeps the order and does not itself refuse a repeated key.
  std::vector<std::pair<OdString, OdString>> m_custom;
  OdDbDatabase* m_pDatabase = nullptr;
};
