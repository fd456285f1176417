#pragma once
// The request of fast find: the member's search words and the kinds of object to look for, sent
// to the digital-file store's full-content index. The hits come back as one branch of objects
// with up to five children, "Emails", "DigitalItems", "ContactNotes", "Projects" and "Tasks", one
// child per hit; the window that receives the branch removes it when done, and a branch that
// reaches no window is removed at once. Runs on the outbox's own database connection for the
// message's recipient with the stored password, never prompting; without them, or on any
// failure, the window receives an error event (1000).
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"

#include <cstdint>

class XStringList;

class IndexedFindMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(IndexedFindMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(IndexedFindMessage)

public:
  static constexpr char const* kClassMask = "ClassMask";
  static constexpr char const* kSearchWords = "SearchWords";
  static constexpr char const* kContactIDs = "ContactIDs";

  // The bits of "ClassMask".
  enum Kind : uint16_t
  {
    kContactNotes = 1,
    kDigitalItems = 2,
    kEmails = 4,
    kProjects = 8,
    kTasks = 16,
  };

  static char const* const kNoPasswordError;

  void setSearchWords(char const* words) { searchWords.set(words); }
  XString getSearchWords() const;
  uint16_t getClassMask() const { return classMask; }

  void searchForContactNotes(bool on) { searchFor(kContactNotes, on); }
  void searchForDigitalItems(bool on) { searchFor(kDigitalItems, on); }
  void searchForEmails(bool on) { searchFor(kEmails, on); }
  void searchForProjects(bool on) { searchFor(kProjects, on); }
  void searchForTasks(bool on) { searchFor(kTasks, on); }

  // Restricts the search to the digital files of these contacts (sorted in place), replacing an
  // earlier list.
  void searchDigitalFiles(XStringList& contactIDs);

  // The query as sent, "&function=indexedFind&searchWords=..." and a pair per kind.
  XString buildQuery() const;

  void performRequest() override;

private:
  void searchFor(Kind kind, bool on);

  uint16_t classMask = kDigitalItems;
  SmartString searchWords;
};
