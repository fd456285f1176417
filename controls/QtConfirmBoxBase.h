#pragma once
#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// The form of the "item already exists" box: a picture and a text above five buttons (Yes, Yes to all,
// No, No to all, Cancel), each with its own picture from the image collection.
class QtConfirmBoxBase : public QDialog
{
  Q_OBJECT

public:
  QtConfirmBoxBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                   Qt::WindowFlags flags = Qt::WindowFlags());
  ~QtConfirmBoxBase() override;

  QLabel* mIconLabel;
  QLabel* mTextLabel;
  QPushButton* mYes;
  QPushButton* mYesToAll;
  QPushButton* mNo;
  QPushButton* mNoToAll;
  QPushButton* mCancel;

public slots:
  virtual void onButtonClicked();

protected:
  QVBoxLayout* QtConfirmBoxBaseLayout;
  QHBoxLayout* layout4;
  QVBoxLayout* layout3;
  QSpacerItem* spacer1;
  QSpacerItem* spacer2;
  QHBoxLayout* layout5;
  QSpacerItem* spacer3;

protected slots:
  virtual void languageChange();
};
