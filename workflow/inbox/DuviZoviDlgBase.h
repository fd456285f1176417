#pragma once
// The form of the "Time Slip" dialog: the time entries recorded on one task, with New, Details and
// Delete above the list and OK, Cancel and Help below it. OK accepts, Cancel rejects, New opens a
// bare "Record Time Spent" form modally; the other slots do nothing.
#include <QDialog>
#include <QStringList>

class LegacyListViewItem;
class NoteListView;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class DuviZoviDlgBase : public QDialog
{
  Q_OBJECT

public:
  DuviZoviDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                  Qt::WindowFlags flags = {});
  ~DuviZoviDlgBase() override;

  QPushButton* NewTimeSpent;
  QPushButton* DuviZoviDetails;
  QPushButton* DeleteTimeSpent;
  NoteListView* DuviZoviListView;
  QPushButton* DuviZoviOK;
  QPushButton* DuviZoviCancel;
  QPushButton* TimeSpentHelp;

public slots:
  virtual void DuviZoviOKclicked();
  virtual void DuviZoviCancelClicked();
  virtual void NewTimeSpentClicked();
  virtual void DeleteTimeSpentClicked();
  virtual void TimeSpentHelpClicked();
  virtual void DuviZoviDetailsClicked();
  virtual void DuviZoviListViewItemRenamed(LegacyListViewItem* item, int column, QString const& text);
  virtual void DuviZoviListViewSelectionChanged();
  virtual void DuviZoviListViewSpacePressed(LegacyListViewItem* item);
  virtual void DuviZoviListViewClicked(LegacyListViewItem* item);
  virtual void DuviZoviListViewContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);

protected:
  QVBoxLayout* DuviZoviDlgBaseLayout;
  QHBoxLayout* Layout16;
  QSpacerItem* Spacer16;
  QHBoxLayout* Layout140;
  QSpacerItem* Spacer140;

protected slots:
  virtual void languageChange();

private:
  static QStringList columnLabels();
};
