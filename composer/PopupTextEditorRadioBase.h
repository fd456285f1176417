#pragma once
// The description editor: a larger text area for a description cell's text, the choice of where the
// change applies, and OK, Cancel and Help.
#include <QDialog>

class LegacyTextEdit;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;

class PopupTextEditorRadioBase : public QDialog
{
  Q_OBJECT

public:
  PopupTextEditorRadioBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                           Qt::WindowFlags fl = Qt::WindowFlags());
  ~PopupTextEditorRadioBase() override;

  LegacyTextEdit* TextEdit1;
  QGroupBox* RadioButtonGroup1;
  QRadioButton* RadioThisOnly;
  QRadioButton* RadioAll;
  QPushButton* buttonOK;
  QPushButton* buttonCancel;
  QPushButton* buttonHelp;

public slots:
  virtual void setText(QString const& txt);
  virtual QString text();

protected:
  QVBoxLayout* PopupTextEditorRadioBaseLayout;
  QVBoxLayout* RadioButtonGroup1Layout;
  QHBoxLayout* Layout2;
  QSpacerItem* Layout2Spacer;

protected slots:
  virtual void languageChange();
};
