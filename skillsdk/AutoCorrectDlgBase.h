#pragma once
// The form of the auto-correct table: the on/off switch, the list of incorrect and correct words,
// and OK, Cancel and Help.
#include <QDialog>

class LegacyListViewItem;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QtListView;

class AutoCorrectDlgBase : public QDialog
{
  Q_OBJECT

public:
  AutoCorrectDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                     Qt::WindowFlags f = {});
  ~AutoCorrectDlgBase() override;

  QCheckBox* mEnableCheckBox;
  QGroupBox* mAutoCorrectGroup;
  QtListView* mList;
  QPushButton* mOKbutton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void addItem(LegacyListViewItem* item, int column, QString const& text);

protected slots:
  virtual void languageChange();
};
