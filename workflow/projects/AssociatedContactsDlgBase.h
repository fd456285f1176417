#pragma once
// The form of the "Select Contact" dialog: an empty raised frame for the project's files above a
// row of OK, Cancel and Help buttons. Its slots only warn; AssociatedContactsDlg gives them their
// work.
#include <QDialog>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class AssociatedContactsDlgBase : public QDialog
{
  Q_OBJECT

public:
  explicit AssociatedContactsDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                                     Qt::WindowFlags flags = {});
  ~AssociatedContactsDlgBase() override;

  QFrame* mDigitalFileFrame;
  QPushButton* mRelatedFilesOK;
  QPushButton* mRelatedFilesCancel;
  QPushButton* PushButton47;

public slots:
  virtual void RelatedFilesOKclicked();
  virtual void RelatedFilesCancelClicked();
  virtual void associatedContactsHelpClicked();

protected:
  QVBoxLayout* AssociatedContactsDlgBaseLayout;
  QHBoxLayout* Layout63;
  QSpacerItem* Spacer;

protected slots:
  virtual void languageChange();
};
