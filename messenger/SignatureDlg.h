#pragma once
// The member's message signature: a typed (rich) text or the content of a file named here, kept as
// the options "Type" and "Text" under the messenger options' "Signature" branch.
#include "messenger/SignatureDlgBase.h"

#include "objects/model/SmartPath.h"
#include "utility/XString.h"

#include <cstdint>

class SmartManager;

class SignatureDlg : public SignatureDlgBase
{
public:
  static char const* const kSignature;
  static char const* const kType;
  static char const* const kText;
  static char const* const kBrowsePath;

  SignatureDlg(SmartManager& db, char const* member, QWidget* parent = nullptr, char const* name = nullptr,
               bool modal = false, unsigned flags = 0);
  ~SignatureDlg() override;

  // The text to append to an outgoing message; empty when the member appends no signature, and
  // when the signature file cannot be read whole.
  static XString GetSignature(SmartManager& db, char const* member);

public:
  void browseButtonClicked() override;
  void helpButtonClicked() override;
  void okButtonClicked() override;
  void radioTextClicked() override;
  void radioFileClicked() override;

protected:
  void initialize();
  void enableWidgets();
  void saveSettings();

private:
  SmartManager& mDB;
  XString mMemberName;
  uint8_t mType = 0;
  SmartPath mTextPath;
  SmartPath mTypePath;
};
