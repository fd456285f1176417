#pragma once
// The dialog in which a long member list of an alias is edited, one member a line or several
// separated by commas; the lines come back as one comma-separated list. It reopens where the
// member left it.
#include "messenger/AddMembersDlgBase.h"

#include "utility/XString.h"

class AddMembersDlg : public AddMembersDlgBase
{
public:
  AddMembersDlg(XString const& members, QWidget* parent);
  ~AddMembersDlg() override;

  // The list as the member accepted it (else as it was given).
  XString members() const;

public:
  void okButtonClicked() override;
  void cancelButtonClicked() override;
  void helpButtonClicked() override;

private:
  XString mMembers;
};
