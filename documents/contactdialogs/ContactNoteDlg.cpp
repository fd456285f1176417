#include "documents/contactdialogs/ContactNoteDlg.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtColor.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "documents/transfer/MemberIdentity.h"
#include "documents/window/DigitalFileDlg.h"
#include "messenger/SendPanel.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

QString fromUtf8(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

QByteArray utf8(QString const& text)
{
  return text.toUtf8();
}

PTime momentOf(uint32_t utc)
{
  PTime moment;
  moment.setUTC(utc);
  return moment;
}

QDate noteDateOf(uint32_t utc)
{
  PTime const moment = momentOf(utc);
  return QDate(moment.getYear(), moment.getMonth(), int(moment.getDayOfMonth()));
}

QTime noteTimeOf(uint32_t utc)
{
  PTime const moment = momentOf(utc);
  return QTime(int(moment.getHour()), int(moment.getMinute()), int(moment.getSecond()));
}

uint32_t secondsOf(QDate const& date, QTime const& time)
{
  PTime moment;
  moment.buildDateTime(uint32_t(date.year()), uint32_t(date.month()), uint32_t(date.day()), uint32_t(time.hour()),
                       uint32_t(time.minute()), uint32_t(time.second()));
  return uint32_t(moment.getUTC());
}

uint32_t secondsOf(QDate const& date)
{
  PTime moment;
  moment.buildDate(uint32_t(date.year()), uint32_t(date.month()), uint32_t(date.day()));
  return uint32_t(moment.getUTC());
}

QString trimmedRight(QString text)
{
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace())
    --end;
  text.truncate(end);
  return text;
}

// Offers the editor to the transfer dialog from the loading of the library until its unloading;
// tests put openers of their own in its place.
struct ContactNoteOffer
{
  ContactNoteOffer() { DigitalItemAccessDlg::SetNoteOpener(&ContactNoteDlg::Open); }
  ~ContactNoteOffer() { DigitalItemAccessDlg::SetNoteOpener(nullptr); }
};

ContactNoteOffer const contactNoteOffer;

} // namespace

void ContactNoteDlg::Open(DigitalItemAccessDlg::NoteOpening const& opening)
{
  QString ownPath;
  QString& itemPath = opening.result ? *opening.result : ownPath;
  xcptref<Contact> const contact = opening.contact && opening.contact->isDerivedFrom(Contact::GetType())
                                     ? xcptref<Contact>(opening.contact)
                                     : xcptref<Contact>();
  auto* const dialog = new ContactNoteDlg(opening.contactID.getConst(), contact, opening.note.isNull(), itemPath,
                                          opening.baseFolder.getConst(), opening.note, opening.treeView, opening.owner);
  dialog->setReadOnly(opening.readOnly);
  QWidget* const owner = opening.owner;
  if (owner && owner->metaObject()->indexOfSignal("stickyLabelChanged(QColor,bool)") >= 0)
    QObject::connect(dialog, SIGNAL(stickyLabelChanged(QColor, bool)), owner, SIGNAL(stickyLabelChanged(QColor, bool)));
  QPointer<ContactNoteDlg> const guard(dialog);
  ModalQuestion::Run(dialog);
  delete guard.data();
}

ContactNoteDlg::ContactNoteDlg(char const* contactID, xcptref<Contact> contact, bool isNew, QString& itemPath,
                               char const* folderPath, xcptref<ContactNote> note, DigitalFileTreeView* treeView,
                               QWidget* parent, char const* name, bool modal, unsigned int flags)
  : ContactNoteDlgBase(parent, name, modal, Qt::WindowFlags(flags))
  , mContactID(contactID)
  , mContact(contact)
  , mNote(note)
  , mItemPath(itemPath)
  , mTreeView(treeView)
  , mIsNew(isNew)
  , mFolderPath(folderPath)
{
  if (!name || !*name)
    setObjectName(QStringLiteral("ContactNoteDlg"));
  Positioner::Restore(this);
  if (mNote) {
    SmartTransaction reading(SkillSetManager::GetDB());
    mStoredName = fromUtf8(mNote->getXString(ContactNote::kShortDes, ""));
  }
  try {
    MemberIdentity const me;
    ContactCentreAPI centre(me.db, me.member.getConst(), me.password.getConst());
    if (mNote) {
      SmartTransaction reading(me.db);
      mAuthor = fromUtf8(mNote->getXString(ContactNote::kAuthor, ""));
    } else {
      mAuthor = fromUtf8(me.member);
    }
    XString const authorID = centre.getContactID(utf8(mAuthor).constData());
    xcptref<Contact> const author = centre.getContact(authorID.getConst());
    if (author) {
      SmartTransaction making(me.db);
      xcptref<SmartObject> const summary = ContactSummary::CreateSummaryFor(xcptref<SmartObject>(author), nullptr);
      SmartHammer const removal(summary);
      mAuthorDisplayName = fromUtf8(xcptref<ContactSummary>(summary)->getFormattedName());
    }
    mTimeTimeEdit->setTime(noteTimeOf(uint32_t(PTime::Now())));
    updateStickyLabel();
    populateData();
    mShortDesLineEdit->setFocus();
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), QString::fromUtf8(failure.what()));
  }
  RuzizorEdezivu::MstickyLabelUpdatedCBs.add(this, static_cast<CallBack::Method>(&ContactNoteDlg::onStickyLabelChanged),
                                             nullptr);
}

ContactNoteDlg::~ContactNoteDlg()
{
  RuzizorEdezivu::MstickyLabelUpdatedCBs.remove(this,
                                                static_cast<CallBack::Method>(&ContactNoteDlg::onStickyLabelChanged));
  Positioner::Save(this);
  if (!mIsNew && !mReadOnly && !mSaved)
    DigitalFileDlg::UnlockContactNote(mStoredName, mContactID.getConst(), mFolderPath.getConst());
}

void ContactNoteDlg::setReadOnly(bool readOnly)
{
  mReadOnly = readOnly;
  mOKPushButton->setEnabled(!readOnly);
}

void ContactNoteDlg::setLabelColour(QColor const& colour)
{
  for (QWidget* const band : {static_cast<QWidget*>(mStickyLabel), static_cast<QWidget*>(mEditStickyLabel)}) {
    QPalette palette = band->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Window, colour);
    band->setPalette(palette);
  }
}

void ContactNoteDlg::populateData()
{
  if (mContact) {
    uint32_t const own = mContact->getColor();
    setLabelColour(own != 0 ? QColor(QtColor(own))
                            : QColor(QtColor(StickyLabelEditorDlg::GetDefaultOption(StickyLabelEditorDlg::kStickyLabelColor))));
  }
  if (mNote) {
    SmartTransaction reading(SkillSetManager::GetDB());
    mShortDesLineEdit->setText(fromUtf8(mNote->getXString(ContactNote::kShortDes, "")));
    mLongDesTextEdit->setText(fromUtf8(mNote->getXString(ContactNote::kLongDes, "")));
    uint32_t const followup = mNote->getUint32(ContactNote::kFollowupDate, 0);
    if (followup != 0)
      mFollowupDateEdit->setDate(noteDateOf(followup));
    else
      mFollowupDateEdit->setDateUnknown();
    uint32_t const created = mNote->getUint32(ContactNote::kCreatedDateTime, 0);
    if (created != 0) {
      mDateDateEdit->setDate(noteDateOf(created));
      mTimeTimeEdit->setTime(noteTimeOf(created));
    } else {
      mDateDateEdit->setDateUnknown();
      mTimeTimeEdit->setTime(QTime(0, 0, 0));
    }
  } else {
    mFollowupDateEdit->setDateUnknown();
  }
  mAuthorLineEdit->setText(mAuthorDisplayName);
}

bool ContactNoteDlg::validate()
{
  QString const description = trimmedRight(mShortDesLineEdit->text());
  QString message;
  if (description.isEmpty())
    message = tr("Description field should NOT be empty\n");
  else if (description.contains(QLatin1Char('~')) || description.contains(QLatin1Char('\n')) ||
           description.contains(QLatin1Char('/')))
    message = tr("Description field should NOT contain charactors: '~' or '/'.\n");
  if (message.isEmpty())
    return true;
  ModalQuestion::Box(QMessageBox::Critical, this, tr("Invalid fields"), message);
  return false;
}

void ContactNoteDlg::collectData()
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartTransaction writing(db);
  if (!mNote)
    mNote = xcptref<ContactNote>(new ContactNote());
  xcptref<ContactNote>::WriteAccess const note(mNote);
  note->setValue(ContactNote::kShortDes, utf8(trimmedRight(mShortDesLineEdit->text())).constData());
  note->setValue(ContactNote::kAuthor, utf8(mAuthor).constData());
  note->setValue(ContactNote::kLongDes, utf8(mLongDesTextEdit->text()).constData());
  QDate const followup = mFollowupDateEdit->date();
  note->setValue(ContactNote::kFollowupDate, followup.isValid() ? secondsOf(followup) : uint32_t(0));
  QDate const date = mDateDateEdit->date();
  uint32_t const moment = date.isValid() ? secondsOf(date, mTimeTimeEdit->time()) : 0;
  note->setValue(ContactNote::kCreatedDateTime, moment);
  note->setValue(DigitalItem::kCreated, moment != 0 ? moment : uint32_t(PTime::Now()));
  XString exported;
  mNote->exportTo(exported);
  note->setItemSize(exported.getLength());
}

bool ContactNoteDlg::save()
{
  if (!validate())
    return false;
  collectData();
  bool const stored = DigitalFileDlg::UpdateContactNote(mContactID.getConst(), mFolderPath.getConst(), mNote, mIsNew,
                                                        mItemPath, mTreeView);
  if (stored)
    mSaved = true;
  return stored;
}

void ContactNoteDlg::onOKClicked()
{
  if (save())
    accept();
}

void ContactNoteDlg::onCancelClicked()
{
  reject();
}

QString ContactNoteDlg::printPage() const
{
  QDateTime const moment(mDateDateEdit->date(), mTimeTimeEdit->time());
  QString page = QStringLiteral("<TABLE><TR> <TD> <B> Contact: </B></TD> <TD>") +
                 mStickyTextEdit->toPlainText().toHtmlEscaped() +
                 QStringLiteral("</TD></TR> <TR> <TD> <B> Date: </B></TD><TD>") + moment.toString(Qt::TextDate) +
                 QStringLiteral("</TD></TR><TR><TD> <B> Followup Date: </B></TD><TD>") +
                 mFollowupDateEdit->date().toString(Qt::TextDate) +
                 QStringLiteral("</TD></TR><TR><TD> <B> Author:</B></TD><TD>") +
                 mAuthorLineEdit->text().toHtmlEscaped() +
                 QStringLiteral("</TD></TR><TR><TD> <B>Description:</B></TD></TR><TD>") +
                 mShortDesLineEdit->text().toHtmlEscaped() + QStringLiteral("</TD></TR></TABLE>\n") +
                 mLongDesTextEdit->text().toHtmlEscaped();
  page.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return page;
}

void ContactNoteDlg::onPrintButtonClicked()
{
  XString page(utf8(printPage()).constData());
  XString const failure = MshtmlLibrary::PrintHtml(page, false, nullptr, nullptr, nullptr);
  if (!failure.isEmpty() && failure != MshtmlLibrary::kCancelled)
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Error"), fromUtf8(failure));
}

void ContactNoteDlg::onForwardButtonClicked()
{
  QByteArray const subject = utf8(QStringLiteral("Fwd:  ") + mShortDesLineEdit->text());
  // The send window reads its body as rich text: the note's lines are kept as lines.
  QString body = (mStickyTextEdit->toPlainText() + QStringLiteral("\n\n") + mLongDesTextEdit->text()).toHtmlEscaped();
  body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  QByteArray const html = utf8(QStringLiteral("<html>") + body + QStringLiteral("</html>"));
  // A modal window of its own, which goes when the member closes it.
  auto* const sender =
    new SendPanel(nullptr, subject.constData(), html.constData(), false, nullptr, nullptr, nullptr, Qt::Window);
  sender->setAttribute(Qt::WA_DeleteOnClose);
  sender->setWindowModality(Qt::ApplicationModal);
  sender->show();
}

void ContactNoteDlg::updateStickyLabel()
{
  if (!mContact)
    return;
  QString const label = StickyLabelEditorDlg::GetOption(StickyLabelEditorDlg::kStickyLabelFormat, true);
  QString const tooltip = StickyLabelEditorDlg::GetOption(StickyLabelEditorDlg::kTooltipFormat, true);
  mStickyTextEdit->setPlainText(StickyLabelEditorDlg::DisplayedText(label, mContact));
  mStickyTextEdit->setToolTip(StickyLabelEditorDlg::ShownTooltip(tooltip, mContact));
}

void ContactNoteDlg::onEditStickyLabelClicked()
{
  StickyLabelEditorDlg editor(mContact, this);
  connect(&editor, &StickyLabelEditorDlg::stickyLabelChanged, this, &ContactNoteDlg::updateStickyLabelAndColor);
  ModalQuestion::Run(&editor);
}

void ContactNoteDlg::updateStickyLabelAndColor(QColor colour, bool iColorChanged)
{
  if (iColorChanged) {
    setLabelColour(colour);
    if (mContact) {
      SmartTransaction writing(SkillSetManager::GetDB());
      modify(mContact)->setColor(QtColor(colour).getValue());
    }
  }
  updateStickyLabel();
  emit stickyLabelChanged(colour, iColorChanged);
}

void ContactNoteDlg::onStickyLabelChanged(void const*)
{
  QCoreApplication::postEvent(this, new LegacyCustomEvent(kStickyLabelUpdatedEvent));
}

bool ContactNoteDlg::event(QEvent* event)
{
  if (event->type() != QEvent::Type(kStickyLabelUpdatedEvent))
    return ContactNoteDlgBase::event(event);
  updateStickyLabelAndColor(QColor(), false);
  return true;
}

void ContactNoteDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName, "digitalFile.html");
}
