#pragma once
// ContactOperator: the contact manager's operator. It decides for each operation that a command
// line names what is done here, what the request to the contact centre carries and with which event
// the answer comes back to the page: a contact window on the digital file (1003) or on the General
// tab (1004); a started project, an import or a saved file (1008, which the page leaves alone); a
// start-project dialog for the contact when no template is named (1009, posted at once). Failures
// of queued requests reach the page as 1000.
//
// Every contact is allowed here: the contact centre decides who may do what. GUI thread only.
#include "documents/transfer/DigitalFileOperator.h"

class ContactOperator : public DigitalFileOperator
{
public:
  // The answer of a started project, an import or a save.
  static constexpr int kOperationDoneEvent = 1008;

  explicit ContactOperator(QWidget* target);

protected:
  // True for every contact.
  bool allowOperationOn(XString const& contactID) override;
  // Logs the operation's name and contact (never its arguments), then prepares it; false, after a
  // box, for an import whose file has no data or bad titles. An import or save without a file
  // queues nothing. A file to save that cannot be read throws.
  bool performOperation(XString const& name, xcptref<ContactOperation> operation, XStringList& parameters,
                        XString& commandLine) override;

  // How the page finds the contact: "--VeskmemberName=<name>", else "--useIndex=<key>" and a blank,
  // then "--contactID=<id>", each only when its parameter has a value.
  XString getContactAttribute(char const* commandLine);
  // True when a template is named; otherwise posts the contact (getContactAttribute, a new XString
  // the page deletes) to the target as event 1009 and returns false.
  bool handleStartProjectMessage(char const* commandLine, char const* templateArgument);

private:
  // Argument 0, the comma-separated file, becomes its titles and first record; false, after a
  // box, when it has no titles or bad ones.
  bool prepareImport(xcptref<ContactOperation> operation, XString const& file);
  // Argument 0, the file, becomes a new item holding it, plain when argument 1 is a private
  // client site folder.
  void prepareSave(xcptref<ContactOperation> operation, XString const& file);
};
