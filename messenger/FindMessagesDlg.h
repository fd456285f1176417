#pragma once
// The message search dialog: the member's criteria become a persistent query that the messenger's
// search task evaluates over every message folder (or the folder the Messages tab showed); the
// hits are copied into "Search Results", counted in the caption and announced through
// MmessagesFoundCB. One search at a time: Search stays disabled until it reports. Closing the
// dialog through OnClose, or deleting it, during a search cancels the search, and its task frees
// what it holds.
#include "messenger/FindMessagesDlgBase.h"

#include "objects/model/SmartPath.h"
#include "utility/CallBack.h"

class MessageSearchCriteria;
class MessengerSearchData;
class SkillSet;

class FindMessagesDlg : public FindMessagesDlgBase
{
public:
  // The private event by which the search task reports its end.
  static constexpr int kSearchFinishedEvent = 1010;
  static CallBack MmessagesFoundCB;

  FindMessagesDlg(SkillSet& skill, SmartPath& folder, QWidget* parent = nullptr, char const* name = nullptr,
                  bool modal = false, Qt::WindowFlags f = {});
  ~FindMessagesDlg() override;

  // Run by the search task at its end: posts kSearchFinishedEvent to the dialog.
  void eventSearchFinished(void const* unused);
  // The criteria that the controls show.
  MessageSearchCriteria criteria() const;

public:
  void OnEndDateChange() override;
  void OnAllFolders() override;
  void OnBetween() override;
  void OnBodyClick() override;
  void OnByDate() override;
  void OnClose() override;
  void OnContainingTextCheck() override;
  void OnEitherClick() override;
  void OnFolderSearch() override;
  void OnInTheLast() override;
  void OnNumericChange() override;
  void OnPeriodChange() override;
  void OnRecipientChange() override;
  void OnRecipientCheck() override;
  void OnReplaceLastResults() override;
  void OnSearchButton() override;
  void OnSenderChange() override;
  void OnSenderCheck() override;
  void OnStartDateChange() override;
  void OnSubjectClick() override;
  void OnHelpButton() override;

protected:
  bool event(QEvent* e) override;

private:
  // Copies the hits into "Search Results", counting each new link, and frees the search.
  void fileResults();
  // Lets go of the search: cancelled while it runs (its task frees it), freed here once it ended.
  void dropSearch();
  // Removes the query and frees the search record.
  static void FreeSearch(MessengerSearchData* search);

  bool mSearchAllFolders = true;
  bool mUseRecipient = false;
  bool mUseSender = false;
  bool mUseDate = false;
  bool mDateRange = true;
  bool mUseText = true;
  bool mReplaceResults = true;
  bool mLookInSubject = true;
  bool mLookInBody = false;
  SkillSet* mSkill;
  SmartPath mFolderPath;
  MessengerSearchData* mSearch = nullptr;
  // Set by the search task under the record's lock when it has reported.
  bool mSearchEnded = false;
};
