/*
 * Collects a name and two colours, queues a request to create the calendar and waits for the
 * answer as an event. The example label's palette is the store for the colours: the choosers
 * change it and OK reads it. The request's name marks the waiting state; success accepts the
 * dialog, an error shows a warning and frees the inputs, and rejecting or destroying the dialog
 * cancels what is still queued.
 */
#include "calendar/dialogs/NewCalendarDlg.h"

#include "calendar/requests/CalendarRequestMessages.h"
#include "controls/FontColorChoice.h"
#include "controls/QtErrorEvent.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSetManager.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

namespace
{
// Drops the alpha byte that rgb() puts on top: the form's initial background (255, 247, 229)
// becomes 0xFFF7E5.
unsigned long rgbOf(QColor const& colour)
{
  return (unsigned long)(colour.rgb() & 0xffffffu);
}
} // namespace

NewCalendarDlg::NewCalendarDlg(CalendarTreeDockWindow* dock)
  : NewCalendarDlgBase(nullptr, nullptr, true)
  , mDock(dock)
{
  setAttribute(Qt::WA_DeleteOnClose);
  // Pairs with Save in the destructor.
  Positioner::Restore(this);
}

NewCalendarDlg::~NewCalendarDlg()
{
  // Covers a dialog destroyed without reject(); after reject() the name is already empty and this
  // does nothing.
  cancelRequest();
  Positioner::Save(this);
}

unsigned long NewCalendarDlg::fontColor() const
{
  return rgbOf(mColorExample->palette().color(mColorExample->foregroundRole()));
}

unsigned long NewCalendarDlg::backColor() const
{
  return rgbOf(mColorExample->palette().color(mColorExample->backgroundRole()));
}

void NewCalendarDlg::chooseExampleColor(QPalette::ColorRole role)
{
  // palette() gives a copy, so the change takes effect only when it is set on the label again.
  QPalette colours = mColorExample->palette();
  QColor const chosen = ChooseFontColor(colours.color(role), this);
  // A cancelled choice keeps the colour.
  if (!chosen.isValid())
    return;
  colours.setColor(role, chosen);
  mColorExample->setPalette(colours);
}

void NewCalendarDlg::fontColorClicked()
{
  chooseExampleColor(mColorExample->foregroundRole());
}

void NewCalendarDlg::backColorClicked()
{
  chooseExampleColor(mColorExample->backgroundRole());
}

void NewCalendarDlg::newCalendarAvatarClicked()
{
  // Calendars have no avatar yet: the choice is not kept.
  auto* const chooser = new QFileDialog(this);
  chooser->setAttribute(Qt::WA_DeleteOnClose);
  ModalQuestion::Run(chooser);
}

void NewCalendarDlg::newCalendarHelpClicked() {}

void NewCalendarDlg::newCalendarCancelClicked()
{
  reject();
}

// The Cancel button comes here through its slot, Escape and the close button through QDialog, so
// one override withdraws the request for all three.
void NewCalendarDlg::reject()
{
  cancelRequest();
  QDialog::reject();
}

void NewCalendarDlg::cancelRequest()
{
  if (mRequest.isEmpty())
    return;
  // The outbox may already be gone at shutdown. The name is emptied either way, so a repeated call
  // is harmless.
  if (Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mRequest.getConst());
  mRequest = XString();
}

void NewCalendarDlg::setBusy(bool busy)
{
  // Leaving the busy state also forgets the request, so that an answered one is not cancelled
  // later.
  if (!busy)
    mRequest = XString();
  // Cancel stays enabled, and with it Escape and the close button, to withdraw the request.
  for (QWidget* const input : std::initializer_list<QWidget*>{mNewCalendarNameText, mNewCalendarName, groupBox2,
                                                              mNewCalendarAvatar, mNewCalendarOK, mNewCalendarHelp})
    input->setEnabled(!busy);
}

void NewCalendarDlg::newCalendarOKclicked()
{
  // Surrounding spaces are dropped, so a name made of blanks counts as missing.
  QString const name = mNewCalendarName->text().trimmed();
  if (name.isEmpty()) {
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Incomplete Data"),
                       tr("You must enter a name for the new calendar."));
    return;
  }
  // Outlives the block, whose end releases write access and the transaction before the message is
  // queued.
  xcptref<Message> request;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    xcptref<NewCalendarMessage> const message(new NewCalendarMessage(this, kCalendarCreatedEvent));
    typename xcptref<NewCalendarMessage>::WriteAccess const write(message);
    write->addressToSelf();
    write->setCalendarName(name.toUtf8().constData());
    write->setColors(fontColor(), backColor());
    request = xcptref<Message>(message);
  }
  // Inputs are locked before queuing, so OK cannot send a second request while this one waits.
  setBusy(true);
  mRequest = Outbox::Get().saveMessageToOutbox(request);
}

bool NewCalendarDlg::event(QEvent* event)
{
  if (event->type() == QEvent::Type(kCalendarCreatedEvent)) {
    // Comes before accept(), so the destructor finds no request to cancel. Closing deletes the
    // dialog through a deferred event, so it still exists for the base class call below.
    setBusy(false);
    accept();
  } else if (auto* const error = dynamic_cast<QtErrorEvent*>(event)) {
    setBusy(false);
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Error"), error->getErrorMsg());
  }
  return NewCalendarDlgBase::event(event);
}
