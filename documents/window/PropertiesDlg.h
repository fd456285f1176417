#pragma once
// The properties of one digital item: its name, dates, people and annotations fetched from the
// service, a rename and changed annotations sent back, and an abort of a check-out that blocks it.
// Nothing is changed directly: every step is a request queued in the outbox that answers with an
// event of its own number (1000 being any request's error). Each step is a virtual "pass" (1 sends,
// 2 takes the answer) so that a dialog naming a new item can replace the loading and renaming.
//
// While a request is out its outbox name is kept; the destructor cancels what is still queued, and
// an answer that comes after the dialog has gone reaches nobody.
#include "documents/window/PropertiesDlgBase.h"

#include "objects/model/xcptref.h"
#include "officedata/documents/DigitalFilePath.h"
#include "utility/XString.h"

class QEvent;
class QLineEdit;
class RovivevuRichTextEditorPanel;
class SmartObject;

class PropertiesDlg : public PropertiesDlgBase
{
  Q_OBJECT

public:
  static constexpr int kErrorEvent = 1000;
  static constexpr int kPropertiesEvent = 1001;
  static constexpr int kAbortEvent = 1002;
  static constexpr int kRenameEvent = 1003;
  static constexpr int kCustomDataEvent = 1004;

  // path: the item's path in the contact's digital file, its name the last branch.
  PropertiesDlg(char const* contactID, char const* path, QWidget* parent = nullptr, char const* name = nullptr,
                bool modal = false, unsigned flags = 0);
  ~PropertiesDlg() override;

  void initAndShow();
  void enableDialog();
  // Focus to the name with its stem (up to the last ".") selected.
  void hiliteName();
  bool isModified();
  bool isCustomDataModified();

public slots:
  void onAbort() override;
  void onOK() override;

protected slots:
  void reject() override;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  virtual bool handleCustomDataChangePass(unsigned char pass);
  virtual bool handleRenamePass(unsigned char pass);
  virtual void loadDataFromServerPass(unsigned char pass, QEvent* event);
  virtual bool isNameModified();

  void copyFrom(xcptref<SmartObject> properties);
  // The annotations that are not empty, as values of target.
  void copyTo(xcptref<SmartObject> target);
  // The child `key` of object, formatted in the member's name format after the prefix, into field;
  // the field keeps its text without such a child.
  void copyName(xcptref<SmartObject> object, char const* key, QLineEdit* field, char const* prefix);
  void copyStatusLine(xcptref<SmartObject> object, char const* key, QLineEdit* field, char const* verb);
  void acceptIfDone();

  XString mAbortRequest;
  XString mLoadRequest;
  RovivevuRichTextEditorPanel* mNotesEditor = nullptr;
  xcptref<SmartObject> mProperties;
  DigitalFilePath mPath;
  XString mRenameRequest;
  XString mCustomDataRequest;

private:
  // Every widget of the form but Cancel, which closes the dialog while it loads, and, when enabling,
  // Abort, which the item's state decides.
  void setFieldsEnabled(bool enabled);
  // mPath with the name field's text as the item's name.
  DigitalFilePath editedPath() const;
  void cancelRequest(XString& name);
  void releaseProperties();
};
