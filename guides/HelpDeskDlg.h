#pragma once
// Asks the firm's IT department for help: the member names the person who needs help (the member
// by default), the kind of problem and a description; Request Help fetches the firm's help-desk
// project template of the department "IT", fills a copy with the request (description, due in an
// hour, the first task passed on to the IT group of that kind of problem) and queues its start in
// the outbox. A dialog destroyed while still open cancels the request it queued; once it has said
// that the request was sent, the request stays.
#include "guides/HelpDeskDlgBase.h"

#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

using SmartRef = xcptref<SmartObject>;

class HelpDeskDlg : public HelpDeskDlgBase
{
  Q_OBJECT

public:
  static constexpr char const* kDepartment = "IT";
  static constexpr char const* kTemplateName = "Help Desk Request for #Primary:FirstName# #Primary:LastName#";

  HelpDeskDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~HelpDeskDlg() override;

  QObject* qObject() { return this; }

public slots:
  void requestHelpButtonClicked() override;
  void resourceSelectButtonClicked() override;
  void cancelButtonClicked() override;
  virtual void onResourceSelected(SmartRef const& contacts);

protected:
  void initialize();

private:
  // The template's project filled with the request; null when the template holds none.
  xcptref<SmartObject> helpDeskProject(char const* member, char const* password);
  void queueRequest(char const* member, xcptref<SmartObject> project);

  XString mRequestMessageID;
  XString mResourceContactID;
};
