#pragma once
// The form of the "Time Sheet" dialog: the member's time entries of one day, with New, Details and
// Delete and the day's date above the list and OK, Cancel and Help below it. Cancel rejects and
// Details opens a bare "Record Time Spent" form modally; the other slots do nothing.
#include <QDialog>
#include <QStringList>

class LegacyListViewItem;
class NoteListView;
class QDate;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QtDateEdit;

class TimeSheetDlgBase : public QDialog
{
  Q_OBJECT

public:
  TimeSheetDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                   Qt::WindowFlags flags = {});
  ~TimeSheetDlgBase() override;

  QPushButton* mNewTimeSpent;
  QPushButton* TimeSheetDetails;
  QPushButton* mTimeSheetDelete;
  QLabel* TextLabel1;
  QtDateEdit* mTimeSheetDate;
  NoteListView* mTimeSheetList;
  QPushButton* TimeSheetOK;
  QPushButton* TimeSheetCancel;
  QPushButton* TimeSheetHelp;

public slots:
  virtual void TimeSheetDetailsClicked();
  virtual void NewTimeSpentClicked();
  virtual void TimeSheetOKclicked();
  virtual void TimeSheetCancelClicked();
  virtual void TimeSheetDateValueChanged(QDate const& date);
  virtual void TimeSheetDeleteClicked();
  virtual void TimeSheetListItemRenamed(LegacyListViewItem* item, int column, QString const& text);
  virtual void TimeSheetListSelectionChanged();
  virtual void TimeSheetListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void TimeSheetListClicked(LegacyListViewItem* item);
  virtual void TimeSheetListSpacePressed(LegacyListViewItem* item);
  virtual void timeSheetListPressed(LegacyListViewItem* item);
  virtual void onHelpButtonClicked();

protected:
  QVBoxLayout* TimeSheetDlgBaseLayout;
  QHBoxLayout* Layout250;
  QSpacerItem* Spacer250;
  QHBoxLayout* Layout137;
  QSpacerItem* Spacer137;

protected slots:
  virtual void languageChange();

private:
  static QStringList columnLabels();
};
