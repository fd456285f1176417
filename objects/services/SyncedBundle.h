#pragma once
// SyncedBundle: a bundle whose changes are numbered, so that a copy of it elsewhere is brought up
// to date with what changed since the copy's last revision.
//
// The side with the master copy records a revision for every changed child (recordRevision,
// called by the code that changed it) and every deletion (deleteBundledChild records its own);
// "Revisions" links the newest entry of each, at most getMaxRevisions() of them, oldest first.
// Asked with a copy's last revision, it exports either the entries since then, or, for a copy
// that is too far behind, the whole bundle block by block: steps 0 to k - 1 write one block each
// and step k the master's last revision. The side with the copy imports what it receives.
//
// A revision is a number written in base 94 with the characters " " (0) to "}" (93), eight
// characters long; revision zero is "!!!!!!!!", so every recorded revision has eight digits and
// the byte order of revision texts is their numeric order.
#include "objects/services/SmartBundle.h"

#include <cstdint>

class BundleExportFilter;
class SmartManager;
class XStringList;

class SyncedBundle : public SmartBundle
{
  SMART_CLASS_MEMBERS(SyncedBundle, SmartBundle)

public:
  static constexpr char const* kChangeCount = "ChangeCount";
  static constexpr char const* kRevisions = "Revisions";
  static constexpr uint16_t kRevisionLength = 8;

  SyncedBundle();
  explicit SyncedBundle(char const* className);
  SyncedBundle(char const* className, class_descriptor& descriptor);
  explicit SyncedBundle(class_descriptor& descriptor);
  SyncedBundle(object_handle* handle, class_descriptor& descriptor, size_t n);

  // The reference to a synchronised bundle: throws the typecast SmartException when object is
  // none (a null reference stays null).
  static xcptref<SyncedBundle> From(xcptref<SmartObject> const& object);

  // The name under which an imported child is entered in the name index; empty here, so that a
  // bundle transferred block by block must be a subclass that names its children.
  virtual XString getNameForChild(xcptref<SmartObject> child) const;
  // The most entries that "Revisions" keeps.
  virtual uint16_t getMaxRevisions() const;
  // As the bundle's, and records the deletion.
  bool deleteBundledChild(char const* name) override;

  // The newest revision; revision zero while none is recorded or received.
  XString getLastRevision() const;
  XString getNextRevision() const;
  static XString GetRevisionZero();
  // How many revisions the last one is past revision (a shorter text counts as if padded with
  // spaces in front); 0 when it is not past it.
  uint32_t getNumRevisionsSince(char const* revision) const;
  // Whether a copy at revision can only be brought up to date by a full transfer.
  bool needsFullUpdate(char const* revision) const;
  // Records that child changed, under the next revision.
  void recordRevision(xcptref<SmartObject> child);

  // The path of a new temporary export file (the caller owns it) answering a copy at
  // sinceRevision: step (a decimal number; null or empty is 0) of the full transfer when it is
  // not 0 or when the copy needs the full transfer, else the revisions since sinceRevision.
  // filter (may be null) chooses the objects that go into the file.
  XString exportRevisions(char const* sinceRevision, char const* step, BundleExportFilter* filter) const;
  // The same on bundle; for a null bundle a value holding revision zero, so that the asking
  // side learns that there is nothing.
  static XString ExportRevisions(xcptref<SmartObject> bundle, char const* sinceRevision,
                                 char const* step, BundleExportFilter* filter);

  // Before step 0 of a full transfer into this copy: unlinks the blocks, the name index and the
  // revisions, so that the transfer neither mixes with what the copy held nor keeps children
  // the master no longer has. The counts of steps are the caller's.
  void clearForFullTransfer();
  // Imports one step of a full transfer: a received block is linked into "Blocks" under
  // receivedName and the number of blocks returned; the final step's value gives the last
  // revision, every object of the blocks is linked into the name index under getNameForChild,
  // and 0 is returned. session is the caller's session.
  uint32_t importNextStep(SmartManager& session, xcptref<SmartObject> received,
                          char const* receivedName);
  // Imports a set of changes: each received child is copied into the child of its name, or
  // adopted under it; each deletion unlinks its name. The names concerned are appended to
  // changedNames (may be null). The copy's blocks are not touched.
  void importRevisions(SmartManager& session, xcptref<SmartObject> received, XStringList* changedNames);

protected:
  void recordRevision(xcptref<SmartObject> child, char const* revision);
  // Unlinks every entry of child from "Revisions".
  void compressRevisions(xcptref<SmartObject> child);
  xcptref<SmartObject> getRevisionsNoFail();

  void exportNextStep(XString& path, uint32_t step, BundleExportFilter* filter) const;
  void exportRevisionsSince(XString& path, char const* sinceRevision, BundleExportFilter* filter) const;
  // "Revisions" then holds received alone, under the revision it carries.
  void importLastRevision(xcptref<SmartObject> received);

private:
  // The revision that a received value carries; XException, before anything changes, when it
  // is no revision.
  static XString ReceivedRevision(xcptref<SmartObject> const& received);
  // A transient value holding text, written to a new temporary file.
  static XString ExportValue(char const* text);

  uint32_t changeCount = 0;
};
