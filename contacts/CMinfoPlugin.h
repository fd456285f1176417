#pragma once
// CMinfoPlugin: what an info plug-in of the contact manager implements. A plug-in is a module
// lib<Name>.so in the folder "infoPlugins" beside the contact manager's skill set (or below it)
// whose GetLibrary returns a new object of a subclass; the host, CMinfoPlugins, owns the object.
// It adds pages to every contact window and takes part in its saving, closing and help.
#include "utility/PLibrary.h"

class ContactInfoDlg;
class QWidget;

class CMinfoPlugin : public PLibrary
{
public:
  static char const* const kInfoPluginDir;

  // The first page of the window's tab widget, from index 0 on, whose class inherits className;
  // null when none does.
  static QWidget* FindInfoPanel(ContactInfoDlg* window, char const* className);

  ~CMinfoPlugin() override;

  // Appends the plug-in's pages to the window's tab widget; the base adds none.
  virtual void addInfoTab(ContactInfoDlg* window);
  // Whether nothing of the plug-in's holds up the window's closing; the base answers
  // mReadyToClose. A plug-in that answers false calls ContactInfoDlg::tryToClose once ready.
  virtual bool isReadyToClose(ContactInfoDlg* window);
  // Before the General tab is saved; the base clears mReadyToClose.
  virtual void prepareToClose(ContactInfoDlg* window);
  // Opens the plug-in's help when the label is one of its own pages'; the base does nothing.
  virtual void showHelpFor(char const* tabLabel);
  // After the General tab was saved: saves the plug-in's own data; the base does nothing.
  virtual void startSave(ContactInfoDlg* window);

protected:
  CMinfoPlugin();

  bool mReadyToClose = false;
};
