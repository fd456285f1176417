#pragma once
// The sticky label editor's form: a preview of the file label (coloured band, text and the arrow
// that changes the colour) at fixed positions, a page for each format with its editing buttons,
// and OK, Cancel and Help. Its own slots do nothing; StickyLabelEditorDlg gives them their work.
#include "utility/XObject.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;
class QWidget;

class StickyLabelEditorDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  StickyLabelEditorDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                           Qt::WindowFlags fl = {});
  ~StickyLabelEditorDlgBase() override;

  QGroupBox* GroupBox5;
  QLineEdit* mStickyLabel;
  QTextEdit* mStickyTextEdit;
  QPushButton* mEditStickyLabel;
  QLabel* TextLabel1;
  QTabWidget* mTabWidget;
  QWidget* tab;
  QCheckBox* mStickyLabelCheckBox;
  QGroupBox* mStickyLabelGroupBox;
  QPushButton* mInsertButton;
  QPushButton* mCutButton;
  QPushButton* mCopyButton;
  QPushButton* mPasteButton;
  QPushButton* mDeleteButton;
  QPushButton* mUndoButton;
  QPushButton* mRedoButton;
  QTextEdit* mStickyLabelFormatTextEdit;
  QWidget* tab_2;
  QCheckBox* mTooltipCheckBox;
  QGroupBox* mTooltipGroupBox;
  QPushButton* mTooltipInsertButton;
  QPushButton* mTooltipCutButton;
  QPushButton* mTooltipCopyButton;
  QPushButton* mTooltipPasteButton;
  QPushButton* mTooltipDeleteButton;
  QPushButton* mTooltipUndoButton;
  QPushButton* mTooltipRedoButton;
  QTextEdit* mTooltipFormatTextEdit;
  QPushButton* mOKPushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void onStickyLabelFormatTextChanged();
  virtual void onTooltipFormatTextChanged();
  virtual void onEditStickyLabelClicked();
  virtual void onInsertButtonClicked();
  virtual void onOKClicked();
  virtual void onCancelClicked();
  virtual void onHelpClicked();

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* StickyLabelEditorDlgBaseLayout;
  QVBoxLayout* tabLayout;
  QVBoxLayout* tabLayout_2;
  QHBoxLayout* Layout4;
  QHBoxLayout* Layout5;
  QHBoxLayout* Layout39;

private:
  // The seven editing buttons of a page, in the table's order, wired to the page's editor.
  struct EditButtons
  {
    QPushButton* insert;
    QPushButton* cut;
    QPushButton* copy;
    QPushButton* paste;
    QPushButton* del;
    QPushButton* undo;
    QPushButton* redo;
  };
  EditButtons makeEditButtons(QGroupBox* box, QHBoxLayout* row, QTextEdit* editor, char const* prefix,
                              int maxHeight);
  static void setEditButtonTexts(EditButtons const& buttons, QString const& insertHelp);
  EditButtons labelButtons() const;
  EditButtons tooltipButtons() const;
};
