// The delivery page of the action editor: recipients, sender, the way of sending, the task's
// status after the delivery and the message in the delivery editor.
#include "workflow/templates/ActionSelectorPanel.h"

#include "workflow/templates/DeliveryEditorPanel.h"

#include "controls/QtListView.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "objects/model/SmartIterator.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XException.h"
#include "workflow/projects/AssociatedContactsDlg.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>

#include <memory>

namespace {

// The line-break marker that survives the switch to plain text.
constexpr QChar kBreakMarker(1);

} // namespace

// Fills the frame mOutgoingMessage with the delivery editor and joins it to the form's tab order.
// Adding the editor to the frame's layout makes it a child of the frame, so the frame deletes it.
// This has to run before loadDeliveryData and setDeliveryActionInfo, which use mDeliveryEditor
// without a null test.
void ActionSelectorPanel::createDeliveryEditorPanel()
{
  auto* const layout = new QHBoxLayout(mOutgoingMessage);
  layout->setContentsMargins(0, 0, 0, 0);
  mDeliveryEditor = new DeliveryEditorPanel(mOutgoingMessage, this, mInbox, mRelatedItems, mParentObject, mDraft);
  mDeliveryEditor->statusBar()->hide();
  layout->addWidget(mDeliveryEditor);
  // Each setTabOrder call places its second widget right after its first, so the calls must follow
  // the order of the chain: a pair set too early is torn apart by a later one.
  setTabOrder(mRadioDeliveryStatusCloseImmediately, mDeliveryEditor->mDeliverySubject);
  setTabOrder(mDeliveryEditor->mDeliverySubject, mDeliveryEditor->mDeliveryMessage);
  setTabOrder(mDeliveryEditor->mDeliveryMessage, mDeliveryEditor->mDeliverAsPlainText);
  setTabOrder(mDeliveryEditor->mDeliverAsPlainText, mDeliveryEditor->mAttachmentView);
  setTabOrder(mDeliveryEditor->mAttachmentView, mDeliveryEditor->mFontComboBox);
  setTabOrder(mDeliveryEditor->mFontSizeSpinBox, mRadioImmediately);
}

void ActionSelectorPanel::setDynamicText()
{
  // The same form serves the actions of a task and of a project. Only a task has the three status
  // choices to label; a project's action gets the text of the close page instead.
  bool const forTask = isActionForTask();
  QString const whose = forTask ? tr("Task's") : tr("Project's");
  mRadioDeliveryProjectOrTask->setText(whose);
  mRadioDeliveryProjectOrTaskSender->setText(whose);
  if (forTask) {
    mRadioDeliveryStatusNeither->setText(tr("Neither"));
    mRadioDeliveryStatusUponCompletion->setText(tr("Close task upon completion of form"));
    mRadioDeliveryStatusCloseImmediately->setText(tr("Close task immediately after delivery"));
  } else {
    mCloseText->setText(tr("Close the Project at the time specified above."));
  }
}

// ---- Radios ----

void ActionSelectorPanel::RadioDeliveryProjectOrTaskClicked()
{
  // The radios are set before enableWidgets, so that anything it reads from them is already the
  // new choice.
  setDeliveryContact(Action::kRelatedContact);
  enableWidgets();
}

void ActionSelectorPanel::RadioDeliveryIndividualsClicked()
{
  setDeliveryContact(Action::kIndividuals);
  enableWidgets();
}

void ActionSelectorPanel::radioDeliveryProjectOrTaskSenderClicked()
{
  setDeliveryContactSender(Action::kRelatedContact);
  enableWidgets();
}

void ActionSelectorPanel::radioDeliveryIndividualsSenderClicked()
{
  setDeliveryContactSender(Action::kIndividuals);
  enableWidgets();
}

// The three status radios exclude one another by their group.
void ActionSelectorPanel::RadioDeliveryStatusNeitherClicked()
{
  enableWidgets();
}

void ActionSelectorPanel::RadioDeliveryStatusUponCompletionClicked()
{
  enableWidgets();
}

void ActionSelectorPanel::RadioDeliveryStatusCloseImmediatelyClicked()
{
  enableWidgets();
}

// Both radios unchecked also reads as kRelatedContact, so a caller gets one of two kinds and no
// "none".
uint32_t ActionSelectorPanel::getDeliveryContact() const
{
  return mRadioDeliveryIndividuals->isChecked() ? Action::kIndividuals : Action::kRelatedContact;
}

uint32_t ActionSelectorPanel::getDeliverySenderContact() const
{
  return mRadioDeliveryIndividualsSender->isChecked() ? Action::kIndividuals : Action::kRelatedContact;
}

// Sets both radios, because they do not exclude one another by themselves. Any kind other than
// kIndividuals, an unknown stored one included, lands on the project or task radio. setChecked
// does not emit clicked, so the loader can call this without setting off a click.
void ActionSelectorPanel::setDeliveryContact(unsigned long kind)
{
  mRadioDeliveryIndividuals->setChecked(kind == Action::kIndividuals);
  mRadioDeliveryProjectOrTask->setChecked(kind != Action::kIndividuals);
}

void ActionSelectorPanel::setDeliveryContactSender(unsigned long kind)
{
  mRadioDeliveryIndividualsSender->setChecked(kind == Action::kIndividuals);
  mRadioDeliveryProjectOrTaskSender->setChecked(kind != Action::kIndividuals);
}

// The numbers are what the action stores: 2 closes at once after delivery, 1 closes upon
// completion, 0 does neither. setTaskStatusOption reads them back, so the two must change
// together.
uint32_t ActionSelectorPanel::getTaskStatusOption() const
{
  if (mRadioDeliveryStatusCloseImmediately->isChecked())
    return 2;
  return mRadioDeliveryStatusUponCompletion->isChecked() ? 1 : 0;
}

// The inverse of getTaskStatusOption. A value outside 0 to 2 selects Neither: a stored 7 shows as
// Neither and is saved as 0 next time. Checking one button is enough here, since the group clears
// the other two.
void ActionSelectorPanel::setTaskStatusOption(unsigned long option)
{
  QRadioButton* const chosen = option == 2   ? mRadioDeliveryStatusCloseImmediately
                               : option == 1 ? mRadioDeliveryStatusUponCompletion
                                             : mRadioDeliveryStatusNeither;
  chosen->setChecked(true);
}

// ---- Pickers ----

void ActionSelectorPanel::selectRelatedContact(QPushButton* button)
{
  try {
    bool const forTask = isActionForTask();
    xcptref<SmartObject> const owner = getOwner();
    // For a project's action the owner is the project itself and is only cast; a task's action, or
    // one without an owner, asks getProject() instead.
    xcptref<WorkflowProject> const project = forTask || !owner ? getProject() : xcptref<WorkflowProject>(owner);
    // The dialog is given the button because the choice lives in the button's caption:
    // retrieveDeliveryActionContactInfo later reads it from there.
    AssociatedContactsDlg::SelectContact(mInbox, project, button, forTask, mFolderPath.getConst(),
                                         mFileOwner.getConst());
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Cannot Select Contact"), QString::fromUtf8(failure.what()));
  }
}

void ActionSelectorPanel::ActionSelectorDeliveryProjectTaskButtonClicked()
{
  selectRelatedContact(ActionSelectorDeliveryProjectTaskButton);
}

void ActionSelectorPanel::actionSelectorDeliveryProjectTaskSenderButtonClicked()
{
  selectRelatedContact(mActionSelectorDeliveryProjectTaskSenderButton);
}

// Runs the contact picker for one of three askers: the recipients, the sender or the primary
// contact of a started project. The asker is remembered in mWaitingWidget before the dialog runs,
// because onContactSelected learns from it where the result belongs. The unique_ptr deletes the
// dialog on return or on an exception, although this panel is its parent.
void ActionSelectorPanel::selectContacts(QWidget* waiting, bool single)
{
  mWaitingWidget = waiting;
  try {
    auto const selector = std::make_unique<ContactSelectorDlg>(this, single);
    connect(selector.get(), &ContactSelectorDlg::contactSelected, this, &ActionSelectorPanel::onContactSelected);
    ModalQuestion::Run(selector.get());
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Cannot Select Contact"), QString::fromUtf8(failure.what()));
  }
}

void ActionSelectorPanel::ActionSelectorDeliveryIndividualsButtonClicked()
{
  selectContacts(ActionSelectorDeliveryIndividualsButton, false);
}

void ActionSelectorPanel::actionSelectorDeliveryIndivSenderButtonClicked()
{
  selectContacts(mActionSelectorDeliveryIndividualsSenderButton, true);
}

// Replaces the earlier choice of the waiting asker. The sender has its own ID in mChosenSender;
// the recipients and the primary contacts of the start-project page share mChosenContacts, so
// picking for one replaces the list of the other. A null selection empties the choice and the
// shown text.
void ActionSelectorPanel::onContactSelected(SmartRef const& selection)
{
  bool const forSender = mWaitingWidget == mActionSelectorDeliveryIndividualsSenderButton;
  if (forSender)
    mChosenSender = XString();
  else
    mChosenContacts.clear();
  QStringList names;
  if (selection) {
    // The loop header has no step: it.next moves the iterator, so the continue below cannot stall
    // on a child that is no contact.
    for (SmartIterator it = selection->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const child = it.next(nullptr);
      if (!child || !child->isDerivedFrom(ContactSummary::GetType()))
        continue;
      xcptref<ContactSummary> const contact(child);
      // IDs are what gets stored, the names are only for show. The sender takes a single ID, the
      // first one found.
      if (!forSender)
        mChosenContacts.addLast(contact->getContactID());
      else if (mChosenSender.isEmpty())
        mChosenSender = contact->getContactID();
      names << Text(contact->getFirstName()) + QLatin1Char(' ') + Text(contact->getLastName());
    }
  }
  QString const shown = names.join(QLatin1Char(','));
  // The asker is a button on the delivery page and a line edit on the start-project page.
  // qobject_cast gives null for the wrong type, so exactly the fitting branch sets the text.
  if (auto* const button = qobject_cast<QPushButton*>(mWaitingWidget))
    button->setText(shown);
  else if (auto* const field = qobject_cast<QLineEdit*>(mWaitingWidget))
    field->setText(shown);
}

// ---- Writer ----

bool ActionSelectorPanel::verifyRecipient(XString& text)
{
  // Cuts trailing commas and writes the result back into text before judging it: "12,15," becomes
  // "12,15", while "," becomes empty and is refused. The caption "No Selection" also counts as no
  // choice; it holds no parentheses, so it arrives here unchanged from the button.
  QString chosen = Text(text);
  while (chosen.endsWith(QLatin1Char(',')))
    chosen.chop(1);
  text = Utf8(chosen);
  if (!chosen.isEmpty() && chosen != QLatin1String("No Selection"))
    return true;
  warn(tr("No Recipient Selected"), tr("You must select a recipient."));
  return false;
}

// Turns one side's choice, recipient or sender, into the two strings the action stores. For a
// related contact, text is the token and names stays empty; for individuals, text holds the IDs
// and names the button's caption. Another kind returns true and leaves both strings untouched, but
// the two getters of the kind never produce one.
bool ActionSelectorPanel::retrieveDeliveryActionContactInfo(Action::DeliveryContact kind, QPushButton* relatedButton,
                                                            QPushButton* individualsButton, XString& text,
                                                            XString& names, bool sender)
{
  if (kind == Action::kRelatedContact) {
    // The caption "(Manager)" is stored as "#Manager#"; loadDeliveryContactData turns it back.
    QString token = relatedButton->text();
    token.replace(QLatin1Char('('), QLatin1Char('#')).replace(QLatin1Char(')'), QLatin1Char('#'));
    text = Utf8(token);
    names = XString();
    return verifyRecipient(text);
  }
  if (kind == Action::kIndividuals) {
    if (sender) {
      text = mChosenSender;
    } else {
      text = XString();
      mChosenContacts.cat(text, ',');
    }
    names = Utf8(individualsButton->text());
    return verifyRecipient(text);
  }
  return true;
}

// Writes the recipient first and the sender second, each only after its check. A refused sender
// therefore returns false with the recipient already set in the action.
bool ActionSelectorPanel::setDeliveryActionContactInfo(xcptref<Action> action)
{
  XString text;
  XString names;
  auto const recipientKind = static_cast<Action::DeliveryContact>(getDeliveryContact());
  if (!retrieveDeliveryActionContactInfo(recipientKind, ActionSelectorDeliveryProjectTaskButton,
                                         ActionSelectorDeliveryIndividualsButton, text, names, false))
    return false;
  modify(action)->setDeliveryContactText(text);
  modify(action)->setDeliveryNamesText(names);
  modify(action)->setDeliveryContact(recipientKind);

  auto const senderKind = static_cast<Action::DeliveryContact>(getDeliverySenderContact());
  if (!retrieveDeliveryActionContactInfo(senderKind, mActionSelectorDeliveryProjectTaskSenderButton,
                                         mActionSelectorDeliveryIndividualsSenderButton, text, names, true))
    return false;
  modify(action)->setDeliveryContactSenderText(text);
  modify(action)->setDeliveryNameSenderText(names);
  modify(action)->setDeliveryContactSender(senderKind);
  // currentIndex is -1 when nothing is selected. Without qMax the cast to uint8_t would store 255;
  // with it 0 is stored, the first way of sending.
  modify(action)->setValue(Action::kDeliveryMethod, static_cast<uint8_t>(qMax(0, mSendViaCombo->currentIndex())));
  return true;
}

// The contacts go first because they can be refused; after that nothing here returns false, and
// the member has been warned by verifyRecipient.
bool ActionSelectorPanel::setDeliveryActionInfo(xcptref<Action> action)
{
  if (!setDeliveryActionContactInfo(action))
    return false;
  modify(action)->setTaskStatusOption(getTaskStatusOption());
  modify(action)->setSubjectText(Utf8(mDeliveryEditor->mDeliverySubject->text()));

  QtTextEditControl* const body = mDeliveryEditor->mDeliveryMessage;
  // Keeps the rich text, which is stored as the message and also put back into the editor after
  // the plain reading below.
  QString const rich = body->text();
  modify(action)->setMessageText(Utf8(rich));
  // The plain form keeps the rich text's line breaks, which the plain reading would lose.
  QString marked = rich;
  marked.replace(QLatin1String("<br />"), QString(kBreakMarker));
  // The marked text must go in while the control is still in rich format, so that the tags are
  // taken as markup; only then does the switch drop them. "One<br />Two" becomes "One", character
  // 1, "Two", and ends as two lines.
  body->setText(marked);
  body->setTextFormat(Qt::PlainText);
  QString plain = body->text();
  plain.replace(kBreakMarker, QLatin1Char('\n'));
  modify(action)->setPlainMessageText(Utf8(plain));
  // The format goes back before the text, otherwise the tags of the rich text would show as plain
  // characters.
  body->setTextFormat(Qt::RichText);
  body->setText(rich);

  // The flag is stored only when set. The loader reads a missing child as false, so deleting it is
  // the way to turn it off.
  if (mDeliveryEditor->mDeliverAsPlainText->isChecked())
    modify(action)->setValue(Action::kDeliveryPlain, true);
  else
    modify(action)->deleteChild(Action::kDeliveryPlain);
  return true;
}

// ---- Loader ----

void ActionSelectorPanel::loadDeliveryContactData()
{
  xcptref<Action> const action = mDraft;
  // Undoes the writer's token: "#Manager#" shows as "(Manager)". An empty text stays empty and
  // does not become "()".
  auto const related = [](XString const& stored) {
    QString text = Text(stored);
    text.remove(QLatin1Char('#'));
    return text.isEmpty() ? QString() : QStringLiteral("(%1)").arg(text);
  };

  uint32_t const recipientKind = action->getDeliveryContact();
  if (recipientKind == Action::kRelatedContact) {
    ActionSelectorDeliveryProjectTaskButton->setText(related(action->getDeliveryContactText()));
  } else if (recipientKind == Action::kIndividuals) {
    // The IDs are split at the comma the writer joined them with, and the caption comes from the
    // stored names. No contact is looked up, so the names shown are those of the time of saving.
    mChosenContacts.clear();
    mChosenContacts.split(action->getDeliveryContactText().getConst(), ',');
    ActionSelectorDeliveryIndividualsButton->setText(Text(action->getDeliveryNamesText()));
  }
  uint32_t const senderKind = action->getDeliveryContactSender();
  if (senderKind == Action::kRelatedContact) {
    mActionSelectorDeliveryProjectTaskSenderButton->setText(related(action->getDeliveryContactSenderText()));
  } else if (senderKind == Action::kIndividuals) {
    mChosenSender = action->getDeliveryContactSenderText();
    mActionSelectorDeliveryIndividualsSenderButton->setText(Text(action->getDeliveryNameSenderText()));
  }
  setDeliveryContact(recipientKind);
  setDeliveryContactSender(senderKind);
}

void ActionSelectorPanel::loadDeliveryData()
{
  xcptref<Action> const action = mDraft;
  loadDeliveryContactData();
  setTaskStatusOption(action->getTaskStatusOption());
  mDeliveryEditor->mDeliverySubject->setText(Text(action->getSubjectText()));
  QtRichTextEditorPanel::SetText(mDeliveryEditor->mDeliveryMessage, action->getMessageText().getConst());
  mDeliveryEditor->mDeliverAsPlainText->setChecked(action->getBoolean(Action::kDeliveryPlain, false));
  // A stored index the combo does not have falls back to the first entry: 5 with three entries
  // selects 0.
  int const method = action->getUint8(Action::kDeliveryMethod, 0);
  mSendViaCombo->setCurrentIndex(method < mSendViaCombo->count() ? method : 0);
  mDeliveryEditor->loadAttachmentsList();
}
