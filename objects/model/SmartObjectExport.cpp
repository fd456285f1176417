// Export and import of branches: an object's block is its class and name, its members and its
// child blocks, in the PInOut line format, written to temporary files.
#include "objects/model/SmartObject.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartExportReader.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObjects.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kExportVersion = 20060406;

[[noreturn]] void throwWriteFailed()
{
  throw SmartException("Error while writing to temporary file; is the disk full?", 16);
}

// The objects whose blocks this task is writing, outermost first, with the names of their
// blocks. A reference or a link back to one of them would make the export endless.
struct BlockWritten
{
  object_handle const* handle;
  XString name;
};
thread_local std::vector<BlockWritten> blocksBeingWritten;

class BlockBeingWritten
{
public:
  BlockBeingWritten(xcptref<SmartObject> const& obj, char const* name)
  {
    object_handle const* handle = obj.getHandle();
    if (std::any_of(blocksBeingWritten.begin(), blocksBeingWritten.end(),
                    [handle](BlockWritten const& block) { return block.handle == handle; })) {
      XString ownName;
      obj->getName(ownName);
      throw SmartException("The branch cannot be exported: the object \"", 0)
          << ownName << "\" of class " << obj->getType()
          << " is reached again from inside its own branch.";
    }
    // What is written must read back: the reader takes no deeper branch.
    if (blocksBeingWritten.size() >= SmartObject::MmaxBranchDepth) {
      XString path;
      for (BlockWritten const& block : blocksBeingWritten)
        path << block.name << "~";
      path << name;
      throw SmartException("The branch cannot be exported: it is nested more than ", 0)
          << SmartObject::MmaxBranchDepth << " levels deep at \"" << path << "\".";
    }
    blocksBeingWritten.push_back({handle, XString(name)});
  }
  ~BlockBeingWritten() { blocksBeingWritten.pop_back(); }
  BlockBeingWritten(BlockBeingWritten const&) = delete;
  BlockBeingWritten& operator=(BlockBeingWritten const&) = delete;
};

thread_local uint32_t readDepth = 0;

class BlockBeingRead
{
public:
  BlockBeingRead()
  {
    if (readDepth >= SmartObject::MmaxBranchDepth)
      throw SmartException("The branch being read is nested more than ", 15)
          << SmartObject::MmaxBranchDepth << " levels deep.";
    ++readDepth;
  }
  ~BlockBeingRead() { --readDepth; }
  BlockBeingRead(BlockBeingRead const&) = delete;
  BlockBeingRead& operator=(BlockBeingRead const&) = delete;
};

void openExportFile(PInOut& out)
{
  bool opened = false;
  try {
    opened = out.openTempForWrite(kExportVersion, true);
  } catch (XException const&) {
    opened = false;
  }
  if (!opened)
    throw SmartException("Cannot open temporary file; is the disk full?", 15);
}

// Buffered lines may reach the disk only at the close, so a full disk can show only there; the
// incomplete file is then removed instead of being handed out.
XString closeExportFile(PInOut& out)
{
  XString const path(out.getFilename());
  try {
    out.close();
  } catch (XException const&) {
    FileFP::DeleteDiskFile(path);
    throwWriteFailed();
  }
  return path;
}

// The object line of obj's block, after which the block's own lines follow one level deeper.
bool writeObjectLine(PInOut& out, xcptref<SmartObject> const& obj, XString const& name)
{
  bool written = false;
  {
    xcptref<SmartObject>::ReadAccess reading(obj);
    written = out.write(reading->getType(), name);
  }
  out.indentIn();
  return written;
}

// A class's own member "Name" is written as a line "Name" like any member, so for such a class
// the line is that member and not the object's name (which its object line gives).
bool declaresName(SmartObject const& object)
{
  auto const* descriptor = dynamic_cast<SmartClassDescriptor const*>(object.cls);
  return descriptor && descriptor->findField("Name");
}

} // namespace

uint32_t SmartObject::MmaxBranchDepth = 200;

void SmartObject::exportTo(XString& text) const
{
  PInOut out;
  if (!out.openMemoryForWrite(kExportVersion))
    throw SmartException("Cannot hold the export in memory.", 15);
  writeExport(out);
  out.closeInto(text);
}

XString SmartObject::exportToTempFile() const
{
  PInOut out;
  openExportFile(out);
  writeExport(out);
  return closeExportFile(out);
}

void SmartObject::writeExport(PInOut& out) const
{
  XString name;
  getName(name);
  Write(name, xcptref<SmartObject>(const_cast<SmartObject*>(this)), &out);
}

XString SmartObject::ExportMinLockingToTempFile(xcptref<SmartObject> obj, char const* name)
{
  XString ownName;
  if (!name) {
    obj->getName(ownName);
    name = ownName;
  }
  PInOut out;
  openExportFile(out);
  ExportMinLockingTo(name, obj, out);
  return closeExportFile(out);
}

void SmartObject::Write(char const* name, xcptref<SmartObject> obj, void const* out)
{
  PInOut& stream = *static_cast<PInOut*>(const_cast<void*>(out));
  XString const copied(name ? name : "");
  BlockBeingWritten const writing(obj, copied);
  bool ok = writeObjectLine(stream, obj, copied);
  {
    // Held while the members and every block below are written.
    xcptref<SmartObject>::ReadAccess reading(obj);
    ok = reading->writeMembers(nullptr, stream) && ok;
  }
  if (!ok)
    throwWriteFailed();
  stream.indentOut();
}

void SmartObject::ExportMinLockingTo(char const* name, xcptref<SmartObject> obj, PInOut& out)
{
  XString const copied(name ? name : "");
  BlockBeingWritten const writing(obj, copied);
  bool ok = writeObjectLine(out, obj, copied);
  ok = out.write("Name", copied) && ok;
  {
    xcptref<SmartObject>::ReadAccess reading(obj);
    ok = reading->writeConcreteMembers(out) && ok;
  }
  SmartIterator child;
  {
    xcptref<SmartObject>::ReadAccess reading(obj);
    child = reading->getIterToFirstAbstractChild();
  }
  if (!ok || !child.isNull()) {
    ok = out.write("Children", XString("{")) && ok;
    out.indentIn();
    // No access is held here: each child is locked only while its own lines are written.
    while (ok && !child.isNull()) {
      XString key;
      xcptref<SmartObject> const next = child.next(&key);
      ExportMinLockingTo(key, next, out);
    }
    out.indentOut();
    ok = out.write("}") && ok;
  }
  if (!ok)
    throwWriteFailed();
  out.indentOut();
}

bool SmartObject::writeMembers(char const*, PInOut& out) const
{
  return writeConcreteMembers(out) && SmartObjects::Write(mChildren, "Children", out);
}

bool SmartObject::writeConcreteMembers(PInOut& out) const
{
  return GOODSinOut::WriteMembers(*this, out);
}

// False when the block broke off with a read error, an unknown class in a child block or a
// child block without its end, so that the enclosing readers and the import can tell.
bool SmartObject::read(PInOut& in)
{
  BlockBeingRead const depth;
  PInOut::Status status = PInOut::kOK;
  do {
    if (!SmartExportReader::IsInsideBlock(in))
      status = PInOut::kEndOfFile;
    else if (in.isCmd("Children"))
      status = SmartObjects::Read(this, in, getPageN());
    else if (in.isCmd("Name") && !declaresName(*this))
      status = readName(in);
    else
      status = GOODSinOut::ReadMember(*this, in);
  } while (status == PInOut::kOK);
  return status != PInOut::kError;
}
