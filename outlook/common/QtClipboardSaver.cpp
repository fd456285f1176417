#include "outlook/common/QtClipboardSaver.h"

#include "outlook/common/QtMimeSource.h"

#include <QApplication>
#include <QClipboard>

QtClipboardSaver::QtClipboardSaver(QClipboard* clipboard) : mClipboard(clipboard)
{
  mApplication = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!mClipboard) {
    if (!QCoreApplication::instance()) {
      static int argc = 0;
      mApplication = new QApplication(argc, nullptr);
      mOwnsApplication = true;
    }
    mClipboard = QGuiApplication::clipboard();
  }
  mSaved = new QtMimeSource(mClipboard ? mClipboard->mimeData(QClipboard::Clipboard) : nullptr);
}

QtClipboardSaver::~QtClipboardSaver()
{
  if (mClipboard)
    mClipboard->setMimeData(mSaved, QClipboard::Clipboard);
  else
    delete mSaved;
  if (mOwnsApplication)
    delete mApplication;
}
