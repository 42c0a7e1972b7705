// OdEdUserIO: the default file-name prompt.
#include "runtime/edit/OdEdUserIO.h"

#include "runtime/OdRxClass.h"

// Supplies a file-name prompt built on getString, so a host that implements the plain text prompt
// gets this one too.
KIT_RX_DEFINE(OdEdUserIO, OdRxObject);

OdString OdEdUserIO::getFilePath(const OdString& prompt, int, const OdString&, const OdString& defaultExtension,
                                 const OdString& fileName, const OdString&, const OdString& keywords,
                                 OdEdInputTracker* tracker)
{
  OdString text = prompt;
  if (text.isEmpty()) {
    text = u"Enter name of file to open";
    if (!fileName.isEmpty() && fileName.getAt(0) != 0) {
      // File name "plan" with extension "dwg" gives "Enter name of file to open<plan.dwg>:".
      text += u"<";
      text += fileName;
      if (!defaultExtension.isEmpty() && defaultExtension.getAt(0) != 0) {
        text += u".";
        text += defaultExtension;
      }
      text += u">:";
    } else {
      text += u":";
    }
  }
  // The file name goes along as the default value; the option is a fixed 1, whatever the caller
  // passed.
  OdString answer = getString(text, 1, fileName, keywords, tracker);
  // With "dwg", the answer "plan" becomes "plan.dwg", while "plan.dxf" stays as typed.
  if (!defaultExtension.isEmpty() && answer.find(u'.') < 0) {
    answer += u".";
    answer += defaultExtension;
  }
  return answer;
}
