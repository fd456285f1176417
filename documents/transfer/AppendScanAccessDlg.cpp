/*
 * Chains two requests behind one dialog. The base class uploads the images; accept, overridden
 * here, then queues the append message, and the dialog closes when that message's event arrives in
 * event. setTargetDigitalItem must be called before the upload ends, because accept reads
 * mTargetPath.
 */
#include "documents/transfer/AppendScanAccessDlg.h"

#include "documents/transfer/AppendItemsToPDFmessage.h"
#include "documents/transfer/TransferWanted.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"

AppendScanAccessDlg::AppendScanAccessDlg(DigitalFilePath const& folder, XString const& files)
  : DigitalItemAccessDlg(folder, files.getConst(), mUnusedResult, nullptr)
{
}

AppendScanAccessDlg::~AppendScanAccessDlg() = default;

void AppendScanAccessDlg::setTargetDigitalItem(DigitalFilePath const& target)
{
  mTargetPath = target;
}

void AppendScanAccessDlg::show()
{
  if (!initialize(kImportItems)) {
    TransferWanted::Clear(this);
    close();
    return;
  }
  DigitalItemAccessDlg::show();
}

void AppendScanAccessDlg::accept()
{
  XString pages;
  for (QString const& line : QString::fromUtf8(mText.getConst()).split('\n', Qt::SkipEmptyParts)) {
    DigitalFilePath page(mPath);
    XString name;
    FileFP::GetFilename(XString(line.toUtf8().constData()), name);
    // The local folder is dropped and the file name is put on a copy of mPath: "/tmp/p1.png"
    // becomes the item "p1.png" there.
    page.setItemName(name.getConst());
    pages << page.getDigitalPath(true) << "\n";
  }
  pages.trimRight();

  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<AppendItemsToPDFmessage> const append(new AppendItemsToPDFmessage(this, kAppendedEvent));
  modify(append)->addressToSelf();
  modify(append)->init(mTargetPath, pages.getConst());
  // Must come before mMessageID takes the append's identifier, which belongs to a different
  // message.
  cancelMessage();
  mMessageID = Outbox::Get().saveMessageToOutbox(xcptref<Message>(append));
}

bool AppendScanAccessDlg::event(QEvent* event)
{
  if (int(event->type()) != kAppendedEvent)
    return DigitalItemAccessDlg::event(event);
  mMessageID = XString();
  // Calls QDialog's version directly, since this class's own accept would queue the append a
  // second time.
  QDialog::accept();
  return true;
}
