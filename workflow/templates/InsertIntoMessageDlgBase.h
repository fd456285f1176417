#pragma once
// The form of the token insertion dialog "Insert into Text": a blue instruction line, the list of
// the tokens available and OK, Cancel and Help. Cancel rejects; the other slots do nothing until
// InsertIntoMessageDlg gives them their work.
#include <QDialog>

class LegacyListViewItem;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class TokenTagListView;

class InsertIntoMessageDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit InsertIntoMessageDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                    Qt::WindowFlags flags = {});
  ~InsertIntoMessageDlgBase() override;

  QLabel* mInsertInstructions;
  TokenTagListView* mTokenTagList;
  QPushButton* InsertIntoMessageOk;
  QPushButton* InsertIntoMessageCancel;
  QPushButton* InsertIntoMessageHelp;

public slots:
  virtual void InsertIntoMessageOkClicked();
  virtual void InsertIntoMessageCancelClicked();
  virtual void TokenTagListDoubleClicked(LegacyListViewItem* item);
  virtual void insertIntoMessageHelpClicked();

protected:
  QVBoxLayout* InsertIntoMessageDlgBaseLayout;
  QHBoxLayout* InstructionsLayout;
  QSpacerItem* InstructionsSpacer;

protected slots:
  virtual void languageChange();
};
