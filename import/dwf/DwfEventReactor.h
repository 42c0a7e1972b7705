// DwfEventReactor: the DWF import's listener on one drawing's events. It keeps the bytes of the
// images the import brought into the drawing and, each time the drawing is saved, writes every
// image to a file beside it ("BASE_KEY.ext" with stable image names, else the first free
// "imageN.ext") and points the image's definition at that file, loading the definition's
// picture from it when it has none. Images of equal bytes share one file; a save writes at most
// kMaxSideFiles files and says what it left out. It leaves the event service when its drawing
// goes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "database/core/database/OdRxEvent.h"
#include "database/objects/OdDbObjectId.h"

class DwfEventReactor : public OdRxEventReactor
{
public:
  // The drawing's reactor, made and joined to the event service at its first use; null when the
  // kit has no event service.
  static OdSmartPtr<DwfEventReactor> forDatabase(OdDbDatabase* database);
  // The reactors alive (one per drawing).
  static std::size_t count();

  // An image to write on save: its definition, file extension (with its dot), name (empty: a
  // numbered one) and bytes.
  void addImage(const OdDbObjectId& definition, const OdString& extension, const OdString& name,
                const std::string& bytes);
  std::size_t imageCount() const { return m_images.size(); }
  // The image files one save writes at most.
  static const std::size_t kMaxSideFiles = 500;

  void databaseToBeDestroyed(OdDbDatabase* database) override;
  void beginSave(OdDbDatabase* database, const OdString& intendedName) override;

  // The file an image of that name and extension gets beside the drawing saved as `savePath`:
  // the folder up to the last slash or backslash, the drawing's name before its first dot (a
  // leading dot, that of a hidden temporary, is passed over); empty for an empty path.
  // Without a name: "imageN" for the first N from *next (0 without it) whose file does not
  // exist (exists answers); *next then follows that N, so that the images of one save are
  // named in linear time.
  static OdString imageFileName(const OdString& savePath, const OdString& name, const OdString& extension,
                                const std::function<bool(const OdString&)>& exists, int* next = nullptr);

protected:
  DwfEventReactor();
  ~DwfEventReactor() override;
  template <class, class>
  friend class OdRxObjectImpl;

private:
  struct Kept
  {
    OdDbObjectId definition;
    OdString extension, name;
    std::string bytes;
  };
  // Writes the image beside the drawing and points its definition at the file; the file (its
  // staged temporary in `staged`), or empty when none was written (said through the host's
  // warnings).
  OdString writeImageFile(const Kept& image, const OdString& savePath, int& nextNumber, std::string& staged);
  // Points the image's definition at the file; a definition without a picture loads it from
  // `written` (the file's bytes staged, not yet in place; empty: none is loaded).
  void pointAt(const Kept& image, const OdString& file, const std::string& written);

  OdDbDatabase* m_db = nullptr;  // the drawing listened to (not held: it tells us when it goes)
  std::vector<Kept> m_images;
};
