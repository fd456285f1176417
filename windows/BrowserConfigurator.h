#pragma once
#include "utility/XStringList.h"

class XString2XStringMap;

// What the proxy settings of a web browser have in common: the chain of window classes from the
// browser's address field up to its frame window (field first, frame last), by which the address of
// an open browser window is found.
class BrowserConfigurator
{
public:
  BrowserConfigurator();
  BrowserConfigurator(BrowserConfigurator const&) = default;
  BrowserConfigurator& operator=(BrowserConfigurator const&) = default;
  virtual ~BrowserConfigurator();

  // Adds one entry per open frame window of the browser, keyed by the window's handle, with the text of
  // its address field. The windows of other programs cannot be read on this system, so no browser
  // window is ever found and nothing is added.
  void getURLs(XString2XStringMap& urls);

protected:
  XStringList m_windowClasses;
};
