// The query commands of the group "DrxDebug": GetClassDictionary, ListOpenDatabases,
// selectByLayer, SelectionFilterTest and testBatchRead.
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObject.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/services/OdDbDatabaseCollection.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/edit/OdEdException.h"

namespace
{
OdResBufPtr textItem(int code, const char16_t* text)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  item->setString(OdString(text));
  return item;
}
OdResBufPtr int16Item(int code, OdInt16 value)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  item->setInt16(value);
  return item;
}
// A chain of the items, first to last; the first holds the rest.
OdResBufPtr chain(std::initializer_list<OdResBufPtr> items)
{
  OdResBufPtr first, last;
  for (const OdResBufPtr& item : items) {
    if (first.isNull()) first = item;
    else last->setNext(item.get());
    last = item;
  }
  return first;
}

const OdChar kRegApp[] = u"REZAZ";
// The folder testBatchRead walks; it is no folder on this platform unless a host makes one.
const char kBatchFolder[] = "e:\\Test";
}  // namespace

void exCustCmdGetClassDictionary(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdEdUserIO* io = command->userIO();
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  if (classes.isNull() || !io) return;
  for (OdRxDictionaryIteratorPtr it = classes->createIterator(kOdRxDictIterSorted); !it->atEnd(); it->advance()) {
    OdRxObjectPtr entry = it->currentObject();
    OdRxClassPtr cls = OdRxClass::castFrom(entry.get());
    if (cls.isNull()) throw OdError_NotThatKindOfClass(entry.isNull() ? nullptr : entry->isA(), OdRxClass::desc());
    const OdString name = cls->getClassName();
    if (name.isEmpty()) continue;
    const OdString parent = cls->getParentClass() ? cls->getParentClass()->getClassName() : OdString();
    const OdString module = cls->getModule() ? cls->getModule()->moduleName() : OdString();
    OdString line;
    line.format(u"%-40s, %-40s, %-40s, %08x, %-40s, %-40s", name.c_str(), cls->getDxfClassName().c_str(), parent.c_str(),
                unsigned(cls->getProxyFlags()), module.c_str(), cls->getApplicationName().c_str());
    io->putString(line);
  }
}

void exCustCmdListOpenDatabases(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdEdUserIO* io = command->userIO();
  OdDbDatabaseCollection* databases = odDbDatabaseCollection();
  if (!databases || !io) return;
  for (OdDbDatabaseIteratorPtr it = databases->createIterator(); !it->isDone(); it->moveNext()) {
    OdDbDatabasePtr database = it->currentDatabase();
    if (database.isNull()) throw OdError_NotThatKindOfClass(nullptr, OdDbDatabase::desc());
    io->putString(database->getFilename());
  }
}

void exCustCmdselectByLayer(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdDbDatabasePtr database = command->database();
  if (database.isNull()) throw OdError(eNoDatabase);
  OdDbUserIO* io = command->dbUserIO();
  const OdString layer = io->getString(OdString(u"Input layer name <0>:"), 0, OdString(u"0"));
  OdResBufPtr filter = OdResBuf::newRb(8);
  filter->setString(layer);
  OdDbSelectionSetPtr selection = OdDbSelectionSet::select(database.get(), filter.get());
  OdString line;
  line.format(u"%d entities on layer %ls", int(selection.isNull() ? 0 : selection->numEntities()), layer.c_str());
  io->putString(line);
}

void exCustCmdSelectionFilterTest(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdDbUserIO* io = command->dbUserIO();
  try {
    OdDbSelectionSetPtr selection = io->select(OdString(u"select object: "), 2);
    const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
    if (ids.size() != 1) return;
    OdDbDatabase* database = ids[0].database();
    if (!database) return;
    {
      OdDbObjectPtr tableObject = database->getRegAppTableId().openObjectOrThrow(OdDbObject::kForWrite);
      OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableObject.get());
      if (table.isNull()) throw OdError_NotThatKindOfClass(tableObject->isA(), OdDbSymbolTable::desc());
      if (table->getAt(OdString(kRegApp)).isNull()) {
        OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
        app->setName(OdString(kRegApp));
        table->add(app.get());
      }
    }
    OdResBufPtr xdata = chain({textItem(1001, kRegApp), int16Item(1070, 0)});
    {
      OdDbObjectPtr object = ids[0].openObjectOrThrow(OdDbObject::kForWrite);
      object->setXData(xdata.get());
    }
    OdResBufPtr filter = chain({textItem(-4, u"<and"), textItem(0, u"LINE"), textItem(-4, u"*"), int16Item(67, 0),
                                textItem(-4, u"and>")});
    OdDbSelectionSetPtr lines = OdDbSelectionSet::select(database, filter.get());
    OdString line;
    line.format(u"selected: %d.\n", int(lines.isNull() ? 0 : lines->numEntities()));
    io->putString(line);
  } catch (const OdEdCancel&) {
    // A cancelled selection ends the command quietly.
  }
}

void exCustCmdtestBatchRead(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdDbDatabasePtr database = command->database();
  OdDbHostAppServices* services = database.isNull() ? nullptr : database->appServices();
  if (!services) return;
  // The walk names each file by its path: the process's current folder stays as it was.
  std::error_code error;
  const auto options = std::filesystem::directory_options::skip_permission_denied;
  for (std::filesystem::recursive_directory_iterator it(kBatchFolder, options, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory(error)) {
      if (name.empty() || name[0] == '.') it.disable_recursion_pending();
      continue;
    }
    if (name.size() < 4) continue;
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (extension != ".DWG") continue;
    try {
      OdDbDatabasePtr read = services->readFile(OdString(it->path().u16string().c_str()), false, false, 0x40);
    } catch (const OdError&) {
      // A file that does not read is passed over: the walk is a load test.
    }
  }
}
