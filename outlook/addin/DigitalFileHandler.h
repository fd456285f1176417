#pragma once
#include <QObject>

class AxObject;
struct IDispatch;

// The receiver of the "Digital File" controls' clicks and of Outlook's new contact windows. It
// opens a contact's digital file by starting the main program with the contact's e-mail address.
//
// Its context is its Qt parent: Outlook's application wrapper for the handler of the main window,
// the contact window's inspector wrapper for the handler of that window.
class DigitalFileHandler : public QObject
{
  Q_OBJECT

public:
  static char const* const kInspectorTooltip;
  static char const* const kExplorerTooltip;
  static char const* const kMainProgramFile;
  // The main program's options: start without a window, open a contact's digital file, the
  // contact's key and the index it is looked up in.
  static char const* const kStartMinimized;
  static char const* const kOpenDigitalFile;
  static char const* const kContactID;
  static char const* const kUseIndex;
  static char const* const kEmailIndex;

  explicit DigitalFileHandler(QObject* parent = nullptr, char const* name = nullptr);

public slots:
  virtual void onInspectorClose();
  virtual void onNewInspector(IDispatch* inspector);
  virtual void openDigitalFile();
  virtual void openSelectedContactsDigitalFile();

private:
  void openDigitalFileFor(AxObject* item);
};
