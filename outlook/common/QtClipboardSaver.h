#pragma once
#include <QObject>

class QApplication;
class QClipboard;
class QtMimeSource;

// Keeps the clipboard's contents across an operation that borrows it: copied when the saver is made,
// put back when it goes.
class QtClipboardSaver : public QObject
{
public:
  // With a null clipboard, the application's; a process without an application object gets one for
  // the saver's life (never a second one beside an existing application).
  explicit QtClipboardSaver(QClipboard* clipboard);
  ~QtClipboardSaver() override;
  QtClipboardSaver(QtClipboardSaver const&) = delete;
  QtClipboardSaver& operator=(QtClipboardSaver const&) = delete;

private:
  bool mOwnsApplication = false;
  QApplication* mApplication = nullptr;
  QClipboard* mClipboard = nullptr;
  QtMimeSource* mSaved = nullptr;
};
