// The attachments of the shown message: picking one in the attachment view, opening it with the
// desktop's program and saving it where the member chooses. The Send tab shares the statics.
#include "messenger/ReadPanel.h"

#include "controls/LegacyIconView.h"
#include "controls/QtListView.h"
#include "network/MIMEFilter.h"
#include "network/PMailAttachment.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/FileDialog.h"
#include "utility/AsciiCase.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "utility/XProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The folder of the last saved attachment, shared by every reader for the life of the program.
QString& lastSaveFolder()
{
  static QString folder;
  return folder;
}

// The private copies made for the desktop's programs, which may read them at any time until the
// program ends.
class OpenedCopies
{
public:
  ~OpenedCopies() { removeAll(); }
  void add(char const* path) { paths.emplace_back(path); }
  void removeAll()
  {
    for (std::string const& path : paths)
      FileFP::DeleteDiskFile(path.c_str());
    paths.clear();
  }

private:
  std::vector<std::string> paths;
};

OpenedCopies& openedCopies()
{
  static OpenedCopies copies;
  return copies;
}

// A private copy of the content under a unique name that carries only the extension of `name`.
XString privateCopy(Buffer const& content, char const* name)
{
  XString path(FileFP::WriteToTempFile(content, true));
  XString extension(FileFP::FindExtension(name));
  FileFP::ReplaceInvalidPathCharacters(extension, "_");
  if (!extension.isEmpty())
    FileFP::SetTempFileExtension(path, extension);
  openedCopies().add(path);
  return path;
}
} // namespace

bool ReadPanel::GetSelectedAttachment(XString& name, Buffer& content, PMailAttachments& list,
                                      LegacyIconViewItem*& item, LegacyIconView*& view)
{
  if (!item || !view)
    return false;
  item = view->currentItem();
  if (!item)
    return false;
  int const index = view->index(item);
  if (index < 0 || uint32_t(index) >= list.getLength())
    return false;
  MeatIter at = list.getIter(uint32_t(index));
  auto const* const attachment = static_cast<PMailAttachment const*>(list.getAt(at));
  char const* const encoded = attachment->getContent() ? attachment->getContent() : "";
  if (!MIMEFilter::IsDecodable(encoded, attachment->getEncoding()))
    throw XException() << "The attachment \"" << attachment->getFileName() << "\" is damaged: its "
                       << attachment->getEncoding() << " content cannot be decoded.";
  name.copyString(attachment->getFileName());
  content.copyFrom(encoded, uint32_t(std::strlen(encoded)));
  char const* const encoding = attachment->getEncoding();
  MIMEFilter::ConvertToBinary(content, encoding);
  // Quoted-printable decodes in place and ends the shorter text with a zero byte.
  if (encoding && AsciiCase::equal(encoding, MIMEFilter::kStrQuotedPrintable.getConst()) && content.getCapacity())
    content.setCapacity(uint32_t(strnlen(content.getConst(), content.getCapacity())));
  return true;
}

// The box has no parent, whoever asked.
void ReadPanel::AttachmentOpen(PMailAttachments& list, LegacyIconViewItem*& item, LegacyIconView*& view, QWidget*)
{
  XString path;
  try {
    XString name;
    Buffer content;
    if (!GetSelectedAttachment(name, content, list, item, view))
      return;
    path = privateCopy(content, name);
    XProcess::ExecuteFile(path);
  } catch (XException const&) {
    // A refused or unopenable copy is of no further use.
    if (!path.isEmpty())
      FileFP::DeleteDiskFile(path);
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Attachment Open"), tr("Error opening File"));
  }
}

void ReadPanel::AttachmentSave(PMailAttachments& list, LegacyIconViewItem*& item, LegacyIconView*& view,
                               QWidget* parent)
{
  XString name;
  Buffer content;
  if (!GetSelectedAttachment(name, content, list, item, view))
    return;
  // A name from another member may carry folders; only its last part is proposed.
  QString start = QString::fromUtf8(FileFP::FindFilename(name.getConst()));
  if (!lastSaveFolder().isEmpty())
    start = QDir(lastSaveFolder()).filePath(start);
  QString answer;
  for (;;) {
    answer = FileDialog::GetSaveFileNameA(start, tr("All Files (*.*)"), parent, "open file dialog",
                                          tr("Save Attachment As..."));
    if (answer.isEmpty())
      return;
    lastSaveFolder() = QFileInfo(answer).absolutePath();
    if (!QFileInfo::exists(answer))
      break;
    int const replace =
      ModalQuestion::Box(QMessageBox::Warning, parent, tr("Save Attachment As..."),
                         QDir::toNativeSeparators(answer) + tr(" already exists.\nDo you want to replace it?"),
                         tr("Yes"), tr("No"), QString(), 1, 1);
    if (replace == 0)
      break;
    start = answer;
  }
  // Written beside the target and moved over it when complete.
  FileFP::WriteToFile(answer.toUtf8().constData(), content, true);
}

void ReadPanel::RemoveAttachmentCopies()
{
  openedCopies().removeAll();
}

void ReadPanel::readAttachmentViewDoubleClicked(LegacyIconViewItem* item)
{
  if (!item)
    return;
  mSelectedAttachmentItem = item;
  attachmentOpen();
}

void ReadPanel::readAttachmentViewContextMenuRequested(LegacyIconViewItem* item, QPoint const& globalPos)
{
  if (!item)
    return;
  mSelectedAttachmentItem = item;
  auto* const menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("attachmentMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(QtListView::SetMenuItem(menu, "Open", QT_TR_NOOP("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O), menu,
                                  "open.png", nullptr),
          SIGNAL(triggered()), this, SLOT(attachmentOpen()));
  connect(QtListView::SetMenuItem(menu, "Save", QT_TR_NOOP("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), menu,
                                  "save.png", nullptr),
          SIGNAL(triggered()), this, SLOT(attachmentSave()));
  menu->popup(globalPos);
}

void ReadPanel::attachmentOpen()
{
  LegacyIconView* view = mReadAttachmentView;
  AttachmentOpen(*mAttachments, mSelectedAttachmentItem, view, this);
}

void ReadPanel::attachmentSave()
{
  LegacyIconView* view = mReadAttachmentView;
  AttachmentSave(*mAttachments, mSelectedAttachmentItem, view, this);
}
