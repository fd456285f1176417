/*
 * Keeps the widgets public and the slots virtual, so that a derived page works on the widgets
 * directly and supplies behavior by overriding. The constructor has already connected the two
 * buttons when the derived constructor starts.
 */
#pragma once
// The form of the documents page: the documents chosen for the project, Browse and Remove, and
// whether the documents become hyperlinks in every task.
#include <QWidget>

class LegacyListBox;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class InsertDocumentsPanelBase : public QWidget
{
  Q_OBJECT

public:
  InsertDocumentsPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                           Qt::WindowFlags flags = Qt::WindowFlags());
  ~InsertDocumentsPanelBase() override;

  // Set once in the constructor and owned by the form as their Qt parent; code using them must not
  // delete them.
  QPushButton* pushButtonBrowse;
  QPushButton* pushButtonRemove;
  LegacyListBox* mDocumentListBox;
  QCheckBox* mIncludeDocumentCheckBox;

public slots:
  virtual void onSelectParticipantButtonClicked();
  virtual void onRemoveParticipantButtonClicked();
  virtual void onCreateNewContactButtonClicked();
  virtual void mCreateNewContactButton_clicked();
  virtual void onCreateButtonClicked();
  virtual void onTaskNameLineEditTextChanged();
  virtual void onAddTaskButtonClicked();
  virtual void onEditTaskButtonClicked();
  virtual void onRemoveTaskButtonClicked();
  virtual void onCreateNewParticipantButtonClicked();
  virtual void mSelectParticipantButton_clicked();
  // Overriding is enough for these two; connecting the buttons again would run the slot twice for
  // each click.
  virtual void browseButtonClicked();
  virtual void removeButtonClicked();

protected:
  QGridLayout* InsertDocumentsPanelBaseLayout;
  QVBoxLayout* layout52;
  QHBoxLayout* layout51;
  QVBoxLayout* layout50;
  QHBoxLayout* layout56;

protected slots:
  // The constructor's own call does not reach an override.
  virtual void languageChange();
};
