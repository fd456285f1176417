#pragma once
// The about box of the Help menu: the application's name and logo as the skill sets branded them,
// the program's version and build, the copyright year of the build, and the date of the server
// version the member last saw ("not known" for a version that the box cannot learn).
#include "agent/AboutDlgBase.h"

class AboutDlg : public AboutDlgBase
{
  Q_OBJECT

public:
  // The frame the Help menu gives the box: a title and a close button, no minimise, maximise or
  // context help. The menu also makes the box delete itself when closed (Qt::WA_DeleteOnClose).
  static constexpr Qt::WindowFlags kWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

  // Shown for a build or a server version that is not known.
  static QString const kNotKnown;

  AboutDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags flags = {});
  ~AboutDlg() override;

public slots:
  // Closes the box.
  void mOKbuttonClicked() override;

private:
  // Gives the application's name the height its text needs.
  void fitWordmark();
};
