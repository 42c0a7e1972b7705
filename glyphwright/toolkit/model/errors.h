// Error numbers of the older drawing toolkit (1 to 308); the texts are in toolkit_control.cpp.
#pragma once

// Returns 0 from the calling function when a step reports failure (0); the failing step has
// already set the error number.
#define TK_TRY(step) \
  do {                 \
    if (!(step)) return 0; \
  } while (0)

enum toolkit_error {
  TKE_NONE = 0,
  TKE_NO_MEMORY = 1,           // memory for a save target or record missing
  TKE_NO_INIT_FILE = 2,        // initialisation file missing or unreadable
  TKE_OPEN_FAILED = 3,         // output file cannot be opened
  TKE_BAD_INIT_FILE = 4,       // initialisation file has a bad line
  TKE_NOT_INITIALISED = 5,     // operation before toolkit_init
  TKE_NO_WORK_BUFFER = 12,     // work buffer cannot be allocated
  TKE_DISK_FULL = 27,          // a file write failed
  TKE_RENAME_FAILED = 28,      // the finished file could not replace the target
  TKE_HEADER_WRITE = 58,       // the file header of a DWG could not be written
  TKE_CLAYER = 59, TKE_CELTYPE = 60, TKE_CDIMSTYLE = 61, TKE_CUCS = 62, TKE_CPUCS = 63,
  TKE_CSTYLE = 64, TKE_CDIMTXSTY = 65,
  TKE_LAYER_NOT_FOUND = 66,
  TKE_STYLE_NOT_FOUND = 68,
  TKE_APP_NOT_FOUND = 71,
  TKW_SHAPE_DROPPED = 95,      // warning: a SHAPE without a shape number was left out
  TKW_POLYFACE_AS_FACES = 96,  // warning: a polyface mesh was written as 3D faces
  TKW_POLYFACE_DROPPED = 97,   // warning: a polyface mesh was left out
  TKW_CLASS_ENTITY_DROPPED = 98,  // warning: a class entity without DWG data was left out of a DWG
  TKW_SEQUENCE_DROPPED = 99,   // warning: a VERTEX, ATTRIB or SEQEND outside its sequence was left out
  TKE_R12_ENTITY = 187,        // a damaged entity record of an R12-family DWG
  TKE_R12_BLOCK_ENTITY = 198,  // a damaged record of an R12-family DWG's block section
  TKE_BLOCK_NOT_FOUND = 75,
  TKE_DIMSTYLE_NOT_FOUND = 76,
  TKE_CMLSTYLE = 128,
  TKE_MLSTYLE_NOT_FOUND = 129,
  TKE_VM_FLUSH = 146,          // "Error flushing object to VM"
  TKE_DUPLICATE_IN_FILE = 153, // two objects of one handle in a DWG
  TKE_DICTIONARY = 158,
  TKE_OBJECT = 161,
  TKE_NO_STREAM = 162,
  TKE_DUPLICATE_HANDLE = 172,
  TKE_ADD_RECORD = 173,
  TKE_MAP_WRITE = 203,         // the object map of a DWG could not be written
  TKE_OBJECT_MAP = 211,
  TKE_ADD_BLOCK = 221,
  TKE_NULL_HANDLE = 231,
  TKE_MTEXT_MEMORY = 259,
  TKE_DXF_LINE_TOO_LONG = 298,
  TKE_DXF_NOT_NUMBER = 299,
  TKE_BAD_RELEASE = 300,       // file version code outside 0 to 7, or a kind not written
  TKE_BAD_VX = 301,
  TKE_HANDLE_NOT_FOUND = 303,
  TKE_SET_NODE = 304,
  TKE_GET_ITEM = 305,
  TKE_BAD_NAME = 306,          // a name with characters the release forbids, or empty
  TKE_NAME_TOO_LONG = 307,     // a name longer than the release allows
  TKE_OUT_OF_RANGE = 308       // a value outside its range
};
