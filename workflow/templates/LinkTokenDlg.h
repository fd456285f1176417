#pragma once
// LinkTokenDlg: asks for the name and the address of a link token. The member's last values are
// offered again: they are the workflow options of the branch "LinkTokenOptions", saved as typed
// when OK is accepted. It declares no meta-object of its own: its slots are the form's, overridden.
#include "workflow/templates/LinkTokenDlgBase.h"

#ifndef Q_MOC_RUN
#include "utility/XString.h"
#endif

class LinkTokenDlg : public LinkTokenDlgBase
{
public:
  // The name offered before the member has saved one.
  static char const* const kDefaultName;
  // The address offered before the member has saved one: the setting MdefaultURL, which a
  // deployment points at its own site; kDefaultURL is its value as shipped.
  static char const* const kDefaultURL;
  static XString MdefaultURL;

  LinkTokenDlg();
  ~LinkTokenDlg() override;

  // The workflow inbox's member's options into the fields.
  void initialize();
  // With "Make Link Name the URL" on, the name shows the address as it stands now and cannot be
  // edited; otherwise the name is the member's to type.
  void enableWidgets();

  void okClicked() override;
  void cancelClicked() override;
  void helpClicked() override;
  void setNameToURLClicked() override;

private:
  void refuse(QString const& text);
};
