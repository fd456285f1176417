#pragma once
// ContactDigitalFileDlg: the document manager window of one contact, embedded in the contact
// window's "Contact Digital File" page. Its start-project command hands the contact to the
// opener's callback (an XString2XStringMap of contact identifier -> formatted name, which the
// callback takes over) instead of the document manager's own answer. It keeps the keyboard
// focus of its views across the activation changes of the contact window.
#include "documents/window/DigitalFileDlg.h"

class ContactDigitalFileDlg : public DigitalFileDlg
{
  Q_OBJECT

public:
  // Gives frame a layout of its own and fills it with a window without status bar.
  static ContactDigitalFileDlg* AddContactDigitalFileDlg(QString const& rootPath, QWidget* frame,
                                                         xcptref<Contact>& contact, void* callbackObject,
                                                         OwnerMethod callbackMethod);

  ContactDigitalFileDlg(QString const& rootPath, xcptref<Contact>& contact, QWidget* parent = nullptr,
                        char const* name = nullptr, Qt::WindowFlags flags = {}, void* callbackObject = nullptr,
                        OwnerMethod callbackMethod = nullptr);
  ~ContactDigitalFileDlg() override;

  // The view that had the keyboard focus gets it back when the contact window is active again.
  bool event(QEvent* event) override;

public slots:
  // Nothing without a contact or without a callback.
  void onStartProjectClicked() override;

private:
  CallBack mStartProjectCallBack;
};
